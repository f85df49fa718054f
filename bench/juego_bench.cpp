// Undo, redo and a move on a long game, through the game window as a player
// reaches them, with the view brought up to date and painted. Run with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDockWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/tablero.h"
#include "principal_qt.h"
#include "programa_bench.h"
#include "ui/frmPrincipal.h"
#include "ui/lista_movimientos.h"

namespace {

using Reloj = std::chrono::steady_clock;

double SegundosCpuHilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// An 8x8 game of two people, both armies' back rows set out, whose generals
// step to and fro: it never ends and never captures, however long it runs.
struct PartidaLarga : ProgramaDePrueba {
  explicit PartidaLarga(int jugadas, bool conLista) : ProgramaDePrueba("vto-bench-juego") {
    DimensionarTablero(estado, 8);
    CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
    for (int k = 1; k <= 8; ++k) {
      estado.Casillas[k] = {2, static_cast<std::uint8_t>(k == 5 ? BAN : k == 4 ? GEN : ELE), 0, 0, 0, 0};
      estado.Casillas[56 + k] = {1, static_cast<std::uint8_t>(k == 5 ? BAN : k == 4 ? GEN : ELE), 0, 0, 0, 0};
    }
    CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
    for (int k = 9; k <= 16; ++k) estado.Casillas[k] = {};
    ventana = principal->AbrirEnJuego();
    if (conLista) principal->mnuListaMovimientos->trigger();
    Procesar();
    for (int m = 0; m < jugadas; ++m) Jugar();
    Procesar();
  }
  // The next step of the general in turn: 60 <-> 52 for player 1, 4 <-> 12 for player 2.
  void Jugar() {
    const bool uno = estado.JugadorActual == 1;
    const int casa = uno ? 60 : 4, fuera = uno ? 52 : 12;
    const bool enCasa = estado.Casillas[casa].Jugador != 0;
    ventana->JugadorQuiereMover(estado.JugadorActual, enCasa ? casa : fuera, enCasa ? fuera : casa);
  }

  frmEnJuego* ventana = nullptr;
};

template <bool Deshacer>
void BM_DeshacerRehacer300(benchmark::State& state) {
  PartidaLarga p(300, std::getenv("VTO_SIN_LISTA") == nullptr);
  for (auto _ : state) {
    const auto antes = Reloj::now();
    Deshacer ? p.ventana->Deshacer() : p.ventana->Rehacer();
    Procesar();
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - antes).count());
    Deshacer ? p.ventana->Rehacer() : p.ventana->Deshacer();
    Procesar();
  }
}
BENCHMARK(BM_DeshacerRehacer300<true>)->Name("Deshacer/300")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeshacerRehacer300<false>)->Name("Rehacer/300")->UseManualTime()->Unit(benchmark::kMicrosecond);

// A move on a game of 1000 moves, its list shown or hidden; an untimed undo
// keeps the list at 1000 entries.
void BM_JugadaConLista(benchmark::State& state) {
  const bool conLista = state.range(0) != 0;
  PartidaLarga p(1000, conLista);
  if (conLista && p.principal->lstMovimientos->model()->rowCount() != 1000) state.SkipWithError("the list is not full");
  // The window thread's own processor time too, its tenth percentile: on a
  // busy machine the wall clock and the mean mostly measure the other programs.
  std::vector<double> cpuHilo;
  for (auto _ : state) {
    p.ventana->Deshacer();
    Procesar();
    const auto antes = Reloj::now();
    const double cpuAntes = SegundosCpuHilo();
    p.Jugar();
    Procesar();
    cpuHilo.push_back(SegundosCpuHilo() - cpuAntes);
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - antes).count());
  }
  if (cpuHilo.empty()) return;
  const auto decimo = cpuHilo.begin() + static_cast<std::ptrdiff_t>(cpuHilo.size() / 10);
  std::nth_element(cpuHilo.begin(), decimo, cpuHilo.end());
  state.counters["cpu_hilo_p10_us"] = *decimo * 1e6;
}
BENCHMARK(BM_JugadaConLista)
    ->Name("Jugada/1000/lista")
    ->ArgName("visible")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBenchmarksQt(argc, argv); }
