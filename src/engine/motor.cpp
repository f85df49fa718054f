#include "motor.h"

#include <algorithm>
#include <new>
#include <thread>

namespace motor {

namespace {

// Calibrated by self-play (tools/partidas): each level beats the one below.
constexpr Nivel Niveles[NivelMaximo] = {
    {1, 0, 1200, false, false},   {2, 0, 150, false, false},    {3, 3000, 60, false, false},
    {6, 20000, 20, false, false}, {12, 120000, 6, true, false}, {PlyMaximo - 1, 0, 0, true, true},
};

constexpr std::chrono::milliseconds TiempoMinimo{20};
// What stopping and answering take, and a part of the turn for a loaded
// machine, where the searching thread may wait its turn for the processor
// some milliseconds after its clock says stop: 1 s turns ran 26 ms past.
constexpr std::chrono::milliseconds ReservaParaResponder{3};
constexpr int ReservaPorMil = 25;

}  // namespace

Nivel ParametrosNivel(int nivel) {
  return Niveles[static_cast<std::size_t>(std::clamp(nivel, NivelMinimo, NivelMaximo) - 1)];
}

std::size_t MegasDelNivel(int nivel) {
  // Levels 1-3 search a few thousand nodes a move; level 5 about 120 000.
  static constexpr std::size_t megas[NivelMaximo] = {1, 1, 1, 4, 8, 32};
  return megas[static_cast<std::size_t>(std::clamp(nivel, NivelMinimo, NivelMaximo) - 1)];
}

int HilosDelNivelMaximo() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1); }

Motor::Motor(std::shared_ptr<TablaFinales> finales, std::size_t megasTransposicion, int hilos)
    : finales_(std::move(finales)), megasFijos_(megasTransposicion), hilos_(std::max(0, hilos)) {}

// Holds the engine for one call; a Liberar asked for meanwhile is done at its end.
class Motor::Sesion {
 public:
  explicit Sesion(Motor& motor) : motor_(motor), bloqueo_(motor.mutex_) {
    motor.detener_.store(false, std::memory_order_relaxed);
    motor.soltarPendiente_ = false;  // this search uses the helpers' searchers again
    motor.RecogerSoltado();
  }
  ~Sesion() {
    if (motor_.liberarAlTerminar_.exchange(false)) motor_.LiberarMemoria();
  }
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

 private:
  Motor& motor_;
  std::lock_guard<std::mutex> bloqueo_;
};

// The memory goes on the caller's thread, never on a helper's: a table or a
// searcher a helper still uses waits here for a later call.
void Motor::RecogerSoltado() {
  if (ayudantes_.Soltar(soltarPendiente_)) soltarPendiente_ = false;
  std::erase_if(retiradas_, [](const std::shared_ptr<TablaTransposicion>& t) { return t.use_count() == 1; });
}

void Motor::LiberarMemoria() {
  if (transposicion_) retiradas_.push_back(std::move(transposicion_));
  transposicion_.reset();
  principal_.reset();
  soltarPendiente_ = true;
  RecogerSoltado();
}

void Motor::Liberar() {
  liberarAlTerminar_.store(true);
  // Free now unless a search holds the engine; that one frees it as it ends.
  std::unique_lock bloqueo(mutex_, std::try_to_lock);
  if (!bloqueo) return;
  if (liberarAlTerminar_.exchange(false))
    LiberarMemoria();
  else
    RecogerSoltado();
}

void Motor::Recoger() {
  std::unique_lock bloqueo(mutex_, std::try_to_lock);
  if (bloqueo) RecogerSoltado();
}

std::size_t Motor::MegasReservados() {
  std::lock_guard bloqueo(mutex_);
  return transposicion_ ? transposicion_->Megas() : 0;
}

// Short of memory, a smaller table or none: the search still plays, on the
// worker thread, without an exception that would end the program.
void Motor::Preparar(std::size_t megas) {
  if (!transposicion_ || transposicion_->Megas() != megas) {
    try {
      // A table a helper still writes to is left to it, and this search takes a new one.
      if (transposicion_ && transposicion_.use_count() > 1) retiradas_.push_back(std::move(transposicion_));
      if (!transposicion_ || transposicion_.use_count() > 1) transposicion_ = std::make_shared<TablaTransposicion>();
      for (std::size_t m = megas;; m /= 2) {
        try {
          transposicion_->Dimensionar(m);  // 0 cannot fail
          break;
        } catch (const std::bad_alloc&) {
        }
      }
    } catch (const std::bad_alloc&) {
    }
  }
  if (!transposicion_) return;
  try {
    if (!principal_) principal_ = std::make_unique<Buscador>(*transposicion_, finales_.get());
    principal_->Usar(*transposicion_, finales_.get());
  } catch (const std::bad_alloc&) {
  }
}

