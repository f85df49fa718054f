// The first read of the pictures a game window shows (an 8x8 board and the
// ten unit pictures), at one and at two device pixels per pixel: what a
// high-density screen costs the first opening. Later openings use the cache.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPixmapCache>
#include <string>

#include "principal_qt.h"
#include "ui/imagenes.h"

namespace {

void BM_LeerImagenes(benchmark::State& state) {
  const std::string img = std::string(VTO_CARPETA_PROGRAMA) + "/img/";
  const double proporcion = static_cast<double>(state.range(0));
  for (auto _ : state) {
    // Qt keeps pixmaps read from files in a cache of its own: each round
    // starts as a fresh program does.
    QPixmapCache::clear();
    Imagenes imagenes;
    imagenes.FijarProporcion(proporcion);
    benchmark::DoNotOptimize(imagenes.Imagen(img + "8x8.jpg"));
    for (const char* tipo : {"ban", "inf", "cab", "ele", "gen"})
      for (const char* jugador : {"_j1", "_j2"})
        benchmark::DoNotOptimize(imagenes.Imagen(img + tipo + jugador + ".jpg"));
    if (imagenes.ArchivosLeidos() != 11) state.SkipWithError("one file per picture");
  }
  state.SetLabel(proporcion > 1 ? "imagenes @2x" : "imagenes 1x");
}
BENCHMARK(BM_LeerImagenes)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBenchmarksQt<QGuiApplication>(argc, argv); }
