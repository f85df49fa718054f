// The real program's memory and the window thread's pauses, measured in the
// program itself: the main window started as the game starts it, then whole
// local games against the computer played through the game window, the
// person's moves through the view's own move path. Run with
// QT_QPA_PLATFORM=offscreen:
//
//   vto_medir_programa [--niveles 1,5] [--lado 5] [--semilla 3] [--pausa-ms 0] [--jugadas 300]
//   vto_medir_programa --cerrar 20
//
// It prints the RSS (VmRSS) right after start-up, at the end of each game
// and once its window has closed, each over the start-up figure, and the
// longest gap of the event loop from the person's first move to the
// computer's first move made: a 1 ms timer notes the time between its
// firings, so a gap holds that millisecond and the pause.
//
// With --cerrar N it closes an 8x8 game window N times while level 6 thinks
// on every core, and prints how long the window thread took to close it.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "aperturas.h"
#include "core/tablero.h"
#include "juego/partida_en_curso.h"
#include "memoria_proceso.h"
#include "programa_bench.h"
#include "rules/movimiento.h"
#include "ui/frmEnJuego.h"
#include "ui/frmPrincipal.h"

namespace {

// Fires every millisecond and keeps the longest wait between two firings
// while it is asked to: how long the window thread did not answer.
class SondaPausas {
 public:
  SondaPausas() {
    temporizador_.setTimerType(Qt::PreciseTimer);
    temporizador_.setInterval(1);
    QObject::connect(&temporizador_, &QTimer::timeout, [this] {
      const double ms = static_cast<double>(reloj_.nsecsElapsed()) / 1e6;
      reloj_.restart();
      if (midiendo_) peor_ = std::max(peor_, ms);
    });
    reloj_.start();
    temporizador_.start();
  }
  void Empezar() {
    reloj_.restart();
    peor_ = 0;
    midiendo_ = true;
  }
  // The wait still running counts too.
  double Terminar() {
    midiendo_ = false;
    return std::max(peor_, static_cast<double>(reloj_.nsecsElapsed()) / 1e6);
  }

