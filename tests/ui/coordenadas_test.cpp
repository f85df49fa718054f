// The row and column numbers beside the board, in the setup window and the
// game window: each number stands level with the squares whose "(row,column)"
// the list of moves and the tooltips give, outside the board and whole.
#include "ui/coordenadas.h"

#include <QComboBox>
#include <QTest>

#include "en_juego.h"
#include "ui/cursor_casilla.h"
#include "ui/frmNuevoJuego.h"

namespace {

struct CasoBandas {
  const char* nombre;
  bool configuracion;  // the setup window, or the game window
  int lado;
};

class Bandas : public EnJuego, public ::testing::WithParamInterface<CasoBandas> {
 protected:
  // The window asked for, with its board picture.
  QWidget* AbrirVentana() {
    const CasoBandas& c = GetParam();
    Arrancar();
    principal->show();
    if (!c.configuracion) {
      Abrir(c.lado, {{NumeroCasilla(estado, 1, 1), 2, BAN}});
      Procesar();
      return ventana;
    }
    frmNuevoJuego* nuevo = principal->AbrirNuevoJuego();
    nuevo->comTablero->setCurrentIndex(c.lado - 5);
    emit nuevo->comTablero->activated(c.lado - 5);
    Procesar();
    return nuevo;
  }
};

TEST_P(Bandas, CadaNumeroEstaALaAlturaDeSusCasillasFueraDelTablero) {
  QWidget* w = AbrirVentana();
  const int lado = GetParam().lado;
  ASSERT_EQ(estado.TableroX(), lado);
  auto* filas = w->findChild<CoordenadasTablero*>("coordFilas");
  auto* columnas = w->findChild<CoordenadasTablero*>("coordColumnas");
  ASSERT_TRUE(filas && columnas);
  EXPECT_TRUE(filas->isVisible() && columnas->isVisible());
  EXPECT_EQ(filas->Lado(), lado);
  EXPECT_EQ(filas->accessibleName(), QStringLiteral("Filas 1 a %1").arg(lado));
  EXPECT_EQ(columnas->accessibleName(), QStringLiteral("Columnas 1 a %1").arg(lado));

  auto* tablero = w->findChild<CuadroImagen*>("picTablero");
  const QRect enTablero = tablero->geometry();
  EXPECT_GT(filas->x(), enTablero.right()) << "right of the board, over no square";
  EXPECT_GT(columnas->y(), enTablero.bottom()) << "below the board, over no square";
  EXPECT_TRUE(w->rect().contains(filas->geometry()));
  EXPECT_TRUE(w->rect().contains(columnas->geometry()));

  for (int k = 1; k <= estado.TotalCasillas(); ++k) {
    SCOPED_TRACE(k);
    const Casilla& c = estado.Casillas[k];
    const QRect casilla = RectanguloEnTablero(estado, k).translated(tablero->pos() + tablero->contentsRect().topLeft());
    // The row and the column of the square's "(row,column)".
    const QRect fila = filas->RectanguloNumero(c.PosX).translated(filas->pos());
    const QRect columna = columnas->RectanguloNumero(c.PosY).translated(columnas->pos());
    EXPECT_LE(std::abs(fila.center().y() - casilla.center().y()), 1);
    EXPECT_LE(std::abs(columna.center().x() - casilla.center().x()), 1);
  }

  // Every number is drawn: dark strokes inside its cell of the band.
  for (CoordenadasTablero* banda : {filas, columnas}) {
    const QImage imagen = banda->grab().toImage();
    for (int n = 1; n <= lado; ++n) {
      const QRect r = banda->RectanguloNumero(n);
      int oscuros = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) oscuros += qGray(imagen.pixel(x, y)) < 80;
      EXPECT_GT(oscuros, 5) << banda->objectName().toStdString() << " " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ventanas, Bandas,
                         ::testing::Values(CasoBandas{"configuracion_5x5", true, 5},
                                           CasoBandas{"configuracion_8x8", true, 8}, CasoBandas{"juego_5x5", false, 5},
                                           CasoBandas{"juego_7x7", false, 7}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
