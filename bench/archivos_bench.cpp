// The cost of reading, checking and replacing game files, and the memory a
// hostile input may take: "bytes" is what one run allocates, at most, in all.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "core/disco.h"
#include "core/numeros.h"
#include "core/tablero.h"
#include "files/partida.h"

namespace {
// Atomic because the replaced operator new serves the whole program, and allocations may come from
// more than one thread.
std::atomic<std::size_t> bytesAsignados{0};
}

// Counted as they come; the matching deletes below free what malloc gave.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t largo) {
  // The sum only grows, since the deletes take nothing off it: the difference between two readings
  // is the total asked for, not the peak held.
  bytesAsignados += largo;
  // malloc may return null for zero bytes, which here would pass for exhausted memory; asking for
  // one byte keeps a zero-size new valid.
  if (void* p = std::malloc(largo ? largo : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

struct Carpeta {
  Carpeta() {
    std::string plantilla = (fs::temp_directory_path() / "vto-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so plantilla holds the real path once
    // the call succeeds.
    ruta = ::mkdtemp(plantilla.data()) ? plantilla : "";
  }
  ~Carpeta() { fs::remove_all(ruta); }
  std::string ruta;
};

Principal Partida8x8() {
  Principal p;
  DimensionarTablero(p, 8);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  // Fills squares 1 to 16, the first two rows. The whole square is assigned, so the coordinates
  // are copied back in, and CalcularPosiciones must run first.
  for (int k = 1; k <= 16; ++k) p.Casillas[k] = {2, INF, p.Casillas[k].PosXTwips, p.Casillas[k].PosYTwips, 1, 1};
  p.JugadorActual = 1;
  return p;
}

// Runs f once per iteration and reports its largest total: runs of 900, 700 and 900 bytes give
// 900. What the caller prepares before this call stays out of both the time and the bytes.
template <typename F>
void Medir(benchmark::State& estado, F&& f) {
  std::size_t maximo = 0;
  for (auto _ : estado) {
    const std::size_t antes = bytesAsignados;
    f();
    maximo = std::max(maximo, bytesAsignados - antes);
  }
  estado.counters["bytes"] = static_cast<double>(maximo);
}

void BM_CargarPartida8x8(benchmark::State& estado) {
  Carpeta c;
  const Principal p = Partida8x8();
  const std::string ruta = c.ruta + "/juego.txt";
  ReemplazarArchivo(ruta, TextoPartida(p));
  Medir(estado, [&] { benchmark::DoNotOptimize(CargarPartida(ruta, p)); });
}
BENCHMARK(BM_CargarPartida8x8);

void BM_ReemplazarPartida8x8(benchmark::State& estado) {
  Carpeta c;
  const Principal p = Partida8x8();
  const std::string texto = TextoPartida(p);
  const std::string ruta = c.ruta + "/juego.txt";
  Medir(estado, [&] { benchmark::DoNotOptimize(ReemplazarArchivo(ruta, texto)); });
}
BENCHMARK(BM_ReemplazarPartida8x8)->Unit(benchmark::kMillisecond);

// The largest text a reader accepts, all line ends.
void BM_LeerPartidaEnElLimite(benchmark::State& estado) {
  const Principal p = Partida8x8();
  const std::string texto(TamanoMaximoArchivo, '\r');
  Medir(estado, [&] { benchmark::DoNotOptimize(LeerPartida(texto, "x", p)); });
}
BENCHMARK(BM_LeerPartidaEnElLimite)->Unit(benchmark::kMicrosecond);

// A few million empty lines: refused on its size.
void BM_LeerPartidaDeMillonesDeLineas(benchmark::State& estado) {
  const Principal p = Partida8x8();
  const std::string texto(3'000'000, '\n');
  Medir(estado, [&] { benchmark::DoNotOptimize(LeerPartida(texto, "x", p)); });
}
BENCHMARK(BM_LeerPartidaDeMillonesDeLineas);

// A file of a gigabyte: refused before it is opened.
void BM_CargarArchivoDeUnGigabyte(benchmark::State& estado) {
  Carpeta c;
  const std::string ruta = c.ruta + "/enorme.txt";
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT, 0644);
  // ftruncate sets the length to 2^30 = 1,073,741,824 bytes without writing any data.
  if (fd < 0 || ::ftruncate(fd, off_t{1} << 30) != 0) estado.SkipWithError("no sparse file");
  ::close(fd);
  const Principal p = Partida8x8();
  Medir(estado, [&] { benchmark::DoNotOptimize(CargarPartida(ruta, p)); });
}
BENCHMARK(BM_CargarArchivoDeUnGigabyte);

void BM_EnteroRedondeado(benchmark::State& estado) {
  // The text lies 3e-17 above one half, too close for a double to tell apart: parsed as one, it
  // would become exactly 0.5.
  Medir(estado, [] { benchmark::DoNotOptimize(EnteroRedondeado(".50000000000000003")); });
}
BENCHMARK(BM_EnteroRedondeado);

}  // namespace

BENCHMARK_MAIN();
