// Turns of MovPorTurno moves and the end of the game.
#pragma once

#include <string>

#include "core/principal.h"

enum class Victoria { Ninguna, PorBandera, PorTodasLasBanderas, PorEliminacion };

// Whether the move origen -> destino by JugadorActual wins; looks at the
// table before the move and changes nothing.
Victoria ComprobarVictoria(const Principal& p, int origen, int destino);

// Counts an ordinary move; returns true when the turn passed to the enemy.
bool RegistrarMovimiento(Principal& p);

// Whether `jugador` has at least one legal move on the table as it stands.
bool PuedeMover(const Principal& p, int jugador);

// A player in turn who cannot move (flags only, or every unit boxed in) does
// not stall the game: the turn passes, fresh, to the enemy; when the enemy
// cannot move either, the game is drawn and nothing changes.
enum class Bloqueo { Ninguno, TurnoPasado, Tablas };
Bloqueo PasarSiNoPuedeMover(Principal& p);
// The messages of both outcomes; `jugador` is the one who could not move.
std::string TextoTurnoPasado(int jugador);
std::string TextoTablasSinMovimiento();

// "En Turno" / "En Espera" for each player's label, from JugadorActual.
std::string EstadoJugador(const Principal& p, int jugador);

// The five-line victory message of player `jugador`.
std::string TextoVictoria(Victoria v, int jugador);
// The message on the computer that receives the other side's win.
std::string TextoVictoriaRecibida(int ganador);

struct ResultadoJugada {
  bool realizada = false;  // false: not a legal move, nothing changed
  Victoria victoria = Victoria::Ninguna;
  bool turnoPasado = false;
};
// A whole move as the click on a marker makes it: the end-of-game check on
// the table before the move, the move itself (a winning one included, so the
// table matches the board on screen), then the count unless it won. Refuses,
// changing nothing, a move that PuedeSeleccionarse and CasillasPermitidas
// do not allow.
ResultadoJugada RealizarMovimiento(Principal& p, int origen, int destino);
