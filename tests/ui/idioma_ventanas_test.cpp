// The "Idioma" choice of the options window: stored in the user's own
// settings, and followed at once by every open window.
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <array>

#include "core/geometria.h"
#include "core/tablero.h"
#include "entorno.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"
#include "ui/frmNuevoJuego.h"
#include "ui/frmOpciones.h"
#include "ui/idioma.h"
#include "ui/lista_movimientos.h"
#include "ui/twips.h"

namespace {

// Each test starts in Spanish and changes language through the options window, or stores the
// choice before the program starts.
class IdiomaDeLasVentanas : public EntornoVentanas {
 protected:
  void SetUp() override {
    EntornoVentanas::SetUp();
    // The system's own language is Spanish here, whatever runs the tests.
    qputenv("LC_ALL", "C");
    // The expected Spanish texts need this in place before a test opens its first window.
    ASSERT_TRUE(traducciones_.Instalar(Idioma::Espanol));
  }
  // The base class cleans up first, while the locale is still the one the test ran with.
  void TearDown() override {
    EntornoVentanas::TearDown();
    qunsetenv("LC_ALL");
  }

  // Goes through the menu entry as a player would. Callers check the result for null before using
  // it.
  frmOpciones* AbrirOpciones() {
    principal->mnuOpciones->trigger();
    Procesar();
    return principal->Opciones();
  }

  // As the player picks an entry: the list's own keys.
  static void Elegir(QComboBox* lista, int indice) {
    // Entry 0 follows the system, 1 is Spanish and 2 is English. The arrow keys move one entry at
    // a time, so indice must be within the list or the loop would not end. Real keys also make the
    // combo box report a choice by the user, which setting the index from code does not.
    lista->setFocus();
    while (lista->currentIndex() < indice) QTest::keyClick(lista, Qt::Key_Down);
    while (lista->currentIndex() > indice) QTest::keyClick(lista, Qt::Key_Up);
    Procesar();
  }

  // For windows inside the main one, whose title is on the QMdiSubWindow around them. The widget
  // must have such a parent, as the cast gives null otherwise; the main window and the dock are
  // asked directly.
  static QString Titulo(QWidget* ventana) {
    return qobject_cast<QMdiSubWindow*>(ventana->parentWidget())->windowTitle();
  }

  // A member, so that it lives through the whole test and not just through SetUp.
  Traducciones traducciones_;
};

TEST_F(IdiomaDeLasVentanas, InglesYVueltaAlEspanolSinCerrarNada) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego_Click();
  Procesar();
  frmNuevoJuego* nuevo = w.NuevoJuego();
  ASSERT_NE(nuevo, nullptr);
  nuevo->picTablero->setFocus();
  frmOpciones* opciones = AbrirOpciones();
  ASSERT_NE(opciones, nullptr);
  // Kept to show later that changing to English and back leaves the window at the same size.
  const QSize tamanoEspanol = opciones->size();
  EXPECT_EQ(opciones->comIdioma->currentText(), "del sistema");
  EXPECT_EQ(opciones->comIdioma->count(), 3);

