// A plain search through the rules' own operations, for checking the endgame
// tables: the exact distance of every result it can see within its horizon.
#pragma once

#include <algorithm>

#include "ayuda_motor.h"

namespace ayuda {

inline constexpr int Seguro = 1000;

// From the view of the player in turn: Seguro - d for a win at move d,
// d - Seguro for a loss at move d, 0 when neither is forced within `quedan` moves.
inline int FuerzaBruta(const Principal& p, int quedan, int alfa = -Seguro, int beta = Seguro, int ply = 0) {
  if (quedan == 0) return 0;
  const std::vector<JugadaReglas> jugadas = JugadasReglas(p);
  if (jugadas.empty()) {
    // A pass is no move: the other player's fresh turn at the same ply.
    Principal pasa = p;
    return PasarSinJugadas(pasa) == Paso::Pasa ? -FuerzaBruta(pasa, quedan, -beta, -alfa, ply) : 0;
  }
  int mejor = -Seguro;
  for (const JugadaReglas& j : jugadas) {
    Principal copia = p;
    const ResultadoJugada r = RealizarMovimiento(copia, j.origen, j.destino);
    int s;
    if (r.victoria != Victoria::Ninguna) {
      s = Seguro - (ply + 1);
    } else if (r.turnoPasado) {
      s = -FuerzaBruta(copia, quedan - 1, -beta, -alfa, ply + 1);
    } else {
      s = FuerzaBruta(copia, quedan - 1, alfa, beta, ply + 1);
    }
    mejor = std::max(mejor, s);
    alfa = std::max(alfa, s);
    if (alfa >= beta) break;
  }
  // A horizon below every line is no loss: it is only unknown.
  return mejor;
}

}  // namespace ayuda