ResultadoBusqueda Motor::Buscar(const Posicion& pos, const LimitesBusqueda& limites,
                                std::span<const std::uint64_t> historial, std::stop_token parar, int hilos) {
  Sesion sesion(*this);
  Preparar(megasFijos_ ? megasFijos_ : 16);
  return BuscarEnHilos(pos, limites, historial, std::move(parar), std::max(1, hilos));
}

// Lazy SMP: the helpers search the same root through the shared table and
// leave there what the search that answers finds next; it alone keeps the
// clock. It returns as soon as it is done, and they stop in their own time.
ResultadoBusqueda Motor::BuscarEnHilos(const Posicion& pos, const LimitesBusqueda& limites,
                                       std::span<const std::uint64_t> historial, std::stop_token parar, int hilos,
                                       std::span<const Jugada> soloEstas) {
  if (!principal_) Preparar(transposicion_ ? transposicion_->Megas() : Megas(NivelMaximo));
  if (!principal_) return {};
  std::shared_ptr<EncargoAyudantes> encargo;
  if (hilos > 1) {
    try {
      encargo = std::make_shared<EncargoAyudantes>();
      encargo->raiz = pos;
      encargo->limites = limites;
      encargo->limites.tiempo = std::chrono::milliseconds{0};
      encargo->limites.nodos = 0;
      encargo->limites.hasta = {};
      encargo->limites.margen = 0;
      encargo->historial.assign(historial.begin(), historial.end());
      encargo->soloEstas.assign(soloEstas.begin(), soloEstas.end());
      encargo->tabla = transposicion_;
      encargo->finales = finales_;
      encargo->parar = parar;
      // The table ages before any helper looks at it.
      transposicion_->NuevaBusqueda();
      if (ayudantes_.Encargar(encargo, hilos - 1, detener_) == 0) encargo.reset();
    } catch (const std::bad_alloc&) {
      encargo.reset();
    }
  }
  LimitesBusqueda suyos = limites;
  if (encargo) suyos.ayudante = -1;  // the table has aged already
  ResultadoBusqueda r = principal_->Buscar(pos, suyos, historial, parar, &detener_, soloEstas);
  if (encargo) encargo->detener.store(true, std::memory_order_relaxed);
  return r;
}

std::optional<Jugada> Motor::ElegirConFinales(const Posicion& pos, std::chrono::milliseconds tiempo,
                                              std::span<const std::uint64_t> historial, std::stop_token parar) {
  ListaJugadas lista;
  pos.GenerarJugadas(lista);
  if (lista.cuenta == 0) return std::nullopt;
  // From the mover's view: the fastest win, else a draw, else the longest loss.
  std::optional<Jugada> ganadora, perdedora;
  int distanciaGanar = 1 << 20, distanciaPerder = -1;
  std::vector<Jugada> tablas;
  for (const Jugada& j : lista) {
    if (pos.Gana(j) != Victoria::Ninguna) return j;
    Posicion despues = pos;
    despues.Hacer(j);
    const std::optional<ValorFinal> v = finales_->Resolver(despues, parar);
    if (!v) return std::nullopt;
    const bool mismo = despues.JugadorEnTurno() == pos.JugadorEnTurno();
    if (v->resultado == ResultadoFinal::Tablas) {
      tablas.push_back(j);
      continue;
    }
    const bool gano = (v->resultado == ResultadoFinal::Gana) == mismo;
    if (gano && v->distancia + 1 < distanciaGanar) {
      distanciaGanar = v->distancia + 1;
      ganadora = j;
    } else if (!gano && v->distancia + 1 > distanciaPerder) {
      distanciaPerder = v->distancia + 1;
      perdedora = j;
    }
  }
  if (ganadora) return ganadora;
  if (tablas.size() == 1) return tablas[0];
  if (!tablas.empty()) {
    // Every one holds: let the search pick the one that asks most of the other side.
    LimitesBusqueda limites;
    limites.tiempo = std::max(tiempo, TiempoMinimo);
    limites.finales = false;
    const ResultadoBusqueda r = BuscarEnHilos(pos, limites, historial, parar, 1, tablas);
    return r.jugada.origen != 0 ? r.jugada : tablas[0];
  }
  return perdedora;
}

