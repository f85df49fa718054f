/*
 * Checks the setup rules on small boards: putting down a unit with its mirrored twin, taking such
 * a pair away, and deciding whether the game may start. Each table row becomes one parameterised
 * test that builds a fresh board with TableroCon, calls one rule function and compares the result
 * with the row. The placement and removal tests also copy the table of squares first, so a change
 * outside the expected pair shows up. Squares are numbered from 1 along each row from the top,
 * which puts square 1 opposite the last one.
 */
#include "rules/colocacion.h"

#include <gtest/gtest.h>

#include "tablero_prueba.h"

namespace {

using Tipo = ResultadoColocacion::Tipo;

// One row of the placement table. The last two fields have defaults, so a row that expects a
// rejection can leave out gemela and a row that expects Nada can leave out both.
struct CasoColocacion {
  const char* nombre;
  int lado;
  // Only the exact text "0" limits placement to the two bottom rows; the table shows "1", "00" and
  // the empty text lifting the limit.
  const char* limiteFilas;
  // With "0" a flag is refused once the board holds one, even if it belongs to player 2 alone; "1"
  // and the empty text let another in.
  const char* permitirBanderas;
  int tipoElegido;
  std::vector<Pieza> previas;
  // Empty stands for a click that hit no square. A row that expects Colocada must give a square,
  // because the test dereferences it.
  std::optional<int> casilla;
  Tipo esperado;
  std::string mensaje = {};
  int gemela = 0;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// struct. Without it a failure would print the raw bytes of the row.
void PrintTo(const CasoColocacion& c, std::ostream* os) { *os << c.nombre; }

class ColocarUnidadTest : public ::testing::TestWithParam<CasoColocacion> {};

TEST_P(ColocarUnidadTest, ColocaORechazaSinTocarNadaMas) {
  const CasoColocacion& caso = GetParam();
  // The earlier units are written straight into the records, past the placement rules, which is
  // how a row can set up a unit without its twin.
  Principal p = TableroCon(caso.lado, caso.previas);
  p.LimiteFilas = caso.limiteFilas;
  p.PermitirBanderas = caso.permitirBanderas;
  p.TUnidadElegida = static_cast<std::uint8_t>(caso.tipoElegido);
  // The copy must come after the setup and before the call, or the comparison would count the
  // wrong changes.
  const TablaCasillas antes = p.Casillas;

  // The rows also pin the order of the checks: a click on no square, then no selected type, then
  // an occupied square, then the row limit, then the flag limit. With no type selected, a click on
  // occupied square 16 still gives MsgSeleccionarUnidad.
  const ResultadoColocacion r = ColocarUnidad(p, caso.casilla);

  EXPECT_EQ(r.tipo, caso.esperado);
  // Compared for every outcome, so Colocada and Nada must come back with an empty message.
  EXPECT_EQ(r.mensaje, caso.mensaje);
  EXPECT_EQ(p.TUnidadElegida, caso.tipoElegido) << "the palette keeps its choice";
  // Anything but a placement must leave the table untouched. Returning here also keeps the code
  // below from dereferencing an empty casilla.
  if (caso.esperado != Tipo::Colocada) {
    EXPECT_EQ(p.Casillas, antes);
    return;
  }
  const int s = *caso.casilla;
  EXPECT_EQ(r.casilla, s);
  EXPECT_EQ(r.gemela, caso.gemela);
  // CasillasCambiadas lists squares in ascending order, hence the min and max: a click on 16 with
  // twin 10 must give {10, 16}. It scans up to MaximoCasillas, so a stray write past the edge of a
  // small board is caught too.
  EXPECT_EQ(CasillasCambiadas(antes, p.Casillas), (std::vector<int>{std::min(s, r.gemela), std::max(s, r.gemela)}));
  // The clicked square goes to player 1 even in the top half: with the limit lifted, square 2 of a
  // 5x5 board is player 1's and its twin 24 is player 2's.
  EXPECT_EQ(p.Casillas[s].Jugador, 1);
  EXPECT_EQ(p.Casillas[s].TUnidad, caso.tipoElegido);
  EXPECT_EQ(p.Casillas[caso.gemela].Jugador, 2);
  EXPECT_EQ(p.Casillas[caso.gemela].TUnidad, caso.tipoElegido);
}

// Columns: board side, LimiteFilas, PermitirBanderas, selected type, units
// already there, the square clicked; then what must come of it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Tabla, ColocarUnidadTest, ::testing::Values(
    CasoColocacion{"fila4_columna1_gemela_fila2_columna5", 5, "0", "0", INF, {}, 16, Tipo::Colocada, {}, 10},
    CasoColocacion{"casilla23_gemela3", 5, "0", "0", GEN, {}, 23, Tipo::Colocada, {}, 3},
    CasoColocacion{"ultima_casilla_gemela_primera", 5, "0", "0", CAB, {}, 25, Tipo::Colocada, {}, 1},
    CasoColocacion{"casilla15_sobre_las_filas_propias", 5, "0", "0", INF, {}, 15, Tipo::Rechazada, MsgSoloDosFilas},
    CasoColocacion{"8x8_casilla48_rechazada", 8, "0", "0", INF, {}, 48, Tipo::Rechazada, MsgSoloDosFilas},
    CasoColocacion{"8x8_casilla49_gemela16", 8, "0", "0", ELE, {}, 49, Tipo::Colocada, {}, 16},
    CasoColocacion{"limite_1_casilla10_gemela16", 5, "1", "0", INF, {}, 10, Tipo::Colocada, {}, 16},
    CasoColocacion{"limite_vacio_cuenta_como_1", 5, "", "0", INF, {}, 2, Tipo::Colocada, {}, 24},
    CasoColocacion{"limite_00_no_es_0", 5, "00", "0", INF, {}, 2, Tipo::Colocada, {}, 24},
    CasoColocacion{"centro_5x5_no_coloca_nada", 5, "1", "0", GEN, {}, 13, Tipo::Nada},
    CasoColocacion{"centro_7x7_no_coloca_nada", 7, "1", "0", GEN, {}, 25, Tipo::Nada},
    CasoColocacion{"6x6_gemelas_vecinas", 6, "1", "0", INF, {}, 18, Tipo::Colocada, {}, 19},
    CasoColocacion{"sin_tipo_elegido", 5, "0", "0", 0, {}, 16, Tipo::Rechazada, MsgSeleccionarUnidad},
    CasoColocacion{"sin_tipo_avisa_antes_que_casilla_ocupada", 5, "0", "0", 0, {{16, 1, INF}, {10, 2, INF}},
                   16, Tipo::Rechazada, MsgSeleccionarUnidad},
    CasoColocacion{"click_fuera_sin_tipo_no_avisa", 5, "0", "0", 0, {}, std::nullopt, Tipo::Nada},
    CasoColocacion{"click_fuera_con_tipo", 5, "0", "0", INF, {}, std::nullopt, Tipo::Nada},
    CasoColocacion{"casilla_mas_alla_del_tablero", 5, "1", "1", INF, {}, 26, Tipo::Nada},
    CasoColocacion{"casilla_cero", 5, "1", "1", INF, {}, 0, Tipo::Nada},
    CasoColocacion{"casilla_propia_ocupada", 5, "0", "0", CAB, {{16, 1, INF}, {10, 2, INF}},
                   16, Tipo::Nada},
    CasoColocacion{"casilla_enemiga_ocupada", 5, "1", "0", CAB, {{16, 1, INF}, {10, 2, INF}},
                   10, Tipo::Nada},
    CasoColocacion{"ocupada_antes_que_fila", 5, "0", "0", INF, {{3, 2, INF}, {23, 1, INF}},
                   3, Tipo::Nada},
    CasoColocacion{"fila_antes_que_bandera", 5, "0", "0", BAN, {{22, 1, BAN}, {4, 2, BAN}},
                   5, Tipo::Rechazada, MsgSoloDosFilas},
    CasoColocacion{"segunda_bandera_rechazada_con_0", 5, "0", "0", BAN, {{22, 1, BAN}, {4, 2, BAN}},
                   21, Tipo::Rechazada, MsgUnaBandera},
    CasoColocacion{"bandera_solo_del_jugador2_cuenta", 5, "0", "0", BAN, {{4, 2, BAN}},
                   21, Tipo::Rechazada, MsgUnaBandera},
    CasoColocacion{"segunda_bandera_aceptada_con_1", 5, "0", "1", BAN, {{22, 1, BAN}, {4, 2, BAN}},
                   21, Tipo::Colocada, {}, 5},
    CasoColocacion{"segunda_bandera_aceptada_con_vacio", 5, "0", "", BAN, {{22, 1, BAN}, {4, 2, BAN}},
                   21, Tipo::Colocada, {}, 5},
    CasoColocacion{"otro_tipo_con_bandera_puesta", 5, "0", "0", INF, {{22, 1, BAN}, {4, 2, BAN}},
                   21, Tipo::Colocada, {}, 5},
    CasoColocacion{"bandera_mas_alla_del_tablero_no_cuenta", 5, "0", "0", BAN, {{40, 1, BAN}},
                   21, Tipo::Colocada, {}, 5},
    CasoColocacion{"gemela_ocupada_tras_plantilla_asimetrica", 5, "0", "0", INF, {{10, 2, GEN}},
                   16, Tipo::Nada}),
    [](const auto& caso) { return std::string(caso.param.nombre); });
