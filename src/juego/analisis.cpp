/*
 * Replays the story of a game into positions and moves, values the positions with ending tables or
 * a search limited in nodes, and marks each move by the chance of winning it gave away. Analizar
 * lets several threads take positions from one queue held by Trabajo; the thread that completes
 * what a move needs closes it and has it judged. Analizador runs this on a background thread,
 * publishes moves as they are closed and keeps the partial result when stopped. A valuation is
 * stated for one player, so it has to be turned round whenever the turn passes to the other.
 */
#include "analisis.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "almacen_historias.h"
#include "core/hilos.h"
#include "core/tablero.h"
#include "engine/busqueda.h"
#include "engine/evaluacion.h"
#include "engine/transposicion.h"
#include "rules/turnos.h"

namespace {

// A forced win the search found and cannot find after a move not its own is
// looked at again with this many times the nodes before it counts as thrown away.
constexpr std::uint64_t FactorVerificacion = 4;

// Forced results, and distances to the end, past any score.
constexpr double OrdenResultado = 3e6;

bool EsLaMejor(const AnalisisJugada& j) {
  return j.mejor && j.mejor->origen == j.origen && j.mejor->destino == j.destino;
}

// Moves to the end of a result known for certain.
int Distancia(const Valoracion& v) {
  // Only meaningful for a won or lost valuation. A search score of GanarEn - 3 or its negative
  // gives 3; a table result already holds its distance.
  return v.clase == Valoracion::Clase::Puntos ? motor::GanarEn - std::abs(v.valor) : v.valor;
}

// Higher is better for whom the valuation is: the fastest win, the longest loss.
double Orden(const Valoracion& v) {
  // A win in 3 gives 2999997 and a win in 5 gives 2999995; a loss in 5 gives -2999995, above a
  // loss in 3. Everything undecided falls between 0 and 1, so a certain result outranks it.
  if (Ganada(v)) return OrdenResultado - Distancia(v);
  if (Perdida(v)) return -OrdenResultado + Distancia(v);
  return ProbabilidadDeGanar(v);
}

// The search had found the win and the move let it go, without the tables
// to say otherwise of the position after it.
bool VictoriaDejada(const AnalisisJugada& j) {
  // The last condition leaves out one mix: a win proved by the tables before the move and a mere
  // search score after it, where not seeing the win proves nothing.
  return !EsLaMejor(j) && j.mejor && Ganada(j.antes) && !Ganada(j.despues) && (Exacta(j.despues) || !Exacta(j.antes));
}

}  // namespace

PresupuestoAnalisis Presupuesto(NivelAnalisis nivel) {
  // Measured with tools/analisis (vto_calibrar presupuestos) against 10 million
  // nodes: at 1 million a mark differs by ? or more in 2 to 5 % of the moves,
  // for about 0.12 s a position on one core; at 8 million, in well under 1 %.
  return nivel == NivelAnalisis::AFondo ? PresupuestoAnalisis{8'000'000, 16} : PresupuestoAnalisis{1'000'000, 4};
}

std::string NombreNivelAnalisis(NivelAnalisis nivel) {
  return nivel == NivelAnalisis::AFondo ? Traducir("Analisis", "A fondo") : Traducir("Analisis", "Rápido");
}

// A search score past the threshold counts as a win as well, so a won valuation need not be an
// exact one.
bool Ganada(const Valoracion& v) {
  return v.clase == Valoracion::Clase::Gana || (v.clase == Valoracion::Clase::Puntos && v.valor > motor::UmbralGanado);
}

bool Perdida(const Valoracion& v) {
  return v.clase == Valoracion::Clase::Pierde ||
         (v.clase == Valoracion::Clase::Puntos && v.valor < -motor::UmbralGanado);
}

// Tells table results and ends of the game from search scores. A win in one move found by
// ValorarPosicion is stored as a score, so it is not exact here.
bool Exacta(const Valoracion& v) { return v.clase != Valoracion::Clase::Puntos; }

