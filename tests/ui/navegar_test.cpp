/*
 * Steps back and forth through the moves of a game in progress and checks that looking at the past
 * never changes the game. The fixture plays four moves and opens the list; keys and clicks on the
 * list then choose the position the window shows, while `estado` keeps the live board. JugadaVista
 * tells the two apart: a number is how many moves have been played in the position shown, and no
 * value means the present. Pressing the board, undoing or a move by the computer must each bring
 * the view back to the present.
 */
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QTest>
#include <chrono>

#include "computadora_prueba.h"
#include "en_juego.h"
#include "ui/accesibilidad.h"
#include "ui/lista_movimientos.h"

namespace {

using namespace std::chrono_literals;

// Each army fills its own back row, with the generals facing each other on 23 and 3. No test here
// makes a capture, so ten units is the right count at each point.
const std::vector<Pieza> Ejercitos = {{21, 1, BAN}, {22, 1, INF}, {23, 1, GEN}, {24, 1, ELE}, {25, 1, CAB},
                                      {5, 2, BAN},  {4, 2, INF},  {3, 2, GEN},  {2, 2, ELE},  {1, 2, CAB}};

class Navegar : public EnJuego {
 protected:
  // Four moves between two people, and the list shown.
  void Jugar() {
    Arrancar();
    Abrir(5, Ejercitos);
    // The generals take turns: player 1 goes 23, 18, 13 and player 2 goes 3, 8, 9. The game is
    // left with player 1 in turn and the last click on 9.
    for (const auto& [o, d] : {std::pair{23, 18}, {3, 8}, {18, 13}, {8, 9}}) Mover(o, d);
    principal->mnuListaMovimientos->trigger();
    Procesar();
  }
  // Sends the key straight to the list, whatever has the focus, and lets the events run so that
  // the board is redrawn before the caller looks at it.
  void Tecla(int tecla) {
    QTest::keyClick(principal->lstMovimientos, static_cast<Qt::Key>(tecla));
    Procesar();
  }
  // The squares the unit pictures stand on, and what the last-move mark says.
  Casillas UnidadesEn() const { return Unidades(); }
  QString Marca() const {
    return ventana->marcaUltimaDestino->isVisible() ? ventana->marcaUltimaDestino->accessibleName() : QString();
  }
};

TEST_F(Navegar, LaListaMuestraCadaPosicionSinTocarLaPartida) {
  Jugar();
  // Taken before the first step back, as the reference for both the live state and the pictures on
  // return.
  const TablaCasillas vivo = estado.Casillas;
  const Casillas ahora = UnidadesEn();
  principal->lstMovimientos->setFocus();
  Tecla(Qt::Key_Home);
  EXPECT_EQ(ventana->JugadaVista(), 0u);
  EXPECT_EQ(UnidadesEn(), (Casillas{1, 2, 3, 4, 5, 21, 22, 23, 24, 25}));
  EXPECT_TRUE(ventana->lblViendo->isVisible());
  EXPECT_EQ(ventana->lblViendo->text(), "Viendo el comienzo · Fin para volver");
  EXPECT_EQ(Marca(), QString()) << "no move before the start";
  Tecla(Qt::Key_Right);
  EXPECT_EQ(ventana->JugadaVista(), 1u);
  EXPECT_EQ(ventana->lblViendo->text(), "Viendo la jugada 1 de 4 · Fin para volver");
  EXPECT_EQ(Marca(), "Último movimiento hasta Cuadro: 18 (4,3)");
  EXPECT_EQ(principal->lstMovimientos->Actual(), 1);
  if (const char* capturas = std::getenv("VTO_CAPTURAS"))
    principal->grab().save(QString::fromUtf8(capturas) + "/viendo_jugada_1.png");
  EXPECT_TRUE(ventana->UltimoAnuncio().startsWith(
      "Viendo la jugada 1 de 4 · Fin para volver. Jugador 1 mueve General del cuadro 23 (5,3) al cuadro 18 (4,3)"))
      << ventana->UltimoAnuncio().toStdString();
  // Ten on from 1 would be 11, beyond the four moves played, so the view ends at the present and
  // not at a numbered move. Left then counts back from there, to 3.
  Tecla(Qt::Key_PageDown);
  EXPECT_EQ(ventana->JugadaVista(), std::nullopt) << "ten on from move 1 is past now: now";
  EXPECT_EQ(UnidadesEn(), ahora);
  Tecla(Qt::Key_Left);
  EXPECT_EQ(ventana->JugadaVista(), 3u);
  EXPECT_TRUE(estado.Casillas == vivo) << "the game itself never moved";
  EXPECT_EQ(estado.JugadorActual, 1);

  // A click on a row shows it; any attempt to move brings the board back to now.
  const QRect fila = principal->lstMovimientos->RectanguloFila(1);
  // Rows count from 0, so row 1 is the second move and the view becomes 2.
  QTest::mouseClick(principal->lstMovimientos->viewport(), Qt::LeftButton, {}, fila.center());
  Procesar();
  EXPECT_EQ(ventana->JugadaVista(), 2u);
  // In the past position the general is drawn on 18, but in the live game it stands on 13. Acting
  // on this click would mean selecting a square that is now empty.
  ClicUnidad(18);  // player 1's general, where it stood after move 2
  Procesar();
  EXPECT_EQ(ventana->JugadaVista(), std::nullopt);
  EXPECT_EQ(Seleccionada(), std::nullopt) << "the click only brought the board back";
  EXPECT_FALSE(ventana->lblViendo->isVisible());
  EXPECT_EQ(UnidadesEn(), ahora);
  Mover(13, 12);
  EXPECT_EQ(estado.Casillas[12].TUnidad, GEN) << "play goes on";
}

// A press on the board while a past move is shown takes no move and selects
// nothing: it brings the board back to now. Only a press on the board
// itself takes the cursor with it; a unit's picture leaves it where it was.
struct CasoPulsarViendo {
  const char* nombre;
  enum Donde { ImagenDeUnidad, Tablero, Espacio } donde;
  // The square pressed; for the space bar it only records where the cursor already is, as the key
  // is sent to the board and not to a square.
  int casilla;
  int cursor;  // where the cursor is after the press
};

void PrintTo(const CasoPulsarViendo& c, std::ostream* os) { *os << c.nombre; }

class PulsarViendo : public Navegar, public ::testing::WithParamInterface<CasoPulsarViendo> {};

TEST_P(PulsarViendo, SoloDevuelveElTableroAlPresente) {
  const CasoPulsarViendo& caso = GetParam();
  Jugar();
  ASSERT_EQ(ventana->CasillaCursor(), 9) << "where the last move was clicked";
  const TablaCasillas vivo = estado.Casillas;
  principal->lstMovimientos->setFocus();
  Tecla(Qt::Key_Home);
  Tecla(Qt::Key_Right);
  Tecla(Qt::Key_Right);
  ASSERT_EQ(ventana->JugadaVista(), 2u);
  switch (caso.donde) {
    case CasoPulsarViendo::ImagenDeUnidad:
      ClicUnidad(caso.casilla);
      break;
    case CasoPulsarViendo::Tablero:
      // EnCasilla gives window coordinates and mouseClick wants those of the widget it is sent to,
      // hence the conversion.
      QTest::mouseClick(ventana->picTablero, Qt::LeftButton, {},
                        ventana->picTablero->mapFrom(ventana, EnCasilla(caso.casilla, LadoUnidadTwips).center()));
      break;
    case CasoPulsarViendo::Espacio:
      ventana->picTablero->setFocus();
      QTest::keyClick(ventana->picTablero, Qt::Key_Space);
      break;
  }
  Procesar();
  EXPECT_EQ(ventana->JugadaVista(), std::nullopt);
  EXPECT_EQ(ventana->CasillaCursor(), caso.cursor);
  EXPECT_EQ(Seleccionada(), std::nullopt);
  EXPECT_TRUE(Marcadores().empty());
  EXPECT_TRUE(estado.Casillas == vivo) << "no move was made";
  EXPECT_EQ(ventana->Partida().JugadasHechas(), 4u);
  // What a screen reader heard last is the square under the cursor, now.
  const QString dicho = UltimoDicho(ventana);
  EXPECT_EQ(dicho, ventana->picTablero->accessibleDescription());
  EXPECT_TRUE(dicho.contains(QStringLiteral("Cuadro: %1 (").arg(caso.cursor))) << dicho.toStdString();
}

// Square 18 holds a unit only in the past position, and pressing its picture leaves the cursor on
// 9. Square 15 is empty both then and now, and the cursor follows the press there.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PulsarViendo,
    ::testing::Values(CasoPulsarViendo{"ImagenDeUnaUnidad", CasoPulsarViendo::ImagenDeUnidad, 18, 9},
                      CasoPulsarViendo{"CasillaVaciaDelTablero", CasoPulsarViendo::Tablero, 15, 15},
                      CasoPulsarViendo{"EspacioEnElCursor", CasoPulsarViendo::Espacio, 9, 9}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(Navegar, DeshacerMientrasSeMiraElPasadoActuaSobreLaPartida) {
  Jugar();
  principal->lstMovimientos->setFocus();
  Tecla(Qt::Key_Home);
  // Undo works on the fourth move, the last one of the live game, and not on the position shown:
  // player 2's general goes back from 9 to 8, and three moves remain.
  principal->mnuDeshacer->trigger();
  Procesar();
  EXPECT_EQ(ventana->JugadaVista(), std::nullopt) << "the live game changed: the board shows it";
  EXPECT_EQ(ventana->Partida().JugadasHechas(), 3u);
  EXPECT_EQ(estado.Casillas[8].TUnidad, GEN);
  EXPECT_EQ(principal->lstMovimientos->Actual(), 3);
}

TEST_F(Navegar, LaJugadaDeLaComputadoraDevuelveElTableroAlPresente) {
  Arrancar();
  ComputadoraPrueba* guion = nullptr;
  // Keeps a bare pointer to the player it hands over, so that the test can hold and release its
  // answers. The pointer is good only while the program keeps that player, and the factory has to
  // be set before the game opens.
  principal->FabricaComputadora = [&guion] {
    auto c = std::make_unique<ComputadoraPrueba>();
    guion = c.get();
    return c;
  };
  principal->ajustesComputadora.pausaEntreJugadas = 0ms;
  estado.Jugador2Computadora = true;
  Abrir(5, Ejercitos);
  Mover(23, 18);
  ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1 && !ventana->Pensando(); }, 5000));
  // Held before player 1 moves, so the computer is certain to be still thinking when the list is
  // used; without it the answer could arrive first.
  guion->Retener();
  Mover(18, 13);
  ASSERT_TRUE(ventana->Pensando());
  principal->mnuListaMovimientos->trigger();
  principal->lstMovimientos->setFocus();
  QTest::keyClick(principal->lstMovimientos, Qt::Key_Home);
  EXPECT_EQ(ventana->JugadaVista(), 0u);
  EXPECT_TRUE(ventana->Pensando()) << "the computer goes on thinking";
  guion->Soltar();
  // Two moves by player 1 and two answers make four; the last of them was held back until now.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ventana->Partida().JugadasHechas() == 4; }, 5000));
  Procesar();
  EXPECT_EQ(ventana->JugadaVista(), std::nullopt) << "its move brings the view back to now";
  EXPECT_EQ(UnidadesEn().size(), 10u);
}

TEST_F(Navegar, ElAtajoLlevaLasTeclasALaLista) {
  Jugar();
  principal->mnuListaMovimientos->trigger();  // hidden again
  Procesar();
  ASSERT_FALSE(principal->dockMovimientos->isVisible());
  principal->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  // The shortcut has to do two things at once: show the hidden panel and move the focus into it.
  QTest::keyClick(principal.get(), Qt::Key_L, Qt::ControlModifier);
  Procesar();
  EXPECT_TRUE(principal->dockMovimientos->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), principal->lstMovimientos);
  EXPECT_EQ(principal->lstMovimientos->focusPolicy(), Qt::StrongFocus) << "reached with Tab as well";
}

}  // namespace
