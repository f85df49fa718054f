/*
 * Drives the game window through simulated clicks on its pictures and checks three things that
 * must agree afterwards: the table in estado, the picture widgets, and the labels and menus. The
 * EnJuego fixture sets up a board and opens the window. The tests then select and move units, and
 * look at the scripted message boxes for what the program said. Settings such as the player in
 * turn, the moves per turn or network play go into estado after Arrancar and before the window
 * opens. The Deslizar tests also replace the slide's clock, so an animation can be examined
 * halfway.
 */
#include "ui/frmEnJuego.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "core/tablero.h"
#include "en_juego.h"
#include "entorno.h"
#include "ui/cuadro_imagen.h"
#include "ui/deslizamiento.h"
#include "ui/twips.h"

namespace {

// The eight neighbours of 13, which is (3,3) on a 5x5 board numbered row by row: 8 is 13 - 5, 18
// is 13 + 5. Square 8 holds an enemy, so a capture counts as a destination too. The order is free,
// since the selection test sorts before comparing.
const Casillas DestinosGeneral = {9, 8, 7, 14, 12, 17, 18, 19};

// Arrancar is called by hand so that estado can be changed before the window opens; Abrir starts
// the program itself only when nothing has yet. The two moves left over here and the player 0 must
// come out as 0 moves and player 1 in turn.
TEST_F(EnJuego, AlAbrirMuestraElTableroAmbosEjercitosYElTurno) {
  Arrancar();
  estado.MovRealizados = 2;
  ASSERT_EQ(estado.JugadorActual, 0);
  frmEnJuego& v = Abrir(5, Partida);

  EXPECT_EQ(Marco()->windowTitle(), "En Juego");
  // Two empty icons would also have equal cache keys, so the sizes are asked first to prove that
  // the comparison below is between real images.
  const QIcon& icono = principal->imagenes().Icono(RutaIcono(estado, "adelante"));
  EXPECT_FALSE(icono.availableSizes().isEmpty()) << "the icon file is read";
  EXPECT_EQ(Marco()->windowIcon().cacheKey(), icono.cacheKey()) << "the frame shows the window's icon";
  EXPECT_EQ(v.palette().color(QPalette::Window), QColor(192, 255, 192));
  EXPECT_EQ(PosicionVentana(&v), QPoint(0, 0));
  EXPECT_FALSE(principal->mnuNuevoJuego->isVisible());
  EXPECT_FALSE(principal->mnuCargarJuego->isVisible());
  EXPECT_TRUE(principal->mnuGuardarJuego->isVisible());
  EXPECT_FALSE(principal->mnuCargarPlantilla->isVisible());
  EXPECT_FALSE(principal->mnuGuardarPlantilla->isVisible());
  EXPECT_TRUE(principal->mnuSugerirMovimiento->isVisible());
  EXPECT_TRUE(principal->mnuSugerirMovimiento->isEnabled());

  ASSERT_FALSE(v.picTablero->pixmap().isNull());
  EXPECT_EQ(v.picTablero->pos(), QPoint(twips(LeftTableroTwips), twips(TopTableroTwips)));
  // 5940 twips are 396 pixels, at 15 twips a pixel.
  EXPECT_EQ(aTwips(v.picTablero->width()), 5940);
  EXPECT_EQ(aTwips(v.picTablero->height()), 5940);

  Casillas ocupadas;
  for (const Pieza& u : Partida) ocupadas.push_back(u.casilla);
  // Partida lists its units by army, while Unidades() returns the squares in ascending order.
  std::sort(ocupadas.begin(), ocupadas.end());
  EXPECT_EQ(Unidades(), ocupadas);
  for (const Pieza& u : Partida) {
    CuadroImagen* p = v.picUnidad(u.casilla);
    ASSERT_NE(p, nullptr) << u.casilla;
    // 930 twips are 62 pixels. The number is written out, so this check does not follow a change
    // of LadoUnidadTwips.
    EXPECT_EQ(p->geometry(), EnCasilla(u.casilla, 930)) << u.casilla;
    EXPECT_EQ(p->aspecto(), CuadroImagen::Aspecto::Plano);
    EXPECT_TRUE(p->isEnabled());
    EXPECT_TRUE(p->autoFillBackground());
    EXPECT_EQ(p->palette().color(p->backgroundRole()), QColor(Qt::white));
    EXPECT_FALSE(p->pixmap().isNull()) << u.casilla;
    // Equal cache keys mean the widget shows the very pixmap the image store holds. Null pixmaps
    // would compare equal as well, which is why the line before rules them out.
    EXPECT_EQ(p->pixmap().cacheKey(), ImagenDe(u.tipo, u.jugador)) << "real type of both armies, " << u.casilla;
  }
  EXPECT_EQ(v.picUnidad(8)->accessibleName(), "Infantería del Jugador 2, Cuadro: 8 (2,3)");
  EXPECT_TRUE(Marcadores().empty());

  EXPECT_EQ(estado.JugadorActual, 1);
  EXPECT_EQ(estado.MovRealizados, 0);
  // What one label must show and where. The texts and colours belong to a fresh game with player 1
  // in turn, and the places are in twips converted to pixels.
  struct Etiqueta {
    QLabel* l;
    QString texto;
    QRect sitio;
    QColor color;
  };
  for (const Etiqueta& e : {Etiqueta{v.lblJ1, "Jugador 1", twips(45, 240, 1065, 600), QColor(0, 0, 255)},
                            Etiqueta{v.lblJ1_Estado, "En Turno", twips(45, 960, 1125, 600), QColor(0, 0, 255)},
                            Etiqueta{v.lblJ2, "Jugador 2", twips(45, 2040, 1065, 600), QColor(255, 0, 0)},
                            Etiqueta{v.lblJ2_Estado, "En Espera", twips(45, 2760, 1125, 600), QColor(255, 0, 0)}}) {
    EXPECT_EQ(e.l->text(), e.texto);
    EXPECT_EQ(e.l->geometry(), e.sitio) << e.texto.toStdString();
    EXPECT_EQ(e.l->palette().color(QPalette::WindowText), e.color) << e.texto.toStdString();
    EXPECT_TRUE(e.l->font().bold());
    EXPECT_DOUBLE_EQ(e.l->font().pointSizeF(), 9.75);
    // The mask looks at the horizontal flag alone, so the vertical alignment is left open.
    EXPECT_TRUE(e.l->alignment() & Qt::AlignHCenter);
  }
}

TEST_F(EnJuego, UnTableroSinUnidadesAbreSoloElTablero) {
  Abrir(7, {});
  EXPECT_TRUE(Unidades().empty());
  EXPECT_FALSE(ventana->picTablero->pixmap().isNull());
}

// Opening turns player 0 into player 1 but must respect a 2 that is already there, as in a loaded
// game. The two clicks show that the turn governs selection as well as the labels: player 1's
// general on 13 stays unselected, and player 2's infantry on 8 is taken.
TEST_F(EnJuego, AbrirConElJugador2EnTurno) {
  Arrancar();
  estado.JugadorActual = 2;
  Abrir(5, Partida);
  EXPECT_EQ(ventana->lblJ1_Estado->text(), "En Espera");
  EXPECT_EQ(ventana->lblJ2_Estado->text(), "En Turno");
  ClicUnidad(13);
  EXPECT_EQ(Seleccionada(), std::nullopt);
  ClicUnidad(8);
  EXPECT_EQ(Seleccionada(), 8);
}

// The parameter is the number of squares on a side of the board.
class TamanoVentana : public EnJuego, public ::testing::WithParamInterface<int> {};

TEST_P(TamanoVentana, LaVentanaSeAjustaAlTablero) {
  Abrir(GetParam(), {});
  const QPixmap& tablero = principal->imagenes().Imagen(RutaImagenTablero(estado, GetParam()));
  ASSERT_FALSE(tablero.isNull());
  EXPECT_EQ(ventana->picTablero->contentsRect().size(), tablero.size()) << "the board takes its image's size";
  // The window's own size is the board plus 1350 twips across and 840 down. For the 5x5 board that
  // is 7290 by 6780 twips, or 486 by 452 pixels; the helper then allows the extra room for the
  // number bands and no more.
  EsperarTamanoConBandas(
      ventana, twipsTamano(aTwips(ventana->picTablero->width()) + 1350, aTwips(ventana->picTablero->height()) + 840));
}

INSTANTIATE_TEST_SUITE_P(Lados, TamanoVentana, ::testing::Values(5, 6, 7, 8));

// Network play is set directly in estado here, so no shared file takes part and the window can be
// seen just as it opens.
TEST_F(EnJuego, EnRedAbreDondeEstabaSinGuardarJuego) {
  Arrancar();
  estado.JuegoEnRed = true;
  estado.JugadorActualRed = 2;
  estado.JugadorActual = 2;
  principal->TopEnJuego = "1500";
  principal->LeftEnJuego = "750";
  Abrir(5, Partida);
  EXPECT_EQ(Marco()->windowTitle(), "Actualizando...");
  // The stored texts are twips: left 750 and top 1500 give the point (50, 100) in pixels.
  EXPECT_EQ(PosicionVentana(ventana), QPoint(twips(750), twips(1500)));
  EXPECT_FALSE(principal->mnuGuardarJuego->isVisible());
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isVisible());
  EXPECT_EQ(Unidades().size(), Partida.size()) << "both armies shown in network play";
}

