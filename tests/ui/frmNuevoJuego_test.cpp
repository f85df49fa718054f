/*
 * Drives the unit placement window of a new game with simulated clicks, keys, wheel turns and
 * accessibility calls. The shared fixture opens the window through the main window's menu entry,
 * and its helpers turn square numbers into pixels and read the result back. That result is checked
 * from two sides: the unit pictures among the window's children and the records in the global
 * estado table, which must name the same squares. Placing a unit also places its twin for the
 * other player, the board turned half round, so on a 5x5 board square k goes with 26 - k.
 * Parameterised tables cover the cases that differ only in input, and messages are read from
 * avisos, where a test can also leave its answers beforehand.
 */
#include "ui/frmNuevoJuego.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <set>

#include "core/tablero.h"
#include "entorno.h"
#include "rules/colocacion.h"
#include "ui/coordenadas.h"
#include "ui/cuadro_imagen.h"
#include "ui/cursor_casilla.h"
#include "ui/frmMsgBox.h"
#include "ui/idioma.h"
#include "ui/twips.h"

namespace {

using Aspecto = CuadroImagen::Aspecto;

// Base of the tests here. Abrir() has to run before the other helpers that reach into the window,
// because it sets the pointer they go through.
class NuevoJuego_ : public EntornoVentanas {
 protected:
  // Starts the program and opens the window as the menu does. The configuration is written before
  // Arrancar(), and an empty string writes none. Tests that want leftovers in estado put them
  // there before this call.
  frmNuevoJuego& Abrir(const std::string& configuracion = "") {
    if (!configuracion.empty()) EscribirConfig(configuracion);
    frmPrincipal& w = Arrancar();
    w.activateWindow();
    // QApplication::focusWidget() gives a widget only while a window of the application is active,
    // and many tests read it or send their keys to it, so the activation is awaited first.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    w.mnuNuevoJuego->trigger();
    ventana = w.NuevoJuego();
    EXPECT_NE(ventana, nullptr);
    return *ventana;
  }

  // The frame around the window in the main window's area. It carries the icon and the title bar,
  // so clicks on the title go to it and not to the window.
  QWidget* Marco() const { return ventana->parentWidget(); }

  // Looks a child up by object name, at any depth. The result is null when there is none, so tests
  // assert on it before use where a picture may be absent.
  template <class T = QWidget>
  T* Hijo(const QString& nombre) const {
    return ventana->findChild<T*>(nombre);
  }

  CuadroImagen* Paleta(const char* nombre) const { return Hijo<CuadroImagen>(nombre); }

  // A point inside the board's border, from pixels inside it.
  QPoint EnTablero(int x, int y) const { return ventana->picTablero->contentsRect().topLeft() + QPoint(x, y); }
  // The middle of square k of the current board.
  QPoint EnCasilla(int k) const {
    const int fila = FilaDeCasilla(estado, k), columna = ColumnaDeCasilla(estado, k);
    const int lc = LadoCasillaTwipsInicial;
    // Squares are numbered row by row from 1 and both factors count from 0. With a side of 1180
    // twips, square 7 of a 5x5 board is row 2, column 2: 1180 + 590 = 1770 twips, or 118 pixels,
    // from each inner edge.
    return EnTablero(twips(lc * (columna - 1) + lc / 2), twips(lc * (fila - 1) + lc / 2));
  }

  void ClicCasilla(int k) { QTest::mouseClick(ventana->picTablero, Qt::LeftButton, {}, EnCasilla(k)); }

  // Selects `cuadro` in the palette unless it is selected already, then
  // clicks each square.
  void Colocar(const char* cuadro, std::initializer_list<int> casillas) {
    // A flat box is an unselected one. Clicking a box that is already raised would drop the
    // selection, so repeated calls with the same type must leave the palette alone.
    if (Paleta(cuadro)->aspecto() == Aspecto::Plano) QTest::mouseClick(Paleta(cuadro), Qt::LeftButton);
    for (int k : casillas) ClicCasilla(k);
  }

  // The look of the palette boxes, top to bottom.
  std::vector<Aspecto> Aspectos() const {
    // The result has one entry per palette box in a fixed order, so a test can compare the whole
    // palette at once and notice a second raised box.
    std::vector<Aspecto> a;
    for (const char* p : {"picINF", "picCAB", "picELE", "picGEN", "picBAN"}) a.push_back(Paleta(p)->aspecto());
    return a;
  }

  // The squares that show a unit picture.
  std::set<int> Imagenes() const {
    Procesar();
    std::set<int> casillas;
    // The number after the underscore is the square. picUnidad_0 matches the pattern too, but it
    // is the hidden template and stands on no square, so the loop drops it.
    static const QRegularExpression nombre("^picUnidad_([0-9]+)$");
    for (CuadroImagen* c : ventana->findChildren<CuadroImagen*>()) {
      const auto m = nombre.match(c->objectName());
      if (m.hasMatch() && m.captured(1) != "0") casillas.insert(m.captured(1).toInt());
    }
    return casillas;
  }

  // Scans the whole table up to MaximoCasillas, not just the current board, so a record left over
  // from a larger board shows up. A half-cleared record, with a player but no type or the reverse,
  // counts as occupied.
  std::set<int> Ocupadas() const {
    std::set<int> casillas;
    for (int k = 1; k <= MaximoCasillas; ++k)
      if (estado.Casillas[k].Jugador != 0 || estado.Casillas[k].TUnidad != 0) casillas.insert(k);
    return casillas;
  }

  // Chooses an entry of the size list as a player does: opens the list with
  // a click, walks down to the entry and takes it with Enter.
  void ElegirTamano(const QString& entrada) {
    // Walks downwards only, so the entry must lie at or below the current one. The board is
    // compared before and after opening the list, since opening alone must not count as a choice.
    // An ASSERT in here leaves this helper, not the test that called it.
    QComboBox* c = ventana->comTablero;
    const std::set<int> antes = Ocupadas();
    QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView* vista = c->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vista->window()));
    EXPECT_EQ(Ocupadas(), antes) << "opening the list removes nothing";
    for (int i = c->currentIndex(); i < c->findText(entrada); ++i) QTest::keyClick(vista, Qt::Key_Down);
    QTest::keyClick(vista, Qt::Key_Return);
    ASSERT_FALSE(vista->isVisible());
    Procesar();
  }

  // The arguments follow the order of the checks: new game, load game, save game, load template,
  // save template. Visibility is what is compared, not whether an entry is enabled.
  void EsperarMenus(bool nuevo, bool cargar, bool guardar, bool cargarPlantilla, bool guardarPlantilla) {
    EXPECT_EQ(principal->mnuNuevoJuego->isVisible(), nuevo);
    EXPECT_EQ(principal->mnuCargarJuego->isVisible(), cargar);
    EXPECT_EQ(principal->mnuGuardarJuego->isVisible(), guardar);
    EXPECT_EQ(principal->mnuCargarPlantilla->isVisible(), cargarPlantilla);
    EXPECT_EQ(principal->mnuGuardarPlantilla->isVisible(), guardarPlantilla);
  }

  // The window fits its board: outer size Left + Width + 150, Top + Height + 600,
  // and the numbers beside the board.
  void EsperarVentanaAjustada() {
    // QRect::right() and bottom() name the last pixel inside the rectangle, so 1 is added to get
    // left + width and top + height before the change to twips.
    const QRect t = ventana->picTablero->geometry();
    EsperarTamanoConBandas(ventana, twipsTamano(aTwips(t.right() + 1) + 150, aTwips(t.bottom() + 1) + 600));
  }

  // Set by Abrir() and owned elsewhere. It no longer points to a window once that window has
  // closed or principal is reset.
  frmNuevoJuego* ventana = nullptr;
};

