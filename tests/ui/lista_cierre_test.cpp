// The list of moves closed by the close box of its own dock behaves as when
// it is closed from the menu: the entry follows and the main window shrinks
// back, however many times it is closed and opened.
#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QTest>

#include "en_juego.h"

namespace {

using ListaCierre = EnJuego;

TEST_F(ListaCierre, ElAspaDelPanelLaCierraComoElMenu) {
  Arrancar();
  principal->show();
  Abrir(5, {{21, 1, BAN}, {22, 1, INF}, {5, 2, BAN}, {4, 2, INF}});
  const int sinLista = principal->width();
  principal->mnuListaJugadas->trigger();
  Procesar();
  const int conLista = principal->width();
  ASSERT_GT(conLista, sinLista);
  auto* aspa = principal->dockJugadas->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
  ASSERT_NE(aspa, nullptr);
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    QTest::mouseClick(aspa, Qt::LeftButton);
    Procesar();
    EXPECT_FALSE(principal->dockJugadas->isVisible());
    EXPECT_FALSE(principal->mnuListaJugadas->isChecked()) << "vuelta " << vuelta;
    EXPECT_EQ(principal->width(), sinLista) << "vuelta " << vuelta;
    principal->mnuListaJugadas->trigger();  // one press opens it again
    Procesar();
    EXPECT_TRUE(principal->dockJugadas->isVisible()) << "vuelta " << vuelta;
    EXPECT_EQ(principal->width(), conLista) << "vuelta " << vuelta;
  }
}

}  // namespace
