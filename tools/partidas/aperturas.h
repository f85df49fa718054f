// Seeded armies as a person sets them out with the default settings: the two
// home rows, one flag on the back row, every type at least once, mirrored for
// player 2.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/principal.h"
#include "core/tablero.h"

// Builds a starting position that depends only on the seed and the two lists, from which it draws
// the side and the moves per turn. It shuffles the two home rows of player 1, takes out the flag's
// square and fills the first of the others, writing each unit's twin for player 2 in the same
// step. Both lists must have at least one element.
inline Principal Apertura(std::uint64_t semilla, const std::vector<int>& lados, const std::vector<int>& movimientos) {
  std::mt19937_64 azar(semilla * 0x9E3779B97F4A7C15ULL + 1);
  auto entre = [&](int a, int b) { return a + static_cast<int>(azar() % static_cast<std::uint64_t>(b - a + 1)); };
  Principal p;
  const int lado = lados[static_cast<std::size_t>(entre(0, static_cast<int>(lados.size()) - 1))];
  DimensionarTablero(p, lado);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  p.PermitirBanderas = "0";
  p.LimiteFilas = "0";
  p.MovPorTurno = static_cast<std::uint8_t>(
      movimientos[static_cast<std::size_t>(entre(0, static_cast<int>(movimientos.size()) - 1))]);
  p.JugadorActual = 1;
  p.MovRealizados = 0;

  std::vector<int> casillas;
  // With side 5 these are squares 16 to 25, and the flag goes on one of 21 to 25.
  for (int k = p.TotalCasillas() - 2 * lado + 1; k <= p.TotalCasillas(); ++k) casillas.push_back(k);
  std::shuffle(casillas.begin(), casillas.end(), azar);
  const int bandera = p.TotalCasillas() - lado + entre(1, lado);
  casillas.erase(std::find(casillas.begin(), casillas.end(), bandera));
  // At most 2 * lado - 1, exactly the squares left without the flag's.
  const int unidades = entre(lado, 2 * lado - 1);
  std::vector<int> tipos = {INF, CAB, ELE, GEN};
  while (static_cast<int>(tipos.size()) < unidades) {
    const int t = entre(0, 9);
    // Of ten draws, four give INF and two each of the others.
    tipos.push_back(t < 4 ? INF : t < 6 ? CAB : t < 8 ? ELE : GEN);
  }
  auto poner = [&](int k, int tipo) {
    p.Casillas[k].Jugador = 1;
    p.Casillas[k].TUnidad = static_cast<std::uint8_t>(tipo);
    const int gemela = CasillaSimetrica(p, k);
    p.Casillas[gemela].Jugador = 2;
    p.Casillas[gemela].TUnidad = static_cast<std::uint8_t>(tipo);
  };
  poner(bandera, BAN);
  for (int i = 0; i < unidades; ++i) poner(casillas[static_cast<std::size_t>(i)], tipos[static_cast<std::size_t>(i)]);
  return p;
}
