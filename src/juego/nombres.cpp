/*
 * Builds the short texts that name a player or a square; only the player's goes through
 * translation, the square's being figures and punctuation alone.
 */
#include "nombres.h"

#include "core/tablero.h"
#include "core/textos.h"

std::string NombreJugador(int jugador) {
  return Formatear(Traducir("PartidaEnCurso", "Jugador %1"), {std::to_string(jugador)});
}

std::string CuadroConFilaColumna(int casilla, int fila, int columna) {
  return std::to_string(casilla) + " (" + std::to_string(fila) + "," + std::to_string(columna) + ")";
}

std::string CuadroConFilaColumna(const Principal& p, int casilla) {
  return CuadroConFilaColumna(casilla, FilaDeCasilla(p, casilla), ColumnaDeCasilla(p, casilla));
}
