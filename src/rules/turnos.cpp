/*
 * Carries out a move on the table and decides what follows: a win, a further move or the other
 * player's turn. RealizarMovimiento checks the move, asks ComprobarVictoria about the table as it
 * stands, writes the move and, unless it won, has RegistrarMovimiento count it. Both players'
 * turns rest on two fields of Principal, JugadorActual and MovRealizados. PasarSiNoPuedeMover is
 * not part of that path; it is a separate call for a player left without a move. The other
 * functions only build texts.
 */
#include "turnos.h"

#include <algorithm>

#include "core/textos.h"
#include "movimiento.h"

namespace {

int ContarUnidades(const Principal& p, int jugador, bool banderas) {
  int cuenta = 0;
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    const Casilla& c = p.Casillas[k];
    if (c.Jugador != jugador) continue;
    if (banderas ? c.TUnidad == BAN : c.TUnidad > BAN) ++cuenta;
  }
  return cuenta;
}

}  // namespace

Victoria ComprobarVictoria(const Principal& p, [[maybe_unused]] int origen, int destino) {
  const int enemigo = Enemigo(p.JugadorActual);
  const Casilla& d = p.Casillas[destino];
  if (d.Jugador != enemigo) return Victoria::Ninguna;

  if (d.TUnidad == BAN) {
    if (p.PermitirBanderas == "0") return Victoria::PorBandera;
    // The captured flag is still on the table, so a count of 1 means it is the last. With two
    // flags left the count is 2 and the game goes on.
    if (p.PermitirBanderas == "1" && ContarUnidades(p, enemigo, true) == 1) return Victoria::PorTodasLasBanderas;
    // Any other setting: a flag is an ordinary capture, and it is no unit
    // for the elimination either.
    return Victoria::Ninguna;
  }
  // Flags are left out of the count, so an enemy losing the last movable unit loses even with
  // flags standing.
  if (d.TUnidad > BAN && ContarUnidades(p, enemigo, false) == 1) return Victoria::PorEliminacion;
  return Victoria::Ninguna;
}

// With MovPorTurno at 2, the first move leaves MovRealizados at 1 and returns false; the second
// reaches 2, hands over the turn and restarts the count at 0.
bool RegistrarMovimiento(Principal& p) {
  ++p.MovRealizados;
  // Reaching or passing the count: a MovPorTurno lowered in mid-turn must
  // not leave the turn with one player for good.
  if (p.MovRealizados < p.MovPorTurno) return false;
  p.JugadorActual = static_cast<std::uint8_t>(Enemigo(p.JugadorActual));
  p.MovRealizados = 0;
  return true;
}

bool PuedeMover(const Principal& p, int jugador) {
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    if (p.Casillas[k].Jugador == jugador && !CasillasPermitidas(p, k).empty()) return true;
  }
  return false;
}

Bloqueo PasarSiNoPuedeMover(Principal& p) {
  // Any value other than 2 is taken as player 1.
  const int enTurno = p.JugadorActual == 2 ? 2 : 1;
  if (PuedeMover(p, enTurno)) return Bloqueo::Ninguno;
  if (!PuedeMover(p, Enemigo(enTurno))) return Bloqueo::Tablas;
  p.JugadorActual = static_cast<std::uint8_t>(Enemigo(enTurno));
  // Moves the blocked player had left are dropped, so the enemy starts a full turn.
  p.MovRealizados = 0;
  return Bloqueo::TurnoPasado;
}

std::string TextoTurnoPasado(int jugador) {
  return "El Jugador " + std::to_string(jugador) + " no puede mover ninguna unidad.\r\n\r\nEl turno pasa al Jugador " +
         std::to_string(Enemigo(jugador)) + ".";
}

std::string TextoTablasSinMovimiento() {
  return "Ningún jugador puede mover sus unidades.\r\n\r\nEl juego termina en tablas.";
}

std::string EstadoJugador(const Principal& p, int jugador) {
  return p.JugadorActual == jugador ? Traducir("Turnos", "En Turno") : Traducir("Turnos", "En Espera");
}

namespace {
// The message box's lines apart, as it has always shown them.
std::string ConCierre(const std::string& lineas) {
  return lineas + "\r\n\r\n" + Traducir("Turnos", "Cierre la ventana del Tablero para iniciar otro juego");
}
}  // namespace

std::string TextoVictoria(Victoria v, int jugador) {
  const char* logro = nullptr;
  switch (v) {
    case Victoria::PorBandera:
      logro = Traducible("Turnos", "JUGADOR -%1- HA CONQUISTADO la Bandera");
      break;
    case Victoria::PorTodasLasBanderas:
      logro = Traducible("Turnos", "JUGADOR -%1- HA CONQUISTADO TODAS las Banderas");
      break;
    case Victoria::PorEliminacion:
      logro = Traducible("Turnos", "JUGADOR -%1- HA ELIMINADO todas las unidades enemigas");
      break;
    case Victoria::Ninguna:
      return {};
  }
  const std::string j = std::to_string(jugador);
  return ConCierre(Formatear(Traducir("Turnos", logro), {j}) + "\r\n\r\n" +
                   Formatear(Traducir("Turnos", "JUGADOR -%1- GANA"), {j}));
}

std::string TextoVictoriaRecibida(int ganador) {
  return ConCierre(Formatear(Traducir("Turnos", "JUGADOR -%1- HA VENCIDO"), {std::to_string(ganador)}));
}

ResultadoJugada RealizarMovimiento(Principal& p, int origen, int destino) {
  ResultadoJugada r;
  // This and the search below also keep both squares on the board, which matters because
  // ComprobarVictoria and MoverUnidad index the table without a range check.
  if (!PuedeSeleccionarse(p, origen)) return r;
  const std::vector<int> destinos = CasillasPermitidas(p, origen);
  if (std::find(destinos.begin(), destinos.end(), destino) == destinos.end()) return r;

  r.realizada = true;
  // Must come before MoverUnidad, which overwrites the captured unit; afterwards the destination
  // would hold the mover's own unit and no win would be found.
  r.victoria = ComprobarVictoria(p, origen, destino);
  MoverUnidad(p, origen, destino);
  // After a win the count is skipped, so JugadorActual still names the winner.
  if (r.victoria == Victoria::Ninguna) r.turnoPasado = RegistrarMovimiento(p);
  return r;
}
