// Square numbering and screen geometry of the board.
#pragma once

#include <optional>
#include <string>

#include "principal.h"

// Sets up an N x N board (5..8) and clears records 1..N*N; the rest stay.
void DimensionarTablero(Principal& p, int n);
// Rows, columns and twips positions of records 1..TotalCasillas for a board
// picture box at (top, left) of its window.
void CalcularPosiciones(Principal& p, float top, float left);
// Empties all 64 records; positions stay.
void QuitarUnidades(Principal& p);

int NumeroCasilla(const Principal& p, int fila, int columna);
int FilaDeCasilla(const Principal& p, int k);
int ColumnaDeCasilla(const Principal& p, int k);
int CasillaSimetrica(const Principal& p, int k);

// Row and column under a point, by the ceiling of X / LadoCasillaTwips and
// Y / LadoCasillaTwips; they may lie outside 1..N (0 on the first pixel row).
struct FilaColumna {
  int fila;
  int columna;
};
FilaColumna FilaColumnaEnPunto(const Principal& p, float x, float y);

struct PuntoCasilla {
  int casilla;
  int fila;
  int columna;
};
// The square under (x, y) twips from the board picture's top-left corner, or
// nothing on the first pixel row or column and beyond the last square.
std::optional<PuntoCasilla> CasillaEnPunto(const Principal& p, float x, float y);

// The unit's name as the player reads it ("Infantería"), "Unidad" for no type.
std::string NombreTipoUnidad(int tipo);

// Image files below the program folder.
std::string RutaImagenTablero(const Principal& p, int lado);
std::string RutaImagenUnidad(const Principal& p, int tipo, int jugador);
std::string RutaIcono(const Principal& p, const std::string& nombre);  // "tiempo", "adelante"
