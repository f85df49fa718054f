// A game against the computer that never ends, so that a test may kill the
// program at any moment of it and know every move it had made. Player 2's
// general is walled in by its own flags and can only step 1 <-> 2; player 1's
// general steps 18 <-> 19 in open ground. Each side's step is known from the
// number of the move alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "computadora_prueba.h"
#include "core/tablero.h"
#include "tablero_prueba.h"
#include "ui/frmPrincipal.h"

// Several flags allowed, one move a turn, player 2 the computer.
inline constexpr const char* ConfigInterminable = "1;0;10;1;1;1;\r\n";

inline const std::vector<Pieza> PiezasInterminables = {
    {18, 1, GEN}, {23, 1, BAN}, {1, 2, GEN}, {3, 2, BAN}, {6, 2, BAN}, {7, 2, BAN}, {8, 2, BAN},
};

struct JugadaEsperada {
  int jugador;
  int origen;
  int destino;
  bool operator==(const JugadaEsperada&) const = default;
};

// Move k of the game, counted from 0: the person's on even k, the computer's on odd.
inline JugadaEsperada JugadaInterminable(std::size_t k) {
  const bool ida = (k / 2) % 2 == 0;
  if (k % 2 == 0) return ida ? JugadaEsperada{1, 18, 19} : JugadaEsperada{1, 19, 18};
  return ida ? JugadaEsperada{2, 1, 2} : JugadaEsperada{2, 2, 1};
}

// The squares with a unit once `hechas` moves are in effect, in order.
inline std::vector<int> UnidadesInterminables(std::size_t hechas) {
  const int general1 = ((hechas + 1) / 2) % 2 == 0 ? 18 : 19;
  const int general2 = (hechas / 2) % 2 == 0 ? 1 : 2;
  return {general2, 3, 6, 7, 8, general1, 23};
}

// The board as the setup window hands it over, player 1 in turn.
inline void PonerPartidaInterminable(Principal& estado) {
  DimensionarTablero(estado, 5);
  CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
  for (const Pieza& u : PiezasInterminables) {
    estado.Casillas[u.casilla].Jugador = static_cast<std::uint8_t>(u.jugador);
    estado.Casillas[u.casilla].TUnidad = static_cast<std::uint8_t>(u.tipo);
  }
  estado.JugadorActual = 1;
}

// The computer answers at once, with the only move it has.
inline void ComputadoraInmediata(frmPrincipal& principal) {
  principal.FabricaComputadora = [] { return std::make_unique<ComputadoraPrueba>(); };
  principal.ajustesComputadora.pausaEntreJugadas = std::chrono::milliseconds(0);
}
