/*
 * Checks the board's arithmetic on tables of worked cases: square number to row, column and screen
 * position, a square to its opposite, and a mouse point to a square. Squares are numbered from 1,
 * row by row, inside a fixed table of 64 that serves boards of 5 to 8 squares a side. Most tests
 * get their board from a helper that first sets the size and then computes the positions. The rest
 * check what resizing and removing units leave in the table, which numbers are refused, and how
 * image paths are put together.
 */
#include "core/tablero.h"

#include <gtest/gtest.h>

namespace {

// The order matters: DimensionarTablero resets the squares of the new board, positions included,
// so positions computed before it would be lost.
Principal Tablero(int n) {
  Principal p;
  DimensionarTablero(p, n);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  return p;
}

struct CasoPosicion {
  int lado, casilla, fila, columna, top, left;
};

void PrintTo(const CasoPosicion& c, std::ostream* os) { *os << c.lado << "x" << c.lado << " casilla " << c.casilla; }

class Posiciones : public ::testing::TestWithParam<CasoPosicion> {};

TEST_P(Posiciones, FilaColumnaYTwips) {
  const auto c = GetParam();
  const Principal p = Tablero(c.lado);
  const Casilla& r = p.Casillas[c.casilla];
  // PosX is the row and PosXTwips the distance from the top; PosY and PosYTwips go with the column
  // and the left. The names are crossed with respect to the usual x and y.
  EXPECT_EQ(r.PosX, c.fila);
  EXPECT_EQ(r.PosY, c.columna);
  EXPECT_EQ(r.PosXTwips, c.top);
  EXPECT_EQ(r.PosYTwips, c.left);
  EXPECT_EQ(NumeroCasilla(p, c.fila, c.columna), c.casilla);
  EXPECT_EQ(FilaDeCasilla(p, c.casilla), c.fila);
  EXPECT_EQ(ColumnaDeCasilla(p, c.casilla), c.columna);
}

// Squares are 1180 twips apart, starting at 380 from the top and 1340 from the left. Square 16 on
// a side of 5 is row 15 / 5 + 1 = 4, column 15 % 5 + 1 = 1, so its top is 380 + 3 * 1180 = 3920.
INSTANTIATE_TEST_SUITE_P(Tabla, Posiciones,
                         ::testing::Values(CasoPosicion{5, 1, 1, 1, 380, 1340}, CasoPosicion{5, 25, 5, 5, 5100, 6060},
                                           CasoPosicion{5, 16, 4, 1, 3920, 1340}, CasoPosicion{5, 10, 2, 5, 1560, 6060},
                                           CasoPosicion{8, 9, 2, 1, 1560, 1340}, CasoPosicion{8, 64, 8, 8, 8640, 9600},
                                           CasoPosicion{6, 7, 2, 1, 1560, 1340}));

struct CasoGemela {
  int lado, casilla, gemela;
};

void PrintTo(const CasoGemela& c, std::ostream* os) { *os << c.lado << "x" << c.lado << " casilla " << c.casilla; }

class Gemelas : public ::testing::TestWithParam<CasoGemela> {};

TEST_P(Gemelas, SimetricaEnAmbosSentidos) {
  const auto c = GetParam();
  const Principal p = Tablero(c.lado);
  EXPECT_EQ(CasillaSimetrica(p, c.casilla), c.gemela);
  EXPECT_EQ(CasillaSimetrica(p, c.gemela), c.casilla);
}

// The two numbers of a pair add up to the total plus one: on 5x5, 7 + 19 = 26. The centre, 13, is
// its own pair.
INSTANTIATE_TEST_SUITE_P(Tabla, Gemelas,
                         ::testing::Values(CasoGemela{5, 1, 25}, CasoGemela{5, 7, 19}, CasoGemela{5, 5, 21},
                                           CasoGemela{5, 13, 13}, CasoGemela{6, 1, 36}, CasoGemela{6, 18, 19},
                                           CasoGemela{8, 1, 64}));

// With an even side the total plus one is odd, 37 or 65, so no square can be half of it.
TEST(Gemelas, NingunaCasillaEsSuPropiaGemelaEnLadoPar) {
  for (int n : {6, 8}) {
    const Principal p = Tablero(n);
    for (int k = 1; k <= p.TotalCasillas(); ++k) {
      EXPECT_NE(CasillaSimetrica(p, k), k) << n << "x" << n << " " << k;
    }
  }
}

struct CasoPunto {
  int lado;
  float x, y;
  // Empty when the point falls on no square.
  std::optional<int> casilla;
};

void PrintTo(const CasoPunto& c, std::ostream* os) { *os << c.lado << "x" << c.lado << " en " << c.x << "," << c.y; }

class Puntos : public ::testing::TestWithParam<CasoPunto> {};

TEST_P(Puntos, CasillaBajoElPuntero) {
  const auto c = GetParam();
  const Principal p = Tablero(c.lado);
  const auto r = CasillaEnPunto(p, c.x, c.y);
  // ASSERT, so that both optionals are known to agree before either is dereferenced below.
  ASSERT_EQ(r.has_value(), c.casilla.has_value());
  if (r) {
    EXPECT_EQ(r->casilla, *c.casilla);
  }
}

// Points are measured from the board's own corner, x across and y down. A square takes in its far
// edge but not its near one: x = 1180 is still column 1 and 1181 is column 2. The point 100,1200
// is column 1, row 2, so square 6. The value 1e30 doesn't fit in an int, so the range must be
// checked before converting.
INSTANTIATE_TEST_SUITE_P(Tabla, Puntos,
                         ::testing::Values(CasoPunto{5, 1, 1, 1}, CasoPunto{5, 1180, 1, 1}, CasoPunto{5, 1181, 1, 2},
                                           CasoPunto{5, 100, 1200, 6}, CasoPunto{6, 1180, 1181, 7},
                                           CasoPunto{5, 5900, 5900, 25},
                                           // the first pixel row or column, and beyond the last square, are no square
                                           CasoPunto{5, 0, 500, std::nullopt}, CasoPunto{5, 500, 0, std::nullopt},
                                           CasoPunto{5, 5901, 500, std::nullopt}, CasoPunto{5, 500, 5901, std::nullopt},
                                           CasoPunto{5, -20, 500, std::nullopt}, CasoPunto{8, 9440, 9440, 64},
                                           CasoPunto{8, 1e30f, 1, std::nullopt}));

TEST(Tablero, DimensionarSoloLimpiaLasCasillasDelTableroNuevo) {
  Principal p = Tablero(8);
  for (int k = 1; k <= 64; ++k) p.Casillas[k].Jugador = 1, p.Casillas[k].TUnidad = INF;
  DimensionarTablero(p, 5);
  EXPECT_EQ(p.TableroX(), 5);
  EXPECT_EQ(p.TableroY(), 5);
  EXPECT_EQ(p.TotalCasillas(), 25);
  // A whole default Casilla, so the positions are wiped along with the units and have to be
  // computed again after resizing.
  for (int k = 1; k <= 25; ++k) EXPECT_EQ(p.Casillas[k], Casilla{}) << k;
  for (int k = 26; k <= 64; ++k) {
    EXPECT_EQ(p.Casillas[k].Jugador, 1) << k;
    EXPECT_NE(p.Casillas[k].PosXTwips, 0) << k;
  }
}

TEST(Tablero, QuitarUnidadesVaciaLas64YConservaPosiciones) {
  Principal p = Tablero(8);
  for (int k = 1; k <= 64; ++k) p.Casillas[k].Jugador = 2, p.Casillas[k].TUnidad = GEN;
  // Made smaller first, so that squares 26 to 64 are off the board yet still hold units; clearing
  // just the current 25 would leave them.
  DimensionarTablero(p, 5);
  QuitarUnidades(p);
  for (int k = 1; k <= 64; ++k) {
    EXPECT_EQ(p.Casillas[k].Jugador, 0);
    EXPECT_EQ(p.Casillas[k].TUnidad, 0);
  }
  // Still the position from the 8x8 board: 380 + 7 * 1180.
  EXPECT_EQ(p.Casillas[64].PosXTwips, 8640);
}

TEST(Tablero, UnNumeroFueraDe1a64NuncaLlegaALaTabla) {
  Principal p;
  EXPECT_THROW(p.Casillas[0], std::out_of_range);
  EXPECT_THROW(p.Casillas[65], std::out_of_range);
  EXPECT_THROW(p.Casillas[-1], std::out_of_range);
  // A side of 9 would need 81 squares, more than the table has.
  EXPECT_THROW(DimensionarTablero(p, 9), std::invalid_argument);
  EXPECT_THROW(DimensionarTablero(p, 4), std::invalid_argument);
  // A refused size leaves the board as it was, here the side of 5 it is built with.
  EXPECT_EQ(p.TableroX(), 5);
}

TEST(Tablero, RutasDeImagenes) {
  Principal p;
  p.CarpetaPrograma = "/juego";
  EXPECT_EQ(RutaImagenTablero(p, 7), "/juego/img/7x7.jpg");
  EXPECT_EQ(RutaImagenUnidad(p, BAN, 1), "/juego/img/ban_j1.jpg");
  EXPECT_EQ(RutaImagenUnidad(p, GEN, 2), "/juego/img/gen_j2.jpg");
  EXPECT_EQ(RutaImagenUnidad(p, 6, 2), "");
  EXPECT_EQ(RutaIcono(p, "tiempo"), "/juego/ico/tiempo.ico");
}

}  // namespace