std::optional<Jugada> Motor::Elegir(const Posicion& pos, const Nivel& nivel, int hilos,
                                    std::chrono::milliseconds tiempo, std::chrono::steady_clock::time_point hasta,
                                    bool ahorrarTiempo, std::span<const std::uint64_t> historial, std::uint64_t semilla,
                                    std::stop_token parar) {
  if (nivel.finales && finales_) {
    if (CubiertaPorFinales(pos, finales_->Piezas())) {
      if (auto j = ElegirConFinales(pos, tiempo, historial, parar)) return j;
      if (parar.stop_requested() || detener_.load()) return std::nullopt;
    }
    if (nivel.todoElTiempo && pos.TotalPiezas() <= 2 * PiezasFinales) finales_->Preparar(pos);
    // While the tables are made, their threads and the search's stay within
    // the cores the engine may use: with two engine threads on a core, the
    // kernel may run the second before the window when the first gives way.
    if (hilos > 1 && finales_->Preparando()) hilos = std::max(1, hilos - TablaFinales::Trabajadores());
  }
  LimitesBusqueda limites;
  limites.profundidad = nivel.profundidad;
  limites.nodos = nivel.nodos;
  limites.tiempo = std::max(tiempo, TiempoMinimo);
  limites.hasta = hasta;
  limites.margen = nivel.margen;
  limites.semilla = semilla;
  limites.finales = nivel.finales;
  limites.todoElTiempo = nivel.todoElTiempo;
  limites.ahorrarTiempo = ahorrarTiempo;
  const ResultadoBusqueda r = BuscarEnHilos(pos, limites, historial, parar, hilos);
  if (r.jugada.origen == 0) return std::nullopt;
  if (r.profundidad == 0 && (parar.stop_requested() || detener_.load())) return std::nullopt;
  return r.jugada;
}

std::vector<Jugada> Motor::JugarTurno(const Posicion& inicial, const PeticionMotor& peticion, std::stop_token parar) {
  const auto llamada = std::chrono::steady_clock::now();
  Sesion sesion(*this);
  const Nivel nivel = ParametrosNivel(peticion.nivel);
  const int hilos = Hilos(peticion.nivel);
  Preparar(Megas(peticion.nivel));
  // The level that thinks to the end of its time counts making its memory
  // in it, and keeps back what stopping and answering take.
  const auto fin = nivel.todoElTiempo
                       ? llamada + peticion.tiempo - ReservaParaResponder - peticion.tiempo * ReservaPorMil / 1000
                       : std::chrono::steady_clock::now() + peticion.tiempo;
  Posicion pos = inicial;
  std::vector<std::uint64_t> historial = peticion.historial;
  std::vector<Jugada> jugadas;
  const int turno = pos.JugadorEnTurno();
  const int total = pos.Restantes();
  for (int k = 0; k < total; ++k) {
    const auto ahora = std::chrono::steady_clock::now();
    const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(fin - ahora);
    const std::chrono::milliseconds tiempo = std::max(queda / (total - k), TiempoMinimo);
    // The top level never runs past the end of the turn, however little of
    // it is left: the first depth is always finished, so a move still comes.
    const std::optional<Jugada> j =
        Elegir(pos, nivel, hilos, tiempo, nivel.todoElTiempo ? fin : std::chrono::steady_clock::time_point{},
               k + 1 < total, historial, peticion.semilla + static_cast<std::uint64_t>(k), parar);
    if (!j || parar.stop_requested() || detener_.load()) break;
    jugadas.push_back(*j);
    if (pos.Gana(*j) != Victoria::Ninguna) break;
    // Nothing before a capture can come back.
    if (pos.JugadorEn(j->destino) != 0)
      historial.clear();
    else
      historial.push_back(pos.Huella());
    pos.Hacer(*j);
    if (pos.JugadorEnTurno() != turno) break;
  }
  return jugadas;
}

std::optional<Jugada> Motor::Sugerir(const Posicion& pos, const PeticionMotor& peticion, std::stop_token parar) {
  Sesion sesion(*this);
  const std::chrono::milliseconds tiempo = std::max(peticion.tiempo / std::max(1, pos.Restantes()), TiempoMinimo);
  const int hilos = Hilos(peticion.nivel);
  Preparar(Megas(peticion.nivel));
  return Elegir(pos, ParametrosNivel(peticion.nivel), hilos, tiempo, {}, false, peticion.historial, peticion.semilla,
                parar);
}

}  // namespace motor