TEST_F(NuevoJuego_, AbreVaciaEn5x5SinSeleccionTrasUnaPartida) {
  // Leaves the traces of an 8x8 game before the window opens. Squares 60 and 64 do not exist on a
  // board of 25, so a reset that covered just the new board would leave them, and Ocupadas() would
  // report them.
  DimensionarTablero(estado, 8);
  estado.Casillas[60] = {1, GEN, 1, 2, 8, 4};
  estado.Casillas[64] = {2, BAN, 1, 2, 8, 8};
  estado.TUnidadElegida = CAB;
  frmNuevoJuego& f = Abrir();

  EXPECT_EQ(f.windowTitle(), "Nuevo Juego");
  EXPECT_FALSE(Marco()->windowIcon().isNull());
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0, 192, 0));
  EsperarMenus(false, true, false, true, true);

  QStringList entradas;
  for (int i = 0; i < f.comTablero->count(); ++i) entradas << f.comTablero->itemText(i);
  EXPECT_EQ(entradas, (QStringList{"5x5", "6x6", "7x7", "8x8"}));
  EXPECT_EQ(f.comTablero->currentText(), "5x5");
  EXPECT_TRUE(f.comTablero->font().bold());

  EXPECT_EQ(estado.TableroX(), 5);
  EXPECT_EQ(estado.TotalCasillas(), 25);
  EXPECT_EQ(Ocupadas(), std::set<int>{});
  EXPECT_EQ(Imagenes(), std::set<int>{});
  EXPECT_EQ(estado.TUnidadElegida, 0);
  for (const char* p : {"picINF", "picCAB", "picELE", "picGEN", "picBAN"}) {
    ASSERT_NE(Paleta(p), nullptr) << p;
    EXPECT_EQ(Paleta(p)->aspecto(), Aspecto::Plano) << p;
    EXPECT_FALSE(Paleta(p)->pixmap().isNull()) << p;
  }
  EXPECT_EQ(Paleta("picINF")->accessibleName(), "Infantería");

  EXPECT_EQ(f.picTablero->pos(), QPoint(twips(LeftTableroTwips), twips(TopTableroTwips)));
  // 394 pixels of picture and a frame of 1 pixel on each side give 396.
  EXPECT_EQ(f.picTablero->size(), QSize(396, 396)) << "the 5x5 picture, 394 px, and its border";
  EsperarVentanaAjustada();
  // Records hold player, type, top, left, row and column: PosX and PosXTwips run down the board,
  // PosY and PosYTwips across it. Square 25 is row 5, column 5, so its top is 380 + 4 * 1180 =
  // 5100 and its left 1340 + 4 * 1180 = 6060.
  EXPECT_EQ(estado.Casillas[1], (Casilla{0, 0, 380, 1340, 1, 1}));
  EXPECT_EQ(estado.Casillas[25], (Casilla{0, 0, 5100, 6060, 5, 5}));

  // The template picture is a real child of the window and must stay hidden, as it belongs to no
  // square.
  auto* plantilla = Hijo<CuadroImagen>("picUnidad_0");
  ASSERT_NE(plantilla, nullptr);
  EXPECT_FALSE(plantilla->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f.picTablero);

  EXPECT_EQ(f.btnIniciar->text(), "Iniciar");
  EXPECT_EQ(f.btnIniciar->palette().color(QPalette::Button), QColor(128, 255, 128));
  EXPECT_TRUE(f.btnIniciar->font().bold());
  EXPECT_EQ(f.Command1->text(), "Ver Datos");
  EXPECT_EQ(f.btnEliminarUnidades->text(), "Eliminar Unidades");
}

// A larger desktop font or a longer language makes the buttons under the
// palette taller: the window grows for them and the palette keeps its size,
// and the window's captions share one font.
TEST_F(NuevoJuego_, LaPaletaGuardaSuTamanoConCualquierLetraEIdioma) {
  const QFont antes = QApplication::font();
  // Filled by the first of the six runs, then used as the size that the palette boxes must have in
  // the others.
  std::optional<QSize> lado;
  // 0.0 stands for the desktop font as it is; the other two are sizes in points.
  for (const double puntos : {0.0, 12.0, 16.0})
    for (const Idioma idioma : {Idioma::Espanol, Idioma::Ingles}) {
      SCOPED_TRACE(testing::Message() << puntos << " pt, " << (idioma == Idioma::Ingles ? "English" : "Spanish"));
      QFont f = antes;
      if (puntos > 0) f.setPointSizeF(puntos);
      QApplication::setFont(f);
      // Declared inside the loop so that it outlives the windows of its run, which go at
      // principal.reset(), and is itself gone before the next language is installed.
      Traducciones traducciones;
      ASSERT_TRUE(traducciones.Instalar(idioma));
      frmNuevoJuego& v = Abrir();
      Procesar();
      ASSERT_EQ(estado.TableroX(), 5);
      if (!lado) lado = v.picINF->size();
      for (CuadroImagen* p : {v.picINF, v.picCAB, v.picELE, v.picGEN, v.picBAN}) EXPECT_EQ(p->size(), *lado);
      // Nothing of the column runs into the next or out of the window.
      const QWidget* columna[] = {v.comTablero, v.picINF, v.picBAN, v.btnIniciar, v.Command1, v.btnEliminarUnidades};
      // Each widget must start below the last pixel row of the one before it, so a button that
      // grew with its font without pushing the rest down fails here.
      for (std::size_t i = 1; i < std::size(columna); ++i)
        EXPECT_GT(columna[i]->y(), columna[i - 1]->geometry().bottom()) << columna[i]->objectName().toStdString();
      EXPECT_LE(v.btnEliminarUnidades->geometry().bottom(), v.height());
      // The captions have a floor of 9.75 points, while Command1 takes the application font
      // unchanged. With a 9 point font the others show 9.75 and Command1 shows 9; at 12 points all
      // show 12.
      const double tamano = std::max(9.75, f.pointSizeF());
      for (QWidget* w : std::initializer_list<QWidget*>{v.btnIniciar, v.comTablero, v.Command1, v.coordFilas})
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), w == v.Command1 ? f.pointSizeF() : tamano)
            << w->objectName().toStdString();
      // Ends the program of this run so that the next Abrir() starts afresh with the new font and
      // language. The reference v must not be used after this.
      principal.reset();
      Procesar();
    }
  // The application font is global, so the one found at the start is put back for the tests that
  // follow.
  QApplication::setFont(antes);
}

