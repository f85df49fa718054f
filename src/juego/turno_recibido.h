// The other computer's turn as the shared file brings it: a position, not
// moves. The moves that lead there are worked out here, so that the turn can
// be listed, marked and told like a move made on this computer.
#pragma once

#include <optional>
#include <vector>

#include "core/principal.h"
#include "engine/posicion.h"

// The game as the shared file holds it after the other side's turn.
struct TurnoRecibido {
  TablaCasillas casillas;
  int lado = 5;
  int jugadorActual = 1;
  std::optional<int> ganador;  // the file's win line
};

// The moves of `jugador` that take the board of `antes` to the units of
// `despues` (owner and type on each square; nothing else is compared) in
// exactly `cuantas` moves, each by the rules as they stand; when `gana`, the
// last one wins the game and only the last. Several paths may lead to one
// position: the first found, taking squares in order, is given. None when no
// such moves exist, or when working them out would take too long.
std::optional<std::vector<motor::Jugada>> JugadasHasta(const Principal& antes, const TablaCasillas& despues,
                                                       int jugador, int cuantas, bool gana);

// The same for a whole turn: exactly MovPorTurno moves first (fewer when the
// turn ends with a win), then, for a computer whose setting differs, any
// count from one to the most a turn may hold.
std::optional<std::vector<motor::Jugada>> JugadasDelTurno(const Principal& antes, const TablaCasillas& despues,
                                                          int jugador, bool gana);

// Whether two boards hold the same units on the same squares.
bool MismasUnidades(const Principal& p, const TablaCasillas& otra);