TEST_F(EnJuego, CerrarFueraDeRedVuelveAlJugador1) {
  Arrancar();
  estado.JugadorActual = 2;
  Abrir(5, Partida);
  // A copy by value, because estado itself lives on after the window closes and has to be compared
  // with how it was before.
  const TablaCasillas antes = estado.Casillas;
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  EXPECT_EQ(principal->EnJuego(), nullptr);
  EXPECT_EQ(estado.JugadorActual, 1);
  EXPECT_TRUE(estado.Casillas == antes);
  EXPECT_TRUE(principal->mnuNuevoJuego->isVisible());
  EXPECT_TRUE(principal->mnuCargarJuego->isVisible());
  EXPECT_FALSE(principal->mnuGuardarJuego->isVisible());
  EXPECT_TRUE(principal->mnuCargarPlantilla->isVisible());
  EXPECT_FALSE(principal->mnuGuardarPlantilla->isVisible());
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isVisible());
}

// The shared file has player 2 in turn while this computer plays player 1. Outside network play
// closing would set the turn back to 1, so the 2 that remains tells the two cases apart.
TEST_F(EnJuego, CerrarEnRedDejaElTurnoYTerminaLaRed) {
  AbrirEnRed(5, Partida, 1, 2);
  ASSERT_TRUE(principal->tmrRed.isActive());
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  EXPECT_EQ(estado.JugadorActual, 2);
  EXPECT_FALSE(estado.JuegoEnRed);
  EXPECT_FALSE(principal->tmrRed.isActive());
}