 private:
  QTimer temporizador_;
  QElapsedTimer reloj_;
  bool midiendo_ = false;
  double peor_ = 0;
};

// The person: a capture when there is one, else any move, from the seed.
std::optional<std::pair<int, int>> JugadaDeLaPersona(const Principal& p, std::mt19937_64& azar) {
  std::vector<std::pair<int, int>> todas, capturas;
  for (int n = 1; n <= p.TotalCasillas(); ++n) {
    if (p.Casillas[n].Jugador != p.JugadorActual || !PuedeSeleccionarse(p, n)) continue;
    for (int d : CasillasPermitidas(p, n)) {
      todas.push_back({n, d});
      if (p.Casillas[d].Jugador != 0) capturas.push_back({n, d});
    }
  }
  const auto& entre = capturas.empty() ? todas : capturas;
  if (entre.empty()) return std::nullopt;
  return entre[azar() % entre.size()];
}

struct Programa : ProgramaDePrueba {
  Programa() : ProgramaDePrueba("vto-medir-programa") {
    // The endgame tables of level 6 and up stay in this run's folder.
    principal->CarpetaFinales = carpeta / "finales";
  }
};

struct Resultado {
  int movimientos = 0;
  long rssAlTerminar = 0, rssCerrada = 0;
  double pausaPrimera = 0;  // ms
};

// One whole game on a board of `lado`, the computer as player 2 at `nivel`.
Resultado JugarPartida(Programa& programa, int nivel, int lado, std::uint64_t semilla, int jugadas,
                       SondaPausas& sonda) {
  Principal& estado = programa.estado;
  const Principal apertura = Apertura(semilla, {lado}, {1});
  estado.Casillas = apertura.Casillas;
  DimensionarTablero(estado, lado);
  CalcularPosiciones(estado, 240, 1200);
  estado.Casillas = apertura.Casillas;
  estado.MovPorTurno = 1;
  estado.JugadorActual = 1;
  estado.Jugador2Computadora = true;
  estado.NivelComputadora = static_cast<std::uint8_t>(nivel);
  frmEnJuego* ventana = programa.principal->AbrirEnJuego();
  Procesar();
  PartidaEnCurso& partida = ventana->Partida();
  std::mt19937_64 azar(semilla);
  Resultado r;
  bool primera = true;
  while (!partida.Terminada() && partida.JugadasHechas() < static_cast<std::size_t>(jugadas)) {
    if (partida.ComputadoraEnTurno() || partida.Pensando()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      continue;
    }
    const auto jugada = JugadaDeLaPersona(estado, azar);
    if (!jugada) break;
    if (primera) sonda.Empezar();
    // From the event loop, as a click comes.
    QTimer::singleShot(0, ventana, [ventana, &estado, jugada] {
      ventana->JugadorQuiereMover(estado.JugadorActual, jugada->first, jugada->second);
    });
    const std::size_t antes = partida.JugadasHechas();
    while (partida.JugadasHechas() == antes) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (primera) {
      // On to the computer's first move made.
      while (!partida.Terminada() && partida.JugadasHechas() < antes + 2)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      r.pausaPrimera = sonda.Terminar();
      primera = false;
    }
  }
  r.movimientos = static_cast<int>(partida.JugadasHechas());
  Procesar();
  r.rssAlTerminar = KibRss();
  frmPrincipal::CerrarHija(ventana);
  // The program lets go of the helpers' last memory a moment after the window closes.
  QElapsedTimer cerrada;
  cerrada.start();
  while (cerrada.elapsed() < 1500) {
    Procesar();
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  r.rssCerrada = KibRss();
  return r;
}

// The person's first move on an 8x8 board of many units, then the window
// closed 0 to 45 ms into level 6's thinking, as a player would.
void MedirCierres(Programa& programa, int veces) {
  Principal& estado = programa.estado;
  double suma = 0, peor = 0;
  for (int k = 0; k < veces; ++k) {
    const Principal apertura = Apertura(static_cast<std::uint64_t>(k), {8}, {1});
    DimensionarTablero(estado, 8);
    CalcularPosiciones(estado, 240, 1200);
    estado.Casillas = apertura.Casillas;
    estado.MovPorTurno = 1;
    estado.JugadorActual = 1;
    estado.Jugador2Computadora = true;
    estado.NivelComputadora = 6;
    frmEnJuego* ventana = programa.principal->AbrirEnJuego();
    Procesar();
    std::mt19937_64 azar(static_cast<std::uint64_t>(k));
    const auto jugada = JugadaDeLaPersona(estado, azar);
    if (!jugada) continue;
    ventana->JugadorQuiereMover(1, jugada->first, jugada->second);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * (k % 10)));
    QElapsedTimer reloj;
    reloj.start();
    frmPrincipal::CerrarHija(ventana);
    const double ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    suma += ms;
    peor = std::max(peor, ms);
    Procesar();
  }
  std::printf("cerrar la ventana mientras piensa el nivel 6: media %.2f ms, peor %.2f ms (%d veces)\n", suma / veces,
              peor, veces);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<int> niveles = {1, 5};
  std::uint64_t semilla = 3;
  int lado = 5;
  int pausaMs = 0;
  int cierres = 0;
  int jugadas = 300;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--niveles") == 0) {
      niveles.clear();
      for (const char* c = argv[i + 1]; *c; ++c)
        if (*c >= '1' && *c <= '6') niveles.push_back(*c - '0');
    } else if (std::strcmp(argv[i], "--lado") == 0) {
      lado = std::clamp(std::atoi(argv[i + 1]), 5, 8);
    } else if (std::strcmp(argv[i], "--semilla") == 0) {
      semilla = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--cerrar") == 0) {
      cierres = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--jugadas") == 0) {
      jugadas = std::max(2, std::atoi(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--pausa-ms") == 0) {
      pausaMs = std::atoi(argv[i + 1]);
    }
  }
  Programa programa;
  // The computer's unit stands selected this long before it moves; the
  // program's own half second only makes the run longer.
  programa.principal->ajustesComputadora.pausaEntreJugadas = std::chrono::milliseconds(pausaMs);
  Procesar();
  if (cierres > 0) {
    MedirCierres(programa, cierres);
    return 0;
  }
  const long alArrancar = KibRss();
  std::printf("RSS al arrancar: %ld KiB\n", alArrancar);
  SondaPausas sonda;
  for (int nivel : niveles) {
    const Resultado r = JugarPartida(programa, nivel, lado, semilla, jugadas, sonda);
    std::printf(
        "nivel %d: %d movimientos; RSS al terminar %ld KiB (%.2fx), cerrada la ventana %ld KiB (%.2fx); "
        "pausa más larga de la ventana hasta la primera jugada de la computadora %.2f ms\n",
        nivel, r.movimientos, r.rssAlTerminar, static_cast<double>(r.rssAlTerminar) / static_cast<double>(alArrancar),
        r.rssCerrada, static_cast<double>(r.rssCerrada) / static_cast<double>(alArrancar), r.pausaPrimera);
    std::fflush(stdout);
  }
  return 0;
}
