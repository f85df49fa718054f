// A whole game as two people play it: Nuevo Juego, setting out, Iniciar,
// moves of both players with real clicks, up to the victory message.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/tablero.h"
#include "entorno.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"
#include "ui/frmNuevoJuego.h"
#include "ui/twips.h"

namespace {

struct Jugada {
  int origen;
  int destino;
};

// The settings line and the moves belong together: the same moves under another number of moves a
// turn would give other values in turnos.
struct CasoPartida {
  const char* nombre;
  const char* configuracion;
  // Both players' moves in playing order; the last one must take the flag on 4, since the victory
  // message is checked right after the loop.
  std::vector<Jugada> jugadas;
  // Player in turn after each move (before the winning one).
  std::vector<int> turnos;
};

// GoogleTest finds this by its name and argument types, and a failing case then prints its name
// instead of raw bytes.
void PrintTo(const CasoPartida& c, std::ostream* os) { *os << c.nombre; }

class PartidaCompleta : public EntornoVentanas, public ::testing::WithParamInterface<CasoPartida> {
 protected:
  // Centre of square k in the board widget's pixels. Rows and columns count from 1, so square 18
  // on the 5x5 board (row 4, column 3) lies 2.5 sides right and 3.5 down. The sum is made in twips
  // and converted once, so rounding does not grow with the column.
  QPoint EnCasilla(CuadroImagen* tablero, int k) const {
    const int fila = FilaDeCasilla(estado, k), columna = ColumnaDeCasilla(estado, k);
    const int lc = LadoCasillaTwipsInicial;
    return tablero->contentsRect().topLeft() +
           QPoint(twips(lc * (columna - 1) + lc / 2), twips(lc * (fila - 1) + lc / 2));
  }

  // One click on the palette picks the unit, and it stays picked for every square clicked after
  // it.
  void Colocar(frmNuevoJuego& v, CuadroImagen* paleta, std::initializer_list<int> casillas) {
    QTest::mouseClick(paleta, Qt::LeftButton);
    for (int k : casillas) QTest::mouseClick(v.picTablero, Qt::LeftButton, {}, EnCasilla(v.picTablero, k));
  }
};

TEST_P(PartidaCompleta, DeNuevoJuegoAlMensajeDeVictoria) {
  const CasoPartida& caso = GetParam();
  EscribirConfig(caso.configuracion);
  frmPrincipal& w = Arrancar();

  w.mnuNuevoJuego->trigger();
  frmNuevoJuego* nuevo = w.NuevoJuego();
  ASSERT_NE(nuevo, nullptr);
  // Player 1 on the two bottom rows; each unit gets its mirrored twin.
  Colocar(*nuevo, nuevo->picGEN, {23});
  Colocar(*nuevo, nuevo->picINF, {18, 16, 20});
  Colocar(*nuevo, nuevo->picBAN, {22});
  // On 25 squares the twin of k is 26 - k: 23 gives 3, 18 gives 8, 16 gives 10, 20 gives 6 and 22
  // gives 4.
  for (int k : {3, 8, 10, 6, 4}) ASSERT_EQ(estado.Casillas[k].Jugador, 2) << k;
  ASSERT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join(" | ").toStdString();

  // The answer must be queued before the click, because the question comes up while Iniciar is
  // being handled.
  avisos.respuestas = {true};
  QTest::mouseClick(nuevo->btnIniciar, Qt::LeftButton);
  Procesar();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto,
            "DEBE colocar al menos 1 Unidad de cada tipo\r\n"
            "¿Iniciar el juego con la disposición actual de Unidades en el Tablero?");
  EXPECT_EQ(w.NuevoJuego(), nullptr);
  frmEnJuego* juego = w.EnJuego();
  ASSERT_NE(juego, nullptr);
  EXPECT_TRUE(w.mnuGuardarJuego->isVisible());
  // Forgets the question about missing units, so that the single call expected after the loop is
  // the victory message.
  avisos.llamadas.clear();

  for (std::size_t i = 0; i < caso.jugadas.size(); ++i) {
    const auto [origen, destino] = caso.jugadas[i];
    SCOPED_TRACE("jugada " + std::to_string(i + 1) + ": " + std::to_string(origen) + " -> " + std::to_string(destino));
    ASSERT_NE(juego->picUnidad(origen), nullptr);
    QTest::mouseClick(juego->picUnidad(origen), Qt::LeftButton);
    // The marker is looked up only after its unit was clicked; a destination not offered stops the
    // test here instead of clicking a null widget.
    ASSERT_NE(juego->picMovimientoPermitido(destino), nullptr);
    QTest::mouseClick(juego->picMovimientoPermitido(destino), Qt::LeftButton);
    Procesar();
    EXPECT_EQ(juego->picUnidad(origen), nullptr);
    ASSERT_NE(juego->picUnidad(destino), nullptr);
    // turnos is one shorter than jugadas, so the winning move skips these checks.
    if (i < caso.turnos.size()) {
      EXPECT_EQ(estado.JugadorActual, caso.turnos[i]);
      EXPECT_EQ(juego->lblJ1_Estado->text(), caso.turnos[i] == 1 ? "En Turno" : "En Espera");
      EXPECT_EQ(juego->lblJ2_Estado->text(), caso.turnos[i] == 2 ? "En Turno" : "En Espera");
    }
  }

  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto,
            "JUGADOR -1- HA CONQUISTADO la Bandera\r\n\r\nJUGADOR -1- GANA\r\n\r\n"
            "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana del Tablero para iniciar "
            "otro juego.");
  // Square 4 held player 2's flag, the twin of the one set on 22.
  EXPECT_EQ(estado.Casillas[4].Jugador, 1);
  EXPECT_FALSE(juego->picUnidad(4)->isEnabled());
  EXPECT_FALSE(w.mnuGuardarJuego->isVisible());

  ASSERT_TRUE(frmPrincipal::CerrarHija(juego));
  Procesar();
  EXPECT_EQ(estado.JugadorActual, 1);
  EXPECT_TRUE(w.mnuNuevoJuego->isVisible());
}

// In the second case moves 1 to 3 are player 1's and 4 to 6 player 2's; move 8 wins as the second
// of its turn, so victory does not wait for the third.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PartidaCompleta,
    ::testing::Values(
        // One move a turn: the infantry from 20 walks to the enemy flag on 4.
        CasoPartida{
            "UnMovimientoPorTurno", "0;0;10;1;\r\n", {{20, 14}, {6, 11}, {14, 9}, {11, 16}, {9, 4}}, {2, 1, 2, 1}},
        // Three moves a turn: the turn passes only after the third.
        CasoPartida{"TresMovimientosPorTurno",
                    "0;0;10;3;\r\n",
                    {{18, 13}, {16, 11}, {20, 14}, {6, 11}, {8, 12}, {10, 15}, {14, 9}, {9, 4}},
                    {1, 1, 2, 2, 2, 1, 1}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

}  // namespace
