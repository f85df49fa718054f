#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stop_token>
#include <thread>

#include "ayuda_motor.h"
#include "engine/busqueda.h"
#include "engine/evaluacion.h"
#include "engine/motor.h"

namespace {

const std::vector<std::string>* Tablero(std::int64_t i) {
  static const std::vector<std::string>* const tableros[] = {&ayuda::Medio5, &ayuda::Medio6,  &ayuda::Medio7,
                                                             &ayuda::Medio8, &ayuda::Inicio8, &ayuda::Inicio5};
  return tableros[i];
}

// Moves per second on one core: every move of a mid-game position listed.
void BM_GenerarJugadas(benchmark::State& state) {
  const motor::Posicion pos = ayuda::PosicionDibujo(*Tablero(state.range(0)));
  motor::ListaJugadas lista;
  std::int64_t jugadas = 0;
  for (auto _ : state) {
    pos.GenerarJugadas(lista);
    benchmark::DoNotOptimize(lista.jugadas.data());
    jugadas += lista.cuenta;
  }
  state.counters["jugadas/s"] = benchmark::Counter(static_cast<double>(jugadas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerarJugadas)->DenseRange(0, 4);

// Make and unmake, as the search does at every node.
void BM_HacerYDeshacer(benchmark::State& state) {
  motor::Posicion pos = ayuda::PosicionDibujo(*Tablero(state.range(0)), 2);
  motor::ListaJugadas lista;
  pos.GenerarJugadas(lista);
  std::int64_t jugadas = 0;
  for (auto _ : state) {
    for (const motor::Jugada& j : lista) {
      const motor::Deshacer d = pos.Hacer(j);
      benchmark::DoNotOptimize(pos.Huella());
      pos.DeshacerJugada(j, d);
    }
    jugadas += lista.cuenta;
  }
  state.counters["jugadas/s"] = benchmark::Counter(static_cast<double>(jugadas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HacerYDeshacer)->DenseRange(0, 4);

// Leaves of the move tree per second, the last move counted without making it.
void BM_Perft(benchmark::State& state) {
  motor::Posicion pos = ayuda::PosicionDibujo(ayuda::Inicio8, static_cast<int>(state.range(0)));
  std::uint64_t hojas = 0;
  for (auto _ : state) hojas += motor::Perft(pos, 4);
  state.counters["hojas/s"] = benchmark::Counter(static_cast<double>(hojas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_Evaluar(benchmark::State& state) {
  const motor::Posicion pos = ayuda::PosicionDibujo(*Tablero(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(motor::Evaluar(pos));
}
BENCHMARK(BM_Evaluar)->DenseRange(0, 4);

// Nodes per second of a fixed-depth search, the transposition table fresh each time.
void BM_Buscar(benchmark::State& state) {
  const motor::Posicion pos = ayuda::PosicionDibujo(*Tablero(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t nodos = 0;
  for (auto _ : state) {
    motor::Motor computadora(nullptr, 16);
    motor::LimitesBusqueda limites;
    limites.profundidad = static_cast<int>(state.range(2));
    nodos += computadora.Buscar(pos, limites).nodos;
  }
  state.counters["nodos/s"] = benchmark::Counter(static_cast<double>(nodos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Buscar)
    ->Args({5, 1, 10})
    ->Args({2, 1, 7})
    ->Args({3, 1, 8})
    ->Args({4, 3, 8})
    ->Unit(benchmark::kMillisecond);

// The same on several threads sharing the table (the top level and the hint).
void BM_BuscarEnHilos(benchmark::State& state) {
  const motor::Posicion pos = ayuda::PosicionDibujo(ayuda::Inicio8, 1);
  for (auto _ : state) {
    motor::Motor computadora(nullptr, 32);
    motor::LimitesBusqueda limites;
    limites.profundidad = 11;
    benchmark::DoNotOptimize(computadora.Buscar(pos, limites, {}, {}, static_cast<int>(state.range(0))).nodos);
  }
}
BENCHMARK(BM_BuscarEnHilos)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// How soon a search stopped from another thread returns: what closing the
// game window waits for.
void BM_Detener(benchmark::State& state) {
  const motor::Posicion pos = ayuda::PosicionDibujo(ayuda::Medio8, 3);
  motor::Motor computadora(nullptr, 16);
  double peor = 0;
  for (auto _ : state) {
    std::stop_source parar;
    std::chrono::steady_clock::time_point pedido;
    std::thread cerrar([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pedido = std::chrono::steady_clock::now();
      parar.request_stop();
    });
    computadora.Buscar(pos, motor::LimitesBusqueda{}, {}, parar.get_token(), static_cast<int>(state.range(0)));
    const auto fin = std::chrono::steady_clock::now();
    cerrar.join();
    const double segundos = std::chrono::duration<double>(fin - pedido).count();
    peor = std::max(peor, segundos);
    state.SetIterationTime(segundos);
  }
  // The mean hides the stop a player waits for; the slowest is what he sees.
  state.counters["peor_ms"] = peor * 1000;
}
BENCHMARK(BM_Detener)->Arg(1)->Arg(6)->Arg(15)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
