// TablaFinales: the tables at hand, the queue of those still to make and the
// threads that make them. finales_indice numbers the positions,
// finales_solucion solves them and finales_archivo keeps them on disk.
#include "finales.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>

#include "core/hilos.h"
#include "core/textos.h"
#include "finales_archivo.h"
#include "finales_solucion.h"

namespace motor {

namespace finales {

namespace {

// Slots run like digits in base 64: Ranura(2, 3, 4) is ((2 - 1) * 64 + 3) * 64 + 4 = 4292. Army
// numbers must stay below 64, or two pairs would share a slot.
constexpr std::size_t Ranura(int movPorTurno, int mueve, int espera) {
  return (static_cast<std::size_t>(movPorTurno - 1) * 64 + static_cast<std::size_t>(mueve)) * 64 +
         static_cast<std::size_t>(espera);
}
constexpr std::size_t NumeroRanuras = MovPorTurnoFinales * 64 * 64;

}  // namespace

}  // namespace finales

using namespace finales;

// `piezas` can lower the limit of PiezasFinales but not raise it. Sondear and Resolver ask this
// before UbicacionDe, which caps its counts at 3.
bool CubiertaPorFinales(const Posicion& pos, int piezas) {
  if (pos.Lado() != LadoFinales || pos.MovPorTurno() > MovPorTurnoFinales) return false;
  if (pos.TotalPiezas() > std::min(piezas, PiezasFinales)) return false;
  for (int j = 1; j <= 2; ++j) {
    if (pos.Unidades(j) < 1 || pos.Banderas(j) > 1) return false;
    if (pos.Banderas(j) > 0 && pos.Regla() == ReglaBanderas::NoGanan) return false;
  }
  return true;
}

// At least two pieces, as each side needs a unit. The index is made whole here and never grows, so
// Buscar can read it without the mutex.
TablaFinales::TablaFinales(std::filesystem::path carpeta, int piezas)
    : carpeta_(std::move(carpeta)),
      piezas_(std::clamp(piezas, 2, PiezasFinales)),
      generador_(std::make_unique<Generador>()),
      indice_(std::make_unique<std::atomic<const ParTabla*>[]>(NumeroRanuras)) {
  // An army's key keeps each count in two bits, so a side may not hold more than three of a type.
  static_assert(MaximoPorLado <= 3);
  for (std::size_t i = 0; i < NumeroRanuras; ++i) indice_[i].store(nullptr, std::memory_order_relaxed);
}

// The workers are taken out under the mutex but joined outside it, because each needs that mutex
// to finish its turn. cerrando_, set in the same step, keeps SumarTrabajadores from adding a
// thread to the emptied list. The join comes before the members go, since the workers use them to
// the end.
TablaFinales::~TablaFinales() {
  std::vector<std::jthread> trabajadores;
  {
    std::lock_guard bloqueo(mutex_);
    cerrando_ = true;
    trabajadores = std::move(trabajadores_);
  }
  for (auto& t : trabajadores) t.request_stop();
  hayTrabajo_.notify_all();
  trabajadores.clear();
}

void TablaFinales::Avisar(std::string texto) {
  std::lock_guard bloqueo(mutex_);
  if (!problema_) problema_ = std::move(texto);
  hayProblema_.store(true, std::memory_order_release);
}

// Nothing sets detenida_ back: from here on Resolver answers nothing and Preparar queues nothing,
// while Sondear still reads the tables already published.
void TablaFinales::Fallar(const std::string& detalle) {
  detenida_.store(true);
  Avisar(
      Formatear(Traducir("Finales",
                         "No se pudieron preparar las tablas de finales (%1). La computadora sigue jugando sin ellas."),
                {detalle}));
}

std::optional<std::string> TablaFinales::Problema() const {
  // Asked by the window at every turn of the computer: no lock while all is well.
  if (!hayProblema_.load(std::memory_order_acquire)) return std::nullopt;
  std::lock_guard bloqueo(mutex_);
  return problema_;
}

// The acquire pairs with the release in Publicar: whoever sees the pointer also sees the filled
// table. It stays valid for the life of this object, as tablas_ never drops one.
const ParTabla* TablaFinales::Buscar(int movPorTurno, int a, int b) const {
  return indice_[Ranura(movPorTurno, a, b)].load(std::memory_order_acquire);
}

std::optional<ResultadoFinal> TablaFinales::Sondear(const Posicion& pos) const {
  if (!CubiertaPorFinales(pos, piezas_)) return std::nullopt;
  const std::optional<Ubicacion> u = UbicacionDe(pos);
  if (!u) return std::nullopt;
  const ParTabla* t = Buscar(pos.MovPorTurno(), u->mueve, u->espera);
  if (!t) return std::nullopt;
  return t->Leer(*EstadoDe(t->forma, u->m, u->mueve, pos.Restantes()));
}

// Gets its distances from generador_, not from the published tables, which keep only win, loss or
// draw. A stop or a failure leaves `par` null and gives nothing.
std::optional<ValorFinal> TablaFinales::Resolver(const Posicion& pos, std::stop_token parar) {
  if (!CubiertaPorFinales(pos, piezas_)) return std::nullopt;
  const std::optional<Ubicacion> u = UbicacionDe(pos);
  if (!u) return std::nullopt;
  if (detenida_.load()) return std::nullopt;
  std::shared_ptr<const ParResuelto> par;
  // On the searching thread: a failure leaves the search to play without tables.
  try {
    par = generador_->Resolver(pos.MovPorTurno(), u->mueve, u->espera, parar);
  } catch (const std::bad_alloc&) {
    Fallar(Traducir("Finales", "falta memoria"));
  } catch (const std::exception& e) {
    Fallar(e.what());
  }
  if (!par) return std::nullopt;
  return par->Valor(*EstadoDe(par->forma, u->m, u->mueve, pos.Restantes()));
}

void TablaFinales::Publicar(std::unique_ptr<ParTabla> tabla) {
  const ParTabla* t = tabla.get();
  std::lock_guard bloqueo(mutex_);
  // Two threads can make the same pair at once. The first stays, since readers may hold its
  // pointer, and this copy is freed on return.
  if (Buscar(t->forma.movPorTurno, t->forma.a, t->forma.b)) return;
  tablas_.push_back(std::move(tabla));
  // Entered under both orders of the armies, so that a probe need not sort them.
  indice_[Ranura(t->forma.movPorTurno, t->forma.a, t->forma.b)].store(t, std::memory_order_release);
  indice_[Ranura(t->forma.movPorTurno, t->forma.b, t->forma.a)].store(t, std::memory_order_release);
}

// Tries the index, then the disk, then solves. A failed save only warns, and the table still
// serves from memory. The mutex must be free on entry, as Publicar and Avisar take it.
bool TablaFinales::Asegurar(int movPorTurno, int a, int b, std::stop_token parar, EstadisticasFinales* est) {
  if (a > b) std::swap(a, b);
  const Forma forma(movPorTurno, a, b);
  std::unique_ptr<ParTabla> tabla;
  if (!Buscar(movPorTurno, a, b)) {
    if (!carpeta_.empty()) tabla = Cargar(carpeta_, forma);
    if (!tabla) {
      if (simularFallo_.load()) throw std::bad_alloc();
      const auto resuelto = generador_->Resolver(movPorTurno, a, b, parar);
      if (!resuelto) return false;
      tabla = Empaquetar(*resuelto);
      std::string error;
      if (!carpeta_.empty() && !Guardar(carpeta_, *tabla, &error))
        Avisar(Formatear(Traducir("Finales",
                                  "No se pudo guardar una tabla de finales en %1: %2. Se usa en memoria y "
                                  "se calculará de nuevo la próxima vez."),
                         {carpeta_.string(), error}));
      // Distances are lost in packing, so only tables solved in this call raise the maximum;
      // loaded ones do not.
      if (est) {
        std::lock_guard bloqueo(mutex_);
        for (std::uint8_t d : resuelto->distancia) est->distanciaMaxima = std::max<int>(est->distanciaMaxima, d);
      }
    }
    Publicar(std::move(tabla));
  }
  if (est) {
    // Read back from the index, because Publicar may have kept another thread's copy. The count
    // runs outside the mutex; only the sums, which threads share, need it.
    const ParTabla* t = Buscar(movPorTurno, a, b);
    std::uint64_t ganadas = 0, perdidas = 0, tablas = 0;
    for (std::uint64_t s = 0; s < t->forma.estados; ++s) {
      const ResultadoFinal r = t->Leer(s);
      (r == ResultadoFinal::Gana ? ganadas : r == ResultadoFinal::Pierde ? perdidas : tablas)++;
    }
    std::lock_guard bloqueo(mutex_);
    ++est->pares;
    est->estados += t->forma.estados;
    est->bytes += t->datos.size() + sizeof(Cabecera);
    est->ganadas += ganadas;
    est->perdidas += perdidas;
    est->tablas += tablas;
  }
  return true;
}

void TablaFinales::Preparar(const Posicion& pos) {
  if (pos.Lado() != LadoFinales || pos.MovPorTurno() > MovPorTurnoFinales) return;
  const int M = pos.MovPorTurno();
  const bool conBanderas = pos.Regla() != ReglaBanderas::NoGanan;
  // Every pair of sub-armies, smaller ones first, since the larger fall into them.
  Ejercito tengo[2];
  // Counts above 3 are cut to 3, which loses nothing: no army in the tables has more. Five
  // infantry still contain three, two or one.
  for (int j = 1; j <= 2; ++j)
    for (int t = BAN; t <= GEN; ++t)
      tengo[j - 1].n[static_cast<std::size_t>(t)] =
          static_cast<std::uint8_t>(std::min(std::popcount(pos.Piezas(j, t)), 3));
  std::vector<std::tuple<int, int, int>> pares;
  for (int a = 0; a < NumeroEjercitos(); ++a)
    for (int b = a; b < NumeroEjercitos(); ++b) {
      const Ejercito& ea = EjercitoNumero(a);
      const Ejercito& eb = EjercitoNumero(b);
      if (ea.Total() + eb.Total() > piezas_) continue;
      if (!conBanderas && (ea.n[BAN] || eb.n[BAN])) continue;
      auto cabe = [](const Ejercito& x, const Ejercito& dentro) {
        for (int t = BAN; t <= GEN; ++t)
          if (x.n[static_cast<std::size_t>(t)] > dentro.n[static_cast<std::size_t>(t)]) return false;
        return true;
      };
      // a <= b says nothing of who owns which army, so both assignments are tried.
      if ((cabe(ea, tengo[0]) && cabe(eb, tengo[1])) || (cabe(ea, tengo[1]) && cabe(eb, tengo[0])))
        pares.emplace_back(ea.Total() + eb.Total(), a, b);
    }
  std::sort(pares.begin(), pares.end());
  // When a worker fails, detenida_ is set before the queue is emptied under this mutex, so a task
  // is either refused by the check below or cleared there.
  std::lock_guard bloqueo(mutex_);
  if (detenida_.load()) return;
  for (const auto& [total, a, b] : pares) {
    const Tarea tarea{M, a, b};
    // encolados_ also holds the tasks under way, which are in neither the queue nor the index yet.
    if (Buscar(M, a, b) || !encolados_.insert(tarea).second) continue;
    cola_.push_back(tarea);
  }
  // One thread now; it starts the others, so the window spends no time on them.
  if (!cola_.empty() && trabajadores_.empty())
    trabajadores_.emplace_back([this](std::stop_token parar) {
      CederPrioridad();
      SumarTrabajadores(parar);
      Trabajar(parar);
    });
  hayTrabajo_.notify_all();
}

void TablaFinales::CederPrioridad() {
  // Idle threads give way at once to the window and the search whenever
  // those wake, and share what is left with the search's helpers. A thread
  // this one starts is born idle too.
  NombrarHilo("vto-finales");
  DejarProcesadorALaVentana();
  CederProcesador(Cortesia::Ociosa);
}

// With 8 cores, (8 - 1) / 2 = 3 threads. An unknown count comes as 0 and gives 1.
int TablaFinales::Trabajadores() {
  return std::max(1, (static_cast<int>(std::thread::hardware_concurrency()) - 1) / 2);
}

void TablaFinales::SumarTrabajadores(std::stop_token parar) {
  const int hilos = Trabajadores();
  std::unique_lock bloqueo(mutex_);
  while (!cerrando_ && static_cast<int>(trabajadores_.size()) < hilos) {
    trabajadores_.emplace_back([this](std::stop_token suyo) { Trabajar(suyo); });
    // A few milliseconds apart: a table starting takes its memory at once,
    // and a dozen at the same moment would hold up the window's own.
    if (hayTrabajo_.wait_for(bloqueo, parar, std::chrono::milliseconds(2), [this] { return cerrando_; }) ||
        parar.stop_requested())
      return;
  }
}

void TablaFinales::Trabajar(std::stop_token parar) {
  while (!parar.stop_requested()) {
    Tarea tarea{};
    {
      std::unique_lock bloqueo(mutex_);
      // Also returns on a stop with the queue empty, so the stop is checked before front().
      hayTrabajo_.wait(bloqueo, parar, [this] { return !cola_.empty(); });
      if (parar.stop_requested()) return;
      tarea = cola_.front();
      // Popped and counted under one lock, or Preparando and EsperarPreparacion could see no work
      // between the two.
      cola_.pop_front();
      ++trabajando_;
    }
    // The edge of the thread: whatever fails here stops the tables, not the game.
    bool hecha = false;
    std::optional<std::string> fallo;
    try {
      hecha = Asegurar(tarea.movPorTurno, tarea.a, tarea.b, parar, nullptr);
    } catch (const std::bad_alloc&) {
      fallo = Traducir("Finales", "falta memoria");
    } catch (const std::exception& e) {
      fallo = e.what();
    } catch (...) {
      fallo = Traducir("Finales", "error desconocido");
    }
    // Before the mutex is taken, since Avisar locks it too.
    if (fallo) Fallar(*fallo);
    std::lock_guard bloqueo(mutex_);
    --trabajando_;
    if (fallo) cola_.clear();
    // A table given up on a stop may be queued again by a later Preparar.
    if (!hecha && !fallo) encolados_.erase(tarea);
    terminado_.notify_all();
  }
}

bool TablaFinales::Preparando() const {
  std::lock_guard bloqueo(mutex_);
  return trabajando_ > 0 || !cola_.empty();
}

void TablaFinales::EsperarPreparacion() {
  std::unique_lock bloqueo(mutex_);
  terminado_.wait(bloqueo, [this] { return trabajando_ == 0 && cola_.empty(); });
}

// Returns when the work is done or stopped. After a stop the figures cover just the tables
// finished, and if it fell among the smaller ones segundos stays 0.
EstadisticasFinales TablaFinales::GenerarTodas(int movPorTurno, int hilos, std::stop_token parar) {
  EstadisticasFinales est;
  if (movPorTurno < 1 || movPorTurno > MovPorTurnoFinales) return est;
  const auto inicio = std::chrono::steady_clock::now();
  std::vector<std::pair<int, int>> grandes;
  for (int a = 0; a < NumeroEjercitos(); ++a)
    for (int b = a; b < NumeroEjercitos(); ++b) {
      const int total = EjercitoNumero(a).Total() + EjercitoNumero(b).Total();
      if (total > piezas_) continue;
      // The small ones first, on this thread: every larger table falls into them.
      if (total < piezas_) {
        if (!Asegurar(movPorTurno, a, b, parar, &est)) return est;
      } else {
        grandes.emplace_back(a, b);
      }
    }
  std::atomic<std::size_t> siguiente{0};
  std::vector<std::jthread> trabajadores;
  for (int h = 0; h < std::max(1, hilos); ++h)
    trabajadores.emplace_back([&] {
      for (std::size_t i; (i = siguiente++) < grandes.size() && !parar.stop_requested();)
        Asegurar(movPorTurno, grandes[i].first, grandes[i].second, parar, &est);
    });
  // Joins the threads, which hold references to this function's locals and write to est.
  trabajadores.clear();
  est.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  return est;
}

}  // namespace motor