// Points change sign; wins and losses swap and keep their distance; a draw is the same for both
// sides.
Valoracion Contraria(const Valoracion& v) {
  switch (v.clase) {
    case Valoracion::Clase::Puntos:
      return {v.clase, -v.valor};
    case Valoracion::Clase::Gana:
      return {Valoracion::Clase::Pierde, v.valor};
    case Valoracion::Clase::Pierde:
      return {Valoracion::Clase::Gana, v.valor};
    case Valoracion::Clase::Tablas:
      break;
  }
  return v;
}

double ProbabilidadDeGanar(const Valoracion& v) {
  if (Ganada(v)) return 1;
  if (Perdida(v)) return 0;
  if (v.clase == Valoracion::Clase::Tablas) return 0.5;
  // A logistic curve: 0 points give 0.5, PuntosTresDeCuatro gives 1 / (1 + 1/3) = 0.75, and the
  // same amount negative gives 0.25.
  return 1 / (1 + std::pow(3.0, -static_cast<double>(v.valor) / PuntosTresDeCuatro));
}

const char* SimboloMarca(Marca m) {
  switch (m) {
    case Marca::Imprecision:
      return "?!";
    case Marca::Error:
      return "?";
    case Marca::ErrorGrave:
      return "??";
    case Marca::Ninguna:
      break;
  }
  return "";
}

std::string NombreMarca(Marca m) {
  switch (m) {
    case Marca::Imprecision:
      return Traducir("Analisis", "imprecisión");
    case Marca::Error:
      return Traducir("Analisis", "error");
    case Marca::ErrorGrave:
      return Traducir("Analisis", "error grave");
    case Marca::Ninguna:
      break;
  }
  return Traducir("Analisis", "sin marca");
}

// Starts from a clean mark, so it can be called again after j.despues changes, as Cerrar does.
// Both valuations must be for the player who moved.
void Juzgar(AnalisisJugada& j) {
  j.perdida = 0;
  j.marca = Marca::Ninguna;
  // No loss for the best move, for a position without one, or for a win that is still a win, even
  // a slower one.
  if (!j.mejor || EsLaMejor(j) || (Ganada(j.antes) && Ganada(j.despues))) return;
  // The two positions are searched separately, so the later one may come out better than the
  // earlier; that counts as no loss.
  j.perdida = std::max(0.0, ProbabilidadDeGanar(j.antes) - ProbabilidadDeGanar(j.despues));
  // In whole points, so that a loss of exactly 0.3 is not 29.999.
  const long puntos = std::lround(j.perdida * 1000) / 10;
  // Rounded to thousandths and then cut: 0.2996 becomes 300 and 30 points, 0.2994 becomes 299 and
  // 29. A win let go is the gravest mark even if the loss is small, as from 1 to 0.95. The bounds
  // are tried from the highest down.
  if (puntos >= PerdidaErrorGrave || VictoriaDejada(j))
    j.marca = Marca::ErrorGrave;
  else if (puntos >= PerdidaError)
    j.marca = Marca::Error;
  else if (puntos >= PerdidaImprecision)
    j.marca = Marca::Imprecision;
}

// No loss gives 100, a loss of 0.25 gives about 36.8 and one of 0.5 about 13.5.
double PrecisionJugada(double perdida) { return 100 * std::exp(-std::max(0.0, perdida) / 0.25); }

// A binary search, so jugadas must be in ascending order of indice; Resultado and Anotar keep it
// so. The pointer lasts until the list changes.
const AnalisisJugada* AnalisisPartida::DeJugada(std::size_t indice) const {
  auto it = std::lower_bound(jugadas.begin(), jugadas.end(), indice,
                             [](const AnalisisJugada& j, std::size_t i) { return j.indice < i; });
  return it != jugadas.end() && it->indice == indice ? &*it : nullptr;
}

ResumenJugador AnalisisPartida::Resumen(int jugador) const {
  ResumenJugador r;
  double suma = 0;
  for (const AnalisisJugada& j : jugadas) {
    if (j.jugador != jugador) continue;
    ++r.jugadas;
    suma += PrecisionJugada(j.perdida);
    ++r.marcas[static_cast<std::size_t>(j.marca)];
  }
  // With no moves by this player the precision keeps its initial value, and there is no division
  // by zero.
  if (r.jugadas > 0) r.precision = suma / r.jugadas;
  return r;
}

