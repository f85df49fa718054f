// One side of a network game in the real program, for measuring how soon a
// turn is seen on the other computer: the main window started as the game
// starts it, "Cargar Juego en Red" on the shared file, and on each of its
// turns a move by clicks on the board. Run two of them, one per side, with
// QT_QPA_PLATFORM=offscreen (scripts/medir-latencia-red.py does):
//
//   vto_medir_red --preparar ARCHIVO
//   vto_medir_red --lado 1|2 --archivo ARCHIVO [--turnos 20] [--tiempo-red 5]
//                 [--pensar-ms 1000] [--pensar-hasta-ms 4000] [--semilla 1] [--segundos 1200]
//   vto_medir_red --lado 2 --archivo ARCHIVO --tiempo-red 5 --esperar 60
//
// --preparar writes the starting game, player 1 to move: each side then
// shuffles its elephant back and forth, so no game ever ends. A side prints
// "hecho N T" when it clicks its move of turn N and "visto N T" when the
// other side's move of turn N is in its state and on its board, in its turn;
// T is the machine's monotonic clock in nanoseconds, one for all processes.
// Before each move it thinks for a time drawn between --pensar-ms and
// --pensar-hasta-ms, as a person would, so that a turn lands anywhere in the
// other side's countdown; it stops once the game has had --turnos turns.
// With --esperar it only waits that many seconds and prints the CPU time it
// used meanwhile, from /proc/self/stat.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/disco.h"
#include "files/partida.h"
#include "programa_bench.h"
#include "tablero_prueba.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"