TEST_F(EnJuego, ReabrirNoVuelveALeerImagenes) {
  std::vector<Pieza> lleno;
  // Fills the whole 8x8 board: player 2 on 1 to 32, player 1 on 33 to 64. The expression 1 + k % 5
  // runs through the types 1 to 5, so each army shows five different pictures.
  for (int k = 1; k <= 64; ++k) lleno.push_back({k, k <= 32 ? 2 : 1, 1 + k % 5});
  Arrancar();
  // Counted after the program has started, so the files read for the main window are not charged
  // to the game window. Five types for two armies make ten pictures, and the board and the icon
  // bring the limit to 12.
  const int alArrancar = principal->imagenes().ArchivosLeidos();
  Abrir(8, lleno);
  EXPECT_EQ(Unidades().size(), 64u);
  EXPECT_LE(principal->imagenes().ArchivosLeidos() - alArrancar, 12) << "board, icon and ten unit pictures at most";
  const int trasAbrir = principal->imagenes().ArchivosLeidos();
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  // Runs the deferred deletions of the closed window before a second one is opened. The pictures
  // must then come from the store that principal keeps, with not one more file read.
  Procesar();
  Abrir(8, lleno);
  EXPECT_EQ(principal->imagenes().ArchivosLeidos(), trasAbrir);
}

// A series of clicks on unit squares, made in order, and what must be left at the end. An empty
// seleccionada means no unit is selected; marcadores may be in any order.
struct CasoSeleccion {
  const char* nombre;
  Casillas clics;
  std::optional<int> seleccionada;
  Casillas marcadores;
};

// GoogleTest calls this to print the parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const CasoSeleccion& c, std::ostream* os) { *os << c.nombre; }

class Seleccion : public EnJuego, public ::testing::WithParamInterface<CasoSeleccion> {};

TEST_P(Seleccion, ClicsSobreUnidades) {
  const CasoSeleccion& caso = GetParam();
  Abrir(5, Partida);
  for (int n : caso.clics) ClicUnidad(n);
  Procesar();
  EXPECT_EQ(Seleccionada(), caso.seleccionada);
  // Marcadores() gives its squares sorted, so the expected ones are sorted in a copy.
  Casillas esperados = caso.marcadores;
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(Marcadores(), esperados);
  for (int t : caso.marcadores) {
    CuadroImagen* m = ventana->picMovimientoPermitido(t);
    ASSERT_NE(m, nullptr) << t;
    // A marker is 465 twips, 31 pixels, and starts at the same corner as the unit's picture. It
    // covers a quarter of the 62-pixel unit, which stays visible around it when the square can be
    // captured.
    EXPECT_EQ(m->geometry(), EnCasilla(t, 465)) << t;
    EXPECT_TRUE(m->autoFillBackground());
    EXPECT_EQ(m->palette().color(m->backgroundRole()), QColor(192, 192, 255));
    // QTest sends a click straight to the widget it is given, so a marker hidden behind a unit
    // would still react in the other tests. childAt asks which widget is really on top at that
    // point.
    EXPECT_EQ(ventana->childAt(m->geometry().center()), m) << "marker " << t << " in front of every unit";
  }
}

