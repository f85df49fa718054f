// The static judgement of a position, in hundredths of an infantry, from the
// view of the player in turn.
#pragma once

#include "posicion.h"

namespace motor {

// Scores of a won game: GanarEn - plies to the win. Anything above
// UmbralGanado is a proven result.
inline constexpr int Infinito = 32500;
inline constexpr int GanarEn = 32000;
inline constexpr int GanadoFinales = 30000;  // a won endgame of the tables, distance unknown
inline constexpr int UmbralGanado = 29000;

int ValorUnidad(const Posicion& pos, int tipo);
int Evaluar(const Posicion& pos);

}  // namespace motor