// One entry per step, seen from player 1: a chance of 0.7 after a move by player 2 is stored as
// 0.3. Steps without an analysed move stay empty.
std::vector<std::optional<double>> AnalisisPartida::Ventaja() const {
  std::vector<std::optional<double>> v(total);
  for (const AnalisisJugada& j : jugadas) {
    if (j.indice >= total) continue;
    const double p = ProbabilidadDeGanar(j.despues);
    v[j.indice] = j.jugador == 1 ? p : 1 - p;
  }
  return v;
}

namespace {

// The rules and moves in effect of the story, nothing of who sat where or
// what was undone: the same game however it was played.
HistoriaPartida Esencia(const HistoriaPartida& h, std::size_t jugadas) {
  HistoriaPartida e;
  e.permitirBanderas = h.permitirBanderas;
  e.movPorTurno = h.movPorTurno;
  e.inicio = h.inicio;
  e.estadoInicio = h.estadoInicio;
  // The smallest of the three, so that undone steps stay out and the copy below never runs past
  // the stored ones.
  e.hechas = std::min({jugadas, h.hechas, h.pasos.size()});
  e.pasos.assign(h.pasos.begin(), h.pasos.begin() + static_cast<std::ptrdiff_t>(e.hechas));
  for (PasoHistoria& p : e.pasos) {
    p.jugada.porComputadora = false;
    p.jugada.tablasRechazadas = false;
  }
  return e;
}

}  // namespace

std::string HuellaPartida(const HistoriaPartida& h, std::size_t jugadas) {
  return HuellaDeBytes(TextoHistoria(Esencia(h, jugadas)));
}

// An analysis of the first 20 steps still belongs to a game that has gone on to 30, but not to one
// taken back to 18. The hash covers the story only, so the moves listed in the analysis are
// compared one by one as well.
bool AnalisisDe(const AnalisisPartida& a, const HistoriaPartida& h) {
  if (a.total > h.hechas || a.total > h.pasos.size() || HuellaPartida(h, a.total) != a.huella) return false;
  return std::all_of(a.jugadas.begin(), a.jugadas.end(), [&](const AnalisisJugada& j) {
    if (j.indice >= a.total) return false;
    const RegistroJugada& r = h.pasos[j.indice].jugada;
    return !r.posicionNueva && r.jugador == j.jugador && r.origen == j.origen && r.destino == j.destino;
  });
}

std::optional<PartidaAnalizable> PartidaParaAnalizar(const HistoriaPartida& h, std::string* motivo) {
  // Comes first because the replay relies on it: below, p.tablero is dereferenced and the moves
  // are made without further checks.
  if (!PartidaEnCurso::HistoriaValida(h, Principal{}, motivo)) return std::nullopt;
  PartidaAnalizable a;
  a.lado = h.inicio.lado;
  a.total = h.hechas;
  a.huella = HuellaPartida(h, h.hechas);
  Principal q = InicioDeHistoria(h, Principal{});
  // The keys since the last capture, as the game's own HistorialPartida keeps them.
  std::size_t desde = 0;
  int piezas = 0;
  // Opens a new stretch of history at the board in q. Used at the start and after each position
  // set up by hand, so that repetitions do not reach back across it.
  const auto empezar = [&] {
    const motor::Posicion pos = motor::Posicion::DesdePrincipal(q);
    desde = a.huellas.size();
    piezas = pos.TotalPiezas();
    a.huellas.push_back(pos.Huella());
  };
  // The key of the position must already be the last in a.huellas, since historialHasta points at
  // it. A position equal to the last one with the same history is shared: the end of one move is
  // the start of the next, so three moves in a row need four positions, not six.
  const auto posicion = [&]() -> std::size_t {
    PosicionAnalizable p{motor::Posicion::DesdePrincipal(q), desde, a.huellas.size() - 1};
    if (!a.posiciones.empty()) {
      const PosicionAnalizable& u = a.posiciones.back();
      if (u.posicion == p.posicion && u.historialDesde == p.historialDesde && u.historialHasta == p.historialHasta)
        return a.posiciones.size() - 1;
    }
    a.posiciones.push_back(p);
    return a.posiciones.size() - 1;
  };
  empezar();
  for (std::size_t k = 0; k < h.hechas; ++k) {
    const PasoHistoria& p = h.pasos[k];
    const RegistroJugada& r = p.jugada;
    if (r.posicionNueva) {
      PonerTablero(q, *p.tablero);
      PonerEstado(q, p.despues);
      empezar();
      continue;
    }
    // Set before the position is taken, so that it is valued for the player the record says moved.
    q.JugadorActual = static_cast<std::uint8_t>(r.jugador);
    PasoAnalizable paso{k, r, posicion(), 0};
    RealizarMovimiento(q, r.origen, r.destino);
    const motor::Posicion tras = motor::Posicion::DesdePrincipal(q);
    // A change in the number of pieces means a capture, and no earlier position can come back. The
    // history then starts at this position, whose key is pushed just below at index desde.
    if (tras.TotalPiezas() != piezas) {
      desde = a.huellas.size();
      piezas = tras.TotalPiezas();
    }
    a.huellas.push_back(tras.Huella());
    // The recorded state goes in before posicion() reads q, so that the position after the move
    // has the state the story gives it.
    PonerEstado(q, p.despues);
    paso.despues = posicion();
    a.pasos.push_back(paso);
  }
  return a;
}

