// The list of moves beside the game: closed by the close box of its own dock
// it behaves as when it is closed from the menu, however many times, and Tab
// reaches it from the board and goes back.
#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QTest>

#include "en_juego.h"
#include "ui/lista_movimientos.h"

namespace {

using ListaJuntoAlJuego = EnJuego;

TEST_F(ListaJuntoAlJuego, ElAspaDelPanelLaCierraComoElMenu) {
  Arrancar();
  principal->show();
  Abrir(5, {{21, 1, BAN}, {22, 1, INF}, {5, 2, BAN}, {4, 2, INF}});
  const int sinLista = principal->width();
  principal->mnuListaMovimientos->trigger();
  Procesar();
  const int conLista = principal->width();
  ASSERT_GT(conLista, sinLista);
  auto* aspa = principal->dockMovimientos->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
  ASSERT_NE(aspa, nullptr);
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    QTest::mouseClick(aspa, Qt::LeftButton);
    Procesar();
    EXPECT_FALSE(principal->dockMovimientos->isVisible());
    EXPECT_FALSE(principal->mnuListaMovimientos->isChecked()) << "vuelta " << vuelta;
    EXPECT_EQ(principal->width(), sinLista) << "vuelta " << vuelta;
    principal->mnuListaMovimientos->trigger();  // one press opens it again
    Procesar();
    EXPECT_TRUE(principal->dockMovimientos->isVisible()) << "vuelta " << vuelta;
    EXPECT_EQ(principal->width(), conLista) << "vuelta " << vuelta;
  }
}

TEST_F(ListaJuntoAlJuego, ElTabuladorVaDelTableroALaListaYVuelve) {
  Arrancar();
  principal->show();
  Abrir(5, {{21, 1, BAN}, {22, 1, INF}, {5, 2, BAN}, {4, 2, INF}});
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  ventana->picTablero->setFocus();
  QTest::keyClick(ventana->picTablero, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ventana->picTablero) << "the list is hidden: Tab stays in the game";
  principal->mnuListaMovimientos->trigger();
  Procesar();
  const struct {
    Qt::Key tecla;
    QWidget* destino;
  } pasos[] = {{Qt::Key_Tab, principal->lstMovimientos},
               {Qt::Key_Tab, ventana->picTablero},
               {Qt::Key_Backtab, principal->lstMovimientos},
               {Qt::Key_Backtab, ventana->picTablero}};
  for (const auto& p : pasos) {
    QTest::keyClick(QApplication::focusWidget(), p.tecla);
    Procesar();
    EXPECT_EQ(QApplication::focusWidget(), p.destino) << QKeySequence(p.tecla).toString().toStdString();
  }
}

}  // namespace
