#include "engine/evaluacion.h"

#include <gtest/gtest.h>

#include "ayuda_motor.h"

namespace {

// The race to the flags: the player in turn's nearest unit, a general
// `mia` moves from the enemy flag, against the enemy's general `suya` moves
// from his. Half-turns: the player in turn plays now and at 2, 4...; the
// enemy at 1, 3...
struct CasoCarrera {
  const char* nombre;
  int movPorTurno;
  int restantes;
  int mia;
  int suya;
  int ventaja;  // half-turns ahead, within -4..4
};

void PrintTo(const CasoCarrera& c, std::ostream* os) { *os << c.nombre; }

class CarreraTest : public ::testing::TestWithParam<CasoCarrera> {};

TEST_P(CarreraTest, CuentaMediosTurnosDeVentaja) {
  const CasoCarrera& c = GetParam();
  // Player 2's flag in the top-left corner, player 1's in the bottom-right;
  // each general straight below or above the flag it runs to.
  std::vector<std::string> filas(8, "........");
  filas[0][0] = 'b';
  filas[7][7] = 'B';
  filas[static_cast<std::size_t>(c.mia)][0] = 'G';
  filas[static_cast<std::size_t>(7 - c.suya)][7] = 'g';
  const motor::Posicion pos = ayuda::PosicionDibujo(filas, c.movPorTurno, "0", 1, c.movPorTurno - c.restantes);
  // Nothing but the race counts; each place of its table says which it is.
  motor::PesosEvaluacion w{};
  for (int i = 0; i < 9; ++i) w.carrera[i] = 1000 + i;
  EXPECT_EQ(motor::EvaluarCon(pos, w), 1000 + c.ventaja + 4);
}

INSTANTIATE_TEST_SUITE_P(Casos, CarreraTest,
                         ::testing::Values(CasoCarrera{"uno_cada_uno_llega_antes_quien_juega", 1, 1, 1, 1, 1},
                                           CasoCarrera{"un_paso_mas_llega_despues", 1, 1, 2, 1, -1},
                                           CasoCarrera{"iguales_de_lejos", 1, 1, 2, 2, 1},
                                           CasoCarrera{"muy_atras", 1, 1, 3, 1, -3},
                                           CasoCarrera{"lejos_delante_se_acota", 1, 1, 1, 6, 4},
                                           CasoCarrera{"llega_en_este_turno", 3, 3, 3, 1, 1},
                                           CasoCarrera{"no_le_quedan_bastantes", 3, 1, 3, 3, -1},
                                           CasoCarrera{"dos_turnos_mas", 2, 2, 5, 2, -3}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(CarreraTest, SinBanderaQueGaneNoHayCarrera) {
  std::vector<std::string> filas(8, "........");
  filas[7][7] = 'B';
  filas[2][0] = 'G';
  filas[5][7] = 'g';
  motor::PesosEvaluacion w{};
  for (int& c : w.carrera) c = 1000;
  EXPECT_EQ(motor::EvaluarCon(ayuda::PosicionDibujo(filas), w), 0);
}

}  // namespace
