// Small boards for the rule tests: a fresh Principal with a few units on it.
#pragma once

#include <vector>

#include "core/principal.h"
#include "core/tablero.h"

struct Pieza {
  int casilla;
  int jugador;
  int tipo;
};

inline Principal TableroCon(int lado, const std::vector<Pieza>& piezas) {
  Principal p;
  DimensionarTablero(p, lado);
  CalcularPosiciones(p, 240, 1200);
  for (const Pieza& u : piezas) {
    p.Casillas[u.casilla].Jugador = static_cast<std::uint8_t>(u.jugador);
    p.Casillas[u.casilla].TUnidad = static_cast<std::uint8_t>(u.tipo);
  }
  return p;
}

// Squares whose records differ between two tables.
inline std::vector<int> CasillasCambiadas(const TablaCasillas& antes, const TablaCasillas& despues) {
  std::vector<int> cambiadas;
  for (int k = 1; k <= MaximoCasillas; ++k)
    if (!(antes[k] == despues[k])) cambiadas.push_back(k);
  return cambiadas;
}
