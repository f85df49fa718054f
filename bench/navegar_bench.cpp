// Browsing a game's moves and analysing it, as the window thread sees them:
// how long showing a past position takes, and the longest pause of the
// window thread while the analysis runs on the other cores. Run with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/arranque.h"
#include "partida_interminable.h"
#include "programa_bench.h"

namespace {

// The user's data and settings folders are the benchmark's own.
struct DatosPropios {
  DatosPropios() {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(carpeta.Ruta().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((carpeta.Ruta() / "config").string()));
    qputenv("VTO_DATOS_DE_BENCH", "1");
    std::filesystem::create_directories(CarpetaDatosUsuario());
  }
  CarpetaDePrueba carpeta{"vto-bench-navegar"};
};

void HastaQuieto() {
  do QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents));
}

// A game of two people, `jugadas` moves long, its list shown.
struct Partida : DatosPropios, ProgramaDePrueba {
  explicit Partida(std::size_t jugadas) : ProgramaDePrueba("vto-bench-navegar") {
    principal->AutoguardadoActivo = false;
    estado.PermitirBanderas = "1";
    PonerPartidaInterminable(estado);
    ventana = principal->AbrirEnJuego();
    for (std::size_t k = 0; k < jugadas; ++k) {
      const JugadaEsperada j = JugadaInterminable(k);
      ventana->JugadorQuiereMover(j.jugador, j.origen, j.destino);
    }
    principal->mnuListaJugadas->trigger();
    HastaQuieto();
  }
  frmEnJuego* ventana = nullptr;
};

// One step back or forth through the game, as Left and Right in the list do:
// the board redrawn as it stood, with that move's mark and the line above.
void BM_VerJugada(benchmark::State& state) {
  Partida p(static_cast<std::size_t>(state.range(0)));
  const std::size_t mitad = p.ventana->Partida().JugadasHechas() / 2;
  std::size_t k = mitad;
  for (auto _ : state) {
    k = k == mitad ? mitad + 1 : mitad;
    p.ventana->VerJugada(k);
  }
  if (p.ventana->JugadaVista() != k) state.SkipWithError("the position was not shown");
}
BENCHMARK(BM_VerJugada)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The window thread's longest pause while a whole game is analysed: a timer
// of 1 ms is served all along, and the longest gap between two of its ticks,
// less the millisecond, is the pause.
void BM_PausaAlAnalizar(benchmark::State& state) {
  for (auto _ : state) {
    Partida p(60);
    QElapsedTimer reloj;
    qint64 anterior = 0, peor = 0;
    QTimer tictac;
    tictac.setInterval(1);
    tictac.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tictac, &QTimer::timeout, [&] {
      const qint64 ahora = reloj.nsecsElapsed();
      peor = std::max(peor, ahora - anterior);
      anterior = ahora;
    });
    p.principal->AnalizarPartida(state.range(0) ? NivelAnalisis::AFondo : NivelAnalisis::Rapido);
    reloj.start();
    tictac.start();
    while (p.principal->Sesion()->Analizando()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tictac.stop();
    state.counters["pausa_ms"] = static_cast<double>(std::max<qint64>(0, peor - 1'000'000)) / 1e6;
    state.counters["analisis_s"] = static_cast<double>(reloj.nsecsElapsed()) / 1e9;
  }
}
BENCHMARK(BM_PausaAlAnalizar)->ArgName("a_fondo")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
