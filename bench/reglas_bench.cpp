/*
 * Times the move rules in two ways: listing the destinations of all 64 squares of one fixed,
 * crowded board, and playing random games with their setup. The board is built once, outside the
 * timed loop, while each game starts from a fresh Principal and draws on one shared generator.
 */
#include <benchmark/benchmark.h>

#include "partida_aleatoria.h"

namespace {

// 8x8 in mid-game: three rows of each army and a few units met in the middle.
Principal TableroLleno() {
  Principal p;
  DimensionarTablero(p, 8);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  const std::uint8_t tipos[] = {INF, CAB, ELE, GEN, INF, ELE, CAB, INF};
  for (int k = 1; k <= 64; ++k) {
    const int fila = FilaDeCasilla(p, k);
    // In the middle rows the remainder by 3 decides: 27 goes to player 1, 25 to player 2, and 26
    // stays empty.
    const int jugador = fila <= 3 ? 2 : fila >= 6 ? 1 : (k % 3 == 0 ? 1 : k % 3 == 1 ? 2 : 0);
    if (jugador == 0) continue;
    p.Casillas[k].Jugador = static_cast<std::uint8_t>(jugador);
    // 5 and 8 share no factor, so eight consecutive squares read eight different entries: k = 1,
    // 2, 3 give 5, 2, 7.
    p.Casillas[k].TUnidad = k == 4 || k == 61 ? BAN : tipos[(k * 5) % 8];
  }
  return p;
}

void BM_CasillasPermitidasTableroLleno(benchmark::State& state) {
  const Principal p = TableroLleno();
  for (auto _ : state) {
    for (int k = 1; k <= 64; ++k) benchmark::DoNotOptimize(CasillasPermitidas(p, k));
  }
  state.SetItemsProcessed(state.iterations() * 64);
  state.SetLabel("items = casillas");
}
BENCHMARK(BM_CasillasPermitidasTableroLleno);

// Whole games, setup clicks included; items per second = games per second.
void BM_PartidasAlAzar(benchmark::State& state) {
  // The fixed seed replays the same series of games each time the benchmark function is called, so
  // runs can be compared.
  std::mt19937 azar(2024);
  std::int64_t movimientos = 0;
  for (auto _ : state) {
    Principal p;
    PrepararPartidaAlAzar(p, azar, 48);
    int hechos = 0;
    benchmark::DoNotOptimize(JugarAlAzar(p, azar, 3000, &hechos));
    movimientos += hechos;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["movimientos/partida"] =
      benchmark::Counter(static_cast<double>(movimientos) / static_cast<double>(state.iterations()));
  state.counters["movimientos/s"] = benchmark::Counter(static_cast<double>(movimientos), benchmark::Counter::kIsRate);
  state.SetLabel("items = partidas");
}
BENCHMARK(BM_PartidasAlAzar);

}  // namespace
