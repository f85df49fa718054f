// What the file dialog takes to come up on a folder of many saved games,
// and on /proc: it lists the entries and never opens them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "carpeta_prueba.h"
#include "principal_qt.h"
#include "ui/dialogo_archivos.h"

namespace {

// Builds and destroys one dialog per iteration, so both ends of its life are timed; it is never
// shown. A negative `esperadas` turns the count check off.
void Abrir(benchmark::State& state, const std::string& carpeta, int esperadas) {
  for (auto _ : state) {
    frmDialogoArchivos d(nullptr, {"Cargar Juego", RutaQt(carpeta), {}, {"Todos los archivos (*)"}},
                         frmDialogoArchivos::Modo::Abrir);
    // No event loop runs in between, so the list must already be full when the constructor
    // returns.
    if (esperadas >= 0 && d.lstArchivos->count() != esperadas) state.SkipWithError("not every file listed");
    benchmark::DoNotOptimize(d.lstArchivos->count());
  }
}

void BM_DialogoCarpetaDePartidas(benchmark::State& state) {
  CarpetaDePrueba carpeta("vto-bench-dialogo");
  const int archivos = static_cast<int>(state.range(0));
  // Written before the timed loop. Odd numbers get a lone 0xE9 byte, which is not valid UTF-8: k =
  // 1 gives "JuegoGuardado-1-\xE9.txt", and such names must be listed too.
  for (int k = 0; k < archivos; ++k)
    std::ofstream(carpeta / ("JuegoGuardado-" + std::to_string(k) + (k % 2 ? "-\xE9" : "") + ".txt")) << "x";
  Abrir(state, carpeta.Ruta().string(), archivos);
  state.SetLabel(std::to_string(archivos) + " partidas");
}
BENCHMARK(BM_DialogoCarpetaDePartidas)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Processes come and go under /proc, so no fixed count can be expected: -1.
void BM_DialogoProc(benchmark::State& state) { Abrir(state, "/proc", -1); }
BENCHMARK(BM_DialogoProc)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBenchmarksQt(argc, argv); }
