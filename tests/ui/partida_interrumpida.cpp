// The real program playing a game against the computer by clicks on the
// game window, as fast as it can, for a test that kills it with SIGKILL.
// After each of the person's moves and the computer's reply, once the game
// in progress is on disk, it prints "en disco <moves in effect>".
//   vto_partida_interrumpida CARPETA_PROGRAMA [JUGADAS]
// The data folder is $XDG_DATA_HOME's; the program folder must hold the
// settings file (ConfigInterminable) and the pictures.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <string>

#include "falsos.h"
#include "partida_interminable.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"

namespace {

void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() - 4)); }

int Fallar(const char* que, std::size_t hechas) {
  std::fprintf(stderr, "vto_partida_interrumpida: %s tras %zu jugadas\n", que, hechas);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s CARPETA_PROGRAMA [JUGADAS]\n", argv[0]);
    return 2;
  }
  // Ends on its own at the limit, or when whoever reads its lines has gone (SIGPIPE).
  const std::size_t limite = argc > 2 ? std::stoul(argv[2]) : 10000;

  Principal estado;
  // Every question gets No: the draw the computer offers on a repetition too.
  AvisosFalsos avisos;
  DialogoFalso dialogo;
  frmPrincipal principal(estado, avisos, dialogo);
  ComputadoraInmediata(principal);
  principal.Form_Load(QString::fromLocal8Bit(argv[1]));
  if (principal.EnJuego()) return Fallar("una partida anterior se ofreció", 0);
  if (!estado.Jugador2Computadora) return Fallar("el archivo de opciones no sienta a la computadora", 0);
  PonerPartidaInterminable(estado);
  frmEnJuego* ventana = principal.AbrirEnJuego();

  for (std::size_t hechas = 0; hechas < limite;) {
    const JugadaEsperada j = JugadaInterminable(hechas);
    QWidget* unidad = ventana->picUnidad(j.origen);
    if (!unidad) return Fallar("falta la unidad", hechas);
    Clic(unidad);
    QWidget* marcador = ventana->picMovimientoPermitido(j.destino);
    if (!marcador) return Fallar("falta el marcador", hechas);
    Clic(marcador);
    if (ventana->Partida().JugadasHechas() != hechas + 1) return Fallar("el clic no hizo la jugada", hechas);
    // The computer's reply comes back through the event loop.
    while (ventana->Partida().JugadasHechas() != hechas + 2 || estado.JugadorActual != 1 || ventana->Pensando()) {
      if (ventana->JuegoTerminado()) return Fallar("la partida terminó", hechas);
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    hechas += 2;
    // The write is asked for once the event loop is idle again.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    principal.EsperarHistorias();
    std::printf("en disco %zu\n", hechas);
    std::fflush(stdout);
  }
  return 0;
}
