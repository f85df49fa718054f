// Small boards for the tests of every layer: a fresh Principal with a few units on it.
#pragma once

#include <vector>

#include "core/principal.h"
#include "core/tablero.h"

struct Pieza {
  int casilla;
  int jugador;
  int tipo;
};

// A board laid out as the windows do (picture at TopTableroTwips, LeftTableroTwips).
inline Principal TableroCon(int lado, const std::vector<Pieza>& piezas, int jugadorActual = 0) {
  Principal p;
  DimensionarTablero(p, lado);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  for (const Pieza& u : piezas) {
    p.Casillas[u.casilla].Jugador = static_cast<std::uint8_t>(u.jugador);
    p.Casillas[u.casilla].TUnidad = static_cast<std::uint8_t>(u.tipo);
  }
  p.JugadorActual = static_cast<std::uint8_t>(jugadorActual);
  return p;
}

// Squares whose records differ between two tables.
inline std::vector<int> CasillasCambiadas(const TablaCasillas& antes, const TablaCasillas& despues) {
  std::vector<int> cambiadas;
  for (int k = 1; k <= MaximoCasillas; ++k)
    if (!(antes[k] == despues[k])) cambiadas.push_back(k);
  return cambiadas;
}
