// Browsing a game's moves and analysing it, as the window thread sees them:
// how long showing a past position takes, and the longest pause of the
// window thread while the analysis runs on the other cores. Run with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/arranque.h"
#include "partida_interminable.h"
#include "principal_qt.h"
#include "programa_bench.h"
#include "ui/grafico_ventaja.h"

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
    principal->mnuListaMovimientos->trigger();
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

// The window thread's longest pause from Empezar to PeorMs: a timer of 1 ms is
// served all along, and the longest gap between two of its ticks, less the
// millisecond, is the pause.
class Pausas {
 public:
  Pausas() {
    tictac_.setInterval(1);
    tictac_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tictac_, &QTimer::timeout, [this] {
      const qint64 ahora = reloj_.nsecsElapsed();
      peor_ = std::max(peor_, ahora - anterior_);
      anterior_ = ahora;
    });
  }
  void Empezar() {
    reloj_.start();
    tictac_.start();
  }
  qint64 Transcurrido() const { return reloj_.nsecsElapsed(); }
  double PeorMs() {
    tictac_.stop();
    return static_cast<double>(std::max<qint64>(0, peor_ - 1'000'000)) / 1e6;
  }

 private:
  QElapsedTimer reloj_;
  qint64 anterior_ = 0, peor_ = 0;
  QTimer tictac_;
};

// While a whole game is analysed.
void BM_PausaAlAnalizar(benchmark::State& state) {
  for (auto _ : state) {
    Partida p(60);
    Pausas pausas;
    p.principal->AnalizarPartida(state.range(0) ? NivelAnalisis::AFondo : NivelAnalisis::Rapido);
    pausas.Empezar();
    while (p.principal->Sesion()->Analizando()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.counters["pausa_ms"] = pausas.PeorMs();
    state.counters["analisis_s"] = static_cast<double>(pausas.Transcurrido()) / 1e9;
  }
}
BENCHMARK(BM_PausaAlAnalizar)->ArgName("a_fondo")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same timer for 100 ms with nothing analysed: the pause that the machine's
// own load gives the window thread, to read the figure above against.
void BM_PausaSinAnalizar(benchmark::State& state) {
  for (auto _ : state) {
    Partida p(60);
    Pausas pausas;
    pausas.Empezar();
    while (pausas.Transcurrido() < 100'000'000) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.counters["pausa_ms"] = pausas.PeorMs();
  }
}
BENCHMARK(BM_PausaSinAnalizar)->Iterations(3)->Unit(benchmark::kMillisecond);

// Drawing the graph of the advantage of an analysed 60-move game, as each
// scored move has it drawn again while the analysis runs.
void BM_PintarGrafico(benchmark::State& state) {
  Partida p(60);
  p.principal->AnalizarPartida(NivelAnalisis::Rapido);
  while (p.principal->Sesion()->Analizando()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  HastaQuieto();
  QImage imagen(p.principal->graficoVentaja->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) p.principal->graficoVentaja->render(&imagen);
}
BENCHMARK(BM_PintarGrafico)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBenchmarksQt(argc, argv); }
