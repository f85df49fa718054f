/*
 * Checks the rules for ending a game and passing the turn, mostly as tables of small boards run
 * through parameterized tests. A board is built from a list of units, one rule function is called
 * on it, and the result, the squares and the turn counters are compared with the row's
 * expectations. Victory is judged on the table as it stands before the move, whereas a full move
 * also writes the table and counts itself. Squares run row by row from 1, so on 5x5 square 12 is
 * row 3, column 2; infantry of player 1 advances towards lower numbers, that of player 2 towards
 * higher ones.
 */
#include "rules/turnos.h"

#include <gtest/gtest.h>

#include "rules/movimiento.h"
#include "tablero_prueba.h"

namespace {

struct CasoVictoria {
  const char* nombre;
  // May name a square off the 5x5 board: one row puts a general of player 2 on 30 and still
  // expects the win, because only squares 1 to 25 count when looking for units left.
  std::vector<Pieza> piezas;
  int jugadorActual;
  // With "0" one captured flag wins; with "1" it must be the enemy's last. With enemy flags on 7
  // and 2, taking 7 under "1" gives Ninguna, while the mover's own flags on 24 and 25 do not hold
  // a win back. The rows with other texts expect no win by flag.
  const char* permitirBanderas;
  int origen;
  int destino;
  // Flags are not units for PorEliminacion: taking the cavalry on 7 wins although enemy flags
  // still stand on 1 and 2.
  Victoria esperada;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const CasoVictoria& c, std::ostream* os) { *os << c.nombre; }

class ComprobarVictoriaTest : public ::testing::TestWithParam<CasoVictoria> {};

TEST_P(ComprobarVictoriaTest, DecideSobreLaTablaAntesDelMovimiento) {
  const CasoVictoria& caso = GetParam();
  Principal p = TableroCon(5, caso.piezas);
  p.JugadorActual = static_cast<std::uint8_t>(caso.jugadorActual);
  p.PermitirBanderas = caso.permitirBanderas;
  // A copy, taken after the last change to p, so the comparison below shows whether
  // ComprobarVictoria wrote to the table it was only meant to read.
  const TablaCasillas antes = p.Casillas;

  // The captured piece is still on destino here. An empty destino captures nothing, so it gives no
  // win even when the enemy has no units at all.
  EXPECT_EQ(ComprobarVictoria(p, caso.origen, caso.destino), caso.esperada);
  EXPECT_EQ(p.Casillas, antes);
}

// Player 1's infantry on 12 reaches 6, 7 and 8; player 2's on 14 reaches 18..20.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Tabla, ComprobarVictoriaTest, ::testing::Values(
    CasoVictoria{"bandera_con_0", {{12, 1, INF}, {7, 2, BAN}, {1, 2, GEN}},
                 1, "0", 12, 7, Victoria::PorBandera},
    CasoVictoria{"bandera_del_jugador1_con_0", {{14, 2, INF}, {19, 1, BAN}, {25, 1, GEN}},
                 2, "0", 14, 19, Victoria::PorBandera},
    CasoVictoria{"una_de_dos_banderas_con_1", {{12, 1, INF}, {7, 2, BAN}, {2, 2, BAN}, {1, 2, GEN}},
                 1, "1", 12, 7, Victoria::Ninguna},
    CasoVictoria{"ultima_bandera_con_1", {{12, 1, INF}, {7, 2, BAN}, {1, 2, GEN}, {24, 1, BAN}, {25, 1, BAN}},
                 1, "1", 12, 7, Victoria::PorTodasLasBanderas},
    CasoVictoria{"bandera_con_vacio_nunca_gana", {{12, 1, INF}, {7, 2, BAN}},
                 1, "", 12, 7, Victoria::Ninguna},
    CasoVictoria{"bandera_con_otro_texto_nunca_gana", {{12, 1, INF}, {7, 2, BAN}},
                 1, "10", 12, 7, Victoria::Ninguna},
    CasoVictoria{"ultima_unidad_aun_con_banderas", {{12, 1, INF}, {7, 2, CAB}, {1, 2, BAN}, {2, 2, BAN}},
                 1, "0", 12, 7, Victoria::PorEliminacion},
    CasoVictoria{"ultima_unidad_con_1", {{12, 1, INF}, {7, 2, GEN}, {1, 2, BAN}},
                 1, "1", 12, 7, Victoria::PorEliminacion},
    CasoVictoria{"quedan_unidades_enemigas", {{12, 1, INF}, {7, 2, CAB}, {1, 2, ELE}},
                 1, "0", 12, 7, Victoria::Ninguna},
    CasoVictoria{"casilla_vacia_nunca_gana", {{12, 1, INF}},
                 1, "0", 12, 7, Victoria::Ninguna},
    CasoVictoria{"unidades_propias_no_cuentan", {{12, 1, INF}, {7, 2, ELE}, {1, 1, GEN}},
                 1, "0", 12, 7, Victoria::PorEliminacion},
    CasoVictoria{"registros_de_un_tablero_mayor_no_cuentan", {{12, 1, INF}, {7, 2, ELE}, {30, 2, GEN}},
                 1, "0", 12, 7, Victoria::PorEliminacion},
    CasoVictoria{"jugador2_elimina", {{14, 2, INF}, {20, 1, GEN}, {22, 1, BAN}},
                 2, "0", 14, 20, Victoria::PorEliminacion}),
    [](const auto& caso) { return std::string(caso.param.nombre); });