// From 22, which is (5,2), player 1's infantry goes to the row ahead: 17 is 22 - 5, with 16 and 18
// beside it. The enemies on 3 and 4 are two rows from the general on 13, so clicking them is no
// capture and the selection stays. The elephant on 25 has no destination, yet clicking it still
// drops the earlier selection.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Seleccion,
    ::testing::Values(CasoSeleccion{"SeleccionaLaPropia", {13}, 13, DestinosGeneral},
                      CasoSeleccion{"OtroClicLaDeselecciona", {13, 13}, std::nullopt, {}},
                      CasoSeleccion{"OtraPropiaSeLlevaLaSeleccion", {13, 22}, 22, {18, 17, 16}},
                      CasoSeleccion{"EnemigaFueraDeAlcanceNoCambiaNada", {13, 4}, 13, DestinosGeneral},
                      CasoSeleccion{"BanderaPropiaNoCambiaNada", {13, 23}, 13, DestinosGeneral},
                      CasoSeleccion{"BanderaEnemigaNoCambiaNada", {13, 3}, 13, DestinosGeneral},
                      CasoSeleccion{"EnemigaSolaNoSeSelecciona", {8}, std::nullopt, {}},
                      CasoSeleccion{"SinDestinosNoQuedaSeleccionada", {25}, std::nullopt, {}},
                      CasoSeleccion{"SinDestinosQuitaLaSeleccionAnterior", {13, 25}, std::nullopt, {}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// The arguments 2 and 1 are this computer's player and the player in turn. Being in turn is not
// enough to select a unit: it must also belong to the army played here.
TEST_F(EnJuego, EnRedSoloSeMueveElEjercitoPropio) {
  AbrirEnRed(5, Partida, 2, 1);
  ClicUnidad(13);
  EXPECT_EQ(Seleccionada(), std::nullopt) << "player 1 is in turn, but this computer plays player 2";
  EXPECT_TRUE(Marcadores().empty());
}

TEST_F(EnJuego, DescripcionesDelTableroLasUnidadesYLosMarcadores) {
  Abrir(5, Partida);
  EXPECT_EQ(ventana->picUnidad(8)->toolTip(), "Cuadro: 8 (2,3)");
  // The description is read again after the pointer has moved over the picture, so handling the
  // movement must leave the same text.
  QTest::mouseMove(ventana->picUnidad(13), QPoint(10, 10));
  EXPECT_EQ(ventana->picUnidad(13)->toolTip(), "Cuadro: 13 (3,3)");
  ClicUnidad(13);
  CuadroImagen* m = ventana->picMovimientoPermitido(8);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->toolTip(), "Cuadro: 8 (2,3)");
  EXPECT_EQ(m->accessibleName(), "Mover a Cuadro: 8 (2,3)");
  EXPECT_EQ(m->cursor().shape(), Qt::PointingHandCursor);
  ClicMarcador(14);
  // A moved unit must describe its new square. 14 is (3,4), since (3 - 1) * 5 + 4 = 14; a text
  // kept from before the move would still say 13.
  EXPECT_EQ(ventana->picUnidad(14)->toolTip(), "Cuadro: 14 (3,4)");
  EXPECT_EQ(ventana->picUnidad(14)->accessibleName(), "General del Jugador 1, Cuadro: 14 (3,4)");
}

// A point on the board picture and the description it must give, for a board of lado squares a
// side.
struct CasoPuntero {
  int lado;
  QPoint dentro;  // pixels inside the board picture's border
  const char* texto;
};

void PrintTo(const CasoPuntero& c, std::ostream* os) { *os << c.lado << "x" << c.lado << " " << c.texto; }

class PunteroSobreTablero : public EnJuego, public ::testing::WithParamInterface<CasoPuntero> {};

// The point is counted from the contents rectangle because the picture has a border. On a side of
// 6, {78, 79} falls in column 1 and row 2, so the square is (2 - 1) * 6 + 1 = 7. At height 0 the
// row is 0 and no square has a number, which leaves two spaces in "Cuadro:  (0,2)".
TEST_P(PunteroSobreTablero, DaElCuadroBajoElPuntero) {
  Abrir(GetParam().lado, {});
  CuadroImagen* t = ventana->picTablero;
  QTest::mouseMove(t, t->contentsRect().topLeft() + GetParam().dentro);
  EXPECT_EQ(t->toolTip(), GetParam().texto);
}

// 78 pixels are 1170 twips (column 1), 79 are 1185 (column 2).
INSTANTIATE_TEST_SUITE_P(Tabla, PunteroSobreTablero,
                         ::testing::Values(CasoPuntero{6, {78, 79}, "Cuadro: 7 (2,1)"},
                                           CasoPuntero{6, {79, 78}, "Cuadro: 2 (1,2)"},
                                           CasoPuntero{6, {100, 0}, "Cuadro:  (0,2)"},
                                           CasoPuntero{5, {6, 80}, "Cuadro: 6 (2,1)"},
                                           CasoPuntero{8, {629, 629}, "Cuadro: 64 (8,8)"}));

TEST_F(EnJuego, ElTableroDaSuCuadroAunSinMovimientoPrevio) {
  Abrir(6, {});
  CuadroImagen* t = ventana->picTablero;
  const QPoint punto = t->contentsRect().topLeft() + QPoint(78, 79);
  // A tooltip request sent with no mouse movement before it, so the text has to be worked out from
  // the position the event carries. sendEvent returns once it has been handled, and the event can
  // therefore live on the stack.
  QHelpEvent pregunta(QEvent::ToolTip, punto, t->mapToGlobal(punto));
  QApplication::sendEvent(t, &pregunta);
  EXPECT_EQ(t->toolTip(), "Cuadro: 7 (2,1)");
}

TEST_F(EnJuego, MoverAUnaCasillaVacia) {
  Abrir(5, Partida);
  // Taken before the move, because afterwards there is no picture under the name of square 13 to
  // ask.
  const qint64 imagenGeneral = ventana->picUnidad(13)->pixmap().cacheKey();
  Mover(13, 14);
  EXPECT_EQ(ImagenesEn(13), 0);
  EXPECT_EQ(ImagenesEn(14), 1);
  EXPECT_TRUE(Marcadores().empty());
  // Marcadores() skips hidden boxes, while this search by name finds them too: the markers must be
  // deleted and not merely hidden. ClicMarcador has already run the deferred deletions.
  EXPECT_EQ(ventana->findChildren<CuadroImagen*>(QRegularExpression("^picMovimientoPermitido_")).size(), 0);
  EXPECT_EQ(ventana->picUnidad(13), nullptr);
  CuadroImagen* p = ventana->picUnidad(14);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->geometry(), EnCasilla(14, 930));
  EXPECT_EQ(p->pixmap().cacheKey(), imagenGeneral);
  EXPECT_EQ(Seleccionada(), std::nullopt);
  EXPECT_EQ(Unidades(), (Casillas{1, 3, 4, 8, 14, 20, 22, 23, 24, 25}));
  EXPECT_EQ(estado.Casillas[14].Jugador, 1);
  EXPECT_EQ(estado.Casillas[14].TUnidad, GEN);
  EXPECT_EQ(estado.Casillas[13].Jugador, 0);
  EXPECT_EQ(estado.Casillas[13].TUnidad, 0);
}