namespace {

void BajarPrioridad() {
  // As the engine's helpers: never ahead of the window when it wakes. Not
  // idle: on a busy machine that would starve the analysis outright.
  NombrarHilo("vto-analisis");
  DejarProcesadorALaVentana();
  CederProcesador(Cortesia::Lote);
}

struct ValorPosicion {
  Valoracion valoracion;  // for the player in turn
  // Empty when the player in turn has no move.
  std::optional<MejorJugada> mejor;
};

// Needs the position before the move: the second type is that of whatever stands on the
// destination square.
MejorJugada Mejor(const motor::Posicion& pos, motor::Jugada j) {
  return {j.origen, j.destino, pos.TipoEn(j.origen), pos.TipoEn(j.destino)};
}

// The child's valuation for the player in turn before the move.
Valoracion DesdeAntes(const motor::Posicion& antes, const motor::Posicion& despues, const Valoracion& v) {
  // The turn may stay with the same player after a move, and then the value is not turned round.
  // The distance grows by the move itself: a child lost in 4 for the opponent is a win in 5 here.
  Valoracion propia = despues.JugadorEnTurno() == antes.JugadorEnTurno() ? v : Contraria(v);
  if (propia.clase == Valoracion::Clase::Gana || propia.clase == Valoracion::Clase::Pierde) ++propia.valor;
  return propia;
}

// Empty both when the tables have no answer and when stopped, so callers look at the stop token
// before they take it as no answer.
std::optional<Valoracion> Exacto(motor::TablaFinales& finales, const motor::Posicion& pos, std::stop_token parar) {
  const std::optional<motor::ValorFinal> v = finales.Resolver(pos, std::move(parar));
  if (!v) return std::nullopt;
  switch (v->resultado) {
    case motor::ResultadoFinal::Gana:
      return Valoracion{Valoracion::Clase::Gana, v->distancia};
    case motor::ResultadoFinal::Pierde:
      return Valoracion{Valoracion::Clase::Pierde, v->distancia};
    case motor::ResultadoFinal::Tablas:
      break;
  }
  return Valoracion{Valoracion::Clase::Tablas, 0};
}

// One position, on this thread, with a table and a searcher of its own:
// what it gives depends on the position and the budget only. Moves into an
// ending the tables hold take the tables' result; the search, which would
// read only the tables already at hand, never probes them. Nothing once stopped.
// A thread's search, made once and emptied before every position.
struct Buscadora {
  explicit Buscadora(std::size_t megas) : tabla(megas), buscador(std::make_unique<motor::Buscador>(tabla, nullptr)) {}
  // Declared before the searcher, which is built on it: members are made in this order and
  // destroyed in reverse.
  motor::TablaTransposicion tabla;
  std::unique_ptr<motor::Buscador> buscador;
};

// Tries the cheap answers first: a move that wins at once, then the tables for moves they can
// answer, then one search over the remaining moves. The best of them all is chosen by Orden.
std::optional<ValorPosicion> ValorarPosicion(const motor::Posicion& pos, std::span<const std::uint64_t> historial,
                                             std::uint64_t nodos, Buscadora& buscadora, motor::TablaFinales* finales,
                                             const std::stop_token& parar) {
  motor::ListaJugadas lista;
  pos.GenerarJugadas(lista);
  // No best move in the result, which makes Juzgar leave a move from here unmarked.
  if (lista.cuenta == 0) return ValorPosicion{};
  // Scored as a win at distance 1, so neither the tables nor the search are needed.
  for (const motor::Jugada& j : lista)
    if (pos.Gana(j) != Victoria::Ninguna)
      return ValorPosicion{{Valoracion::Clase::Puntos, motor::GanarEn - 1}, Mejor(pos, j)};

  std::optional<ValorPosicion> mejor;
  const auto considerar = [&](const Valoracion& v, motor::Jugada j) {
    if (!mejor || Orden(v) > Orden(mejor->valoracion)) mejor = ValorPosicion{v, Mejor(pos, j)};
  };
  std::vector<motor::Jugada> buscadas;
  const bool cubierta = finales && motor::CubiertaPorFinales(pos, finales->Piezas());
  // With one piece more than the tables hold, only a capture can lead into them; that is why the
  // loop below asks for a piece on the destination square.
  const bool hijosCubiertos = finales && pos.Lado() == motor::LadoFinales && pos.TotalPiezas() <= finales->Piezas() + 1;
  for (const motor::Jugada& j : lista) {
    if (!cubierta && !(hijosCubiertos && pos.JugadorEn(j.destino) != 0)) {
      buscadas.push_back(j);
      continue;
    }
    motor::Posicion hijo = pos;
    hijo.Hacer(j);
    const std::optional<Valoracion> v =
        motor::CubiertaPorFinales(hijo, finales->Piezas()) ? Exacto(*finales, hijo, parar) : std::nullopt;
    // Checked before v is used: otherwise a stopped lookup would pass for a move the tables do not
    // know.
    if (parar.stop_requested()) return std::nullopt;
    if (v)
      considerar(DesdeAntes(pos, hijo, *v), j);
    else
      buscadas.push_back(j);
  }
  // The list was not empty and each move got a table value, so mejor is set here. Only its
  // valuation is replaced; the chosen move stays.
  if (cubierta && buscadas.empty()) {
    // The position's own result, which the best move's gives one move on.
    if (const std::optional<Valoracion> v = Exacto(*finales, pos, parar)) mejor->valoracion = *v;
    if (parar.stop_requested()) return std::nullopt;
    return mejor;
  }
  if (buscadas.empty()) return mejor;

  // Leftovers from another position would make the result depend on which positions this thread
  // had done before, and so on the number of threads.
  buscadora.tabla.Vaciar();
  motor::LimitesBusqueda limites;
  limites.profundidad = motor::PlyMaximo - 1;
  limites.nodos = nodos;
  limites.finales = false;
  // An empty list stands for no restriction; the search is confined only when the tables have
  // already answered some of the moves.
  const std::span<const motor::Jugada> soloEstas =
      static_cast<int>(buscadas.size()) == lista.cuenta ? std::span<const motor::Jugada>{} : buscadas;
  const motor::ResultadoBusqueda r = buscadora.buscador->Buscar(pos, limites, historial, parar, nullptr, soloEstas);
  // A search cut short is dropped whole, and an origin of 0 means that it gave no move.
  if (parar.stop_requested() || r.jugada.origen == 0) return std::nullopt;
  considerar({Valoracion::Clase::Puntos, r.puntuacion}, r.jugada);
  return mejor;
}

// The shared state of one analysis: the positions to look at, in order, and
// the moves between them, each closed by the thread that finds both its
// positions done.
class Trabajo {
 public:
  // Keeps references to partida and aviso and a bare pointer to the tables, so the caller must
  // keep all three alive until the work is over.
  Trabajo(const PartidaAnalizable& partida, const OpcionesAnalisis& opciones, std::stop_token parar,
          const AvisoJugada& aviso)
      : partida_(partida),
        presupuesto_(opciones.presupuesto.value_or(Presupuesto(opciones.nivel))),
        finales_(opciones.finales.get()),
        parar_(std::move(parar)),
        aviso_(aviso),
        valores_(partida.posiciones.size()),
        pasosDe_(partida.posiciones.size()),
        tomados_(partida.pasos.size(), false) {
    resultado_.nivel = opciones.nivel;
    resultado_.huella = partida.huella;
    resultado_.lado = partida.lado;
    resultado_.total = partida.total;
    resultado_.juzgables = partida.pasos.size();
    std::vector<bool> necesaria(partida.posiciones.size(), false);
    for (std::size_t s = 0; s < partida.pasos.size(); ++s) {
      const PasoAnalizable& p = partida.pasos[s];
      necesaria[p.antes] = true;
      pasosDe_[p.antes].push_back(s);
      // A move that ended the game is valued from its own record, so the position after it is
      // neither queued for its sake nor waited for.
      if (!Terminal(p)) {
        necesaria[p.despues] = true;
        pasosDe_[p.despues].push_back(s);
      }
    }
    for (std::size_t i = 0; i < necesaria.size(); ++i)
      if (necesaria[i]) cola_.push_back(i);
  }

