// The analysis of a 60-move game on 5x5 and on 8x8, on every core, at each
// level: the whole game and each position (s_por_posicion: the wall time
// divided by the positions); and the quick level on one core.
//   vto_bench_analisis --benchmark_filter=Rapido
#include <benchmark/benchmark.h>

#include <map>
#include <thread>

#include "aperturas.h"
#include "engine/motor.h"
#include "juego/analisis.h"
#include "partida_motor.h"

namespace {

constexpr std::size_t Jugadas = 60;

// A game the engine plays against itself, shallow and with some chance in
// its choices, the same on every run: the first seed whose game lasts 60 moves.
const PartidaAnalizable& Partida(int lado) {
  static std::map<int, PartidaAnalizable> hechas;
  auto it = hechas.find(lado);
  if (it != hechas.end()) return it->second;
  for (std::uint64_t semilla = 1;; ++semilla) {
    motor::Motor computadora(nullptr, 4, 1);
    std::uint64_t vuelta = 0;
    const auto elegir = [&](const motor::Posicion& pos,
                            const motor::HistorialPartida& h) -> std::optional<motor::Jugada> {
      motor::LimitesBusqueda limites;
      limites.profundidad = 3;
      limites.margen = 40;
      limites.semilla = semilla * 131 + vuelta++;
      const std::vector<std::uint64_t> anteriores = h.HuellasAnteriores();
      const motor::ResultadoBusqueda r = computadora.Buscar(pos, limites, anteriores);
      if (r.jugada.origen == 0) return std::nullopt;
      return r.jugada;
    };
    const partidas_motor::PartidaJugada p = partidas_motor::Jugar(Apertura(semilla, {lado}, {1}), elegir, 80);
    if (p.historia.hechas < Jugadas) continue;
    return hechas.emplace(lado, *PartidaParaAnalizar(partidas_motor::Recortada(p.historia, Jugadas))).first->second;
  }
}

// `hilos` 0: every core.
void BM_AnalizarPartida(benchmark::State& state, int lado, NivelAnalisis nivel, int hilos) {
  const PartidaAnalizable& partida = Partida(lado);
  OpcionesAnalisis opciones;
  opciones.nivel = nivel;
  opciones.hilos = hilos ? hilos : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::size_t jugadas = 0;
  for (auto _ : state) {
    const AnalisisPartida a = Analizar(partida, opciones);
    jugadas = a.jugadas.size();
    benchmark::DoNotOptimize(a);
  }
  const double posiciones = static_cast<double>(partida.posiciones.size());
  state.counters["jugadas"] = static_cast<double>(jugadas);
  state.counters["hilos"] = opciones.hilos;
  state.counters["s_por_posicion"] = benchmark::Counter(posiciones * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_AnalizarPartida, Rapido_5x5, 5, NivelAnalisis::Rapido, 0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_AnalizarPartida, Rapido_8x8, 8, NivelAnalisis::Rapido, 0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_AnalizarPartida, AFondo_5x5, 5, NivelAnalisis::AFondo, 0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalizarPartida, AFondo_8x8, 8, NivelAnalisis::AFondo, 0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
// What a position costs on one core, and how far the threads share the work.
BENCHMARK_CAPTURE(BM_AnalizarPartida, Rapido_5x5_un_hilo, 5, NivelAnalisis::Rapido, 1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_AnalizarPartida, Rapido_8x8_un_hilo, 8, NivelAnalisis::Rapido, 1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