TEST_F(EnJuego, UnaCapturaDejaUnaSolaImagenConLaDelAtacante) {
  Abrir(5, Partida);
  Mover(13, 8);
  EXPECT_EQ(ventana->picUnidad(13), nullptr);
  ASSERT_NE(ventana->picUnidad(8), nullptr);
  // Counts pictures by place and not by name, so one left over from the captured infantry would
  // make this 2.
  EXPECT_EQ(ImagenesEn(8), 1);
  EXPECT_EQ(ImagenesEn(13), 0);
  EXPECT_EQ(ventana->picUnidad(8)->pixmap().cacheKey(), ImagenDe(GEN, 1));
  EXPECT_EQ(ventana->picUnidad(8)->accessibleName(), "General del Jugador 1, Cuadro: 8 (2,3)");
  EXPECT_EQ(ventana->childAt(EnCasilla(8, 930).center()), ventana->picUnidad(8));
  EXPECT_EQ(Unidades(), (Casillas{1, 3, 4, 8, 20, 22, 23, 24, 25}));
  EXPECT_TRUE(avisos.llamadas.empty()) << "an ordinary capture brings no message";

  // The turn has passed to player 2, whose cavalry on 4, at (1,4), reaches 8, at (2,3),
  // diagonally. The general's picture came to 8 later than the opening units, and a new marker
  // must still be placed above it.
  ClicUnidad(4);
  CuadroImagen* m = ventana->picMovimientoPermitido(8);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(ventana->childAt(m->geometry().center()), m) << "the marker lies in front of the unit that moved there";
}

// A move slides over the board while the game, the pictures' own widgets and
// the clicks are already at the end of it. The slide runs on a clock the test
// holds, so nothing waits for real time.
class Deslizar : public EnJuego {
 protected:
  // Opens a 5x5 board and puts the test's clock into the window's slide. That can be done only
  // once the window exists, and must be done before the first move. The function reads ahora each
  // time it is called, so a test passes time by adding to it. With one move per turn the players
  // alternate.
  Deslizamiento* AbrirConReloj(const std::vector<Pieza>& piezas, int movPorTurno = 1) {
    if (!principal) Arrancar();
    estado.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
    principal->show();
    Abrir(5, piezas);
    Procesar();
    ventana->deslizamiento->reloj = [this] { return ahora; };
    return ventana->deslizamiento;
  }
  // The clock's time in milliseconds. It stands still until a test changes it.
  std::int64_t ahora = 1000;
};

// One move of the general and whether an enemy stands on its destination, which decides if a
// captured unit has to fade.
struct CasoDeslizar {
  const char* nombre;
  int origen, destino;
  bool captura;
};

class DeslizarJugada : public Deslizar, public ::testing::WithParamInterface<CasoDeslizar> {};