  std::size_t Posiciones() const { return cola_.size(); }

  // Run by several threads at once. Each takes the next position in game order, values it without
  // the lock, and closes the moves that were waiting only for that value.
  void Trabajar() {
    // Made on the first position and inside the try, so that a thread without work takes no memory
    // and a failed allocation is caught.
    std::optional<Buscadora> buscadora;
    for (;;) {
      std::size_t i = 0;
      {
        std::lock_guard bloqueo(mutex_);
        if (siguiente_ == cola_.size() || parar_.stop_requested()) return;
        i = cola_[siguiente_++];
      }
      std::optional<ValorPosicion> v;
      try {
        if (!buscadora) buscadora.emplace(presupuesto_.megasTabla);
        v = Valorar(partida_.posiciones[i], presupuesto_.nodos, *buscadora);
      } catch (const std::bad_alloc&) {
      }
      // A stop or a lack of memory ends this thread; moves that need the position it held are left
      // out of the result.
      if (!v) return;
      std::vector<std::size_t> listos;
      {
        // The value is stored and the moves are tested under one lock. Of two threads finishing
        // the two ends of a move, the second therefore sees both values, and the move is neither
        // missed nor closed twice.
        std::lock_guard bloqueo(mutex_);
        valores_[i] = std::move(v);
        for (std::size_t s : pasosDe_[i]) {
          const PasoAnalizable& p = partida_.pasos[s];
          if (tomados_[s] || !valores_[p.antes] || (!Terminal(p) && !valores_[p.despues])) continue;
          tomados_[s] = true;
          listos.push_back(s);
        }
      }
      // Outside the lock, because Cerrar may search again for a long time. The values it reads are
      // complete and are not written again.
      for (std::size_t s : listos) {
        std::optional<AnalisisJugada> j;
        try {
          j = Cerrar(s, *buscadora);
        } catch (const std::bad_alloc&) {
        }
        if (!j) return;
        // The notice goes out under the lock, so calls come one at a time with a rising count.
        // Moves are added as they are finished, not in game order.
        std::lock_guard bloqueo(mutex_);
        resultado_.jugadas.push_back(*j);
        if (aviso_) aviso_(*j, resultado_.jugadas.size(), resultado_.juzgables);
      }
    }
  }