  Elegir(opciones->comIdioma, 2);
  // Read from the settings again, so this checks what was stored and not just what the list shows.
  EXPECT_EQ(LeerEleccionIdioma(*AjustesDelUsuario()), EleccionIdioma::Ingles);
  EXPECT_EQ(Titulo(opciones), "Options");
  EXPECT_EQ(opciones->lblBandera->text(), "Allow more than 1 Flag");
  EXPECT_EQ(opciones->comNivel->accessibleName(), "Level");
  EXPECT_EQ(opciones->comIdioma->itemText(0), "system default");
  // A language is listed under its own name, while entry 0 is translated like any other text.
  EXPECT_EQ(opciones->comIdioma->currentText(), "English");
  EXPECT_EQ(w.mnuJuego->title(), "&Game");
  EXPECT_EQ(w.mnuNuevoJuego->text(), "&New Game");
  EXPECT_EQ(w.mnuAyuda->title(), "&Help");
  EXPECT_EQ(w.dockMovimientos->windowTitle(), "List of Moves");
  EXPECT_EQ(w.windowTitle(), "Velmora - Tarvon - Ostrenza") << "the game's name stays";
  EXPECT_EQ(Titulo(nuevo), "New Game");
  EXPECT_EQ(nuevo->btnIniciar->text(), "Start");
  EXPECT_EQ(nuevo->picINF->toolTip(), "Infantry");
  EXPECT_EQ(nuevo->picTablero->accessibleName(), "Board");
  // The plain layers' messages follow as well.
  nuevo->btnIniciar->click();
  // back() on an empty list is undefined, so the test stops here if the click gave no message.
  ASSERT_FALSE(avisos.llamadas.empty());
  EXPECT_EQ(avisos.llamadas.back().texto, "You MUST place Units on the board");

  Elegir(opciones->comIdioma, 1);
  EXPECT_EQ(LeerEleccionIdioma(*AjustesDelUsuario()), EleccionIdioma::Espanol);
  EXPECT_EQ(Titulo(opciones), "Opciones de Configuración");
  EXPECT_EQ(opciones->lblBandera->text(), "Permitir más de 1 Bandera");
  EXPECT_EQ(opciones->size(), tamanoEspanol) << "the labels go back to their own places";
  EXPECT_EQ(opciones->comIdioma->itemText(0), "del sistema");
  EXPECT_EQ(w.mnuNuevoJuego->text(), "&Nuevo Juego");
  EXPECT_EQ(w.dockMovimientos->windowTitle(), "Lista de Movimientos");
  EXPECT_EQ(Titulo(nuevo), "Nuevo Juego");
  EXPECT_EQ(nuevo->btnIniciar->text(), "Iniciar");
  EXPECT_EQ(nuevo->picINF->toolTip(), "Infantería");

  // "del sistema" in a C locale is Spanish, and is stored as such.
  Elegir(opciones->comIdioma, 2);
  // From 2 to 0 the keys pass through entry 1, which is Spanish as well. The button's text is
  // therefore the same for both, and the stored choice is what tells them apart.
  Elegir(opciones->comIdioma, 0);
  EXPECT_EQ(LeerEleccionIdioma(*AjustesDelUsuario()), EleccionIdioma::DelSistema);
  EXPECT_EQ(nuevo->btnIniciar->text(), "Iniciar");
}

// Every text of an open game, in the order a player would meet them.
QStringList TextosDelJuego(frmPrincipal& w) {
  // The tests read the result by position: 0 to 7 are the fixed texts below, and 8 and 9 are the
  // name and tooltip of the unit on 16. A new text put in earlier shifts these numbers.
  frmEnJuego* juego = w.EnJuego();
  QStringList t{juego->windowTitle(),
                juego->lblJ1->text(),
                juego->lblJ1_Estado->text(),
                juego->lblJ2_Estado->text(),
                juego->lblSituacion->text(),
                juego->picTablero->accessibleName(),
                juego->picTablero->accessibleDescription(),
                w.modeloMovimientos->data(w.modeloMovimientos->index(0), Qt::DisplayRole).toString()};
  for (int n : {16, 19}) {
    // A square without a picture adds nothing, so the length of the list also depends on what is
    // on the board.
    if (CuadroImagen* u = juego->picUnidad(n)) t << u->accessibleName() << u->toolTip();
  }
  if (CuadroImagen* m = juego->picMovimientoPermitido(11)) t << m->accessibleName();
  return t;
}

