// The README's picture: a game in progress on a 6x6 board, a few moves and
// captures played by both sides, with the list of moves beside the board.
// scripts/captura-readme.sh builds and runs it; the picture is the main
// window as it draws itself, at 1280x720.
//   vto_captura_readme CARPETA_PROGRAMA SALIDA.png [ingles]
#include <QAction>
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <string>

#include "core/geometria.h"
#include "core/tablero.h"
#include "falsos.h"
#include "tablero_prueba.h"
#include "ui/deslizamiento.h"
#include "ui/frmEnJuego.h"
#include "ui/frmPrincipal.h"
#include "ui/idioma.h"

namespace {

void Procesar() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

int Fallar(const std::string& que) {
  std::fprintf(stderr, "vto_captura_readme: %s\n", que.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "uso: %s CARPETA_PROGRAMA SALIDA.png [ingles]\n", argv[0]);
    return 2;
  }
  Traducciones traducciones;
  if (!traducciones.Instalar(argc > 3 && std::string(argv[3]) == "ingles" ? Idioma::Ingles : Idioma::Espanol))
    return Fallar("no se cargó la traducción");

  Principal estado;
  AvisosFalsos avisos;
  DialogoFalso dialogo;
  frmPrincipal principal(estado, avisos, dialogo);
  principal.Form_Load(QString::fromLocal8Bit(argv[1]));
  estado.MovPorTurno = 1;
  estado.Jugador2Computadora = false;

  // Both armies as the setup window leaves them: player 1 below, player 2 its mirror.
  DimensionarTablero(estado, 6);
  CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
  const int filaTrasera[] = {ELE, CAB, BAN, GEN, CAB, ELE};
  for (int columna = 1; columna <= 6; ++columna) {
    for (const auto& [casilla, tipo] :
         {std::pair<int, int>{30 + columna, filaTrasera[columna - 1]}, std::pair<int, int>{24 + columna, INF}}) {
      estado.Casillas[casilla].Jugador = 1;
      estado.Casillas[casilla].TUnidad = static_cast<std::uint8_t>(tipo);
      estado.Casillas[37 - casilla].Jugador = 2;
      estado.Casillas[37 - casilla].TUnidad = static_cast<std::uint8_t>(tipo);
    }
  }
  frmEnJuego* ventana = principal.AbrirEnJuego();
  if (!ventana) return Fallar("no se abrió el Tablero");
  principal.mnuListaMovimientos->trigger();

  // Infantry meets in the middle and trades; the cavalry steps in.
  const struct {
    int jugador, origen, destino;
  } jugadas[] = {{1, 27, 21}, {2, 10, 16}, {1, 21, 16}, {2, 9, 16}, {1, 28, 22}, {2, 5, 10}, {1, 22, 16}};
  for (const auto& j : jugadas) {
    if (!ventana->JugadorQuiereMover(j.jugador, j.origen, j.destino))
      return Fallar("jugada rechazada: " + std::to_string(j.origen) + " a " + std::to_string(j.destino));
    Procesar();
  }
  ventana->deslizamiento->Terminar();
  Procesar();

  const QImage imagen = principal.grab().toImage();
  // A picture that is mostly dark shows nothing a reader can use.
  qsizetype oscuros = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) oscuros += qGray(imagen.pixel(x, y)) < 40;
  const double parte = static_cast<double>(oscuros) / static_cast<double>(imagen.width() * imagen.height());
  if (parte > 0.15) return Fallar("la imagen es oscura en un " + std::to_string(int(parte * 100)) + " %");
  if (!imagen.save(QString::fromLocal8Bit(argv[2]))) return Fallar("no se pudo escribir la imagen");
  std::printf("%s: %dx%d, %.0f %% oscuro\n", argv[2], imagen.width(), imagen.height(), parte * 100);
  return 0;
}