TEST_P(DeslizarJugada, LaUnidadSeDeslizaYElJuegoYaEstaAlFinal) {
  const CasoDeslizar& caso = GetParam();
  Deslizamiento* d = AbrirConReloj(Partida);
  Mover(caso.origen, caso.destino);

  // The game and the widgets are at the end at once.
  EXPECT_EQ(estado.Casillas[caso.destino].TUnidad, GEN);
  EXPECT_EQ(ventana->picUnidad(caso.origen), nullptr);
  ASSERT_NE(ventana->picUnidad(caso.destino), nullptr);
  EXPECT_EQ(ventana->picUnidad(caso.destino)->geometry(), EnCasilla(caso.destino, 930));
  EXPECT_EQ(ImagenesEn(caso.destino), 1);

  ASSERT_TRUE(d->EnCurso());
  // No time has passed on the held clock, so the slide is exactly at its beginning, and a captured
  // unit is still fully opaque.
  EXPECT_EQ(d->RectanguloActual(), EnCasilla(caso.origen, 930)) << "it leaves from the old square";
  EXPECT_DOUBLE_EQ(d->OpacidadCapturada(), caso.captura ? 1.0 : 0.0);

  // Half the duration puts the unit between the squares. Changing the clock draws nothing by
  // itself, so Actualizar has to be called after it.
  ahora += Deslizamiento::DuracionMs / 2;
  d->Actualizar();
  const QRect medio = d->RectanguloActual();
  const QRect a = EnCasilla(caso.origen, 930), b = EnCasilla(caso.destino, 930);
  EXPECT_NE(medio.topLeft(), a.topLeft());
  EXPECT_NE(medio.topLeft(), b.topLeft());
  // The rectangle that encloses both squares also holds for the diagonal move, whose path lies in
  // neither row nor column.
  EXPECT_TRUE(a.united(b).contains(medio)) << "on its way between the two squares";
  if (caso.captura) {
    EXPECT_GT(d->OpacidadCapturada(), 0.0);
    EXPECT_LT(d->OpacidadCapturada(), 1.0);
  }
  // What the window shows there is the moving unit, as its own widget draws it.
  EXPECT_EQ(ventana->grab(medio).toImage(), ventana->picUnidad(caso.destino)->grab().toImage());

  // Together with the half before, one and a half durations have passed, well beyond the end. The
  // slide must stop and hide itself instead of running past the square.
  ahora += Deslizamiento::DuracionMs;
  d->Actualizar();
  EXPECT_FALSE(d->EnCurso());
  EXPECT_FALSE(d->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Casos, DeslizarJugada,
                         ::testing::Values(CasoDeslizar{"a_una_casilla_vacia", 13, 14, false},
                                           CasoDeslizar{"con_captura", 13, 8, true},
                                           CasoDeslizar{"en_diagonal", 13, 7, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The steps depend on each other: after the key, player 2 moves 8 to 12 and player 1 goes back
// from 14 to 13, each move starting while the slide before it may still run. Undoing that last
// move returns the general to 14 with player 1 in turn, so the same move can be repeated with the
// animation switched off.
TEST_F(Deslizar, UnaTeclaUnaJugadaNuevaOUnDeshacerLoAcabanYSinLaOpcionNoHay) {
  Deslizamiento* d = AbrirConReloj(Partida);
  Mover(13, 14);
  ASSERT_TRUE(d->EnCurso());
  QTest::keyClick(ventana->picTablero, Qt::Key_Left);
  EXPECT_FALSE(d->EnCurso()) << "a key finishes it";

  Mover(8, 12);
  ASSERT_TRUE(d->EnCurso());
  // Player 1 answers at once: the first slide ends, the new one starts.
  Mover(14, 13);
  ASSERT_TRUE(d->EnCurso());
  // Starting from 14 shows that this is the new slide; the one it replaced left from 8.
  EXPECT_EQ(d->RectanguloActual(), EnCasilla(14, 930));

  principal->mnuDeshacer->trigger();
  Procesar();
  EXPECT_EQ(estado.Casillas[14].TUnidad, GEN);
  EXPECT_FALSE(d->EnCurso()) << "an undo is drawn at once";

  // Saved in the settings folder that belongs to this test, so the choice does not reach the
  // others.
  GuardarAnimarMovimientos(false);
  Mover(14, 13);
  EXPECT_EQ(estado.Casillas[13].TUnidad, GEN);
  EXPECT_FALSE(d->EnCurso()) << "switched off in Opciones";
}

TEST_F(Deslizar, LaJugadaDeLaComputadoraTambienSeDesliza) {
  Arrancar();
  estado.Jugador2Computadora = true;
  estado.NivelComputadora = 1;
  // Without a pause the reply comes as soon as the event loop runs and the search has finished,
  // which keeps the wait below short.
  principal->ajustesComputadora.pausaEntreJugadas = std::chrono::milliseconds(0);
  Deslizamiento* d = AbrirConReloj(Partida);
  Mover(13, 14);
  // The computer answers through the event loop, at once: its move is the one sliding.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ventana->Partida().JugadasHechas() == 2; }, 5000));
  const std::optional<RegistroJugada> respuesta = ventana->Partida().UltimaJugada();
  ASSERT_TRUE(respuesta);
  // However long the reply took in real time, the held clock has not moved, so its slide cannot
  // have finished.
  ASSERT_TRUE(d->EnCurso());
  EXPECT_EQ(d->RectanguloActual(), EnCasilla(respuesta->origen, 930));
  ASSERT_NE(ventana->picUnidad(respuesta->destino), nullptr);
  EXPECT_EQ(ventana->picUnidad(respuesta->destino)->geometry(), EnCasilla(respuesta->destino, 930));
}

// The parameter is MovPorTurno, the moves a player makes before the turn passes.
class PasoDelTurno : public EnJuego, public ::testing::WithParamInterface<int> {};

TEST_P(PasoDelTurno, ElTurnoPasaTrasMovPorTurnoMovimientos) {
  Arrancar();
  estado.MovPorTurno = static_cast<std::uint8_t>(GetParam());
  // Each general steps to and fro; a moved unit starts a fresh selection.
  Abrir(5, {{13, 1, GEN}, {2, 2, GEN}, {23, 1, BAN}, {3, 2, BAN}});
  // Indexed by player, with an unused 0 in front. With three moves a turn player 1's general goes
  // 13, 14, 13, 14 and ends away from home, so general[] has to remember the place for that
  // player's next turn.
  const int casa[] = {0, 13, 2}, vecina[] = {0, 14, 7};
  int general[] = {0, 13, 2};
  for (int jugador : {1, 2, 1}) {
    for (int m = 1; m <= GetParam(); ++m) {
      SCOPED_TRACE(testing::Message() << "jugador " << jugador << ", movimiento " << m);
      // Clicked while nothing is selected, since a finished move clears the selection. With a
      // general still selected on 13, a click on the enemy on 7, its diagonal neighbour, could be
      // taken as a capture.
      ClicUnidad(general[Enemigo(jugador)]);
      EXPECT_EQ(Seleccionada(), std::nullopt) << "the waiting player's unit cannot be selected";
      const int destino = general[jugador] == casa[jugador] ? vecina[jugador] : casa[jugador];
      Mover(general[jugador], destino);
      ASSERT_NE(ventana->picUnidad(destino), nullptr);
      general[jugador] = destino;
      const bool pasado = m == GetParam();
      const int enTurno = pasado ? Enemigo(jugador) : jugador;
      EXPECT_EQ(estado.JugadorActual, enTurno);
      EXPECT_EQ(ventana->lblJ1_Estado->text(), enTurno == 1 ? "En Turno" : "En Espera");
      EXPECT_EQ(ventana->lblJ2_Estado->text(), enTurno == 2 ? "En Turno" : "En Espera");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MovPorTurno, PasoDelTurno, ::testing::Values(1, 3));

// A position one move from the end, the move that wins it and the exact message. In banderas, "0"
// lets the capture of one flag win, and "1" announces the capture of all of them.
struct CasoVictoria {
  const char* nombre;
  const char* banderas;
  int jugador;
  std::vector<Pieza> piezas;
  int origen, destino;
  const char* texto;
};

void PrintTo(const CasoVictoria& c, std::ostream* os) { *os << c.nombre; }

class FinDelJuego : public EnJuego, public ::testing::WithParamInterface<CasoVictoria> {};

TEST_P(FinDelJuego, LaJugadaGanadoraTerminaElJuego) {
  const CasoVictoria& caso = GetParam();
  Arrancar();
  estado.PermitirBanderas = caso.banderas;
  estado.JugadorActual = static_cast<std::uint8_t>(caso.jugador);
  Abrir(5, caso.piezas);
  // Read now, because the winning move empties the square of origin.
  const int tipo = estado.Casillas[caso.origen].TUnidad;
  bool capturaALaVista = false;
  // Runs inside Mover, while the notice counts as open, so it sees the board as the player would
  // behind the box. Checking after Mover returns could not tell whether the board was redrawn
  // before the message or after it.
  avisos.alInformar = [&](const QString&) {
    EXPECT_TRUE(AlDia()) << "the victory's message";
    capturaALaVista = !ventana->picUnidad(caso.origen) && ventana->picUnidad(caso.destino) &&
                      ventana->picUnidad(caso.destino)->pixmap().cacheKey() == ImagenDe(tipo, caso.jugador);
  };
  Mover(caso.origen, caso.destino);

  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromUtf8(caso.texto));
  EXPECT_EQ(avisos.llamadas[0].titulo, "Velmora - Tarvon - OTZ");
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Informacion);
  EXPECT_FALSE(avisos.llamadas[0].pregunta);
  EXPECT_TRUE(capturaALaVista) << "the board shows the capture when the message comes up";

  for (int n : Unidades()) EXPECT_FALSE(ventana->picUnidad(n)->isEnabled()) << n;
  // Qt normally draws a disabled label's picture greyed, so having the right pixmap proves nothing
  // about what is seen. The drawn points are compared instead: of the 40 x 40 = 1600 inner ones,
  // more than 1440 must equal the image.
  EXPECT_GT(PuntosComoSuImagen(ventana->picUnidad(caso.destino)), 0.9) << "the final position keeps its colours";
  EXPECT_FALSE(principal->mnuGuardarJuego->isVisible());
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isVisible());
  EXPECT_EQ(estado.Casillas[caso.destino].Jugador, caso.jugador) << "the winning move is in the table";
  EXPECT_EQ(estado.Casillas[caso.destino].TUnidad, tipo);
  EXPECT_EQ(estado.Casillas[caso.origen].Jugador, 0);
  // The turn does not pass after a win, so the winner is still the player in turn and the labels
  // keep saying so.
  EXPECT_EQ(estado.JugadorActual, caso.jugador) << "a winning move is not counted";
  EXPECT_EQ(estado.MovRealizados, 0);
  EXPECT_EQ(ventana->lblJ1_Estado->text(), caso.jugador == 1 ? "En Turno" : "En Espera");
  EXPECT_EQ(Marco()->windowTitle(), "En Juego");
  EXPECT_EQ(principal->EnJuego(), ventana) << "the window stays open on the final position";

  ClicUnidad(caso.destino);
  EXPECT_EQ(Seleccionada(), std::nullopt) << "no unit reacts any more";
  EXPECT_TRUE(Marcadores().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, FinDelJuego,
    ::testing::Values(CasoVictoria{"LaBandera",
                                   "0",
                                   1,
                                   {{8, 1, INF}, {3, 2, BAN}, {1, 2, GEN}, {5, 2, INF}, {23, 1, BAN}},
                                   8,
                                   3,
                                   "JUGADOR -1- HA CONQUISTADO la Bandera\r\n\r\nJUGADOR -1- GANA\r\n\r\n"
                                   "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana "
                                   "del Tablero para iniciar otro juego."},
                      CasoVictoria{"TodasLasBanderas",
                                   "1",
                                   1,
                                   {{8, 1, INF}, {3, 2, BAN}, {1, 2, GEN}, {23, 1, BAN}},
                                   8,
                                   3,
                                   "JUGADOR -1- HA CONQUISTADO TODAS las Banderas\r\n\r\nJUGADOR -1- GANA\r\n\r\n"
                                   "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana "
                                   "del Tablero para iniciar otro juego."},
                      CasoVictoria{
                          "Eliminacion",
                          "0",
                          1,
                          {{13, 1, GEN}, {8, 2, INF}, {1, 2, BAN}, {23, 1, BAN}},
                          13,
                          8,
                          "JUGADOR -1- HA ELIMINADO todas las unidades enemigas\r\n\r\nJUGADOR -1- GANA\r\n\r\n"
                          "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana del Tablero "
                          "para iniciar otro juego."},
                      CasoVictoria{"ElJugador2TomaLaBandera",
                                   "0",
                                   2,
                                   {{18, 2, INF}, {23, 1, BAN}, {13, 1, GEN}, {3, 2, BAN}},
                                   18,
                                   23,
                                   "JUGADOR -2- HA CONQUISTADO la Bandera\r\n\r\nJUGADOR -2- GANA\r\n\r\n"
                                   "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana "
                                   "del Tablero para iniciar otro juego."}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(EnJuego, RendirseTrasLaPreguntaDaLaVictoriaAlOtro) {
  Arrancar();
  Abrir(5, Partida);
  // This capture hands the turn to player 2, who will be the one to resign, and gives the undo at
  // the end a move to take back.
  Mover(13, 8);
  ASSERT_EQ(estado.JugadorActual, 2);
  QAction* rendirse = principal->mnuDeclararRendicion;
  ASSERT_TRUE(rendirse->isEnabled());
  const TablaCasillas tabla = estado.Casillas;

  // With no answer queued, the scripted box returns false, and the game must go on as if nothing
  // had been asked.
  rendirse->trigger();  // No is the default
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].pregunta);
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Exclamacion);
  EXPECT_EQ(avisos.llamadas[0].texto, "¿Rendirse? El Jugador 2 pierde la partida y el Jugador 1 la gana.");
  EXPECT_FALSE(ventana->JuegoTerminado());
  EXPECT_TRUE(rendirse->isEnabled());

  avisos.respuestas = {true};
  avisos.alInformar = [&](const QString&) { EXPECT_TRUE(AlDia()) << "the resignation's message"; };
  rendirse->trigger();
  Procesar();
  // The refused question, the accepted question and the notice of the result make three; the
  // notice is therefore number 2 counting from 0.
  ASSERT_EQ(avisos.llamadas.size(), 3u);
  EXPECT_EQ(avisos.llamadas[2].texto,
            "JUGADOR -2- SE RINDE\r\n\r\nJUGADOR -1- GANA\r\n\r\nJuego > Revancha vuelve a empezar con los mismos "
            "ejércitos; o cierre la ventana del Tablero para iniciar otro juego.");
  EXPECT_TRUE(ventana->JuegoTerminado());
  EXPECT_EQ(ventana->Partida().Fin().ganador, 1);
  EXPECT_EQ(ventana->lblSituacion->text(), "Gana el Jugador 1");
  EXPECT_TRUE(estado.Casillas == tabla) << "resigning moves nothing";
  for (int n : Unidades()) EXPECT_FALSE(ventana->picUnidad(n)->isEnabled()) << n;
  EXPECT_FALSE(rendirse->isEnabled());
  EXPECT_TRUE(principal->mnuRevancha->isVisible());
  // Undo takes the resignation back with the move before it.
  principal->mnuDeshacer->trigger();
  Procesar();
  // One undo reopens the game and also takes back the general's capture, which is why player 1 is
  // in turn again and not player 2.
  EXPECT_FALSE(ventana->JuegoTerminado());
  EXPECT_EQ(estado.JugadorActual, 1);
  EXPECT_TRUE(rendirse->isEnabled());
}

// Player 2's infantry goes from 18, at (4,3), to the flag on 23, at (5,3). In network play the
// labels and the title name the winner and the loser, where a game on one computer keeps the
// turn's texts.
TEST_F(EnJuego, GanarEnRedMuestraVictoriaYDerrota) {
  Arrancar();
  estado.PermitirBanderas = "0";
  estado.JuegoEnRed = true;
  estado.JugadorActualRed = 2;
  estado.JugadorActual = 2;
  Abrir(5, {{18, 2, INF}, {23, 1, BAN}, {13, 1, GEN}, {3, 2, BAN}});
  Mover(18, 23);
  EXPECT_EQ(ventana->lblJ1_Estado->text(), "Derrota");
  EXPECT_EQ(ventana->lblJ2_Estado->text(), "Victoria");
  EXPECT_EQ(Marco()->windowTitle(), "Victoria - Juego finalizado");
  EXPECT_EQ(estado.Casillas[23].Jugador, 2);
  EXPECT_EQ(estado.Casillas[18].Jugador, 0);
  // Looks for the victory among the messages without fixing how many there are, so another notice
  // would not fail the test.
  EXPECT_TRUE(avisos.Textos().contains(QString::fromStdString(TextoVictoria(Victoria::PorBandera, 2))));
  for (int n : Unidades()) EXPECT_FALSE(ventana->picUnidad(n)->isEnabled()) << n;
}

}  // namespace
