// Seeded random games played by the rules alone: armies set out by random
// clicks through the placement rules, then random legal moves. Shared by the
// property test and the benchmark.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "core/principal.h"
#include "core/tablero.h"
#include "rules/colocacion.h"
#include "rules/movimiento.h"
#include "rules/turnos.h"

struct Jugada {
  int origen;
  int destino;
};

inline int AlAzar(std::mt19937& azar, int desde, int hasta) {
  return std::uniform_int_distribution<int>(desde, hasta)(azar);
}

// A random board size and settings, then `clicks` random clicks of the setup
// window (a few outside the board, a few with nothing selected).
inline void PrepararPartidaAlAzar(Principal& p, std::mt19937& azar, int clicks) {
  static const char* const Textos[] = {"0", "1", ""};
  DimensionarTablero(p, AlAzar(azar, LadoMinimo, LadoMaximo));
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  p.LimiteFilas = Textos[AlAzar(azar, 0, 2)];
  p.PermitirBanderas = Textos[AlAzar(azar, 0, 2)];
  p.MovPorTurno = static_cast<std::uint8_t>(AlAzar(azar, 1, 5));
  for (int i = 0; i < clicks; ++i) {
    p.TUnidadElegida = static_cast<std::uint8_t>(AlAzar(azar, 0, 12) == 0 ? 0 : AlAzar(azar, BAN, GEN));
    const int casilla = AlAzar(azar, 0, p.TotalCasillas());
    ColocarUnidad(p, casilla == 0 ? std::nullopt : std::optional<int>(casilla));
  }
  p.JugadorActual = 1;
  p.MovRealizados = 0;
}

inline void JugadasPosibles(const Principal& p, std::vector<Jugada>& jugadas) {
  jugadas.clear();
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    if (!PuedeSeleccionarse(p, k)) continue;
    for (int destino : CasillasPermitidas(p, k)) jugadas.push_back({k, destino});
  }
}

enum class FinPartida { Bandera, TodasLasBanderas, Eliminacion, SinJugadas, Limite };

inline FinPartida FinPorVictoria(Victoria v) {
  switch (v) {
    case Victoria::PorBandera:
      return FinPartida::Bandera;
    case Victoria::PorTodasLasBanderas:
      return FinPartida::TodasLasBanderas;
    default:
      return FinPartida::Eliminacion;
  }
}

// Plays from the current position to the end or the move limit.
inline FinPartida JugarAlAzar(Principal& p, std::mt19937& azar, int limite, int* movimientos = nullptr) {
  std::vector<Jugada> jugadas;
  for (int hechos = 0; hechos < limite; ++hechos) {
    JugadasPosibles(p, jugadas);
    if (jugadas.empty()) return FinPartida::SinJugadas;
    const Jugada j = jugadas[static_cast<std::size_t>(AlAzar(azar, 0, static_cast<int>(jugadas.size()) - 1))];
    if (movimientos) ++*movimientos;
    const ResultadoJugada r = RealizarMovimiento(p, j.origen, j.destino);
    if (r.victoria != Victoria::Ninguna) return FinPorVictoria(r.victoria);
  }
  return FinPartida::Limite;
}