// clang-format on

struct CasoTexto {
  Victoria victoria;
  int jugador;
  std::string texto;
};

void PrintTo(const CasoTexto& c, std::ostream* os) {
  *os << "victoria " << static_cast<int>(c.victoria) << " del jugador " << c.jugador;
}

class TextoVictoriaTest : public ::testing::TestWithParam<CasoTexto> {};

// The five lines count the two blank ones, and line ends are CRLF. Victoria::Ninguna has no
// announcement and gives an empty text.
TEST_P(TextoVictoriaTest, CincoLineas) {
  EXPECT_EQ(TextoVictoria(GetParam().victoria, GetParam().jugador), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, TextoVictoriaTest,
    ::testing::Values(CasoTexto{Victoria::PorBandera, 2,
                                "JUGADOR -2- HA CONQUISTADO la Bandera\r\n\r\nJUGADOR -2- GANA\r\n\r\n"
                                "Cierre la ventana del Tablero para iniciar otro juego"},
                      CasoTexto{Victoria::PorTodasLasBanderas, 1,
                                "JUGADOR -1- HA CONQUISTADO TODAS las Banderas\r\n\r\nJUGADOR -1- GANA\r\n\r\n"
                                "Cierre la ventana del Tablero para iniciar otro juego"},
                      CasoTexto{Victoria::PorEliminacion, 1,
                                "JUGADOR -1- HA ELIMINADO todas las unidades enemigas\r\n\r\nJUGADOR -1- GANA\r\n\r\n"
                                "Cierre la ventana del Tablero para iniciar otro juego"},
                      CasoTexto{Victoria::Ninguna, 1, ""}));

// This variant takes only the winner's number, so its text cannot say how the game was won.
TEST(TextoVictoriaRecibida, AnunciaAlGanador) {
  EXPECT_EQ(TextoVictoriaRecibida(2),
            "JUGADOR -2- HA VENCIDO\r\n\r\nCierre la ventana del Tablero para iniciar otro juego");
}

struct CasoTurno {
  int movPorTurno;
  int jugadorInicial;
};

void PrintTo(const CasoTurno& c, std::ostream* os) {
  *os << c.movPorTurno << " por turno, empieza " << c.jugadorInicial;
}

class TurnosTest : public ::testing::TestWithParam<CasoTurno> {};

// Twelve moves: the turn alternates every MovPorTurno moves, from whoever
// starts (a loaded game may start with player 2), and the labels follow it.
TEST_P(TurnosTest, ElTurnoPasaCadaMovPorTurno) {
  // No board is set up: RegistrarMovimiento works on the counters alone. The expectations rely on
  // a new Principal having MovRealizados at 0.
  Principal p;
  p.MovPorTurno = static_cast<std::uint8_t>(GetParam().movPorTurno);
  p.JugadorActual = static_cast<std::uint8_t>(GetParam().jugadorInicial);
  for (int hechos = 1; hechos <= 12; ++hechos) {
    const bool pasa = RegistrarMovimiento(p);
    SCOPED_TRACE("movimiento " + std::to_string(hechos));
    EXPECT_EQ(pasa, hechos % GetParam().movPorTurno == 0);
    // The count goes back to 0 on the move that passes the turn, so it never shows the full
    // MovPorTurno. With 3 per turn it reads 1, 2, 0, 1, 2, 0.
    EXPECT_EQ(p.MovRealizados, hechos % GetParam().movPorTurno);
    const int turnos = hechos / GetParam().movPorTurno;
    // An even number of finished turns brings the starter back. With 5 per turn and player 1
    // starting, move 7 falls in turn 1, so player 2 plays; move 12 falls in turn 2, so player 1
    // does.
    const int enTurno = turnos % 2 == 0 ? GetParam().jugadorInicial : Enemigo(GetParam().jugadorInicial);
    EXPECT_EQ(p.JugadorActual, enTurno);
    EXPECT_EQ(EstadoJugador(p, enTurno), "En Turno");
    EXPECT_EQ(EstadoJugador(p, Enemigo(enTurno)), "En Espera");
  }
}

INSTANTIATE_TEST_SUITE_P(Tabla, TurnosTest,
                         ::testing::Values(CasoTurno{1, 1}, CasoTurno{3, 1}, CasoTurno{3, 2}, CasoTurno{5, 1}));

// MovPorTurno lowered in the middle of a turn. hechos has to stay below antes, or the turn would
// pass before the change.
struct CasoRebaja {
  int antes;
  int hechos;
  int despues;
};

void PrintTo(const CasoRebaja& c, std::ostream* os) {
  *os << "de " << c.antes << " a " << c.despues << " por turno tras " << c.hechos;
}

class MovPorTurnoRebajadoTest : public ::testing::TestWithParam<CasoRebaja> {};

TEST_P(MovPorTurnoRebajadoTest, ElTurnoPasaEnElSiguienteMovimiento) {
  Principal p;
  p.JugadorActual = 1;
  p.MovPorTurno = static_cast<std::uint8_t>(GetParam().antes);
  for (int i = 0; i < GetParam().hechos; ++i) ASSERT_FALSE(RegistrarMovimiento(p));
  p.MovPorTurno = static_cast<std::uint8_t>(GetParam().despues);

  // The count may already be at or past the new limit. From 5 to 2 after four moves, this one is
  // the fifth, and 5 is not equal to 2: the rule has to ask for at least the limit, or the turn
  // would not pass here.
  EXPECT_TRUE(RegistrarMovimiento(p));
  EXPECT_EQ(p.JugadorActual, 2);
  // The surplus is dropped, not charged to the next player.
  EXPECT_EQ(p.MovRealizados, 0);
}

INSTANTIATE_TEST_SUITE_P(Tabla, MovPorTurnoRebajadoTest,
                         ::testing::Values(CasoRebaja{3, 2, 1}, CasoRebaja{5, 4, 2}, CasoRebaja{5, 2, 2},
                                           CasoRebaja{5, 3, 3}));

class RealizarMovimientoTest : public ::testing::Test {
 protected:
  // Player 1: infantry 17 and 18, flag 23. Player 2: infantry 12, flag 3.
  RealizarMovimientoTest()
      : p(TableroCon(5, {{17, 1, INF}, {18, 1, INF}, {23, 1, BAN}, {12, 2, INF}, {3, 2, BAN}, {7, 2, CAB}})) {
    p.JugadorActual = 1;
    p.MovPorTurno = 3;
    // Any flag taken ends the game, which the winning test needs. The cavalry on 7 keeps player 2
    // alive after its infantry on 12 falls, so that capture is an ordinary one.
    p.PermitirBanderas = "0";
  }
  Principal p;
};

TEST_F(RealizarMovimientoTest, UnaCapturaCorrienteCuentaYNoPasaElTurno) {
  const ResultadoJugada r = RealizarMovimiento(p, 17, 12);
  EXPECT_TRUE(r.realizada);
  EXPECT_EQ(r.victoria, Victoria::Ninguna);
  EXPECT_FALSE(r.turnoPasado);
  EXPECT_EQ(p.MovRealizados, 1);
  EXPECT_EQ(p.Casillas[12].Jugador, 1);
  EXPECT_EQ(p.Casillas[17].Jugador, 0);
}

// Infantry goes 17, 12, 8 and then takes the flag on 3. The first two moves count. The third would
// fill the turn of three and hand it to player 2, so a count of 2 with player 1 still in turn
// shows that the win stops the counting.
TEST_F(RealizarMovimientoTest, LaJugadaGanadoraSeEscribePeroNoCuenta) {
  ASSERT_TRUE(RealizarMovimiento(p, 17, 12).realizada);
  ASSERT_TRUE(RealizarMovimiento(p, 12, 8).realizada);
  const ResultadoJugada r = RealizarMovimiento(p, 8, 3);
  EXPECT_EQ(r.victoria, Victoria::PorBandera);
  EXPECT_FALSE(r.turnoPasado);
  EXPECT_EQ(p.MovRealizados, 2);
  EXPECT_EQ(p.JugadorActual, 1);
  EXPECT_EQ(p.Casillas[3].Jugador, 1);
  EXPECT_EQ(p.Casillas[3].TUnidad, INF);
  // The winning move is still written in full: the origin is emptied, so the final board can be
  // shown as it ended.
  EXPECT_EQ(p.Casillas[8].TUnidad, 0);
}

TEST_F(RealizarMovimientoTest, RechazaLoQueLasReglasNoPermitenSinCambiarNada) {
  // One copy serves the whole list, since a refused move must leave p as it was for the next pair.
  const Principal antes = p;
  // In order: staying put, stepping back, an own unit in the way, moving the enemy's infantry,
  // moving a flag, an empty origin, square 0, which is before the first, and 26, which is past the
  // last of 25.
  const std::vector<std::pair<int, int>> prohibidas = {{17, 17}, {17, 22}, {17, 18}, {12, 17},
                                                       {23, 18}, {13, 8},  {0, 1},   {17, 26}};
  for (const auto& [origen, destino] : prohibidas) {
    SCOPED_TRACE(std::to_string(origen) + " -> " + std::to_string(destino));
    EXPECT_FALSE(RealizarMovimiento(p, origen, destino).realizada);
    EXPECT_EQ(p.Casillas, antes.Casillas);
    EXPECT_EQ(p.MovRealizados, antes.MovRealizados);
  }
}

}  // namespace