// A box works as a switch and the palette as a group: a second click on the raised box drops the
// choice, and a click on another box moves it without a stop at none.
TEST_F(NuevoJuego_, LaPaletaSeleccionaYDeselecciona) {
  frmNuevoJuego& f = Abrir();
  const Aspecto P = Aspecto::Plano, H = Aspecto::TresDimensiones;

  QTest::mouseClick(f.picINF, Qt::LeftButton);
  EXPECT_EQ(estado.TUnidadElegida, INF);
  EXPECT_EQ(Aspectos(), (std::vector<Aspecto>{H, P, P, P, P}));
  QTest::mouseClick(f.picINF, Qt::LeftButton);
  EXPECT_EQ(estado.TUnidadElegida, 0);
  EXPECT_EQ(Aspectos(), (std::vector<Aspecto>{P, P, P, P, P}));
  QTest::mouseClick(f.picINF, Qt::LeftButton);
  QTest::mouseClick(f.picCAB, Qt::LeftButton);
  EXPECT_EQ(estado.TUnidadElegida, CAB);
  EXPECT_EQ(Aspectos(), (std::vector<Aspecto>{P, H, P, P, P}));
  QTest::mouseClick(f.picBAN, Qt::LeftButton);
  EXPECT_EQ(estado.TUnidadElegida, BAN);
  EXPECT_EQ(Aspectos(), (std::vector<Aspecto>{P, P, P, P, H}));
}

// One click on an empty board and what must come of it.
struct Clic {
  const char* nombre;
  // Passed to Abrir() as it stands. The rows of the table show its effect: under "0;0;10;1;"
  // square 16 is accepted and 15 refused.
  const char* configuracion;
  const char* tipo;  // palette box, or null for no selection
  int casilla;       // 0: the first pixel column of the board
  // The squares filled afterwards, both players together. An empty set means the click placed
  // nothing.
  std::set<int> imagenes;
  // The text of the single notice expected, or null when the click must stay silent.
  const char* mensaje;
};

// GoogleTest calls this to print the parameter by its name and finds it by the argument's type, so
// it must stay in the same namespace as the struct.
void PrintTo(const Clic& c, std::ostream* os) { *os << c.nombre; }

class ClicEnTablero : public NuevoJuego_, public ::testing::WithParamInterface<Clic> {};

TEST_P(ClicEnTablero, ColocaLaParejaORechazaSinTocarNada) {
  const Clic& c = GetParam();
  frmNuevoJuego& f = Abrir(c.configuracion);
  if (c.tipo) QTest::mouseClick(Paleta(c.tipo), Qt::LeftButton);
  // Read after the palette click and before the board click, so the later comparison tells whether
  // the placement itself changed the selection.
  const std::uint8_t elegido = estado.TUnidadElegida;
  if (c.casilla == 0)
    QTest::mouseClick(f.picTablero, Qt::LeftButton, {}, EnTablero(0, 100));
  else
    ClicCasilla(c.casilla);

  EXPECT_EQ(Imagenes(), c.imagenes);
  EXPECT_EQ(Ocupadas(), c.imagenes) << "every picture has its record and every record its picture";
  EXPECT_EQ(estado.TUnidadElegida, elegido) << "the selection stays";
  // A refusal gives exactly one notice with no question in it, and a click that is accepted or
  // ignored gives none. Counting the calls catches a message shown twice.
  if (c.mensaje) {
    ASSERT_EQ(avisos.llamadas.size(), 1u);
    EXPECT_EQ(avisos.llamadas[0].texto, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(avisos.llamadas[0].titulo, "Velmora - Tarvon - OTZ");
    EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Informacion);
    EXPECT_FALSE(avisos.llamadas[0].pregunta);
  } else {
    EXPECT_EQ(avisos.llamadas.size(), 0u);
  }
}

