// How the game's texts name a player and a square: the list of moves, the
// spoken moves and the messages all say them so.
#pragma once

#include <string>

#include "core/principal.h"

// "Jugador 1", in the language of the windows.
std::string NombreJugador(int jugador);
// A square with its row and column: "16 (4,1)".
std::string CuadroConFilaColumna(int casilla, int fila, int columna);
// The same, with the row and column the board's geometry gives the square.
std::string CuadroConFilaColumna(const Principal& p, int casilla);
