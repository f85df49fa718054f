/*
 * Checks the rules of movement on small boards built by hand: which squares a unit may go to,
 * which units the player in turn may pick, and what a move writes to the board. Two tables of
 * cases drive the parameterised tests, each case building its own board through TableroCon, and
 * two separate tests cover stale position fields and a capture. Squares count from 1, left to
 * right and top to bottom, so on a side of 5 square 13 is the centre and 8 lies directly above it.
 */
#include "rules/movimiento.h"

#include <gtest/gtest.h>

#include "tablero_prueba.h"

namespace {

struct CasoPermitidas {
  // Also becomes the suffix of the test's name, so it must be unique within the table and hold
  // only ASCII letters, digits and underscores.
  const char* nombre;
  int lado;
  std::vector<Pieza> piezas;
  int casilla;
  // Order counts, as the whole vector is compared; an empty list means the unit has no move.
  std::vector<int> destinos;
};

// GoogleTest finds this overload by argument type and shows the case's name in its messages
// instead of a dump of bytes.
void PrintTo(const CasoPermitidas& c, std::ostream* os) { *os << c.nombre; }

class CasillasPermitidasTest : public ::testing::TestWithParam<CasoPermitidas> {};

TEST_P(CasillasPermitidasTest, DestinosEnOrden) {
  const CasoPermitidas& caso = GetParam();
  const Principal p = TableroCon(caso.lado, caso.piezas);
  EXPECT_EQ(CasillasPermitidas(p, caso.casilla), caso.destinos);
}

// Each unit type has its own order. From 13 on a side of 5 the general lists 9, 8, 7, then 14, 12,
// then 17, 18, 19: the row below runs left to right, the one above right to left. Infantry of
// player 2 runs right to left below too: 12 gives 18, 17, 16. Edge cases guard against wrapping to
// the neighbouring row: from 11, infantry of player 1 gets 7 and 6 but not 5, which is one number
// further yet at the far right of the first row. Square 30 holds a general past the 25 squares and
// must yield nothing.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CasillasPermitidasTest,
    ::testing::Values(
        CasoPermitidas{"general_centro_5x5", 5, {{13, 1, GEN}}, 13, {9, 8, 7, 14, 12, 17, 18, 19}},
        CasoPermitidas{"general_del_jugador2_mismo_orden", 5, {{13, 2, GEN}}, 13, {9, 8, 7, 14, 12, 17, 18, 19}},
        CasoPermitidas{"general_interior_8x8", 8, {{28, 1, GEN}}, 28, {21, 20, 19, 29, 27, 35, 36, 37}},
        CasoPermitidas{"general_esquina_superior_izquierda", 5, {{1, 1, GEN}}, 1, {2, 6, 7}},
        CasoPermitidas{"general_esquina_inferior_derecha_8x8", 8, {{64, 2, GEN}}, 64, {56, 55, 63}},
        CasoPermitidas{"general_esquina_superior_derecha_7x7", 7, {{7, 1, GEN}}, 7, {6, 13, 14}},
        CasoPermitidas{"general_borde_izquierdo_6x6", 6, {{7, 1, GEN}}, 7, {2, 1, 8, 13, 14}},
        CasoPermitidas{"general_borde_derecho_7x7", 7, {{14, 1, GEN}}, 14, {7, 6, 13, 20, 21}},
        CasoPermitidas{"general_borde_inferior_5x5", 5, {{23, 1, GEN}}, 23, {19, 18, 17, 24, 22}},
        CasoPermitidas{"infanteria_jugador1", 5, {{12, 1, INF}}, 12, {8, 7, 6}},
        CasoPermitidas{"infanteria_jugador2", 5, {{12, 2, INF}}, 12, {18, 17, 16}},
        CasoPermitidas{"infanteria_jugador1_en_fila1", 5, {{3, 1, INF}}, 3, {}},
        CasoPermitidas{"infanteria_jugador2_en_fila_n", 6, {{33, 2, INF}}, 33, {}},
        CasoPermitidas{"infanteria_jugador2_en_fila1_avanza", 5, {{3, 2, INF}}, 3, {9, 8, 7}},
        CasoPermitidas{"infanteria_borde_izquierdo_sin_vuelta", 5, {{11, 1, INF}}, 11, {7, 6}},
        CasoPermitidas{"infanteria_borde_derecho_sin_vuelta", 5, {{10, 2, INF}}, 10, {15, 14}},
        CasoPermitidas{"caballeria_casilla5", 5, {{5, 1, CAB}, {4, 1, INF}}, 5, {9}},
        CasoPermitidas{"caballeria_casilla5_enemigo_al_lado", 5, {{5, 1, CAB}, {4, 2, GEN}}, 5, {9}},
        CasoPermitidas{"caballeria_centro", 5, {{13, 2, CAB}}, 13, {9, 7, 19, 17}},
        CasoPermitidas{"caballeria_borde_izquierdo_8x8", 8, {{9, 1, CAB}}, 9, {2, 18}},
        CasoPermitidas{"elefante_centro", 5, {{13, 1, ELE}}, 13, {8, 18, 14, 12}},
        CasoPermitidas{"elefante_esquina_sin_vuelta", 5, {{5, 1, ELE}}, 5, {10, 4}},
        CasoPermitidas{"elefante_borde_izquierdo_6x6", 6, {{13, 2, ELE}}, 13, {7, 19, 14}},
        CasoPermitidas{"propias_bloquean_bandera_incluida",
                       5,
                       {{13, 1, GEN}, {8, 1, INF}, {14, 1, CAB}, {18, 1, ELE}, {12, 1, BAN}},
                       13,
                       {9, 7, 17, 19}},
        CasoPermitidas{"enemigas_son_destino_bandera_incluida",
                       5,
                       {{13, 1, GEN}, {9, 2, BAN}, {8, 2, INF}, {7, 2, CAB}, {14, 2, ELE}, {12, 2, GEN}},
                       13,
                       {9, 8, 7, 14, 12, 17, 18, 19}},
        CasoPermitidas{
            "todo_bloqueado", 5, {{13, 1, ELE}, {8, 1, INF}, {18, 1, INF}, {14, 1, INF}, {12, 1, INF}}, 13, {}},
        CasoPermitidas{"bandera_no_se_mueve", 5, {{13, 1, BAN}}, 13, {}},
        CasoPermitidas{"casilla_vacia", 5, {}, 13, {}},
        CasoPermitidas{"registro_mas_alla_del_tablero", 5, {{30, 1, GEN}}, 30, {}},
        CasoPermitidas{"casilla_cero", 5, {}, 0, {}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Row and column come from the square number, so a record whose PosX/PosY a
// file got wrong still moves like any other unit and never leaves the board.
TEST(CasillasPermitidas, NoDependeDePosXPosYDelRegistro) {
  Principal p = TableroCon(5, {{5, 1, GEN}});
  // Taken while the record is still intact, to compare with the answer after its position is
  // spoiled.
  const std::vector<int> esperados = CasillasPermitidas(p, 5);
  p.Casillas[5].PosX = 3;
  p.Casillas[5].PosY = 1;
  EXPECT_EQ(CasillasPermitidas(p, 5), esperados);
  // Pins the list itself, since two equal but wrong answers would pass the comparison above: from
  // the top right corner, left is 4 and the row below gives 9 and 10.
  EXPECT_EQ(esperados, (std::vector<int>{4, 9, 10}));
}

// Infantry on 12 takes the general directly above on 7, while the cavalry on 13 stands by to show
// that a neighbour is left alone.
TEST(MoverUnidad, CapturaCambiaSoloOrigenYDestino) {
  Principal p = TableroCon(5, {{12, 1, INF}, {7, 2, GEN}, {13, 2, CAB}});
  const TablaCasillas antes = p.Casillas;

  MoverUnidad(p, 12, 7);

  // The changed squares come in ascending order, not as origin then destination.
  EXPECT_EQ(CasillasCambiadas(antes, p.Casillas), (std::vector<int>{7, 12}));
  EXPECT_EQ(p.Casillas[7].Jugador, 1);
  EXPECT_EQ(p.Casillas[7].TUnidad, INF);
  // An empty square has both player and unit at 0, so the origin must lose both.
  EXPECT_EQ(p.Casillas[12].Jugador, 0);
  EXPECT_EQ(p.Casillas[12].TUnidad, 0);
  // Positions describe the square, not the unit.
  EXPECT_EQ(p.Casillas[7].PosXTwips, antes[7].PosXTwips);
  EXPECT_EQ(p.Casillas[12].PosYTwips, antes[12].PosYTwips);
}

// Has no board side because the test always uses 5.
struct CasoSeleccion {
  const char* nombre;
  std::vector<Pieza> piezas;
  int casilla;
  int jugadorActual;
  bool seleccionable;
};

void PrintTo(const CasoSeleccion& c, std::ostream* os) { *os << c.nombre; }

class PuedeSeleccionarseTest : public ::testing::TestWithParam<CasoSeleccion> {};

TEST_P(PuedeSeleccionarseTest, SoloUnidadesDelJugadorEnTurno) {
  const CasoSeleccion& caso = GetParam();
  Principal p = TableroCon(5, caso.piezas);
  // The turn is set after the board is built, since the case's pieces don't say who plays.
  p.JugadorActual = static_cast<std::uint8_t>(caso.jugadorActual);
  EXPECT_EQ(PuedeSeleccionarse(p, caso.casilla), caso.seleccionable);
}

// One infantry and one flag for each player, so the same board serves own, enemy, flag and empty
// squares by changing only the square and the turn.
const std::vector<Pieza> DosEjercitos = {{16, 1, INF}, {10, 2, INF}, {22, 1, BAN}, {4, 2, BAN}};

// Being selectable does not promise a move: infantry of player 1 on 3 is already in the first row
// and has no destinations, yet it can be picked. A flag can't be picked even by its owner, nor can
// a unit recorded on square 30, beyond the board.
INSTANTIATE_TEST_SUITE_P(Tabla, PuedeSeleccionarseTest,
                         ::testing::Values(CasoSeleccion{"propia_en_turno", DosEjercitos, 16, 1, true},
                                           CasoSeleccion{"enemiga", DosEjercitos, 10, 1, false},
                                           CasoSeleccion{"jugador2_en_turno", DosEjercitos, 10, 2, true},
                                           CasoSeleccion{"bandera_propia", DosEjercitos, 22, 1, false},
                                           CasoSeleccion{"bandera_enemiga", DosEjercitos, 4, 1, false},
                                           CasoSeleccion{"casilla_vacia", DosEjercitos, 13, 1, false},
                                           CasoSeleccion{"fuera_del_tablero", {{30, 1, INF}}, 30, 1, false},
                                           CasoSeleccion{"bloqueada_pero_propia", {{3, 1, INF}}, 3, 1, true}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

}  // namespace
