// The "Idioma" choice of the options window: stored in the user's own
// settings, and followed at once by every open window.
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "entorno.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmNuevoJuego.h"
#include "ui/frmOpciones.h"
#include "ui/idioma.h"
#include "ui/twips.h"

namespace {

class IdiomaDeLasVentanas : public EntornoVentanas {
 protected:
  void SetUp() override {
    EntornoVentanas::SetUp();
    // The system's own language is Spanish here, whatever runs the tests.
    qputenv("LC_ALL", "C");
    ASSERT_TRUE(traducciones_.Instalar(Idioma::Espanol));
  }
  void TearDown() override {
    EntornoVentanas::TearDown();
    qunsetenv("LC_ALL");
  }

  frmOpciones* AbrirOpciones() {
    principal->mnuOpciones->trigger();
    Procesar();
    return principal->Opciones();
  }

  // As the player picks an entry: the list's own keys.
  static void Elegir(QComboBox* lista, int indice) {
    lista->setFocus();
    while (lista->currentIndex() < indice) QTest::keyClick(lista, Qt::Key_Down);
    while (lista->currentIndex() > indice) QTest::keyClick(lista, Qt::Key_Up);
    Procesar();
  }

  static QString Titulo(QWidget* ventana) {
    return qobject_cast<QMdiSubWindow*>(ventana->parentWidget())->windowTitle();
  }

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
  const QSize tamanoEspanol = opciones->size();
  EXPECT_EQ(opciones->comIdioma->currentText(), "del sistema");
  EXPECT_EQ(opciones->comIdioma->count(), 3);

  Elegir(opciones->comIdioma, 2);
  EXPECT_EQ(LeerEleccionIdioma(*AjustesDelUsuario()), EleccionIdioma::Ingles);
  EXPECT_EQ(Titulo(opciones), "Settings");
  EXPECT_EQ(opciones->lblBandera->text(), "Allow more than 1 Flag");
  EXPECT_EQ(opciones->comNivel->accessibleName(), "Level");
  EXPECT_EQ(opciones->comIdioma->itemText(0), "system default");
  EXPECT_EQ(opciones->comIdioma->currentText(), "English");
  EXPECT_EQ(w.mnuJuego->title(), "&Game");
  EXPECT_EQ(w.mnuNuevoJuego->text(), "&New Game");
  EXPECT_EQ(w.mnuAyuda->title(), "&Help");
  EXPECT_EQ(w.dockJugadas->windowTitle(), "List of Moves");
  EXPECT_EQ(w.windowTitle(), "Velmora - Tarvon - Ostrenza") << "the game's name stays";
  EXPECT_EQ(Titulo(nuevo), "New Game");
  EXPECT_EQ(nuevo->btnIniciar->text(), "Start");
  EXPECT_EQ(nuevo->picINF->toolTip(), "Infantry");
  EXPECT_EQ(nuevo->picTablero->accessibleName(), "Board");
  // The plain layers' messages follow as well.
  nuevo->btnIniciar->click();
  ASSERT_FALSE(avisos.llamadas.empty());
  EXPECT_EQ(avisos.llamadas.back().texto, "You MUST place Units on the board");

  Elegir(opciones->comIdioma, 1);
  EXPECT_EQ(LeerEleccionIdioma(*AjustesDelUsuario()), EleccionIdioma::Espanol);
  EXPECT_EQ(Titulo(opciones), "Opciones de Configuración");
  EXPECT_EQ(opciones->lblBandera->text(), "Permitir más de 1 Bandera");
  EXPECT_EQ(opciones->size(), tamanoEspanol) << "the labels go back to their own places";
  EXPECT_EQ(opciones->comIdioma->itemText(0), "del sistema");
  EXPECT_EQ(w.mnuNuevoJuego->text(), "&Nuevo Juego");
  EXPECT_EQ(w.dockJugadas->windowTitle(), "Lista de Movimientos");
  EXPECT_EQ(Titulo(nuevo), "Nuevo Juego");
  EXPECT_EQ(nuevo->btnIniciar->text(), "Iniciar");
  EXPECT_EQ(nuevo->picINF->toolTip(), "Infantería");

  // "del sistema" in a C locale is Spanish, and is stored as such.
  Elegir(opciones->comIdioma, 2);
  Elegir(opciones->comIdioma, 0);
  EXPECT_EQ(LeerEleccionIdioma(*AjustesDelUsuario()), EleccionIdioma::DelSistema);
  EXPECT_EQ(nuevo->btnIniciar->text(), "Iniciar");
}

TEST_F(IdiomaDeLasVentanas, LaListaMuestraLaEleccionGuardada) {
  GuardarEleccionIdioma(*AjustesDelUsuario(), EleccionIdioma::Ingles);
  Arrancar();
  frmOpciones* opciones = AbrirOpciones();
  ASSERT_NE(opciones, nullptr);
  EXPECT_EQ(opciones->comIdioma->currentIndex(), 2);
  EXPECT_EQ(opciones->lblIdioma->buddy(), opciones->comIdioma);
}

}  // namespace
