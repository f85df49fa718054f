// Working out the other computer's turn from the shared file: the moves that
// lead from the position before to the one after, on a full 8x8 board.
#include <benchmark/benchmark.h>

#include <random>

#include "core/tablero.h"
#include "juego/turno_recibido.h"
#include "rules/movimiento.h"
#include "rules/turnos.h"

namespace {

Principal TableroLleno(int movPorTurno) {
  Principal p;
  DimensionarTablero(p, 8);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  const std::uint8_t tipos[] = {INF, CAB, ELE, GEN, INF, ELE, CAB, INF};
  for (int k = 1; k <= 64; ++k) {
    const int fila = FilaDeCasilla(p, k);
    const int jugador = fila <= 2 ? 2 : fila >= 7 ? 1 : 0;
    if (jugador == 0) continue;
    p.Casillas[k].Jugador = static_cast<std::uint8_t>(jugador);
    p.Casillas[k].TUnidad = k == 4 || k == 61 ? BAN : tipos[(k * 5) % 8];
  }
  p.JugadorActual = 1;
  p.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
  p.PermitirBanderas = "0";
  return p;
}

// A turn of MovPorTurno random moves by player 1, then the search for it.
void BM_JugadasDelTurno(benchmark::State& state) {
  const int movPorTurno = static_cast<int>(state.range(0));
  const Principal antes = TableroLleno(movPorTurno);
  std::mt19937 azar(7);
  for (auto _ : state) {
    state.PauseTiming();
    Principal despues = antes;
    for (int m = 0; m < movPorTurno; ++m) {
      std::vector<std::pair<int, int>> posibles;
      for (int k = 1; k <= 64; ++k)
        if (PuedeSeleccionarse(despues, k))
          for (int d : CasillasPermitidas(despues, k)) posibles.emplace_back(k, d);
      const auto [o, d] = posibles[azar() % posibles.size()];
      MoverUnidad(despues, o, d);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(JugadasDelTurno(antes, despues.Casillas, 1, false));
  }
}
BENCHMARK(BM_JugadasDelTurno)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

// A position no turn leads to: two units three rows up each, six moves. Every
// count up to five is searched to the end before the file's position is
// taken as it stands, the slowest case there is short of the search's cap.
void BM_PosicionSinJugadas(benchmark::State& state) {
  const int movPorTurno = static_cast<int>(state.range(0));
  const Principal antes = TableroLleno(movPorTurno);
  Principal despues = antes;
  for (const auto& [desde, hasta] : {std::pair{57, 33}, std::pair{64, 40}}) {
    despues.Casillas[hasta].Jugador = despues.Casillas[desde].Jugador;
    despues.Casillas[hasta].TUnidad = despues.Casillas[desde].TUnidad;
    despues.Casillas[desde].Jugador = despues.Casillas[desde].TUnidad = 0;
  }
  for (auto _ : state) benchmark::DoNotOptimize(JugadasDelTurno(antes, despues.Casillas, 1, false));
}
BENCHMARK(BM_PosicionSinJugadas)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
