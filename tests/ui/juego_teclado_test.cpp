// The game window without a mouse and with a screen reader: the board's
// cursor and keys, the whole square taking the click, the press action of
// units and markers, the spoken moves, the outlines, and the question asked
// before a game in progress is abandoned.
#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "en_juego.h"
#include "files/partida.h"
#include "ui/cursor_casilla.h"
#include "ui/frmNuevoJuego.h"
#include "ui/frmOpciones.h"

namespace {

// Compared whole with the notices the tests collect, so it has to match the game's wording to the
// letter.
const QString PreguntaAbandonar = QStringLiteral("¿Abandonar la partida en curso?");
// The eight neighbours of square 13 on a board of five by five, where a square's number is (row -
// 1) * 5 + column. A general on 13 may step to each of them, diagonals included.
const Casillas DestinosGeneral = {9, 8, 7, 14, 12, 17, 18, 19};

// Keys as a person types them: to whatever holds the focus.
void Tecla(Qt::Key k) {
  // A fatal assertion in a void helper returns from the helper only, so the calling test goes on
  // after this failure. It is here to keep keyClick from being handed a null widget when no window
  // is active.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), k);
}

// The arrow keys that take a board's cursor from where it is to `destino`.
void IrConFlechas(const Principal& e, const std::function<int()>& cursor, int destino) {
  const int fila = FilaDeCasilla(e, destino), columna = ColumnaDeCasilla(e, destino);
  // Twice the width bounds the walk: on five by five the longest way is 4 + 4 = 8 steps and the
  // loop allows 10. A cursor that stops answering therefore ends in the assertion below instead of
  // looping for ever.
  for (int i = 0; i < 2 * e.TableroX() && cursor() != destino; ++i) {
    const int f = FilaDeCasilla(e, cursor()), c = ColumnaDeCasilla(e, cursor());
    // Rows are settled before columns, one key per pass, with the position read again each time.
    // From 13 (3,3) to 9 (2,4) that is Up to 8 and then Right to 9.
    Tecla(f < fila ? Qt::Key_Down : f > fila ? Qt::Key_Up : c < columna ? Qt::Key_Right : Qt::Key_Left);
  }
  ASSERT_EQ(cursor(), destino);
}

// Adds to EnJuego an active window, cursor walks and clicks measured in twips. The helpers read
// `ventana` and `estado` when they are called, so a game has to be open first.
class JuegoTeclado : public EnJuego {
 protected:
  // Starts the program only if the test has not done so, which lets a test change `estado` between
  // Arrancar and this call. The main window is made active before the game opens because Qt
  // reports a focus widget only inside an active window, and Tecla depends on it.
  frmEnJuego& AbrirActiva(int lado, const std::vector<Pieza>& piezas) {
    if (!principal) Arrancar();
    principal->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    Abrir(lado, piezas);
    Procesar();
    return *ventana;
  }

  void Ir(int casilla) {
    // The cursor is passed as a function because it moves with each key; a plain number would be
    // out of date after the first step.
    IrConFlechas(
        estado, [this] { return ventana->CasillaCursor(); }, casilla);
  }

  // A click on the board picture, `x`/`y` twips into square n.
  void ClicEnTablero(int n, int x, int y) {
    const int fila = FilaDeCasilla(estado, n), columna = ColumnaDeCasilla(estado, n);
    const int lc = estado.LadoCasillaTwips;
    // The origin is the contents rectangle, so a frame around the picture does not shift the
    // click. Offset and square are added in twips and converted together: for square 9 (2,4) the
    // point is 3 sides + x across and 1 side + y down.
    const QPoint punto = ventana->picTablero->contentsRect().topLeft() +
                         QPoint(twips(lc * (columna - 1) + x), twips(lc * (fila - 1) + y));
    QTest::mouseClick(ventana->picTablero, Qt::LeftButton, {}, punto);
    Procesar();
  }

  // In the window's coordinates, since the ring is a child of the window and not of the board
  // picture. That makes it comparable with the geometry of units and markers.
  QRect Cursor() const { return ventana->cursorTablero->geometry(); }