// clang-format on

// Every square of every board size, with the row limit on: only the two
// bottom rows take a unit, and each placement mirrors through the centre.
TEST(ColocarUnidad, LimiteDeFilasEnCadaTamano) {
  for (int lado = LadoMinimo; lado <= LadoMaximo; ++lado) {
    const int total = lado * lado;
    for (int s = 1; s <= total; ++s) {
      // A new board for each square keeps earlier placements and their twins from making this one
      // occupied.
      Principal p = TableroCon(lado, {});
      p.LimiteFilas = "0";
      // Infantry is not subject to the flag limit, so the row limit alone decides the outcome
      // here.
      p.TUnidadElegida = INF;
      const ResultadoColocacion r = ColocarUnidad(p, s);
      SCOPED_TRACE(std::to_string(lado) + "x" + std::to_string(lado) + " casilla " + std::to_string(s));
      // The squares above this bound are the two bottom rows: on 5x5 it is 25 - 10 = 15, so 16 to
      // 25 are accepted, and on 8x8 it is 48.
      if (s > total - 2 * lado) {
        EXPECT_EQ(r.tipo, Tipo::Colocada);
        EXPECT_EQ(r.gemela, total + 1 - s);
        // Square 16 on 5x5 is row 4, column 1; its twin 26 - 16 = 10 is row 2, column 5, so both
        // coordinates mirror to 6 minus their value.
        EXPECT_EQ(FilaDeCasilla(p, r.gemela), lado + 1 - FilaDeCasilla(p, s));
        EXPECT_EQ(ColumnaDeCasilla(p, r.gemela), lado + 1 - ColumnaDeCasilla(p, s));
      } else {
        EXPECT_EQ(r.tipo, Tipo::Rechazada);
        EXPECT_EQ(r.mensaje, MsgSoloDosFilas);
      }
    }
  }
}