TEST_F(IdiomaDeLasVentanas, LaPartidaAbiertaCambiaDeIdiomaYVuelveIgual) {
  // Two moves per turn: after one move it is still player 1's turn, and the status reads "1 of 2
  // moves left".
  EscribirConfig("0;0;10;2;\r\n");
  frmPrincipal& w = Arrancar();
  // The board is filled by hand instead of through the new game window. Its size comes first, then
  // the positions, then the pieces, all before the game window opens.
  DimensionarTablero(estado, 5);
  CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
  for (auto [k, jugador, tipo] : std::vector<std::array<int, 3>>{
           {21, 1, INF}, {23, 1, BAN}, {19, 1, GEN}, {5, 2, INF}, {3, 2, BAN}, {7, 2, GEN}}) {
    // Each entry above is square, player and unit type, in that order.
    estado.Casillas[k].Jugador = static_cast<std::uint8_t>(jugador);
    estado.Casillas[k].TUnidad = static_cast<std::uint8_t>(tipo);
  }
  frmEnJuego* juego = w.AbrirEnJuego();
  ASSERT_NE(juego, nullptr);
  // One move of the two of this turn, then player 1's general chosen.
  for (int n : {21, 16}) {
    // First the unit on 21 is clicked, then the allowed square 16. With 5 columns, 21 is row 5,
    // column 1, and 21 − 5 = 16 is row 4, column 1, as the move list says.
    CuadroImagen* c = n == 21 ? juego->picUnidad(n) : juego->picMovimientoPermitido(n);
    ASSERT_NE(c, nullptr) << n;
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 4, c->height() - 4));
    Procesar();
  }
  // Chooses the unit that has just moved to 16, so that an allowed square such as 11, one row
  // ahead, can add its text to the list.
  QTest::mouseClick(juego->picUnidad(16), Qt::LeftButton, {}, QPoint(4, 4));
  Procesar();
  const QStringList espanol = TextosDelJuego(w);
  // value() gives an empty text past the end, so a list that is too short fails the comparison
  // instead of crashing.
  EXPECT_EQ(espanol.value(1), "Jugador 1");
  EXPECT_EQ(espanol.value(7), "1. Jugador 1: Infantería 21 (5,1) → 16 (4,1)");

  frmOpciones* opciones = AbrirOpciones();
  ASSERT_NE(opciones, nullptr);
  Elegir(opciones->comIdioma, 2);
  // The same pointer as before: the open window was translated, not closed and built again.
  ASSERT_EQ(w.EnJuego(), juego) << "the game stays open";
  const QStringList ingles = TextosDelJuego(w);
  EXPECT_EQ(ingles.value(0), "In Play");
  EXPECT_EQ(ingles.value(1), "Player 1");
  EXPECT_EQ(ingles.value(2), "Playing");
  EXPECT_EQ(ingles.value(3), "Waiting");
  EXPECT_EQ(ingles.value(4), "1 of 2 moves left");
  EXPECT_EQ(ingles.value(5), "Board");
  EXPECT_EQ(ingles.value(7), "1. Player 1: Infantry 21 (5,1) → 16 (4,1)");
  EXPECT_EQ(ingles.value(8), "Player 1's Infantry, Square: 16 (4,1)");
  EXPECT_EQ(ingles.value(9), "Square: 16 (4,1)");
  // Equal lengths show that the same units and allowed square were found in both languages.
  EXPECT_EQ(ingles.size(), espanol.size());

  Elegir(opciones->comIdioma, 1);
  EXPECT_EQ(TextosDelJuego(w), espanol) << "back in Spanish, every text as it was";
}

TEST_F(IdiomaDeLasVentanas, LaListaMuestraLaEleccionGuardada) {
  // Stored before the program starts, so the options window has to take its entry from the
  // settings.
  GuardarEleccionIdioma(*AjustesDelUsuario(), EleccionIdioma::Ingles);
  Arrancar();
  frmOpciones* opciones = AbrirOpciones();
  ASSERT_NE(opciones, nullptr);
  EXPECT_EQ(opciones->comIdioma->currentIndex(), 2);
  // The buddy ties the label to the list, so the label's shortcut key, if it has one, moves the
  // focus there.
  EXPECT_EQ(opciones->lblIdioma->buddy(), opciones->comIdioma);
}

}  // namespace