  // The gray level of the board's own picture in the middle of square n.
  int GrisDelTablero(int n) const {
    const int fila = FilaDeCasilla(estado, n), columna = ColumnaDeCasilla(estado, n);
    const int lc = estado.LadoCasillaTwips;
    // Reads the pixmap and not a grab of the widget, so units, markers and the cursor drawn over
    // the board do not enter the sample.
    const QImage tablero = ventana->picTablero->pixmap().toImage();
    return qGray(tablero.pixel(twips(lc * (columna - 1) + lc / 2), twips(lc * (fila - 1) + lc / 2)));
  }
};

// ---- A whole game with keys only ----

struct CasoTeclado {
  const char* nombre;
  const char* configuracion;
  std::vector<std::pair<int, int>> jugadas;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing case
// would be shown as raw bytes, so it must stay in the same namespace as the struct.
void PrintTo(const CasoTeclado& c, std::ostream* os) { *os << c.nombre; }

class PartidaConTeclado : public JuegoTeclado, public ::testing::WithParamInterface<CasoTeclado> {};

// Plays from Ctrl+N to the victory notice without one mouse event. Only the first shortcut is sent
// to a named widget; the rest goes through Tecla to whatever has the focus, so a lost focus
// anywhere along the way breaks the test.
TEST_P(PartidaConTeclado, DeNuevoJuegoAlMensajeDeVictoria) {
  EscribirConfig(GetParam().configuracion);
  Arrancar();
  principal->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  QTest::keyClick(principal.get(), Qt::Key_N, Qt::ControlModifier);
  frmNuevoJuego* nuevo = principal->NuevoJuego();
  ASSERT_NE(nuevo, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), nuevo->picTablero);
  // The digit picks the kind of piece once and it stays picked for all the squares in the list;
  // Space then puts one down on each. The cursor read here is the setup window's own, not the
  // game's.
  const auto colocar = [&](Qt::Key tipo, std::initializer_list<int> casillas) {
    Tecla(tipo);
    for (int k : casillas) {
      IrConFlechas(
          estado, [nuevo] { return nuevo->CasillaCursor(); }, k);
      Tecla(Qt::Key_Space);
    }
  };
  colocar(Qt::Key_4, {23});
  colocar(Qt::Key_1, {18, 16, 20});
  colocar(Qt::Key_5, {22});
  ASSERT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join(" | ").toStdString();
  while (QApplication::focusWidget() != nuevo->btnIniciar) Tecla(Qt::Key_Tab);
  // The answer has to be queued before Space presses the button, because the notice is answered
  // while that key is being handled. The calls are cleared further down so that the end of the
  // test counts the victory message alone.
  avisos.respuestas = {true};
  Tecla(Qt::Key_Space);
  Procesar();
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, nullptr);
  avisos.llamadas.clear();

