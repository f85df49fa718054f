// What a screen reader hears of the options window's lists, and what the
// setup window tells it of each key. What Orca itself says is tested with
// Orca (tests/lector); this checks the sentences.
#include "ui/accesibilidad.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "en_juego.h"
#include "entorno.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmNuevoJuego.h"
#include "ui/frmReglas.h"

namespace {

using Accesibilidad = EntornoVentanas;

// Reads the lists through Qt's accessibility interface, the one a screen reader uses, rather than
// through the widgets' own getters.
TEST_F(Accesibilidad, LasListasDeOpcionesDicenSuNombreYSuValor) {
  Arrancar();
  principal->mnuOpciones->trigger();
  frmOpciones* v = principal->Opciones();
  ASSERT_NE(v, nullptr);
  const struct {
    QComboBox* lista;
    QLabel* etiqueta;
    const char* nombre;
  } casos[] = {{v->comJugadorActualRed, v->lblJugadorActualRed, "Jugador de Red"}, {v->comNivel, v->lblNivel, "Nivel"}};
  for (const auto& c : casos) {
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(c.lista);
    ASSERT_NE(lista, nullptr) << c.nombre;
    EXPECT_EQ(lista->role(), QAccessible::ComboBox);
    EXPECT_EQ(lista->text(QAccessible::Name), QString::fromUtf8(c.nombre)) << "not only the number it shows";
    EXPECT_EQ(lista->text(QAccessible::Value), c.lista->currentText());
    // Qt takes a widget's accessible name from the label whose buddy it is when none is set on the
    // widget itself.
    EXPECT_EQ(c.etiqueta->buddy(), c.lista) << "the label names the list";
  }
  // The value is asked for again after the change, so it has to follow the selection and give the
  // level's name with its number.
  v->comNivel->setCurrentIndex(0);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(v->comNivel)->text(QAccessible::Value), "1 · Principiante");
}

TEST_F(Accesibilidad, CadaTeclaDelTableroDeColocarDiceLoQueCambio) {
  EscribirConfig("0;0;10;1;");
  frmPrincipal& w = Arrancar();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.mnuNuevoJuego->trigger();
  frmNuevoJuego* f = w.NuevoJuego();
  ASSERT_NE(f, nullptr);
  // The steps form one sequence on a 5x5 board, each starting from what the last one left, so
  // their order matters. Square numbers are (row - 1) * 5 + column: (5,1) is 21, and Up goes to
  // 16, (4,1). Coming back Down must read the unit placed there, and Delete removes both halves of
  // the pair.
  const struct {
    Qt::Key tecla;
    const char* dicho;
  } pasos[] = {
      {Qt::Key_2, "Unidad elegida: Caballería."},
      {Qt::Key_Space,
       "Unidad colocada: Caballería en el cuadro 21 (5,1), y su pareja del Jugador 2 en el cuadro 5 (1,5)."},
      {Qt::Key_Up, "Cuadro: 16 (4,1)"},
      {Qt::Key_Down, "Caballería del Jugador 1, Cuadro: 21 (5,1)"},
      {Qt::Key_Delete, "Quitada la pareja de Caballería: cuadro 21 (5,1) y cuadro 5 (1,5)."},
      {Qt::Key_5, "Unidad elegida: Bandera."},
      {Qt::Key_Space,
       "Unidad colocada: Bandera en el cuadro 21 (5,1), y su pareja del Jugador 2 en el cuadro 5 (1,5)."},
  };
  for (const auto& p : pasos) {
    QTest::keyClick(f->picTablero, p.tecla);
    EXPECT_EQ(UltimoDicho(f), QString::fromUtf8(p.dicho)) << QKeySequence(p.tecla).toString().toStdString();
  }
  f->btnEliminarUnidades->click();
  EXPECT_EQ(UltimoDicho(f), "Se quitaron todas las unidades.");
  // The cursor did not move, yet its square changed: the description has to be refreshed by the
  // removal too, not only by the arrow keys.
  EXPECT_EQ(f->picTablero->accessibleDescription(), "Cuadro: 21 (5,1)") << "not the flag that is gone";
}

TEST_F(Accesibilidad, LasReglasSeLeenConElCursorYNombranSusDibujos) {
  frmPrincipal& w = Arrancar();
  w.activateWindow();
  // Keyboard shortcuts such as F1 work only in the active window, so the key must wait for
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_F1);
  frmReglas* reglas = w.Reglas();
  ASSERT_NE(reglas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(reglas));
  // Saves a picture only when VTO_CAPTURAS names a folder; the checks do not depend on it.
  if (const char* capturas = std::getenv("VTO_CAPTURAS")) reglas->grab().save(QString(capturas) + "/reglas.png");
  QAccessibleTextInterface* texto = QAccessible::queryAccessibleInterface(reglas->txtReglas)->textInterface();
  ASSERT_NE(texto, nullptr);
  const QString leido = texto->text(0, texto->characterCount());
  // A picture inside the text adds no words of its own for a reader, so each unit's name has to
  // stand in the text.
  for (const char* nombre : {"Bandera del Jugador 1", "Bandera del Jugador 2", "General del Jugador 2"})
    EXPECT_TRUE(leido.contains(QString::fromUtf8(nombre))) << nombre << " is only a picture";
  EXPECT_TRUE(leido.contains("Ctrl+W o Ctrl+F4 cierran la ventana activa"));
  const int antes = texto->cursorPosition();
  QTest::keyClick(reglas->txtReglas, Qt::Key_Down);
  // A read-only page that merely scrolled would leave the position unchanged and fail here.
  EXPECT_GT(texto->cursorPosition(), antes) << "the arrows move a caret the screen reader follows";
  QTest::keyClick(reglas->windowHandle(), Qt::Key_W, Qt::ControlModifier);
  Procesar();
  EXPECT_EQ(w.Reglas(), nullptr) << "Ctrl+W closes it";
}

using AccesibilidadEnJuego = EnJuego;

TEST_F(AccesibilidadEnJuego, UnaPulsacionQueNoCambiaNadaVuelveADecirLaCasilla) {
  // The infantry on 1 is on the top row and has no move left, so choosing it selects nothing.
  Abrir(5, {{1, 1, INF}, {21, 1, BAN}, {22, 1, GEN}, {5, 2, BAN}, {4, 2, INF}});
  const struct {
    std::vector<Qt::Key> teclas;
    // The sentence expected after the last key of the row, Space.
    const char* dicho;
  } casos[] = {
      {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space},
       "Infantería del Jugador 1, Cuadro: 1 (1,1), sin movimientos posibles"},
      {{Qt::Key_Right, Qt::Key_Space}, "Cuadro: 2 (1,2)"},
      {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, "Infantería del Jugador 2, Cuadro: 4 (1,4)"},
  };
  // The cursor carries over between rows: four times Up ends on 1, one Right gives 2, two more
  // give 4. The three squares hold a stuck unit of one's own, nothing, and an enemy unit.
  for (const auto& c : casos) {
    for (Qt::Key t : c.teclas) QTest::keyClick(ventana->picTablero, t);
    EXPECT_EQ(UltimoDicho(ventana).toStdString(), c.dicho);
  }
}

}  // namespace