struct CasoQuitar {
  const char* nombre;
  std::vector<Pieza> piezas;
  int casilla;
  // The squares emptied, in the order returned: the clicked one first, then its twin. Empty when
  // there was nothing to take.
  std::vector<int> vaciadas;
};

void PrintTo(const CasoQuitar& c, std::ostream* os) { *os << c.nombre; }

class QuitarParejaTest : public ::testing::TestWithParam<CasoQuitar> {};

TEST_P(QuitarParejaTest, VaciaSoloLoQueHabia) {
  const CasoQuitar& caso = GetParam();
  Principal p = TableroCon(5, caso.piezas);
  const TablaCasillas antes = p.Casillas;

  EXPECT_EQ(QuitarPareja(p, caso.casilla), caso.vaciadas);

  // Only the counts are compared because the orders differ: removing from 16 returns {16, 10},
  // while the changed squares come out as {10, 16}. The loop below then checks each returned
  // square.
  EXPECT_EQ(CasillasCambiadas(antes, p.Casillas).size(), caso.vaciadas.size());
  for (int k : caso.vaciadas) {
    EXPECT_EQ(p.Casillas[k].Jugador, 0);
    EXPECT_EQ(p.Casillas[k].TUnidad, 0);
    // The screen position belongs to the square, so removing a unit must not clear it along with
    // the player and type.
    EXPECT_EQ(p.Casillas[k].PosXTwips, antes[k].PosXTwips);
  }
}