  ASSERT_EQ(QApplication::focusWidget(), ventana->picTablero) << "the board takes the focus when the game opens";
  EXPECT_TRUE(ventana->cursorTablero->isVisible());
  EXPECT_EQ(ventana->CasillaCursor(), 21) << "player 1's back row, as in the setup";
  // Flipped before each use, so the first move is confirmed with Return, the second with Space,
  // and so on: both keys are tried as the way to press a marker.
  bool conReturn = false;
  for (const auto& [origen, destino] : GetParam().jugadas) {
    // Names the move in each failure inside the loop, including those raised by the helpers, which
    // would otherwise show only their own line.
    SCOPED_TRACE(std::to_string(origen) + " -> " + std::to_string(destino));
    Ir(origen);
    Tecla(Qt::Key_Space);
    ASSERT_EQ(Seleccionada(), origen);
    Ir(destino);
    // The marker has to be there before the key is pressed; otherwise an illegal move in the table
    // would show up later as a piece that did not leave.
    ASSERT_NE(ventana->picMovimientoPermitido(destino), nullptr);
    Tecla((conReturn = !conReturn) ? Qt::Key_Return : Qt::Key_Space);
    Procesar();
    ASSERT_EQ(ventana->picUnidad(origen), nullptr);
    ASSERT_NE(ventana->picUnidad(destino), nullptr);
  }
  // One notice for the whole game: a warning raised by any move in between would make the count
  // two or more.
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto,
            "JUGADOR -1- HA CONQUISTADO la Bandera\r\n\r\nJUGADOR -1- GANA\r\n\r\n"
            "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana del Tablero para iniciar "
            "otro juego.");
  EXPECT_TRUE(ventana->JuegoTerminado());
  EXPECT_EQ(ventana->UltimoAnuncio(),
            "Jugador 1 mueve Infantería del cuadro 9 (2,4) al cuadro 4 (1,4) y captura Bandera del Jugador 2. "
            "Gana el Jugador 1.");
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, PartidaConTeclado,
    ::testing::Values(
        CasoTeclado{"UnMovimientoPorTurno", "0;0;10;1;\r\n", {{20, 14}, {6, 11}, {14, 9}, {11, 16}, {9, 4}}},
        CasoTeclado{"TresMovimientosPorTurno",
                    "0;0;10;3;\r\n",
                    {{18, 13}, {16, 11}, {20, 14}, {6, 11}, {8, 12}, {10, 15}, {14, 9}, {9, 4}}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(JuegoTeclado, ElCursorSeMueveConLasFlechasYEscapeQuitaLaSeleccion) {
  frmEnJuego& v = AbrirActiva(5, Partida);
  ASSERT_EQ(QApplication::focusWidget(), v.picTablero);
  // The checks below compare the ring's geometry with that of markers and call childAt on the
  // window, which only makes sense if the ring is a direct child of it.
  EXPECT_EQ(v.cursorTablero->parentWidget(), &v);
  // Seven presses are more than the four steps a board of five allows, so the cursor ends in the
  // bottom-left corner from any start and the surplus keys must neither wrap round nor leave the
  // board.
  for (int i = 0; i < 7; ++i) Tecla(Qt::Key_Left);
  for (int i = 0; i < 7; ++i) Tecla(Qt::Key_Down);
  EXPECT_EQ(v.CasillaCursor(), 21) << "the cursor stops at the edges";
  Ir(13);
  EXPECT_EQ(v.picTablero->accessibleDescription(), "General del Jugador 1, Cuadro: 13 (3,3)");
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Seleccionada(), 13);
  EXPECT_EQ(v.picTablero->accessibleDescription(), "General del Jugador 1, Cuadro: 13 (3,3), seleccionada");
  EXPECT_EQ(Marcadores().size(), 8u);

  // On a marked square the ring stays in the square's edge, clear of the marker, and under it.
  Ir(9);
  EXPECT_EQ(v.picTablero->accessibleDescription(), "Cuadro: 9 (2,4), destino posible");
  CuadroImagen* marcador = v.picMovimientoPermitido(9);
  ASSERT_NE(marcador, nullptr);
  // One pixel of tolerance absorbs the rounding from twips to pixels.
  EXPECT_NEAR(Cursor().width(), 79, 1);
  EXPECT_TRUE(Cursor().contains(EnCasilla(9, 930)));
  // Five pixels taken off each side leave the hollow of the ring. The marker has to fit in what
  // remains, so a thicker ring or a marker closer to the edge fails here.
  EXPECT_TRUE(Cursor().adjusted(5, 5, -5, -5).contains(marcador->geometry())) << "the ring never covers a marker";
  // childAt gives the child that a mouse press at that point would reach, so this also proves that
  // the ring does not take clicks meant for the marker.
  for (const QPoint p : {marcador->geometry().topLeft(), marcador->geometry().center()})
    EXPECT_EQ(v.childAt(p), marcador);

  // Escape drops the selection without spending the turn: player 1 is still the one to move, and
  // the cursor stays on 9 for the Space that follows.
  Tecla(Qt::Key_Escape);
  EXPECT_EQ(Seleccionada(), std::nullopt);
  EXPECT_TRUE(Marcadores().empty());
  EXPECT_FALSE(v.marcoSeleccion->isVisible());
  EXPECT_EQ(estado.JugadorActual, 1) << "nothing moved";
  Tecla(Qt::Key_Space);
  EXPECT_EQ(Seleccionada(), std::nullopt) << "an empty square without a marker does nothing";

  // Space on an enemy unit that is no target does nothing either, as its click.
  Ir(8);
  Tecla(Qt::Key_Space);
  EXPECT_EQ(Seleccionada(), std::nullopt);
  EXPECT_EQ(estado.Casillas[8].Jugador, 2);

  // Losing the focus is enough to hide the ring; no other widget has to take it.
  v.picTablero->clearFocus();
  EXPECT_FALSE(v.cursorTablero->isVisible()) << "shown only while the board has the focus";
}

// ---- The whole target square takes the click ----

struct CasoClicCasilla {
  const char* nombre;
  int destino;
  // Where the click lands: on the board picture at (x, y) twips into the
  // square, or on the unit picture standing there.
  bool enLaUnidad;
  // Used only for clicks on the board picture; the rows that click a unit leave both at 0.
  int x, y;
  // False means the click must change nothing but the cursor: the general stays on 13 and remains
  // selected.
  bool mueve;
};

void PrintTo(const CasoClicCasilla& c, std::ostream* os) { *os << c.nombre; }

class ClicEnLaCasilla : public JuegoTeclado, public ::testing::WithParamInterface<CasoClicCasilla> {};

// The general on 13 is selected first, so the squares of DestinosGeneral are the targets. A hit
// must move it there and pass the turn to player 2, wherever in the square the click lands.
TEST_P(ClicEnLaCasilla, LaCasillaEnteraTomaLaJugada) {
  const CasoClicCasilla& caso = GetParam();
  AbrirActiva(5, Partida);
  ClicUnidad(13);
  ASSERT_EQ(Seleccionada(), 13);
  if (caso.enLaUnidad) {
    CuadroImagen* enemiga = ventana->picUnidad(caso.destino);
    ASSERT_NE(enemiga, nullptr);
    // The bottom-right corner, far from the marker in the top-left one.
    QTest::mouseClick(enemiga, Qt::LeftButton, {}, QPoint(enemiga->width() - 5, enemiga->height() - 5));
    Procesar();
  } else {
    ClicEnTablero(caso.destino, caso.x, caso.y);
  }
  if (caso.mueve) {
    EXPECT_EQ(estado.Casillas[caso.destino].Jugador, 1);
    EXPECT_EQ(estado.Casillas[caso.destino].TUnidad, GEN);
    EXPECT_EQ(estado.Casillas[13].Jugador, 0);
    EXPECT_EQ(estado.JugadorActual, 2);
  } else {
    EXPECT_EQ(estado.Casillas[13].TUnidad, GEN);
    EXPECT_EQ(Seleccionada(), 13) << "the selection stays";
  }
  // Checked for both outcomes: a click that makes no move still takes the cursor to its square.
  EXPECT_EQ(ventana->CasillaCursor(), caso.destino) << "the cursor follows the click";
}

// Square 9 is tried at its centre and near two opposite corners, and 8 holds an enemy within
// reach. The two refusals lie two steps from 13 (3,3): 15 is (3,5), empty and two columns away,
// and 4 is (1,4), an enemy two rows up.
INSTANTIATE_TEST_SUITE_P(Tabla, ClicEnLaCasilla,
                         ::testing::Values(CasoClicCasilla{"CentroDeLaCasilla", 9, false, 590, 590, true},
                                           CasoClicCasilla{"EsquinaInferiorDerecha", 9, false, 1100, 1100, true},
                                           CasoClicCasilla{"BordeSuperiorIzquierdo", 9, false, 40, 40, true},
                                           CasoClicCasilla{"EnemigoDestinoPorSuImagen", 8, true, 0, 0, true},
                                           CasoClicCasilla{"EnemigoDestinoPorElBordeDeSuCasilla", 8, false, 40, 1100,
                                                           true},
                                           CasoClicCasilla{"CasillaVaciaSinMarcador", 15, false, 590, 590, false},
                                           CasoClicCasilla{"EnemigoFueraDeAlcance", 4, true, 0, 0, false}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(JuegoTeclado, ElMarcadorSigueDibujandoseComoAntes) {
  AbrirActiva(5, Partida);
  ClicUnidad(13);
  for (int t : DestinosGeneral) {
    CuadroImagen* m = ventana->picMovimientoPermitido(t);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->geometry(), EnCasilla(t, 465)) << t;
    // Grabs the marker widget by itself, so the sampled centre is its own fill and not what lies
    // around it.
    const QImage imagen = m->grab().toImage();
    EXPECT_EQ(QColor(imagen.pixel(imagen.rect().center())), QColor(192, 192, 255)) << "its colour stays";
  }
}

// ---- Screen readers ----

TEST_F(JuegoTeclado, UnidadesYMarcadoresOfrecenLaAccionDePulsar) {
  Arrancar();
  estado.PermitirBanderas = "0";
  // Laid out so that four presses end the game: 14 takes the enemy on 9, player 2 answers with 5
  // to 10, and the infantry on 8 steps up to the flag on 3.
  Abrir(5, {{8, 1, INF}, {3, 2, BAN}, {1, 2, GEN}, {5, 2, INF}, {23, 1, BAN}, {14, 1, GEN}, {9, 2, INF}});
  // Goes through the accessibility interface alone, with no mouse or key event, as assistive
  // software does. An action that is not offered fails with the widget's accessible name, because
  // calling doAction on a missing one would simply do nothing.
  const auto pulsar = [](QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(i, nullptr);
    ASSERT_NE(i->actionInterface(), nullptr);
    ASSERT_TRUE(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << i->text(QAccessible::Name).toStdString();
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Procesar();
  };
  // Asked for again for each widget, never kept across a move, since an interface is only good
  // while its widget lives.
  QAccessibleInterface* general = QAccessible::queryAccessibleInterface(ventana->picUnidad(14));
  EXPECT_EQ(general->role(), QAccessible::Button);
  EXPECT_EQ(general->text(QAccessible::Name), "General del Jugador 1, Cuadro: 14 (3,4)");

  pulsar(ventana->picUnidad(14));
  EXPECT_EQ(Seleccionada(), 14);
  ASSERT_NE(ventana->picMovimientoPermitido(9), nullptr);
  QAccessibleInterface* marcador = QAccessible::queryAccessibleInterface(ventana->picMovimientoPermitido(9));
  EXPECT_EQ(marcador->role(), QAccessible::Button);
  EXPECT_EQ(marcador->text(QAccessible::Name), "Mover a Cuadro: 9 (2,4)");
  // The enemy on 9 is a target: pressing the unit itself takes it.
  pulsar(ventana->picUnidad(9));
  EXPECT_EQ(estado.Casillas[9].Jugador, 1);
  EXPECT_EQ(estado.JugadorActual, 2);

  // Player 2 answers by pressing a marker; then player 1 wins by pressing the infantry and the flag's marker.
  pulsar(ventana->picUnidad(5));
  pulsar(ventana->picMovimientoPermitido(10));
  EXPECT_EQ(estado.Casillas[10].Jugador, 2);
  pulsar(ventana->picUnidad(8));
  pulsar(ventana->picMovimientoPermitido(3));
  ASSERT_TRUE(ventana->JuegoTerminado());
  QAccessibleInterface* final = QAccessible::queryAccessibleInterface(ventana->picUnidad(3));
  // The picture now on 3 is the winning infantry. It still has an action interface, but with an
  // empty list, so a reader announces no button that could be pressed.
  EXPECT_TRUE(final->actionInterface()->actionNames().isEmpty()) << "nothing to press after the end";
}

// What a screen reader reads when the board tells it its description
// changed. (The offscreen platform has no accessibility bridge, so Qt sends
// the event to no one here; the text it would carry is what is checked.)
QString Dicho(frmEnJuego& v) {
  return QAccessible::queryAccessibleInterface(v.picTablero)->text(QAccessible::Description);
}

TEST_F(JuegoTeclado, CadaJugadaSeAnunciaEnPalabras) {
  Arrancar();
  // Set between Arrancar and Abrir so that the game opens with two moves per turn. Both endings of
  // the sentence are then reachable: moves left after the first, and the change of turn after the
  // second.
  estado.MovPorTurno = 2;
  Abrir(5, Partida);
  Mover(22, 17);
  EXPECT_EQ(Dicho(*ventana).toStdString(),
            "Jugador 1 mueve Infantería del cuadro 22 (5,2) al cuadro 17 (4,2). Queda 1 de 2 movimientos.");
  Mover(13, 8);
  EXPECT_EQ(Dicho(*ventana).toStdString(),
            "Jugador 1 mueve General del cuadro 13 (3,3) al cuadro 8 (2,3) y captura Infantería del Jugador 2. "
            "Turno del Jugador 2.");
  EXPECT_EQ(ventana->UltimoAnuncio(), Dicho(*ventana));
  // Undo takes back only the capture on 8, not the whole turn, so player 1 is in turn again with
  // one of the two moves left.
  principal->mnuDeshacer->trigger();
  Procesar();
  EXPECT_EQ(Dicho(*ventana).toStdString(), "Jugada deshecha. Queda 1 de 2 movimientos.");
  // The cursor takes the description back as soon as it moves.
  ASSERT_EQ(ventana->CasillaCursor(), 8) << "where the last click was";
  // Calls the handler directly, which needs neither an active window nor the focus. One row up
  // from 8 (2,3) is 3 (1,3), where the flag stands.
  ventana->picTablero_KeyDown(Qt::Key_Up);
  EXPECT_EQ(Dicho(*ventana).toStdString(), "Bandera del Jugador 2, Cuadro: 3 (1,3)");
}

// ---- Outlines and the cursor, seen on light and dark squares and in grayscale ----

// Along a line from `desde` going `paso`, the gray levels the picture shows.
std::vector<int> Grises(const QImage& imagen, QPoint desde, QPoint paso, int cuantos) {
  // The caller has to keep the whole line inside the image, as each step reads a pixel
  // unconditionally.
  std::vector<int> r;
  for (int i = 0; i < cuantos; ++i, desde += paso) r.push_back(qGray(imagen.pixel(desde)));
  return r;
}

// Near-black and near-white side by side: seen on any ground, in colour or grey.
void SeVeEnGris(const std::vector<int>& grises, const char* que) {
  // Needs at least one sample, since both iterators are dereferenced. Levels 20, 20, 240 pass; an
  // even gray of 128 fails both limits, and black on mid-gray fails the second.
  const auto [menor, mayor] = std::minmax_element(grises.begin(), grises.end());
  EXPECT_LT(*menor, 60) << que;
  EXPECT_GT(*mayor, 230) << que;
}

TEST_F(JuegoTeclado, ElCursorYLosContornosSeVenEnGris) {
  frmEnJuego& v = AbrirActiva(5, Partida);
  Ir(13);
  Tecla(Qt::Key_Space);
  // Squares 9 and 14 lie side by side, one light and one dark.
  for (int casilla : {9, 14}) {
    Ir(casilla);
    // Grabs the whole window, so ring, marker and board come out in their real stacking order. It
    // is taken again on each pass because the ring has moved.
    const QImage imagen = v.grab().toImage();
    const QRect c = Cursor();
    // Six pixels inward from the ring's left edge at half its height: enough to cross its dark and
    // light lines.
    SeVeEnGris(Grises(imagen, QPoint(c.left(), c.center().y()), QPoint(1, 0), 6), "cursor");
    const QRect m = v.picMovimientoPermitido(casilla)->geometry();
    SeVeEnGris(Grises(imagen, QPoint(m.left(), m.center().y()), QPoint(1, 0), 4), "marker's outline");
  }
  const QImage imagen = v.grab().toImage();
  const QRect u = v.picUnidad(13)->geometry();
  EXPECT_TRUE(v.marcoSeleccion->isVisible());
  // The three pixels just left of the unit's picture, from left - 3 to left - 1, so the outline
  // must be drawn outside the picture and not over it.
  SeVeEnGris(Grises(imagen, QPoint(u.left() - 3, u.center().y()), QPoint(1, 0), 3), "selection's outline");
  // Confirms what the loop above relies on. Were both squares equally light, the outlines would
  // have been tried on one ground only.
  EXPECT_GT(std::abs(GrisDelTablero(9) - GrisDelTablero(14)), 30) << "one light square and one dark";

  // After the move the cursor lies over the last move's mark, and still shows.
  Ir(9);
  Tecla(Qt::Key_Space);
  Procesar();
  ASSERT_EQ(estado.Casillas[9].TUnidad, GEN);
  ASSERT_TRUE(v.marcaUltimaDestino->isVisible());
  const QImage trasMover = v.grab().toImage();
  SeVeEnGris(Grises(trasMover, QPoint(Cursor().left(), Cursor().center().y()), QPoint(1, 0), 6), "cursor on the mark");

  // Saves the pictures only when the variable names a folder; the checks above are finished by
  // then and do not depend on it.
  if (const char* capturas = std::getenv("VTO_CAPTURAS")) {
    const QString carpetaCapturas = QString::fromUtf8(capturas);
    std::filesystem::create_directories(capturas);
    imagen.save(carpetaCapturas + "/cursor_y_contornos.png");
    imagen.convertToFormat(QImage::Format_Grayscale8).save(carpetaCapturas + "/cursor_y_contornos_gris.png");
    trasMover.save(carpetaCapturas + "/cursor_sobre_ultima_jugada.png");
    trasMover.convertToFormat(QImage::Format_Grayscale8).save(carpetaCapturas + "/cursor_sobre_ultima_jugada_gris.png");
  }
}

TEST_F(JuegoTeclado, LaReconstruccionEnRedDejaElCursorDondeEstaba) {
  Arrancar();
  principal->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  AbrirEnRed(5, Partida, 1, 2);
  Procesar();
  Ir(13);
  // Player 2 is in turn: the first refresh writes the file, the next rebuilds the window.
  const frmEnJuego* antes = ventana;
  // One refresh takes TiempoRed + 1 ticks, hence twice that for two; a TiempoRed of 10 would make
  // 22. Calling the timer's handler directly spares the test the real wait.
  for (int s = 0; s < 2 * (estado.TiempoRed + 1); ++s) principal->tmrRed_Timer();
  Procesar();
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, antes);
  // A freshly opened board puts the cursor on 21, so 13 shows that the position was carried over
  // to the new window.
  EXPECT_EQ(ventana->CasillaCursor(), 13);
  EXPECT_EQ(QApplication::focusWidget(), ventana->picTablero);
}

// ---- The question before abandoning a game ----

enum class Antes { Nada, Jugada, JugadaYGuardar, JugadaYDeshacer, Ganar, JugadaEnRed };

struct CasoAbandono {
  const char* nombre;
  Antes antes;
  // Whether closing must ask. It is true only where moves would be lost that are neither saved,
  // undone, finished nor part of a network game.
  bool pregunta;
};

void PrintTo(const CasoAbandono& c, std::ostream* os) { *os << c.nombre; }

class Abandono : public JuegoTeclado, public ::testing::WithParamInterface<CasoAbandono> {
 protected:
  // Brings a game to the state named by `antes` and leaves no notices behind, so a test counts
  // only those caused by closing. The network fields and PermitirBanderas are set before Abrir,
  // while the game is not yet open.
  void Preparar(Antes antes) {
    Arrancar();
    if (antes == Antes::JugadaEnRed) {
      estado.JuegoEnRed = true;
      estado.JugadorActualRed = 1;
    }
    estado.PermitirBanderas = "0";
    if (antes == Antes::Ganar)
      Abrir(5, {{8, 1, INF}, {3, 2, BAN}, {1, 2, GEN}, {5, 2, INF}, {23, 1, BAN}});
    else
      Abrir(5, Partida);
    switch (antes) {
      case Antes::Nada:
        break;
      case Antes::Jugada:
      case Antes::JugadaEnRed:
        Mover(22, 17);
        break;
      case Antes::JugadaYGuardar:
        Mover(22, 17);
        // The file dialog's answer is queued first, because the menu action asks for the name
        // while it runs.
        dialogo.respuestas = {QString::fromStdString((carpeta / "guardada.txt").string())};
        principal->mnuGuardarJuego->trigger();
        break;
      case Antes::JugadaYDeshacer:
        Mover(22, 17);
        principal->mnuDeshacer->trigger();
        break;
      case Antes::Ganar:
        Mover(8, 3);
        // On failure this leaves Preparar only, before the notices are cleared; the test body
        // still runs.
        ASSERT_TRUE(ventana->JuegoTerminado());
        break;
    }
    Procesar();
    avisos.llamadas.clear();
  }
};

TEST_P(Abandono, SoloSePreguntaSiSePierdenJugadas) {
  const CasoAbandono& caso = GetParam();
  Preparar(caso.antes);
  // A copy, so that it keeps the board as it was when the refusal below is compared with it.
  const TablaCasillas antes = estado.Casillas;
  if (caso.pregunta) {
    // No, the default, keeps the game as it was.
    ASSERT_FALSE(frmPrincipal::CerrarHija(ventana));
    ASSERT_EQ(avisos.llamadas.size(), 1u);
    EXPECT_EQ(avisos.llamadas[0].texto, PreguntaAbandonar);
    EXPECT_TRUE(avisos.llamadas[0].pregunta);
    Procesar();
    ASSERT_EQ(principal->EnJuego(), ventana);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(estado.Casillas == antes);
    // The menus have to stay those of an open game: saving is offered and a new game is not. After
    // a real close the test checks the reverse.
    EXPECT_TRUE(principal->mnuGuardarJuego->isVisible());
    EXPECT_FALSE(principal->mnuNuevoJuego->isVisible());
    avisos.llamadas.clear();
    avisos.respuestas = {true};
  }
  EXPECT_TRUE(frmPrincipal::CerrarHija(ventana));
  // The list was emptied after the refusal, so this counts the second attempt alone: exactly one
  // question, or none in the cases that do not ask.
  EXPECT_EQ(avisos.Textos(), caso.pregunta ? QStringList{PreguntaAbandonar} : QStringList{});
  Procesar();
  EXPECT_EQ(principal->EnJuego(), nullptr);
  EXPECT_TRUE(principal->mnuNuevoJuego->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Tabla, Abandono,
                         ::testing::Values(CasoAbandono{"SinJugadas", Antes::Nada, false},
                                           CasoAbandono{"ConUnaJugadaSinGuardar", Antes::Jugada, true},
                                           CasoAbandono{"RecienGuardada", Antes::JugadaYGuardar, false},
                                           CasoAbandono{"DeshechaHastaComoSeAbrio", Antes::JugadaYDeshacer, false},
                                           CasoAbandono{"Terminada", Antes::Ganar, false},
                                           CasoAbandono{"EnRed", Antes::JugadaEnRed, false}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// Leaving the program closes the game window too, which on its own would ask about the unsaved
// move. The question about leaving must stand for both.
TEST_F(Abandono, SalirDelProgramaPreguntaUnaSolaVez) {
  Preparar(Antes::Jugada);
  principal->close();
  EXPECT_EQ(avisos.Textos(), QStringList{QString::fromUtf8(PreguntaSalir)}) << "No: the program stays, unasked again";
  EXPECT_EQ(principal->EnJuego(), ventana);
  avisos.llamadas.clear();
  avisos.respuestas = {true};
  principal->mnuSalir->trigger();  // Juego > Salir asks as closing does
  Procesar();
  // At least one and not exactly one: other notices may follow, but the first has to be the
  // question about leaving and none may be the one about abandoning.
  ASSERT_GE(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromUtf8(PreguntaSalir));
  EXPECT_FALSE(avisos.Textos().contains(PreguntaAbandonar)) << "asked once, not twice";
  EXPECT_EQ(principal->EnJuego(), nullptr);
  EXPECT_FALSE(principal->isVisible());
}

TEST_F(Abandono, CargarUnJuegoEnRedPreguntaAntesDeDejarElLocal) {
  Preparar(Antes::Jugada);
  // A copy of the whole state, taken before the network game could overwrite it.
  const Principal local = estado;
  const auto compartido = carpeta / "compartido.txt";
  // An empty result means that the file was written. It must exist and be loadable, or the attempt
  // could stop before it reaches the question.
  ASSERT_FALSE(GuardarPartida(TableroCon(5, Partida, 2), compartido.string()).has_value());
  principal->mnuOpciones->trigger();
  ASSERT_NE(principal->Opciones(), nullptr);
  dialogo.respuestas = {QString::fromStdString(compartido.string())};
  QTest::mouseClick(principal->Opciones()->btnCargarJuegoRed, Qt::LeftButton);
  Procesar();
  EXPECT_EQ(avisos.Textos(), QStringList{PreguntaAbandonar});
  EXPECT_FALSE(estado.JuegoEnRed) << "No: the local game goes on, untouched";
  EXPECT_TRUE(estado.Casillas == local.Casillas);
  EXPECT_EQ(principal->EnJuego(), ventana);
  // The refused load must not mark the move as saved, or the next close would drop it without
  // asking.
  EXPECT_TRUE(ventana->Partida().CambiosSinGuardar());
}

}  // namespace
