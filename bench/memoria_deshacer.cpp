// The undo memory of a long game without a capture: two generals step to and
// fro on an 8x8 board, every move kept for undo, redo and the story. It
// prints the heap in use (mallinfo2) and the RSS over the empty game's at
// each doubling of the moves, and the time a move took since the last figure.
//
//   vto_medir_deshacer [--movimientos 8000]

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "computadora_prueba.h"
#include "juego/partida_en_curso.h"
#include "memoria_proceso.h"
#include "tablero_prueba.h"

namespace {

// Large blocks come straight from mmap and are counted apart.
double MibEnUso() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  int movimientos = 8000;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--movimientos") == 0) movimientos = std::atoi(argv[i + 1]);

  // Flags in the corners, the generals beside them.
  Principal estado = TableroCon(8, {{1, 2, BAN}, {8, 2, GEN}, {64, 1, BAN}, {57, 1, GEN}}, 1);
  estado.MovPorTurno = 1;
  estado.PermitirBanderas = "0";
  VistaPartida vista;
  ComputadoraPrueba computadora;
  DespachadorManual despachador;
  const AjustesComputadora ajustes;
  PartidaEnCurso partida(estado, vista, computadora, despachador, ajustes, 1);
  despachador.Bombear();

  const double heapAntes = MibEnUso();
  const long rssAntes = KibRss();
  std::printf("%d movimientos sin captura, 8x8: memoria sobre la del juego vacío\n", movimientos);
  auto reloj = std::chrono::steady_clock::now();
  int siguiente = 1000, desde = 0;
  for (int m = 1; m <= movimientos; ++m) {
    const int jugador = estado.JugadorActual;
    // Each general between its square and the one below or above it.
    const int casa = jugador == 1 ? 57 : 8, fuera = jugador == 1 ? 49 : 16;
    const bool enCasa = estado.Casillas[casa].TUnidad == GEN;
    if (!partida.QuiereMover(jugador, enCasa ? casa : fuera, enCasa ? fuera : casa)) {
      std::fprintf(stderr, "movimiento %d rechazado\n", m);
      return 1;
    }
    despachador.Bombear();
    if (m == siguiente || m == movimientos) {
      const auto ahora = std::chrono::steady_clock::now();
      std::printf("  %5d movimientos: montón +%.2f MiB, RSS +%.2f MiB; %.1f µs por movimiento\n", m,
                  MibEnUso() - heapAntes, static_cast<double>(KibRss() - rssAntes) / 1024.0,
                  std::chrono::duration<double, std::micro>(ahora - reloj).count() / (m - desde));
      reloj = ahora;
      desde = m;
      siguiente *= 2;
    }
  }
  return 0;
}