namespace {

long long Ahora() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Player 1's elephant goes 24 -> 19 -> 24 ..., player 2's 2 -> 7 -> 2 ...
std::pair<int, int> Jugada(int jugador, int suyas) {
  const int casa = jugador == 1 ? 24 : 2;
  const int fuera = jugador == 1 ? 19 : 7;
  return suyas % 2 == 0 ? std::pair{casa, fuera} : std::pair{fuera, casa};
}

// The same in microseconds, finer than the ticks.
long long MicrosegundosCpu() {
  rusage uso{};
  ::getrusage(RUSAGE_SELF, &uso);
  return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000000LL + uso.ru_utime.tv_usec + uso.ru_stime.tv_usec;
}

// utime + stime, in clock ticks.
long long TicksCpu() {
  std::ifstream stat("/proc/self/stat");
  std::string todo((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which ends at the last ')'.
  std::istringstream resto(todo.substr(todo.rfind(')') + 2));
  std::string campo;
  long long utime = 0, stime = 0;
  for (int n = 3; resto >> campo; ++n) {
    if (n == 14) utime = std::atoll(campo.c_str());
    if (n == 15) {
      stime = std::atoll(campo.c_str());
      break;
    }
  }
  return utime + stime;
}

bool EnTurno(const Principal& e) { return e.JuegoEnRed && !e.TurnoEnviado && e.JugadorActual == e.JugadorActualRed; }

// The board shows a unit on exactly the squares the state has one on.
bool TableroAlDia(frmEnJuego* ventana, const Principal& e) {
  if (!ventana) return false;
  for (int n = 1; n <= e.TotalCasillas(); ++n)
    if ((ventana->picUnidad(n) != nullptr) != (e.Casillas[n].Jugador != 0)) return false;
  return true;
}

void Clic(QWidget* w) {
  if (!w) {
    std::fprintf(stderr, "vto_medir_red: falta la imagen en la que hacer clic\n");
    std::exit(1);
  }
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() - 4));
}

struct Opciones {
  int lado = 0;
  std::string archivo;
  int turnos = 20;
  int tiempoRed = 5;
  int pensarMs = 1000;
  int pensarHastaMs = 4000;
  unsigned semilla = 1;
  int segundos = 1200;
  int esperar = 0;
};

int Jugar(const Opciones& o) {
  ProgramaDePrueba programa("vto-medir-red");
  Principal& estado = programa.estado;
  frmPrincipal& w = *programa.principal;
  estado.TiempoRed = static_cast<std::int16_t>(o.tiempoRed);
  estado.MovPorTurno = 1;
  estado.PermitirBanderas = "0";
  estado.JugadorActualRed = static_cast<std::uint8_t>(o.lado);
  programa.dialogo.abrir = QString::fromStdString(o.archivo);
  w.CargarJuegoEnRed();
  Procesar();
  if (!estado.JuegoEnRed) {
    std::fprintf(stderr, "vto_medir_red: el lado %d no pudo unirse a %s\n", o.lado, o.archivo.c_str());
    return 1;
  }

  if (o.esperar > 0) {
    const long long antes = TicksCpu(), antesUs = MicrosegundosCpu();
    // quit() would ask the main window, which asks the player.
    QTimer::singleShot(o.esperar * 1000, [] { QApplication::exit(0); });
    QApplication::exec();
    const long long ticks = TicksCpu() - antes, us = MicrosegundosCpu() - antesUs;
    const double segundosCpu = static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    std::printf("cpu %lld ticks (%.2f s) en %d s: %.3f %% de un núcleo; getrusage %.1f ms: %.4f %%\n", ticks,
                segundosCpu, o.esperar, 100.0 * segundosCpu / o.esperar, static_cast<double>(us) / 1000.0,
                static_cast<double>(us) / 1e4 / o.esperar);
    return 0;
  }

  int hechas = 0, vistas = 0;
  // Turn 1 is player 1's; a side's k-th move is turn 2k - 1 or 2k.
  const auto turnoDe = [&](int k) { return o.lado == 1 ? 2 * k - 1 : 2 * k; };
  const int mias = o.lado == 1 ? (o.turnos + 1) / 2 : o.turnos / 2;
  const int ajenas = o.turnos - mias;
  bool pensando = false;
  std::mt19937 azar(o.semilla * 2 + static_cast<unsigned>(o.lado));
  std::uniform_int_distribution<int> pensar(o.pensarMs, std::max(o.pensarMs, o.pensarHastaMs));
  bool esperaTurno = o.lado == 2;  // player 1 starts in turn with nothing to see
  const long long limite = Ahora() + static_cast<long long>(o.segundos) * 1000000000LL;
  // A wake-up each second keeps to the time limit while nothing happens.
  QTimer despertador;
  despertador.start(1000);
  while (hechas < mias || vistas < ajenas) {
    if (Ahora() > limite) {
      std::fprintf(stderr, "vto_medir_red: lado %d, %d jugadas hechas y %d vistas al agotarse el tiempo\n", o.lado,
                   hechas, vistas);
      return 1;
    }
    if (esperaTurno && EnTurno(estado) && TableroAlDia(w.EnJuego(), estado)) {
      ++vistas;
      std::printf("visto %d %lld\n", o.lado == 1 ? 2 * vistas : 2 * vistas - 1, Ahora());
      std::fflush(stdout);
      esperaTurno = false;
    }
    if (!esperaTurno && !pensando && hechas < mias && EnTurno(estado)) {
      pensando = true;
      QTimer::singleShot(pensar(azar), &w, [&] {
        const auto [origen, destino] = Jugada(o.lado, hechas);
        Clic(w.EnJuego()->picUnidad(origen));
        ++hechas;
        std::printf("hecho %d %lld\n", turnoDe(hechas), Ahora());
        std::fflush(stdout);
        Clic(w.EnJuego()->picMovimientoPermitido(destino));
        pensando = false;
        esperaTurno = true;
      });
    }
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Opciones o;
  std::string preparar;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string nombre = argv[i];
    const char* valor = argv[i + 1];
    if (nombre == "--preparar")
      preparar = valor;
    else if (nombre == "--lado")
      o.lado = std::atoi(valor);
    else if (nombre == "--archivo")
      o.archivo = valor;
    else if (nombre == "--turnos")
      o.turnos = std::atoi(valor);
    else if (nombre == "--tiempo-red")
      o.tiempoRed = std::atoi(valor);
    else if (nombre == "--pensar-ms")
      o.pensarMs = std::atoi(valor);
    else if (nombre == "--pensar-hasta-ms")
      o.pensarHastaMs = std::atoi(valor);
    else if (nombre == "--semilla")
      o.semilla = static_cast<unsigned>(std::atoi(valor));
    else if (nombre == "--segundos")
      o.segundos = std::atoi(valor);
    else if (nombre == "--esperar")
      o.esperar = std::atoi(valor);
  }
  if (!preparar.empty()) {
    const Principal inicial =
        TableroCon(5, {{23, 1, GEN}, {21, 1, BAN}, {24, 1, ELE}, {3, 2, GEN}, {5, 2, BAN}, {2, 2, ELE}}, 1);
    return ReemplazarArchivo(preparar, TextoPartida(inicial)) ? 0 : 1;
  }
  if ((o.lado != 1 && o.lado != 2) || o.archivo.empty()) {
    std::fprintf(stderr, "uso: vto_medir_red --preparar ARCHIVO | --lado 1|2 --archivo ARCHIVO [...]\n");
    return 2;
  }
  return Jugar(o);
}