// A twin that is already empty is left out of the result. Squares 0, 26 and 65 lie outside a 5x5
// board and must give an empty list without changing a record.
INSTANTIATE_TEST_SUITE_P(Tabla, QuitarParejaTest,
                         ::testing::Values(CasoQuitar{"desde_el_jugador1",
                                                      {{16, 1, INF}, {10, 2, INF}, {17, 1, GEN}, {9, 2, GEN}},
                                                      16,
                                                      {16, 10}},
                                           CasoQuitar{"desde_el_jugador2", {{16, 1, INF}, {10, 2, INF}}, 10, {10, 16}},
                                           CasoQuitar{"gemela_vacia_tras_plantilla", {{16, 1, INF}}, 16, {16}},
                                           CasoQuitar{"casilla_vacia", {{16, 1, INF}, {10, 2, INF}}, 17, {}},
                                           CasoQuitar{"fuera_del_tablero", {{16, 1, INF}, {10, 2, INF}}, 26, {}},
                                           CasoQuitar{"casilla_cero", {{16, 1, INF}, {10, 2, INF}}, 0, {}},
                                           CasoQuitar{"casilla_65", {}, 65, {}}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

struct CasoInicio {
  const char* nombre;
  std::vector<Pieza> piezas;
  // False means the start is refused and texto says why; true means texto ends with the question
  // to the player.
  bool preguntar;
  std::string texto;
};

void PrintTo(const CasoInicio& c, std::ostream* os) { *os << c.nombre; }

class ComprobarInicioTest : public ::testing::TestWithParam<CasoInicio> {};

TEST_P(ComprobarInicioTest, AvisoOPregunta) {
  const CasoInicio& caso = GetParam();
  const ResultadoInicio r = ComprobarInicio(TableroCon(5, caso.piezas));
  EXPECT_EQ(r.preguntar, caso.preguntar);
  EXPECT_EQ(r.texto, caso.texto);
}

const std::string Pregunta = PreguntaIniciar;
// Each notice ends its own line, so notices can be joined in front of the question: flag first,
// then missing types.
const std::string FaltaBandera = std::string(AvisoFaltaBandera) + "\r\n";
const std::string FaltaTipo = std::string(AvisoFaltaTipo) + "\r\n";

// Only player 1's units on the board count, and flags do not count as units. None gives
// MsgColocarUnidades, fewer than three gives MsgTresUnidades, and from three on the question is
// asked. In the last row the records at 30 and 40 lie past square 25, so two units count, not
// four.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ComprobarInicioTest,
    ::testing::Values(
        CasoInicio{"tablero_vacio", {}, false, MsgColocarUnidades},
        CasoInicio{"solo_bandera", {{22, 1, BAN}, {4, 2, BAN}}, false, MsgColocarUnidades},
        CasoInicio{"bandera_y_dos_infanterias",
                   {{22, 1, BAN}, {4, 2, BAN}, {16, 1, INF}, {10, 2, INF}, {17, 1, INF}, {9, 2, INF}},
                   false,
                   MsgTresUnidades},
        CasoInicio{"tres_infanterias_sin_bandera",
                   {{16, 1, INF}, {17, 1, INF}, {18, 1, INF}, {10, 2, INF}, {9, 2, INF}, {8, 2, INF}},
                   true,
                   FaltaBandera + FaltaTipo + Pregunta},
        CasoInicio{"bandera_y_tres_infanterias",
                   {{22, 1, BAN}, {16, 1, INF}, {17, 1, INF}, {18, 1, INF}},
                   true,
                   FaltaTipo + Pregunta},
        CasoInicio{"cada_tipo_sin_bandera",
                   {{16, 1, INF}, {17, 1, CAB}, {18, 1, ELE}, {19, 1, GEN}},
                   true,
                   FaltaBandera + Pregunta},
        CasoInicio{"bandera_y_cada_tipo",
                   {{22, 1, BAN}, {16, 1, INF}, {17, 1, CAB}, {18, 1, ELE}, {19, 1, GEN}},
                   true,
                   Pregunta},
        CasoInicio{"solo_cuenta_el_jugador1",
                   {{16, 1, INF}, {17, 1, CAB}, {1, 2, BAN}, {2, 2, ELE}, {3, 2, GEN}, {4, 2, INF}},
                   false,
                   MsgTresUnidades},
        CasoInicio{"solo_unidades_del_jugador2", {{2, 2, ELE}, {3, 2, GEN}, {4, 2, INF}}, false, MsgColocarUnidades},
        CasoInicio{"registros_de_un_tablero_mayor_no_cuentan",
                   {{16, 1, INF}, {17, 1, CAB}, {30, 1, GEN}, {40, 1, ELE}},
                   false,
                   MsgTresUnidades}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

}  // namespace