  // Call once, after the threads have been joined: it sorts without the lock and moves the result
  // out.
  AnalisisPartida Resultado() {
    std::sort(resultado_.jugadas.begin(), resultado_.jugadas.end(),
              [](const AnalisisJugada& a, const AnalisisJugada& b) { return a.indice < b.indice; });
    return std::move(resultado_);
  }

 private:
  static bool Terminal(const PasoAnalizable& p) {
    return p.jugada.victoria != Victoria::Ninguna || p.jugada.bloqueo == Bloqueo::Tablas;
  }

  std::optional<ValorPosicion> Valorar(const PosicionAnalizable& p, std::uint64_t nodos, Buscadora& buscadora) const {
    // The end is exclusive, so the position's own key stays out: from 5 to 8 the search gets keys
    // 5, 6 and 7.
    const std::span<const std::uint64_t> historial(partida_.huellas.data() + p.historialDesde,
                                                   p.historialHasta - p.historialDesde);
    return ValorarPosicion(p.posicion, historial, nodos, buscadora, finales_, parar_);
  }

  // The value before the move must be there, and the one after it too unless the move ended the
  // game; Trabajar checks this before calling.
  std::optional<AnalisisJugada> Cerrar(std::size_t s, Buscadora& buscadora) {
    const PasoAnalizable& p = partida_.pasos[s];
    const motor::Posicion& antes = partida_.posiciones[p.antes].posicion;
    AnalisisJugada j;
    j.indice = p.indice;
    j.jugador = p.jugada.jugador;
    j.origen = p.jugada.origen;
    j.destino = p.jugada.destino;
    j.antes = valores_[p.antes]->valoracion;
    j.mejor = valores_[p.antes]->mejor;
    const auto despues = [&](const ValorPosicion& v) {
      return partida_.posiciones[p.despues].posicion.JugadorEnTurno() == antes.JugadorEnTurno()
                 ? v.valoracion
                 : Contraria(v.valoracion);
    };
    if (p.jugada.victoria != Victoria::Ninguna)
      j.despues = {Valoracion::Clase::Gana, 0};
    else if (p.jugada.bloqueo == Bloqueo::Tablas)
      j.despues = {Valoracion::Clase::Tablas, 0};
    else
      j.despues = despues(*valores_[p.despues]);
    Juzgar(j);
    // The win may have been missed only for lack of nodes, so the position after the move gets a
    // second look, with 4 million instead of 1 million at the quick level. If the win turns up,
    // judging again removes the mark.
    if (j.marca == Marca::ErrorGrave && VictoriaDejada(j) && !Exacta(j.despues)) {
      const std::optional<ValorPosicion> otra =
          Valorar(partida_.posiciones[p.despues], presupuesto_.nodos * FactorVerificacion, buscadora);
      // Stopped during the second look: the move is left out instead of keeping a mark that was
      // not confirmed.
      if (!otra) return std::nullopt;
      j.despues = despues(*otra);
      Juzgar(j);
    }
    return j;
  }