// On 5x5, square 16 is row 4 and its twin is 26 - 16 = 10. Square 15 lies in row 3, beyond player
// 1's two back rows. Square 13 is its own twin, so no pair fits there and the click is ignored
// without a message. The leftmost pixel column gives column 0, which is no square.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ClicEnTablero,
    ::testing::Values(Clic{"en_casa", "0;0;10;1;", "picINF", 16, {10, 16}, nullptr},
                      Clic{"fuera_de_las_dos_filas", "0;0;10;1;", "picINF", 15, {}, MsgSoloDosFilas},
                      Clic{"sin_unidad_elegida", "0;0;10;1;", nullptr, 16, {}, MsgSeleccionarUnidad},
                      Clic{"centro_de_un_tablero_impar", "1;1;10;1;", "picCAB", 13, {}, nullptr},
                      Clic{"primera_columna_de_pixeles", "1;1;10;1;", "picCAB", 0, {}, nullptr}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(NuevoJuego_, LaParejaColocadaQuedaDelanteEnSusCasillas) {
  frmNuevoJuego& f = Abrir("0;0;10;1;");
  Colocar("picINF", {16});
  auto* j1 = Hijo<CuadroImagen>("picUnidad_16");
  auto* j2 = Hijo<CuadroImagen>("picUnidad_10");
  ASSERT_NE(j1, nullptr);
  ASSERT_NE(j2, nullptr);
  EXPECT_EQ(estado.Casillas[16].Jugador, 1);
  EXPECT_EQ(estado.Casillas[16].TUnidad, INF);
  EXPECT_EQ(estado.Casillas[10].Jugador, 2);
  EXPECT_EQ(estado.Casillas[10].TUnidad, INF);
  // Square 16 is row 4, column 1: left 1340, top 380 + 3 * 1180 = 3920. Its twin 10 is row 2,
  // column 5: left 1340 + 4 * 1180 = 6060, top 380 + 1180 = 1560. The record's PosYTwips is
  // therefore the x of the picture.
  EXPECT_EQ(j1->geometry(), twips(1340, 3920, 930, 930));
  EXPECT_EQ(j2->geometry(), twips(6060, 1560, 930, 930));
  for (CuadroImagen* u : {j1, j2}) {
    EXPECT_TRUE(u->isVisible());
    EXPECT_FALSE(u->pixmap().isNull());
    EXPECT_EQ(u->aspecto(), Aspecto::Plano);
    EXPECT_EQ(u->palette().color(QPalette::Window), Qt::white);
    // Qt paints siblings in the order of the children list, so a later place in it means in front.
    EXPECT_GT(f.children().indexOf(u), f.children().indexOf(f.picTablero)) << "in front of the board";
  }
  EXPECT_EQ(j1->accessibleName(), "Infantería del Jugador 1, Cuadro: 16 (4,1)");
  EXPECT_EQ(j2->accessibleName(), "Infantería del Jugador 2, Cuadro: 10 (2,5)");
  EXPECT_NE(j1->pixmap().cacheKey(), j2->pixmap().cacheKey()) << "each player's own picture";
}

TEST_F(NuevoJuego_, ElTooltipDelTableroNombraLaCasillaBajoElPuntero) {
  frmNuevoJuego& f = Abrir();
  // Pixels inside the border; TwipsPorPixel twips each, LadoCasillaTwipsInicial twips a square.
  const struct {
    QPoint punto;
    const char* texto;
  } pasos[] = {
      {{100, 100}, "Cuadro: 7 (2,2)"},  {{1, 1}, "Cuadro: 1 (1,1)"},
      {{78, 1}, "Cuadro: 1 (1,1)"},  // 1170 twips: still column 1
      {{79, 1}, "Cuadro: 2 (1,2)"},     {{100, 100}, "Cuadro: 7 (2,2)"},
      {{200, 0}, "Cuadro: 7 (0,3)"},  // no row: the square stays what it was
      {{390, 390}, "Cuadro: 25 (5,5)"},
  };
  // The steps depend on their order. Point (100, 100) is 1500 twips each way, row 2 and column 2,
  // square 7. Point (200, 0) then gives column 3 but row 0, so no new square can be worked out and
  // the 7 of the step before stays in the text. Point (79, 1) is 1185 twips, just past the 1180 of
  // column 1.
  for (const auto& p : pasos) {
    QTest::mouseMove(f.picTablero, EnTablero(p.punto.x(), p.punto.y()));
    EXPECT_EQ(f.picTablero->toolTip(), p.texto) << p.punto.x() << "," << p.punto.y();
  }
}

TEST_F(NuevoJuego_, ElTooltipDeUnaUnidadNombraSuCasilla) {
  Abrir("0;0;10;1;");
  Colocar("picINF", {16});
  auto* unidad = Hijo<CuadroImagen>("picUnidad_16");
  ASSERT_NE(unidad, nullptr);
  // The picture covers the board at this point and receives the mouse itself, so it needs a
  // tooltip of its own, without depending on the board's.
  QTest::mouseMove(unidad, QPoint(20, 20));
  EXPECT_EQ(unidad->toolTip(), "Cuadro: 16 (4,1)");
  QTest::mouseMove(Hijo<CuadroImagen>("picUnidad_10"), QPoint(20, 20));
  EXPECT_EQ(Hijo<CuadroImagen>("picUnidad_10")->toolTip(), "Cuadro: 10 (2,5)");
}

// One mouse button pressed on one of two placed pairs, and the squares that must still be filled
// afterwards.
struct Quitar {
  const char* nombre;
  Qt::MouseButton boton;
  int pulsada;
  std::set<int> quedan;
};

void PrintTo(const Quitar& c, std::ostream* os) { *os << c.nombre; }

class QuitarUnidad : public NuevoJuego_, public ::testing::WithParamInterface<Quitar> {};

TEST_P(QuitarUnidad, ElBotonDerechoQuitaLaPareja) {
  const Quitar& q = GetParam();
  Abrir("1;1;10;1;");
  // Two pairs stand on the board: 16 with 10, and 23 with 3. Pressing either member must take both
  // of its pair and leave the other pair whole.
  Colocar("picINF", {16, 23});
  ASSERT_EQ(Imagenes(), (std::set<int>{3, 10, 16, 23}));
  // Just a press is sent, with no release, so the removal must already happen on the press.
  QTest::mousePress(Hijo<CuadroImagen>(QStringLiteral("picUnidad_%1").arg(q.pulsada)), q.boton, {}, QPoint(20, 20));
  EXPECT_EQ(Imagenes(), q.quedan);
  EXPECT_EQ(Ocupadas(), q.quedan);
}

INSTANTIATE_TEST_SUITE_P(Tabla, QuitarUnidad,
                         ::testing::Values(Quitar{"derecho_en_la_del_jugador_1", Qt::RightButton, 16, {3, 23}},
                                           Quitar{"derecho_en_la_gemela", Qt::RightButton, 3, {10, 16}},
                                           Quitar{"izquierdo_no_hace_nada", Qt::LeftButton, 10, {3, 10, 16, 23}}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(NuevoJuego_, TrasUnaPlantillaAsimetricaElBotonDerechoQuitaLaUnidadSola) {
  frmNuevoJuego& f = Abrir();
  // The two units are no twins: 16 would pair with 10 and 7 with 19, and both of those are empty.
  // Removing 16 must therefore take that unit alone and not disturb 7, though it belongs to the
  // other player.
  estado.Casillas[16] = {1, INF, 3920, 1340, 4, 1};
  estado.Casillas[7] = {2, CAB, 1560, 2520, 2, 2};
  f.MostrarUnidadesCargadas();
  ASSERT_EQ(Imagenes(), (std::set<int>{7, 16}));
  QTest::mousePress(Hijo<CuadroImagen>("picUnidad_16"), Qt::RightButton, {}, QPoint(20, 20));
  EXPECT_EQ(Imagenes(), std::set<int>{7});
  EXPECT_EQ(Ocupadas(), std::set<int>{7});
}

TEST_F(NuevoJuego_, UnaPlantillaMuestraSuTableroYSusUnidadesDondeDiceElArchivo) {
  frmNuevoJuego& f = Abrir();
  const QSize tablero5 = f.picTablero->size();
  estado.FijarLadoTablero(8);
  // These positions are deliberately off the grid. Row 8, column 8 would be computed as top 8640
  // and left 9600, so a picture at top 1000 and left 2000 can have come only from the record.
  estado.Casillas[64] = {1, GEN, 1000, 2000, 8, 8};
  estado.Casillas[1] = {2, GEN, 9000, 9000, 1, 1};
  // A record with a position but no player and no type must not get a picture.
  estado.Casillas[30] = {0, 0, 3000, 3000, 4, 6};
  f.MostrarPlantilla();
  EXPECT_GT(f.picTablero->width(), tablero5.width());
  EXPECT_EQ(f.picTablero->size(),
            f.picTablero->pixmap().deviceIndependentSize().toSize() + QSize(2, 2) * f.picTablero->frameWidth());
  EsperarVentanaAjustada();
  EXPECT_EQ(f.comTablero->currentText(), "8x8") << "the size list follows the template's board";
  // The last row of an 8x8 board starts at 7 * 8 + 1 = 57.
  EXPECT_EQ(f.CasillaCursor(), 57) << "the cursor stands in player 1's back row of the new board";
  EXPECT_EQ(Imagenes(), (std::set<int>{1, 64}));
  EXPECT_EQ(Hijo<CuadroImagen>("picUnidad_64")->pos(), QPoint(twips(2000), twips(1000)));
  EXPECT_EQ(estado.Casillas[64].PosXTwips, 1000) << "positions come from the file, not recomputed";
}

class ElegirTamano_ : public NuevoJuego_, public ::testing::WithParamInterface<int> {};

TEST_P(ElegirTamano_, VaciaElTableroYAjustaLaVentanaSinDejarNadaFuera) {
  const int lado = GetParam();
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  // Squares 1 and 2 bring their twins 25 and 24, so there are units at both ends of the table
  // before the size changes.
  Colocar("picINF", {1, 2});
  ASSERT_FALSE(Imagenes().empty());
  ElegirTamano(QStringLiteral("%1x%1").arg(lado));

  EXPECT_EQ(estado.TableroX(), lado);
  EXPECT_EQ(estado.TotalCasillas(), lado * lado);
  EXPECT_EQ(Imagenes(), std::set<int>{});
  EXPECT_EQ(Ocupadas(), std::set<int>{});
  EXPECT_EQ(QApplication::focusWidget(), f.picTablero);
  const int ultima = lado * lado;
  EXPECT_EQ(estado.Casillas[ultima].PosX, lado);
  EXPECT_EQ(estado.Casillas[ultima].PosY, lado);
  // The last square is lado - 1 steps from the first in both directions. For 8x8 that is 380 + 7 *
  // 1180 = 8640 down and 1340 + 7 * 1180 = 9600 across: the board grows while a square keeps its
  // side.
  EXPECT_EQ(estado.Casillas[ultima].PosXTwips, 380 + LadoCasillaTwipsInicial * (lado - 1));
  EXPECT_EQ(estado.Casillas[ultima].PosYTwips, 1340 + LadoCasillaTwipsInicial * (lado - 1));

  EXPECT_EQ(f.picTablero->size(),
            f.picTablero->pixmap().deviceIndependentSize().toSize() + QSize(2, 2) * f.picTablero->frameWidth());
  EsperarVentanaAjustada();
  Procesar();
  // Direct children only, because their geometry is given in the window's own coordinates and can
  // be compared with its rectangle. Deeper children are measured from their own parent.
  for (QWidget* w : f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString() << " lies outside the window";
  }
  // The column beside the board holds the palette and buttons without overlaps.
  const QWidget* columna[] = {
      f.comTablero, f.picINF, f.picCAB, f.picELE, f.picGEN, f.picBAN, f.btnIniciar, f.Command1, f.btnEliminarUnidades};
  for (std::size_t i = 1; i < std::size(columna); ++i)
    EXPECT_GT(columna[i]->y(), columna[i - 1]->geometry().bottom()) << columna[i]->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabla, ElegirTamano_, ::testing::Values(6, 7, 8), [](const auto& caso) {
  return std::to_string(caso.param) + "x" + std::to_string(caso.param);
});

// What may happen around the size list, and whether it empties the armies.
struct Foco {
  const char* nombre;
  std::function<void(frmNuevoJuego&, QWidget* marco)> accion;
  // Side of the board after the action and after leaving the list.
  int lado;
  // True when the action must have emptied the board.
  bool vacia;
};

void PrintTo(const Foco& c, std::ostream* os) { *os << c.nombre; }

class FocoDeLaLista : public NuevoJuego_, public ::testing::WithParamInterface<Foco> {};

TEST_P(FocoDeLaLista, SoloUnCambioDeTamanoVaciaElTablero) {
  const Foco& c = GetParam();
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  Colocar("picGEN", {20});
  // The general on 20 has its twin on 26 - 20 = 6. Both must be there first, or an empty board at
  // the end would prove nothing.
  ASSERT_EQ(Imagenes(), (std::set<int>{6, 20}));
  ASSERT_EQ(QApplication::focusWidget(), f.picTablero);
  // The action may leave the focus in the list or elsewhere. When it is still in the list, a Tab
  // follows, so the loss of focus is tried as well before the board is read.
  c.accion(f, Marco());
  Procesar();
  // Leaving the list afterwards by Tab empties the board only when its side changed.
  if (QApplication::focusWidget() == f.comTablero) QTest::keyClick(f.comTablero, Qt::Key_Tab);
  Procesar();
  EXPECT_EQ(estado.TableroX(), c.lado);
  const std::set<int> quedan = c.vacia ? std::set<int>{} : std::set<int>{6, 20};
  EXPECT_EQ(Imagenes(), quedan);
  EXPECT_EQ(Ocupadas(), quedan);
}

// Reaches the list the way a player does, one Tab from the board. A failed ASSERT leaves this
// helper and the caller goes on.
void TabHastaLaLista(frmNuevoJuego& f) {
  QTest::keyClick(f.picTablero, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.comTablero);
}

// The frame draws its own title bar, so the point is in the frame's coordinates: half its width
// across and half the title bar's height down.
QPoint CentroDelTitulo(QWidget* marco) {
  return QPoint(marco->width() / 2, marco->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
}

// The actions that move the focus or repeat the current size must leave 5x5 with its units. Two
// change the side, the wheel with the focus on the list and the arrow key, and these empty the
// board at 6x6.
INSTANTIATE_TEST_SUITE_P(
    Tabla, FocoDeLaLista,
    ::testing::Values(Foco{"tab_tab_desde_el_tablero", [](frmNuevoJuego& f, QWidget*) { TabHastaLaLista(f); }, 5,
                           false},
                      Foco{"clic_en_la_barra_de_titulo",
                           [](frmNuevoJuego& f, QWidget* marco) {
                             TabHastaLaLista(f);
                             QTest::mouseClick(marco, Qt::LeftButton, {}, CentroDelTitulo(marco));
                           },
                           5, false},
                      Foco{"clic_en_el_fondo",
                           [](frmNuevoJuego& f, QWidget*) {
                             TabHastaLaLista(f);
                             QTest::mouseClick(&f, Qt::LeftButton, {},
                                               QPoint(f.picTablero->geometry().right() + 4, 200));
                           },
                           5, false},
                      Foco{"alt",
                           [](frmNuevoJuego& f, QWidget*) {
                             TabHastaLaLista(f);
                             QTest::keyClick(f.comTablero, Qt::Key_Alt);
                             // The second Alt goes to whichever widget has the focus by then,
                             // since the first may have moved it away from the list.
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
                           },
                           5, false},
                      Foco{"rueda_sobre_la_lista_sin_foco",
                           [](frmNuevoJuego& f, QWidget*) {
                             // An angle of -120 is one notch of the wheel downwards. Without the
                             // focus the list must neither change its entry nor take the focus, so
                             // that rolling over it costs the player nothing.
                             QWheelEvent rueda(QPointF(10, 10), f.comTablero->mapToGlobal(QPointF(10, 10)), {},
                                               QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                             QApplication::sendEvent(f.comTablero, &rueda);
                             EXPECT_EQ(f.comTablero->currentText(), "5x5");
                             EXPECT_EQ(QApplication::focusWidget(), f.picTablero);
                           },
                           5, false},
                      Foco{"rueda_sobre_la_lista_con_foco",
                           [](frmNuevoJuego& f, QWidget*) {
                             TabHastaLaLista(f);
                             QWheelEvent rueda(QPointF(10, 10), f.comTablero->mapToGlobal(QPointF(10, 10)), {},
                                               QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                             QApplication::sendEvent(f.comTablero, &rueda);
                           },
                           6, true},
                      Foco{"el_mismo_tamano_elegido_otra_vez",
                           [](frmNuevoJuego& f, QWidget*) {
                             TabHastaLaLista(f);
                             // Index 0 is 5x5, the size already shown. The signal is sent directly
                             // because it also comes when the same entry is picked again, and only
                             // a changed side may empty the board.
                             emit f.comTablero->activated(0);
                           },
                           5, false},
                      Foco{"otro_tamano_con_la_flecha",
                           [](frmNuevoJuego& f, QWidget*) {
                             TabHastaLaLista(f);
                             QTest::keyClick(f.comTablero, Qt::Key_Down);
                           },
                           6, true}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(NuevoJuego_, UnaPlantillaCargadaNoSeVaciaAlPasarPorLaLista) {
  frmNuevoJuego& f = Abrir();
  estado.FijarLadoTablero(8);
  // The positions are computed for the new side after it is set and before the units go in.
  // Squares 60 and 5 are twins here: 65 - 60 = 5.
  CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
  estado.Casillas[60] = {1, GEN, 0, 0, 8, 4};
  estado.Casillas[5] = {2, GEN, 0, 0, 1, 5};
  f.MostrarPlantilla();
  // Showing the template must also have brought the list to 8x8. If it still stood at 5x5, leaving
  // it would look like a change of size and would cost the loaded units.
  TabHastaLaLista(f);
  QTest::keyClick(f.comTablero, Qt::Key_Tab);
  EXPECT_EQ(Ocupadas(), (std::set<int>{5, 60}));
  EXPECT_EQ(estado.TableroX(), 8);
}

TEST_F(NuevoJuego_, UnDobleClicEnLaPaletaDejaElTipoElegido) {
  frmNuevoJuego& f = Abrir();
  // As Qt hands a double click to a widget: press, release, double click, release.
  const QPointF centro = f.picELE->rect().center();
  for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    // On a release, button() still names the left button while buttons() no longer contains it,
    // because it lists what is held after the event.
    const Qt::MouseButtons botones = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent evento(tipo, centro, f.picELE->mapToGlobal(centro), Qt::LeftButton, botones, Qt::NoModifier);
    QApplication::sendEvent(f.picELE, &evento);
  }
  Procesar();
  // If both halves of the double click worked the switch, the second would undo the first and the
  // choice would end at 0.
  EXPECT_EQ(estado.TUnidadElegida, ELE);
  EXPECT_EQ(f.picELE->aspecto(), Aspecto::TresDimensiones);
  // The wait of 500 ms and the different point set this click apart from the double click.
  QTest::mouseClick(f.picELE, Qt::LeftButton, {}, QPoint(5, 5), 500);
  EXPECT_EQ(estado.TUnidadElegida, 0) << "a later single click still drops it";
}

TEST_F(NuevoJuego_, ElTabuladorRecorreLaPaletaTrasLaLista) {
  frmNuevoJuego& f = Abrir();
  std::vector<QWidget*> orden;
  // Ten steps close the ring: it starts on the board, which has the focus after opening, and must
  // end there. btnIniciar comes after the two buttons that stand below it, just before the board.
  for (int i = 0; i < 10; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    orden.push_back(QApplication::focusWidget());
  }
  const std::vector<QWidget*> esperado = {f.comTablero, f.picINF,    f.picCAB,   f.picELE,
                                          f.picGEN,     f.picBAN,    f.Command1, f.btnEliminarUnidades,
                                          f.btnIniciar, f.picTablero};
  EXPECT_EQ(orden, esperado);
}

// Places one pair of each type by keyboard, removes and restores one, then starts the game. The
// twins on 5x5 are 21 and 5, 22 and 4, 23 and 3, 18 and 8, 17 and 9, which gives the ten squares
// expected below.
TEST_F(NuevoJuego_, UnaColocacionEnteraSoloConElTeclado) {
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  // Asks for the focused widget at each key, because Tab moves the focus during the test.
  const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
  ASSERT_EQ(QApplication::focusWidget(), f.picTablero);
  EXPECT_TRUE(f.cursorTablero->isVisible());
  // The last row of a 5x5 board starts at 4 * 5 + 1 = 21.
  EXPECT_EQ(f.CasillaCursor(), 21) << "the cursor starts in player 1's back row";

  // The keys 1 to 5 choose the palette's types from top to bottom.
  tecla(Qt::Key_5);
  EXPECT_EQ(estado.TUnidadElegida, BAN);
  tecla(Qt::Key_Space);
  tecla(Qt::Key_Right);
  tecla(Qt::Key_1);
  tecla(Qt::Key_Return);
  EXPECT_EQ(f.CasillaCursor(), 22);
  tecla(Qt::Key_Right);
  tecla(Qt::Key_3);
  tecla(Qt::Key_3);
  EXPECT_EQ(estado.TUnidadElegida, ELE) << "a key chooses, it never drops the choice";
  tecla(Qt::Key_Enter);
  tecla(Qt::Key_Up);
  // One step up is one row, five squares less: 23 - 5 = 18.
  EXPECT_EQ(f.CasillaCursor(), 18);
  tecla(Qt::Key_2);
  tecla(Qt::Key_Space);
  tecla(Qt::Key_4);
  tecla(Qt::Key_Left);
  tecla(Qt::Key_Space);
  EXPECT_EQ(Imagenes(), (std::set<int>{3, 4, 5, 8, 9, 17, 18, 21, 22, 23}));
  EXPECT_EQ(estado.Casillas[17].TUnidad, GEN);

  // Supr takes the pair away as the right button does; an empty square stays so.
  tecla(Qt::Key_Delete);
  EXPECT_EQ(Imagenes(), (std::set<int>{3, 4, 5, 8, 18, 21, 22, 23}));
  tecla(Qt::Key_Delete);
  EXPECT_EQ(Imagenes(), (std::set<int>{3, 4, 5, 8, 18, 21, 22, 23}));
  // Puts the general back on 17 and 9, with the choice still in force. Without it a type would be
  // missing, and the question at the end would carry a warning.
  tecla(Qt::Key_Space);

  // The cursor stops at the edges.
  for (int i = 0; i < 7; ++i) tecla(Qt::Key_Left);
  for (int i = 0; i < 7; ++i) tecla(Qt::Key_Down);
  // Seven presses are more than the five squares of a side. From 17 the cursor runs left to 16 and
  // down to 21, and the surplus presses must neither wrap nor leave the board.
  EXPECT_EQ(f.CasillaCursor(), 21);

  // A box of the palette takes Space as a click.
  tecla(Qt::Key_Tab);
  tecla(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.picINF);
  tecla(Qt::Key_Space);
  EXPECT_EQ(estado.TUnidadElegida, INF);
  EXPECT_EQ(f.picINF->aspecto(), Aspecto::TresDimensiones);
  EXPECT_EQ(Imagenes().size(), 10u) << "Tab, Tab from the board kept the armies";

  while (QApplication::focusWidget() != f.btnIniciar) tecla(Qt::Key_Tab);
  // The answer is set before the key, because the question is asked while the key is being
  // handled.
  avisos.respuestas = {true};
  tecla(Qt::Key_Space);
  Procesar();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromUtf8(PreguntaIniciar));
  EXPECT_NE(principal->EnJuego(), nullptr);
}

TEST_F(NuevoJuego_, LasTeclasDeTipoValenDesdeLaListaYLosBotones) {
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  Colocar("picINF", {21});
  TabHastaLaLista(f);
  // Another type is chosen beforehand, so a change to CAB proves that the key reached the palette
  // while the list had the focus.
  QTest::keyClick(f.comTablero, Qt::Key_2);
  EXPECT_EQ(estado.TUnidadElegida, CAB);
  EXPECT_EQ(f.comTablero->currentText(), "5x5") << "the key is no search in the list";
  f.btnEliminarUnidades->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f.btnEliminarUnidades, Qt::Key_4, Qt::KeypadModifier);
  EXPECT_EQ(estado.TUnidadElegida, GEN) << "the keypad's digits too";
  EXPECT_EQ(Ocupadas(), (std::set<int>{5, 21}));
}

TEST_F(NuevoJuego_, UnaTeclaRechazadaAvisaComoElClic) {
  Abrir("0;0;10;1;");
  // Two steps up from 21 lead to 11, in row 3, which these rules refuse. With nothing chosen, the
  // notice is about the missing choice, and only once a type is chosen is it about the row: the
  // choice is checked first.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromUtf8(MsgSeleccionarUnidad));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_EQ(avisos.llamadas.size(), 2u);
  EXPECT_EQ(avisos.llamadas[1].texto, QString::fromUtf8(MsgSoloDosFilas));
  EXPECT_EQ(Ocupadas(), std::set<int>{});
}

TEST_F(NuevoJuego_, ElCursorRodeaLaCasillaSinTaparLaUnidad) {
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  QTest::keyClick(f.picTablero, Qt::Key_1);
  QTest::keyClick(f.picTablero, Qt::Key_Space);
  CuadroImagen* unidad = Hijo<CuadroImagen>("picUnidad_21");
  ASSERT_NE(unidad, nullptr);
  // The cursor is a child of the board and the unit a child of the window, so the cursor's
  // position is mapped to the window before the two are compared.
  const QRect cursor(f.picTablero->mapTo(&f, f.cursorTablero->pos()), f.cursorTablero->size());
  EXPECT_TRUE(cursor.contains(unidad->geometry()));
  EXPECT_EQ(f.cursorTablero->parentWidget(), f.picTablero) << "drawn under the unit pictures";
  // 1180 twips are 78.7 pixels, and the tolerance of 1 allows for rounding at either edge. The
  // picture is 930 twips or 62 pixels wide, which leaves about 8 on each side for the ring.
  EXPECT_NEAR(cursor.width(), 79, 1);
  EXPECT_NEAR(cursor.height(), 79, 1);
  EXPECT_GE(unidad->x() - cursor.x(), 6) << "room for the ring beside the picture";
  EXPECT_EQ(f.picTablero->accessibleDescription(), "Infantería del Jugador 1, Cuadro: 21 (5,1)");
  QTest::keyClick(f.picTablero, Qt::Key_Tab);
  EXPECT_FALSE(f.cursorTablero->isVisible()) << "shown only while the board has the focus";
}

TEST_F(NuevoJuego_, LaPaletaSeOfreceALosLectoresDePantalla) {
  frmNuevoJuego& f = Abrir();
  QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(f.comTablero);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->text(QAccessible::Name), "Tamaño del tablero");

  QAccessibleInterface* cab = QAccessible::queryAccessibleInterface(f.picCAB);
  ASSERT_NE(cab, nullptr);
  EXPECT_EQ(cab->text(QAccessible::Name), "Caballería");
  ASSERT_NE(cab->actionInterface(), nullptr);
  EXPECT_TRUE(cab->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  EXPECT_FALSE(cab->state().selected);
  // The press offered to assistive tools must do what a click does: choose the type, raise the
  // state flags and release the box chosen before.
  cab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(estado.TUnidadElegida, CAB);
  EXPECT_TRUE(cab->state().selected);
  EXPECT_TRUE(cab->state().checked);

  QAccessibleInterface* inf = QAccessible::queryAccessibleInterface(f.picINF);
  inf->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(estado.TUnidadElegida, INF);
  EXPECT_FALSE(cab->state().selected) << "one type at a time";

  // Placed units take no click in this window: they offer no press.
  QTest::keyClick(f.picTablero, Qt::Key_Space);
  Procesar();
  QAccessibleInterface* unidad = QAccessible::queryAccessibleInterface(Hijo<CuadroImagen>("picUnidad_21"));
  ASSERT_NE(unidad, nullptr);
  EXPECT_EQ(unidad->text(QAccessible::Name), "Infantería del Jugador 1, Cuadro: 21 (5,1)");
  // Either form is accepted: no action interface at all, or one with an empty list.
  EXPECT_TRUE(unidad->actionInterface() == nullptr || unidad->actionInterface()->actionNames().isEmpty());
}

TEST_F(NuevoJuego_, EliminarUnidadesVaciaTableroYTabla) {
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  Colocar("picELE", {18, 22});
  ASSERT_EQ(Imagenes().size(), 4u);
  QTest::mouseClick(f.btnEliminarUnidades, Qt::LeftButton);
  EXPECT_EQ(Imagenes(), std::set<int>{});
  EXPECT_EQ(Ocupadas(), std::set<int>{});
  // Emptying clears player and type but not the geometry. Square 18 is in row 4, so its top
  // remains 380 + 3 * 1180 = 3920.
  EXPECT_EQ(estado.Casillas[18].PosXTwips, 3920) << "positions stay";
}

TEST_F(NuevoJuego_, VerDatosListaLaTablaEnLaVentanaDeMensajes) {
  frmNuevoJuego& f = Abrir("0;0;10;1;");
  Colocar("picINF", {16});
  const std::string listado = ListadoCasillas(estado);
  EXPECT_EQ(listado.substr(0, listado.find('\n') + 1),
            "\t\tCasilla: <1> - Jugador: <0> - TUnidad: <0> - PosXTwips: <380> - PosYTwips: <1340> - PosX: <1> - "
            "PosY: <1>\t\t\r\n");

  QString mostrado;
  QTimer espera;
  // The click on Command1 does not return while the modal box is open, so the box is read and
  // closed from a timer that runs inside its event loop. It polls every 10 ms, because the box
  // does not exist yet when the timer starts.
  QObject::connect(&espera, &QTimer::timeout, [&] {
    if (auto* caja = qobject_cast<frmMsgBox*>(QApplication::activeModalWidget())) {
      mostrado = caja->Text1->toPlainText();
      caja->close();
    }
  });
  espera.start(10);
  QTest::mouseClick(f.Command1, Qt::LeftButton);
  // Stopped as soon as the click returns, so the timer does not fire again during the checks.
  espera.stop();

  const QStringList lineas = mostrado.split('\n');
  // The last line is ended as well, so the split gives an empty piece after the 25 lines. Square k
  // stands at index k - 1.
  ASSERT_EQ(lineas.size(), 26) << "25 lines, each ended";
  EXPECT_EQ(lineas[25], "");
  EXPECT_EQ(lineas[15],
            "\t\t*J1*Casilla: <16> - Jugador: <1> - TUnidad: <2> - PosXTwips: <3920> - PosYTwips: <1340> - PosX: <4> - "
            "PosY: <1>\t\t");
  EXPECT_EQ(lineas[9],
            "\t\t*J2*Casilla: <10> - Jugador: <2> - TUnidad: <2> - PosXTwips: <1560> - PosYTwips: <6060> - PosX: <2> - "
            "PosY: <5>\t\t");
  // The mark with the player's number appears on occupied squares alone, here 16 and its twin 10.
  EXPECT_EQ(lineas.filter("*J").size(), 2);
  EXPECT_EQ(estado.Mensaje, "") << "the message window empties it";
}

// Units to place before the start button is pressed, and the message that must answer it.
struct Inicio {
  const char* nombre;
  // Palette box and square, placed in this order. The twins come by themselves and are not listed.
  std::vector<std::pair<const char*, int>> unidades;
  const char* texto;
  // True when the message asks whether to start, false when it merely tells the player what is
  // missing.
  bool pregunta;
};

void PrintTo(const Inicio& c, std::ostream* os) { *os << c.nombre; }

class Iniciar_ : public NuevoJuego_, public ::testing::WithParamInterface<Inicio> {};

TEST_P(Iniciar_, AvisaOPreguntaYConNoSigueLaColocacion) {
  const Inicio& c = GetParam();
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  for (const auto& [cuadro, casilla] : c.unidades) Colocar(cuadro, {casilla});
  const std::set<int> antes = Imagenes();
  const TablaCasillas tabla = estado.Casillas;
  const std::uint8_t elegido = estado.TUnidadElegida;
  const std::vector<Aspecto> paleta = Aspectos();
  // Drops anything noted during placement, so the count below belongs to the start button alone.
  avisos.llamadas.clear();
  // A No to the question. With the plain notices it has no effect, and in both cases the window,
  // table, pictures and selection must be as before.
  avisos.respuestas = {false};

  QTest::mouseClick(f.btnIniciar, Qt::LeftButton);
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromUtf8(c.texto));
  EXPECT_EQ(avisos.llamadas[0].pregunta, c.pregunta);
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Informacion);
  EXPECT_EQ(avisos.llamadas[0].titulo, "Velmora - Tarvon - OTZ");
  EXPECT_EQ(principal->NuevoJuego(), &f);
  EXPECT_EQ(principal->EnJuego(), nullptr);
  EXPECT_EQ(Imagenes(), antes);
  EXPECT_TRUE(estado.Casillas == tabla);
  EXPECT_EQ(estado.TUnidadElegida, elegido);
  EXPECT_EQ(Aspectos(), paleta);
}

// The flag does not count towards the three units: with two infantry beside it the start is still
// refused. Three infantry without a flag are enough to be asked, with one warning line for the
// flag and one for the missing types. A flag and one unit of each type give the plain question.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Iniciar_,
    ::testing::Values(
        Inicio{"solo_una_bandera", {{"picBAN", 21}}, MsgColocarUnidades, false},
        Inicio{"bandera_y_dos_infanterias", {{"picBAN", 21}, {"picINF", 22}, {"picINF", 23}}, MsgTresUnidades, false},
        Inicio{"tres_infanterias_sin_bandera",
               {{"picINF", 21}, {"picINF", 22}, {"picINF", 23}},
               "DEBE colocar al menos 1 Bandera\r\nDEBE colocar al menos 1 Unidad de cada tipo\r\n"
               "¿Iniciar el juego con la disposición actual de Unidades en el Tablero?",
               true},
        Inicio{"bandera_y_uno_de_cada",
               {{"picBAN", 21}, {"picGEN", 22}, {"picELE", 23}, {"picCAB", 24}, {"picINF", 25}},
               PreguntaIniciar,
               true}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(NuevoJuego_, IniciarConSiCierraEstaVentanaYAbreLaDelJuegoConLaMismaTabla) {
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  Colocar("picINF", {21, 22, 23});
  const TablaCasillas tabla = estado.Casillas;
  avisos.respuestas = {true};
  QTest::mouseClick(f.btnIniciar, Qt::LeftButton);
  // The switch of windows is complete only after pending events have run. From here f may refer to
  // a window that is gone, so the checks go through principal.
  Procesar();
  EXPECT_EQ(principal->NuevoJuego(), nullptr);
  EXPECT_NE(principal->EnJuego(), nullptr);
  EXPECT_TRUE(estado.Casillas == tabla);
  EXPECT_EQ(estado.TableroX(), 5);
}

TEST_F(NuevoJuego_, CerrarConLaListaEnfocadaDejaLaTablaYRestauraElMenu) {
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  Colocar("picCAB", {19});
  // Puts the focus in the list on purpose: closing takes it away again, and that must not be
  // treated as a new size that empties the board.
  QTest::keyClick(f.picTablero, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.comTablero);
  // A copy taken before closing, since the table lives in estado and outlasts the window.
  const TablaCasillas tabla = estado.Casillas;
  ASSERT_TRUE(frmPrincipal::CerrarHija(&f));
  Procesar();
  EXPECT_EQ(principal->NuevoJuego(), nullptr);
  EsperarMenus(true, true, false, true, false);
  EXPECT_TRUE(estado.Casillas == tabla) << "closing keeps the table";
}

TEST_F(NuevoJuego_, SinImagenesLaVentanaSigueSirviendo) {
  // Must happen before Abrir(), so that the window is built with no pictures to load.
  std::filesystem::remove(carpeta / "img");
  frmNuevoJuego& f = Abrir("1;1;10;1;");
  EXPECT_TRUE(f.picTablero->pixmap().isNull());
  // With no picture to give the size, it comes from five squares of the initial side plus the
  // frame on both sides. Placing a pair must still work, here 17 and 26 - 17 = 9.
  EXPECT_EQ(f.picTablero->size(), twipsTamano(5 * LadoCasillaTwipsInicial, 5 * LadoCasillaTwipsInicial) +
                                      QSize(2, 2) * f.picTablero->frameWidth());
  EsperarVentanaAjustada();
  Colocar("picINF", {17});
  EXPECT_EQ(Imagenes(), (std::set<int>{9, 17}));
}

}  // namespace
