/*
 * Counts move sequences from fixed boards and holds the engine to two references. One table of
 * positions feeds both tests: the first compares the engine's count at full depth with a frozen
 * number, the second compares it with a count made through the game rules at a smaller depth. Each
 * test builds its position afresh from the row's drawing and turn data, so neither depends on the
 * other having run.
 */
#include <gtest/gtest.h>

#include "ayuda_motor.h"
#include "engine/busqueda.h"

namespace {

struct CasoPerft {
  const char* nombre;
  const std::vector<std::string>* tablero;
  int movPorTurno;
  const char* banderas;
  int jugadorActual;
  int movRealizados;
  int profundidad;
  std::uint64_t secuencias;  // counted once by ayuda::PerftReglas
};

void PrintTo(const CasoPerft& c, std::ostream* os) { *os << c.nombre; }

class PerftTest : public ::testing::TestWithParam<CasoPerft> {};

TEST_P(PerftTest, CuentaCongelada) {
  const CasoPerft& c = GetParam();
  motor::Posicion pos = ayuda::PosicionDibujo(*c.tablero, c.movPorTurno, c.banderas, c.jugadorActual, c.movRealizados);
  EXPECT_EQ(motor::Perft(pos, c.profundidad), c.secuencias);
}

// The frozen counts stay tied to the rules: should the rules change, the
// engine must follow.
TEST_P(PerftTest, IgualQueLasReglasMenosProfundo) {
  const CasoPerft& c = GetParam();
  const Principal p = ayuda::Dibujo(*c.tablero, c.movPorTurno, c.banderas, c.jugadorActual, c.movRealizados);
  motor::Posicion pos = motor::Posicion::DesdePrincipal(p);
  // Two levels less than the frozen count: a row of depth 7 is compared at 5, and one of depth 4
  // at 2. A row needs a depth of at least 2, or this would go negative.
  const int profundidad = c.profundidad - 2;
  EXPECT_EQ(motor::Perft(pos, profundidad), ayuda::PerftReglas(p, profundidad));
}

using namespace ayuda;
// The row with 4 moves per turn and 1 already made leaves player 2 three moves, so its depth of 4
// crosses into the other player's turn. A count belongs to its whole row: change the drawing, the
// flags or the turn data and it must be counted again.
INSTANTIATE_TEST_SUITE_P(Tabla, PerftTest,
                         ::testing::Values(CasoPerft{"inicio5", &Inicio5, 1, "0", 1, 0, 5, 300146},
                                           CasoPerft{"inicio5_tres_por_turno", &Inicio5, 3, "0", 1, 0, 5, 297752},
                                           CasoPerft{"medio5", &Medio5, 1, "0", 1, 0, 5, 137008},
                                           CasoPerft{"medio5_dos_ultima_bandera", &Medio5, 2, "1", 1, 0, 5, 132448},
                                           CasoPerft{"medio5_cinco_banderas_nunca", &Medio5, 5, "", 2, 0, 5, 191846},
                                           CasoPerft{"inicio6", &Inicio6, 1, "0", 1, 0, 5, 464894},
                                           CasoPerft{"medio6_dos", &Medio6, 2, "0", 1, 0, 5, 915684},
                                           CasoPerft{"inicio7", &Inicio7, 1, "0", 1, 0, 4, 87616},
                                           CasoPerft{"medio7_tres_ultima_bandera", &Medio7, 3, "1", 1, 0, 4, 171918},
                                           CasoPerft{"inicio8", &Inicio8, 1, "0", 1, 0, 4, 225625},
                                           CasoPerft{"medio8_dos", &Medio8, 2, "0", 1, 0, 4, 662965},
                                           CasoPerft{"medio8_cuatro_a_mitad_otro_texto", &Medio8, 4, "10", 2, 1, 4,
                                                     665244},
                                           CasoPerft{"infanterias_que_pasan", &Pasan5, 1, "0", 1, 0, 7, 296439},
                                           CasoPerft{"infanterias_que_pasan_dos", &Pasan5, 2, "0", 2, 1, 7, 235612}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