  const PartidaAnalizable& partida_;
  const PresupuestoAnalisis presupuesto_;
  motor::TablaFinales* finales_;
  const std::stop_token parar_;
  const AvisoJugada& aviso_;
  // Guards the queue index, the taken flags, the result and the writing of values. The flags are
  // packed bits, so even different entries must not be written at the same time.
  std::mutex mutex_;
  std::vector<std::size_t> cola_;
  std::size_t siguiente_ = 0;
  std::vector<std::optional<ValorPosicion>> valores_;
  std::vector<std::vector<std::size_t>> pasosDe_;
  std::vector<bool> tomados_;
  AnalisisPartida resultado_;
};

}  // namespace

AnalisisPartida Analizar(const PartidaAnalizable& partida, const OpcionesAnalisis& opciones, std::stop_token parar,
                         const AvisoJugada& aviso) {
  Trabajo trabajo(partida, opciones, std::move(parar), aviso);
  // At least one thread and no more than there are positions: 8 threads asked for 3 positions
  // become 3, the calling one included.
  const std::size_t hilos = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, opciones.hilos)),
                                                  std::max<std::size_t>(1, trabajo.Posiciones()));
  std::vector<std::thread> otros;
  for (std::size_t h = 1; h < hilos; ++h) {
    try {
      otros.emplace_back([&trabajo] {
        BajarPrioridad();
        trabajo.Trabajar();
      });
    } catch (const std::system_error&) {
      break;  // fewer threads do the same work
    }
  }
  trabajo.Trabajar();
  // The helpers hold a reference to trabajo, so they must end before it is read or goes out of
  // scope. After a stop the result holds the moves closed until then.
  for (std::thread& h : otros) h.join();
  return trabajo.Resultado();
}