namespace {

struct CasoBloqueo {
  const char* nombre;
  std::vector<Pieza> piezas;
  int jugadorActual;
  int movRealizados;
  // Ninguno when the player in turn can move, TurnoPasado when only the other can, Tablas when
  // neither can. Flags never give a move, and neither does a unit shut in by its own side, like
  // the elephant on 25 between flags on 20 and 24.
  Bloqueo esperado;
  int jugadorDespues;
};

void PrintTo(const CasoBloqueo& c, std::ostream* os) { *os << c.nombre; }

class PasarSiNoPuedeMoverTest : public ::testing::TestWithParam<CasoBloqueo> {};

TEST_P(PasarSiNoPuedeMoverTest, PasaOTerminaEnTablas) {
  const CasoBloqueo& caso = GetParam();
  Principal p = TableroCon(5, caso.piezas, caso.jugadorActual);
  p.MovPorTurno = 3;
  p.MovRealizados = static_cast<std::uint8_t>(caso.movRealizados);
  const Principal antes = p;
  EXPECT_EQ(PasarSiNoPuedeMover(p), caso.esperado);
  EXPECT_EQ(p.JugadorActual, caso.jugadorDespues);
  EXPECT_EQ(p.Casillas, antes.Casillas) << "no unit moves";
  // Only a passed turn clears the count: two moves done become 0 when the turn passes, while a
  // draw keeps its 1.
  EXPECT_EQ(p.MovRealizados, caso.esperado == Bloqueo::TurnoPasado ? 0 : caso.movRealizados)
      << "the other player gets a whole turn";
}

// On 5x5, player 1's infantry on 3 stands on the top row: it can never move
// again. Player 2's infantry on 23 likewise on the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PasarSiNoPuedeMoverTest,
    ::testing::Values(
        CasoBloqueo{"PuedeMoverNadaCambia", {{13, 1, GEN}, {1, 2, GEN}}, 1, 1, Bloqueo::Ninguno, 1},
        CasoBloqueo{"SoloBanderasPasa", {{21, 1, BAN}, {1, 2, GEN}}, 1, 1, Bloqueo::TurnoPasado, 2},
        CasoBloqueo{"EncerradaPorLasSuyasPasa",
                    {{25, 1, ELE}, {20, 1, BAN}, {24, 1, BAN}, {1, 2, GEN}},
                    1,
                    2,
                    Bloqueo::TurnoPasado,
                    2},
        CasoBloqueo{"InfanteriaEnLaUltimaFilaPasa", {{3, 1, INF}, {13, 2, CAB}}, 1, 0, Bloqueo::TurnoPasado, 2},
        CasoBloqueo{"ElJugador2Pasa", {{23, 2, INF}, {13, 1, CAB}}, 2, 0, Bloqueo::TurnoPasado, 1},
        CasoBloqueo{"NingunoPuedeTablas", {{3, 1, INF}, {23, 2, INF}, {21, 1, BAN}}, 1, 1, Bloqueo::Tablas, 1}),
    [](const auto& fila) { return std::string(fila.param.nombre); });

// The player asked about is the argument. The infantry on the top row gives false for 1 and the
// general in the centre gives true for 2, whoever is in turn; telling a passed turn from a draw
// needs both answers.
TEST(PuedeMover, MiraAlJugadorDadoNoAlQueTieneElTurno) {
  Principal p = TableroCon(5, {{3, 1, INF}, {13, 2, GEN}}, 1);
  EXPECT_FALSE(PuedeMover(p, 1));
  EXPECT_TRUE(PuedeMover(p, 2));
}

// TextoTurnoPasado takes the player who is stuck and works out the other one for its last
// sentence.
TEST(TextosDeBloqueo, DicenQuienPasaYQueHayTablas) {
  EXPECT_EQ(TextoTurnoPasado(2), "El Jugador 2 no puede mover ninguna unidad.\r\n\r\nEl turno pasa al Jugador 1.");
  EXPECT_EQ(TextoTablasSinMovimiento(), "Ningún jugador puede mover sus unidades.\r\n\r\nEl juego termina en tablas.");
}

}  // namespace
