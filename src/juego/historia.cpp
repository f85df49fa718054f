/*
 * Turns a game into lines of text and back, and rebuilds a playable game from them. Historia
 * gathers rules, seats, start and moves; TextoHistoria writes them in a fixed order, and
 * LeerHistoria reads them in that same order, checking ranges. What has been read is still only
 * data: Reproducir replays it on a copy of a Principal, tries the ordinary moves against the rules
 * and yields one snapshot for the start and one after each step. Restaurar puts those snapshots in
 * place only after the whole replay has succeeded. A change to the lines written needs the same
 * change in the reader.
 */
#include "historia.h"

#include <algorithm>
#include <limits>

#include "core/tablero.h"
#include "core/textos.h"
#include "lineas.h"
#include "rules/movimiento.h"
#include "rules/turnos.h"

namespace {

constexpr std::string_view Cabecera = "VTO-HISTORIA";
constexpr int Version = 1;
// The highest turn number the reader takes, far enough below the limit of int that a restored game
// can go on counting turns.
constexpr int TurnoMaximo = 10'000'000;

// Two digits a square, owner then type, in the order of the squares, so a board of side 5 gives 50
// digits and an empty square is "00". The side goes first because the reader needs it to know how
// many digits to expect.
std::string Casillas(const TableroHistoria& t) {
  std::string fila = "casillas;" + std::to_string(t.lado) + ';';
  for (std::size_t k = 0; k < t.jugador.size(); ++k) {
    fila += static_cast<char>('0' + t.jugador[k]);
    fila += static_cast<char>('0' + t.tipo[k]);
  }
  return fila + ";\r\n";
}

long long Valor(bool b) { return b ? 1 : 0; }

// The setting as the settings line may hold it: any text without ';' or a
// line end, where only "0" and "1" mean something of their own. One that
// cannot be written as it is becomes another of the same meaning.
constexpr std::size_t LargoMaximoBanderas = 64;
bool BanderasEscribibles(std::string_view b) {
  if (b.size() > LargoMaximoBanderas) return false;
  // The cast matters where char is signed: without it the bytes of an accented letter would be
  // negative, count as below 0x20 and be refused.
  for (const char c : b)
    if (c == ';' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Six fields without a line name or line end, which the callers add: "inicio;" for the start and
// "tras;" after a move. Player 2 in turn with no move made yet in turn 7 begins "2;0;7;".
std::string Estado(const EstadoHistoria& e) {
  return std::to_string(e.jugadorActual) + ';' + std::to_string(e.movRealizados) + ';' + std::to_string(e.turno) + ';' +
         std::to_string(static_cast<int>(e.fin.desenlace)) + ';' + std::to_string(e.fin.ganador) + ';' +
         std::to_string(static_cast<int>(e.fin.victoria)) + ';';
}

// Reads the fields in the order Estado writes them, after the caller has taken the line. The moves
// made must be fewer than those of a turn: with 3 per turn, 0 to 2 pass, so movPorTurno has to be
// read and checked first. A winner is named exactly when the outcome is a victory.
bool LeerEstado(LectorLineas& l, EstadoHistoria& e, int movPorTurno) {
  return l.Leer(1, 2, e.jugadorActual) && l.Leer(0, movPorTurno - 1, e.movRealizados) &&
         l.Leer(1, TurnoMaximo, e.turno) && l.Leer(0, 3, e.fin.desenlace) && l.Leer(0, 2, e.fin.ganador) &&
         l.Leer(0, 3, e.fin.victoria) &&
         ((e.fin.desenlace == Desenlace::Victoria) == (e.fin.ganador != 0) ||
          l.Fallo(Traducible("Historia", "un final no cuadra")));
}

// Takes its own "casillas" line. The side is checked against its limits before it is squared, so
// the sizes below stay small whatever the text says.
bool LeerTablero(LectorLineas& l, TableroHistoria& t) {
  if (!l.Linea("casillas", 2) || !l.Leer(LadoMinimo, LadoMaximo, t.lado)) return false;
  const std::string_view cifras = l.Texto();
  const std::size_t total = static_cast<std::size_t>(t.lado * t.lado);
  if (cifras.size() != 2 * total) return l.Fallo(Traducible("Historia", "las casillas no son las del tablero"));
  t.jugador.resize(total);
  t.tipo.resize(total);
  for (std::size_t k = 0; k < total; ++k) {
    const int jugador = cifras[2 * k] - '0', tipo = cifras[2 * k + 1] - '0';
    // Any character that is not a digit falls outside these ranges too: '/' gives -1 and is
    // refused. Owner and type must be both zero or both not, so "00" passes while "10" and "01" do
    // not.
    if (jugador < 0 || jugador > 2 || tipo < 0 || tipo > GEN || (jugador == 0) != (tipo == 0))
      return l.Fallo(Traducible("Historia", "una casilla no tiene un jugador y una unidad válidos"));
    t.jugador[k] = static_cast<std::uint8_t>(jugador);
    t.tipo[k] = static_cast<std::uint8_t>(tipo);
  }
  return true;
}

}  // namespace

// The order of these lines is the format itself, since the reader asks for each line by name in
// turn. Each move gives a "j" line, a "tras" line and, for a position taken whole, a "casillas"
// line.
std::string TextoHistoria(const HistoriaPartida& h) {
  std::string texto = std::string(Cabecera) + ';' + std::to_string(Version) + ";\r\n";
  texto += "opciones;" + (BanderasEscribibles(h.permitirBanderas) ? h.permitirBanderas : std::string("2")) + ';' +
           std::to_string(h.movPorTurno) + ";\r\n";
  const Asientos& a = h.asientos;
  texto += LineaDeCampos(
      "asientos", {Valor(a.enRed), Valor(a.jugador1.computadora), a.jugador1.nivel, Valor(a.jugador1.otroEquipo),
                   Valor(a.jugador2.computadora), a.jugador2.nivel, Valor(a.jugador2.otroEquipo), h.jugadorActualRed});
  // No save is written as -1, because 0 is a real value: a game saved or loaded before its first
  // move.
  texto += LineaDeCampos("guardada", {h.guardadaEn ? static_cast<long long>(*h.guardadaEn) : -1});
  texto += Casillas(h.inicio);
  texto += "inicio;" + Estado(h.estadoInicio) + "\r\n";
  texto += LineaDeCampos("jugadas", {static_cast<long long>(h.pasos.size()), static_cast<long long>(h.hechas)});
  for (const PasoHistoria& p : h.pasos) {
    const RegistroJugada& r = p.jugada;
    texto += LineaDeCampos("j", {r.turno, r.jugador, r.origen, r.destino, r.tipo, r.capturada,
                                 static_cast<int>(r.victoria), static_cast<int>(r.bloqueo), Valor(r.tablasAcordadas),
                                 Valor(r.tablasRechazadas), Valor(r.porComputadora), Valor(r.posicionNueva)});
    texto += "tras;" + Estado(p.despues) + "\r\n";
    // The reader expects this line when the last field of "j", posicionNueva, is 1. Board and flag
    // must therefore go together, as Historia sets them; one without the other would put the
    // reader out of step.
    if (p.tablero) texto += Casillas(*p.tablero);
  }
  return texto + "fin;\r\n";
}

// The checks run inside one lambda, so that every early false ends in the same place, where the
// first reason the line reader kept is translated and handed over. The half-filled story is then
// dropped. A null motivo just leaves the reason untold.
std::optional<HistoriaPartida> LeerHistoria(std::string_view texto, std::string* motivo) {
  const auto fallo = [&](const std::string& por) -> std::optional<HistoriaPartida> {
    if (motivo) *motivo = por;
    return std::nullopt;
  };
  if (texto.size() > TamanoMaximoHistoria) return fallo(Traducir("Historia", "es demasiado grande"));
  LectorLineas l(texto, false);
  HistoriaPartida h;
  int version = 0;
  const auto leido = [&]() -> bool {
    if (!l.Linea(Cabecera, 1)) return l.Fallo(Traducible("Historia", "no es una partida guardada por este programa"));
    // Any positive version is read as a number first, so that a file with version 2 is refused for
    // its version and not for a number out of range.
    if (!l.Leer(1, std::numeric_limits<int>::max(), version)) return false;
    if (version != Version) return l.Fallo(Traducible("Historia", "es de otra versión del programa"));
    if (!l.Linea("opciones", 2)) return false;
    h.permitirBanderas = std::string(l.Texto());
    if (!BanderasEscribibles(h.permitirBanderas)) return l.Fallo(Traducible("Historia", "las opciones no valen"));
    if (!l.Leer(1, 5, h.movPorTurno)) return false;
    Asientos& a = h.asientos;
    if (!l.Linea("asientos", 8) || !l.Bool(a.enRed) || !l.Bool(a.jugador1.computadora) ||
        !l.Leer(NivelComputadoraMinimo, NivelComputadoraMaximo, a.jugador1.nivel) || !l.Bool(a.jugador1.otroEquipo) ||
        !l.Bool(a.jugador2.computadora) || !l.Leer(NivelComputadoraMinimo, NivelComputadoraMaximo, a.jugador2.nivel) ||
        !l.Bool(a.jugador2.otroEquipo) || !l.Leer(0, 2, h.jugadorActualRed))
      return false;
    // In network play one side is the other computer's and none the computer's;
    // a game on one computer has neither, nor a side whose turn it is there.
    const int remotos = a.jugador1.otroEquipo + a.jugador2.otroEquipo;
    // With enRed set, exactly one seat is remote, no seat is the computer's and the local player
    // is a seat that is not remote: if jugador2 is remote, jugadorActualRed must be 1. Without it
    // there are no remote seats and the local player is 0.
    if (a.enRed ? remotos != 1 || a.jugador1.computadora || a.jugador2.computadora || h.jugadorActualRed == 0 ||
                      a.De(h.jugadorActualRed).otroEquipo
                : remotos != 0 || h.jugadorActualRed != 0)
      return l.Fallo(Traducible("Historia", "los asientos no cuadran"));
    long long guardada = 0;
    if (!l.Linea("guardada", 1) || !l.Entero(-1, JugadasMaximasHistoria, guardada)) return false;
    if (guardada >= 0) h.guardadaEn = static_cast<std::size_t>(guardada);
    if (!LeerTablero(l, h.inicio) || !l.Linea("inicio", 6) || !LeerEstado(l, h.estadoInicio, h.movPorTurno))
      return false;
    std::size_t cuantas = 0;
    // The number of moves is read first because it bounds the moves in effect: with 12 in the
    // list, 0 to 12 may be in effect and the rest are undone ones.
    if (!l.Linea("jugadas", 2) || !l.Leer(0, JugadasMaximasHistoria, cuantas) ||
        !l.Leer(0, static_cast<long long>(cuantas), h.hechas))
      return false;
    if (h.guardadaEn && *h.guardadaEn > cuantas)
      return l.Fallo(Traducible("Historia", "un número está fuera de su campo"));
    for (std::size_t k = 0; k < cuantas; ++k) {
      PasoHistoria p;
      RegistroJugada& r = p.jugada;
      // Squares and types may be 0 here, as this only checks ranges. Reproducir tests the squares
      // and pieces of the moves it plays by the rules.
      if (!l.Linea("j", 12) || !l.Leer(1, TurnoMaximo, r.turno) || !l.Leer(1, 2, r.jugador) ||
          !l.Leer(0, MaximoCasillas, r.origen) || !l.Leer(0, MaximoCasillas, r.destino) || !l.Leer(0, GEN, r.tipo) ||
          !l.Leer(0, GEN, r.capturada) || !l.Leer(0, 3, r.victoria) || !l.Leer(0, 2, r.bloqueo) ||
          !l.Bool(r.tablasAcordadas) || !l.Bool(r.tablasRechazadas) || !l.Bool(r.porComputadora) ||
          !l.Bool(r.posicionNueva) || !l.Linea("tras", 6) || !LeerEstado(l, p.despues, h.movPorTurno))
        return false;
      if (r.posicionNueva) {
        TableroHistoria t;
        if (!LeerTablero(l, t)) return false;
        p.tablero = std::move(t);
      }
      h.pasos.push_back(std::move(p));
    }
    if (!l.Linea("fin", 0)) return false;
    return l.Terminado() || l.Fallo(Traducible("Historia", "sigue después del final"));
  }();
  if (!leido) return fallo(Traducir("Historia", l.Motivo()));
  return h;
}

namespace {

// Squares count from 1 and the vectors from 0: on side 5, squares 1 to 25 land at indexes 0 to 24.
// PonerTablero undoes the same shift.
TableroHistoria TableroDe(const TablaCasillas& c, int lado) {
  TableroHistoria t;
  t.lado = lado;
  for (int k = 1; k <= lado * lado; ++k) {
    t.jugador.push_back(c[k].Jugador);
    t.tipo.push_back(c[k].TUnidad);
  }
  return t;
}

}  // namespace

// Works on a copy, so `base` keeps its own game, and whatever the story does not carry stays as
// `base` has it.
Principal InicioDeHistoria(const HistoriaPartida& h, const Principal& base) {
  Principal q = base;
  q.PermitirBanderas = h.permitirBanderas;
  q.MovPorTurno = static_cast<std::uint8_t>(h.movPorTurno);
  PonerTablero(q, h.inicio);
  PonerEstado(q, h.estadoInicio);
  return q;
}

// The turn number and the end are not put here; Reproducir carries them from the story straight
// into its snapshots.
void PonerEstado(Principal& p, const EstadoHistoria& e) {
  p.JugadorActual = static_cast<std::uint8_t>(e.jugadorActual);
  p.MovRealizados = static_cast<std::uint8_t>(e.movRealizados);
}

void PonerTablero(Principal& p, const TableroHistoria& t) {
  // Emptied first, since the loop below fills only the squares of the new side: going from side 8
  // to 5, squares 26 to 64 would otherwise keep their old pieces.
  p.Casillas = TablaCasillas{};
  DimensionarTablero(p, t.lado);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  for (int k = 1; k <= t.lado * t.lado; ++k) {
    p.Casillas[k].Jugador = t.jugador[static_cast<std::size_t>(k - 1)];
    p.Casillas[k].TUnidad = t.tipo[static_cast<std::size_t>(k - 1)];
  }
}

HistoriaPartida PartidaEnCurso::Historia() const {
  HistoriaPartida h;
  h.permitirBanderas = estado_.PermitirBanderas;
  // At least 1, the lowest value that LeerHistoria and Reproducir accept.
  h.movPorTurno = std::max<int>(1, estado_.MovPorTurno);
  h.asientos = asientos_;
  h.jugadorActualRed = asientos_.enRed ? estado_.JugadorActualRed : 0;
  const auto estado = [](const Instantanea& s) {
    return EstadoHistoria{s.jugadorActual, s.movRealizados, s.turno, s.fin};
  };
  h.inicio = TableroDe(estados_[0].casillas, estados_[0].lado);
  h.estadoInicio = estado(estados_[0]);
  for (std::size_t k = 0; k < jugadas_.size(); ++k) {
    // The state after move k is at k + 1, because estados_[0] is the start. Undone moves are
    // included. Only a position taken whole carries its board; the others come back by replaying
    // the moves.
    PasoHistoria p{jugadas_[k], estado(estados_[k + 1]), std::nullopt};
    if (jugadas_[k].posicionNueva) p.tablero = TableroDe(estados_[k + 1].casillas, estados_[k + 1].lado);
    h.pasos.push_back(std::move(p));
  }
  h.hechas = hechas_;
  h.guardadaEn = guardadaEn_;
  return h;
}

// Changes only the vectors it is given, which may be left partly filled on failure. On success
// `estados` has one entry more than `jugadas`.
bool PartidaEnCurso::Reproducir(const HistoriaPartida& h, const Principal& base, std::vector<Instantanea>& estados,
                                std::vector<RegistroJugada>& jugadas, std::string* motivo) {
  const auto rechazar = [&](const char* por) {
    if (motivo) *motivo = Traducir("Historia", por);
    return false;
  };
  // The reasons, marked for translation where they are written.
  if (h.hechas > h.pasos.size() || (h.guardadaEn && *h.guardadaEn > h.pasos.size()) || h.movPorTurno < 1 ||
      h.movPorTurno > 5)
    return rechazar(Traducible("Historia", "no cuadra"));
  Principal q = InicioDeHistoria(h, base);
  motor::HistorialPartida historial;
  historial.Empezar(q);
  // Captures by reference, so each call copies the board and the history as they stand at that
  // moment; only the turn number and the end come from the story.
  const auto instantanea = [&](const EstadoHistoria& e) {
    return Instantanea{q.Casillas, q.TableroX(), q.JugadorActual, q.MovRealizados, e.turno, e.fin, historial};
  };
  estados.assign(1, instantanea(h.estadoInicio));
  jugadas.clear();
  for (const PasoHistoria& p : h.pasos) {
    const RegistroJugada& r = p.jugada;
    // Such a step is not a move the rules can try: its board replaces the current one and the
    // history starts again from it. It belongs to network play only.
    if (r.posicionNueva) {
      if (!p.tablero || !h.asientos.enRed)
        return rechazar(Traducible("Historia", "trae una posición fuera del juego en red"));
      PonerTablero(q, *p.tablero);
      historial.Empezar(q);
    } else {
      // Made by the rules as they stand, by the side the list names, and
      // counted as the game counted it.
      q.JugadorActual = static_cast<std::uint8_t>(r.jugador);
      // The squares are checked before they index the board. On side 5, square 26 is refused even
      // if the table has room for it. The pieces must also match, which catches a list that does
      // not follow from its start.
      if (p.tablero || !TablaCasillas::EsValida(r.origen) || !TablaCasillas::EsValida(r.destino) ||
          r.origen > q.TotalCasillas() || r.destino > q.TotalCasillas() || q.Casillas[r.origen].TUnidad != r.tipo ||
          q.Casillas[r.destino].TUnidad != r.capturada)
        return rechazar(Traducible("Historia", "trae una jugada que no es la de su posición"));
      const ResultadoJugada hecha = RealizarMovimiento(q, r.origen, r.destino);
      if (!hecha.realizada || hecha.victoria != r.victoria)
        return rechazar(Traducible("Historia", "trae una jugada que las reglas no permiten"));
      // Noted before the stored state is put on, the same moment at which Mover notes a move, so
      // that the rebuilt history matches the one of the played game.
      historial.Anotar(q);
    }
    if (r.tablasRechazadas) historial.TablasRechazadas();
    // Passed turns are not worked out again: who is in turn afterwards comes from the story.
    PonerEstado(q, p.despues);
    jugadas.push_back(r);
    estados.push_back(instantanea(p.despues));
  }
  return true;
}

bool PartidaEnCurso::HistoriaValida(const HistoriaPartida& h, const Principal& base, std::string* motivo) {
  std::vector<Instantanea> estados;
  std::vector<RegistroJugada> jugadas;
  return Reproducir(h, base, estados, jugadas, motivo);
}

// On failure the current game is left as it was, its search included, because everything is
// replayed into local vectors first.
bool PartidaEnCurso::Restaurar(const HistoriaPartida& h, std::string* motivo) {
  std::vector<Instantanea> estados;
  std::vector<RegistroJugada> jugadas;
  if (!Reproducir(h, estado_, estados, jugadas, motivo)) return false;
  DetenerComputadora();
  asientos_ = h.asientos;
  estado_.PermitirBanderas = h.permitirBanderas;
  estado_.MovPorTurno = static_cast<std::uint8_t>(h.movPorTurno);
  if (asientos_.enRed) estado_.JugadorActualRed = static_cast<std::uint8_t>(h.jugadorActualRed);
  estados_ = std::move(estados);
  jugadas_ = std::move(jugadas);
  // Zero makes IrA report the list as changed from its first move, since the whole list is new.
  // IrA needs estados_ already in place, and h.hechas is a valid index there because Reproducir
  // checked it.
  hechas_ = 0;
  guardadaEn_ = h.guardadaEn;
  IrA(h.hechas);
  // After IrA, because the preparation is given the position then on the board; Continuar comes
  // last and may start a search from it.
  PrepararComputadora();
  Continuar();
  return true;
}
