// The game window on a full board: opening it, a click on a unit and a click
// on a marker, driven by the same mouse events a player makes. Run with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "core/tablero.h"
#include "principal_qt.h"
#include "programa_bench.h"
#include "ui/cuadro_imagen.h"
#include "ui/deslizamiento.h"
#include "ui/frmPrincipal.h"

namespace {

using Reloj = std::chrono::steady_clock;

// The program, in a folder the benchmark may change at will.
struct Programa : ProgramaDePrueba {
  Programa() : ProgramaDePrueba("vto-bench-ventana") {}
};

void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() - 4)); }

// Every square taken: both armies of an 8x8 board, every type of each.
void TableroLleno(Principal& p) {
  DimensionarTablero(p, 8);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  for (int k = 1; k <= 64; ++k) {
    p.Casillas[k].Jugador = static_cast<std::uint8_t>(k <= 32 ? 2 : 1);
    p.Casillas[k].TUnidad = static_cast<std::uint8_t>(k == 4 || k == 61 ? BAN : INF + k % 4);
  }
}

// Two generals of player 1 in open ground, each with eight targets, among
// both armies' back rows.
void TableroAbierto(Principal& p) {
  DimensionarTablero(p, 8);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  for (int k = 1; k <= 64; ++k) {
    const int fila = FilaDeCasilla(p, k);
    if (fila != 1 && fila != 8) continue;
    p.Casillas[k].Jugador = static_cast<std::uint8_t>(fila == 1 ? 2 : 1);
    p.Casillas[k].TUnidad = static_cast<std::uint8_t>(k == 4 || k == 61 ? BAN : INF + k % 4);
  }
  for (int k : {27, 30}) {
    p.Casillas[k].Jugador = 1;
    p.Casillas[k].TUnidad = GEN;
  }
  p.JugadorActual = 1;
}

// Arguments: units on the board (64, or 0 for the frame and board alone),
// and whether the first paint is counted.
void BM_AbrirVentana(benchmark::State& state) {
  Programa programa;
  const bool lleno = state.range(0) != 0;
  const bool pintar = state.range(1) != 0;
  for (auto _ : state) {
    TableroLleno(programa.estado);
    if (!lleno) QuitarUnidades(programa.estado);
    const auto inicio = Reloj::now();
    frmEnJuego* v = programa.principal->AbrirEnJuego();
    if (pintar) QApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
    benchmark::DoNotOptimize(v);
    frmPrincipal::CerrarHija(v);
    Procesar();
  }
  state.SetLabel(std::string(lleno ? "64 unidades" : "sin unidades") + (pintar ? ", con el primer pintado" : ""));
}
BENCHMARK(BM_AbrirVentana)->Args({64, 0})->Args({64, 1})->Args({0, 0})->UseManualTime()->Unit(benchmark::kMillisecond);

// The worst click on a unit: the selection moves from one general to the
// other, eight markers go and eight come.
void BM_ClicEnUnidad(benchmark::State& state) {
  Programa programa;
  TableroAbierto(programa.estado);
  frmEnJuego* v = programa.principal->AbrirEnJuego();
  int siguiente = 27;
  for (auto _ : state) {
    const auto inicio = Reloj::now();
    Clic(v->picUnidad(siguiente));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
    if (!v->picMovimientoPermitido(siguiente == 27 ? 28 : 31)) state.SkipWithError("no markers shown");
    // The repaint between two clicks, as the event loop would run it.
    QApplication::processEvents();
    siguiente = siguiente == 27 ? 30 : 27;
  }
  state.SetLabel("8 marcadores");
}
BENCHMARK(BM_ClicEnUnidad)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A click on a marker: the general steps to and fro, the turn never passes.
// Argument: whether the move slides (the pictures it takes before the board
// follows are in the click's time; the frames that follow are not).
void BM_ClicEnMarcador(benchmark::State& state) {
  Programa programa;
  GuardarAnimarMovimientos(state.range(0) != 0);
  TableroAbierto(programa.estado);
  programa.estado.MovPorTurno = 255;
  frmEnJuego* v = programa.principal->AbrirEnJuego();
  int origen = 27;
  for (auto _ : state) {
    const int destino = origen == 27 ? 28 : 27;
    programa.estado.MovRealizados = 0;
    Clic(v->picUnidad(origen));
    QApplication::processEvents();
    const auto inicio = Reloj::now();
    Clic(v->picMovimientoPermitido(destino));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
    if (!v->picUnidad(destino)) state.SkipWithError("the move was not made");
    QApplication::processEvents();
    origen = destino;
  }
}
BENCHMARK(BM_ClicEnMarcador)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of a slide across the board: what the timer asks every 15 ms.
void BM_CuadroDelDeslizamiento(benchmark::State& state) {
  Programa programa;
  GuardarAnimarMovimientos(true);
  TableroAbierto(programa.estado);
  programa.estado.MovPorTurno = 255;
  frmEnJuego* v = programa.principal->AbrirEnJuego();
  std::int64_t ahora = 0;
  v->deslizamiento->reloj = [&] { return ahora; };
  Clic(v->picUnidad(27));
  Clic(v->picMovimientoPermitido(28));
  if (!v->deslizamiento->EnCurso()) state.SkipWithError("no slide");
  // The board under the slide drawn again, as the screen would be.
  const QRect zona = v->deslizamiento->geometry();
  QImage destino(zona.size() * v->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
  destino.setDevicePixelRatio(v->devicePixelRatio());
  for (auto _ : state) {
    ahora = (ahora + 7) % (Deslizamiento::DuracionMs - 1);
    const auto inicio = Reloj::now();
    v->deslizamiento->Actualizar();
    v->render(&destino, QPoint(), QRegion(zona));
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
  }
}
BENCHMARK(BM_CuadroDelDeslizamiento)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBenchmarksQt(argc, argv); }