bool Analizador::Empezar(const HistoriaPartida& historia, const OpcionesAnalisis& opciones, AlAvanzar alAvanzar,
                         AlTerminar alTerminar, std::string* motivo) {
  // Comes before the story is checked, so even a refused story ends the analysis under way; the
  // result gathered so far then stays.
  Detener();
  std::optional<PartidaAnalizable> partida = PartidaParaAnalizar(historia, motivo);
  if (!partida) return false;
  // Each message carries this number, and messages of an earlier run are ignored once it has moved
  // on.
  const std::uint64_t tanda = ++tanda_;
  resultado_ = AnalisisPartida{};
  resultado_.nivel = opciones.nivel;
  resultado_.huella = partida->huella;
  resultado_.lado = partida->lado;
  resultado_.total = partida->total;
  resultado_.juzgables = partida->pasos.size();
  hechas_.store(0, std::memory_order_relaxed);
  total_.store(partida->pasos.size(), std::memory_order_relaxed);
  {
    std::lock_guard bloqueo(mutex_);
    hechasEnHilo_.clear();
  }
  analizando_ = true;
  // The thread owns its copy of the game, since the caller's story may change meanwhile. The weak
  // pointer lets a message that is run late find out that this object is gone.
  hilo_ = std::jthread([this, tanda, vida = std::weak_ptr<int>(vida_), partida = std::move(*partida), opciones,
                        alAvanzar = std::move(alAvanzar),
                        alTerminar = std::move(alTerminar)](std::stop_token parar) mutable {
    BajarPrioridad();
    const AvisoJugada aviso = [&](const AnalisisJugada& j, std::size_t hechas, std::size_t) {
      {
        std::lock_guard bloqueo(mutex_);
        // A second record besides the published message, from which Detener recovers the moves
        // whose message has not been run yet.
        hechasEnHilo_.push_back(j);
      }
      hechas_.store(hechas, std::memory_order_relaxed);
      despachador_.Publicar([this, tanda, vida, j, alAvanzar] {
        // The lifetime test must stay first: tanda_ is a member and cannot be read once the object
        // is gone.
        if (vida.expired() || tanda != tanda_) return;
        Anotar(j);
        if (alAvanzar) alAvanzar(j);
      });
    };
    AnalisisPartida resultado = Analizar(partida, opciones, parar, aviso);
    // No final message after a stop, because Detener gathers the finished moves itself.
    if (parar.stop_requested()) return;
    despachador_.Publicar([this, tanda, vida, resultado = std::move(resultado), alTerminar] {
      if (vida.expired() || tanda != tanda_) return;
      analizando_ = false;
      resultado_ = resultado;
      if (alTerminar) alTerminar(resultado_);
    });
  });
  return true;
}

// Inserts in order of indice, as DeJugada needs, though moves arrive in any order. A move already
// there is skipped, because Detener offers again those that had arrived by message.
void Analizador::Anotar(const AnalisisJugada& j) {
  auto it = std::lower_bound(resultado_.jugadas.begin(), resultado_.jugadas.end(), j.indice,
                             [](const AnalisisJugada& a, std::size_t i) { return a.indice < i; });
  if (it != resultado_.jugadas.end() && it->indice == j.indice) return;
  resultado_.jugadas.insert(it, j);
}

// The number changes first, so messages still waiting do nothing. The join then waits for the
// search to notice the stop, after which no more moves are added. resultado_ is changed here and
// in the messages without a lock, so both have to run on the same thread.
void Analizador::Detener() {
  ++tanda_;
  analizando_ = false;
  if (!hilo_.joinable()) return;
  hilo_.request_stop();
  hilo_.join();
  // What was done and had not arrived yet stays with what had.
  std::lock_guard bloqueo(mutex_);
  for (const AnalisisJugada& j : hechasEnHilo_) Anotar(j);
  hechasEnHilo_.clear();
}
