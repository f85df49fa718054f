#include <gtest/gtest.h>

#include <random>

#include "ayuda_motor.h"
#include "engine/posicion.h"

namespace {

using motor::Jugada;
using motor::ListaJugadas;
using motor::Posicion;

// A vector can be compared whole, order included, and GoogleTest prints both lists when they
// differ.
std::vector<Jugada> Lista(const Posicion& pos) {
  ListaJugadas l;
  pos.GenerarJugadas(l);
  return {l.begin(), l.end()};
}

std::vector<Jugada> DeReglas(const Principal& p) {
  std::vector<Jugada> r;
  for (const auto& j : ayuda::JugadasReglas(p)) r.push_back({j.origen, j.destino});
  return r;
}

// Random positions of every size and setting, then random games from them:
// at every step the engine must list exactly the rules' moves in their order,
// judge each one as ComprobarVictoria does, and make it as RealizarMovimiento
// does, turn count included.
class GeneracionComoReglasTest : public ::testing::TestWithParam<int> {};

TEST_P(GeneracionComoReglasTest, PartidasAlAzar) {
  std::mt19937_64 azar(static_cast<std::uint64_t>(GetParam()) * 7919);
  int comprobadas = 0, pases = 0;
  for (int partida = 0; partida < 60; ++partida) {
    Principal p = ayuda::PrincipalAlAzar(azar, GetParam());
    Posicion pos = Posicion::DesdePrincipal(p);
    for (int paso = 0; paso < 80; ++paso) {
      const std::vector<Jugada> reglas = DeReglas(p);
      ASSERT_EQ(Lista(pos), reglas) << "partida " << partida << " paso " << paso;
      ListaJugadas capturas;
      pos.GenerarCapturas(capturas);
      int esperadas = 0;
      for (const Jugada& j : reglas) esperadas += p.Casillas[j.destino].Jugador != 0;
      ASSERT_EQ(capturas.cuenta, esperadas);
      ASSERT_EQ(pos.HayJugadas(), !reglas.empty());
      if (reglas.empty()) {
        // A player who cannot move passes, as the game makes him.
        const ayuda::Paso pase = ayuda::PasarSinJugadas(p);
        ASSERT_EQ(pos.HayJugadas(Enemigo(pos.JugadorEnTurno())), pase == ayuda::Paso::Pasa);
        if (pase == ayuda::Paso::Tablas) break;
        const Posicion antes = pos;
        const motor::Deshacer d = pos.Pasar();
        ASSERT_TRUE(pos == Posicion::DesdePrincipal(p));
        ASSERT_EQ(pos.Huella(), pos.HuellaCalculada());
        pos.DeshacerPaso(d);
        ASSERT_TRUE(pos == antes);
        pos.Pasar();
        ++pases;
        continue;
      }
      for (const Jugada& j : reglas) ASSERT_EQ(pos.Gana(j), ComprobarVictoria(p, j.origen, j.destino));

      const Jugada j = reglas[azar() % reglas.size()];
      const Posicion antes = pos;
      const std::uint64_t prevista = pos.HuellaTras(j);
      const motor::Deshacer d = pos.Hacer(j);
      ASSERT_EQ(pos.Huella(), pos.HuellaCalculada());
      ASSERT_EQ(pos.Huella(), prevista);
      pos.DeshacerJugada(j, d);
      ASSERT_TRUE(pos == antes);
      ASSERT_EQ(pos.Huella(), antes.Huella());

      const ResultadoJugada r = RealizarMovimiento(p, j.origen, j.destino);
      ASSERT_TRUE(r.realizada);
      if (r.victoria != Victoria::Ninguna) break;
      pos.Hacer(j);
      ASSERT_TRUE(pos == Posicion::DesdePrincipal(p)) << "partida " << partida << " paso " << paso;
      ++comprobadas;
    }
  }
  EXPECT_GT(comprobadas, 1000);
  EXPECT_GT(pases, 0);
}

INSTANTIATE_TEST_SUITE_P(Lados, GeneracionComoReglasTest, ::testing::Values(5, 6, 7, 8));

struct CasoTurno {
  const char* nombre;
  int movPorTurno;
  int movRealizados;
  int restantes;
};

void PrintTo(const CasoTurno& c, std::ostream* os) { *os << c.nombre; }

class TurnoDesdePrincipalTest : public ::testing::TestWithParam<CasoTurno> {};

// The moves left follow RegistrarMovimiento, which passes the turn once the
// count reaches MovPorTurno, even a count that was already past it.
TEST_P(TurnoDesdePrincipalTest, MovimientosQueQuedan) {
  const CasoTurno& c = GetParam();
  const Posicion pos = ayuda::PosicionDibujo(ayuda::Medio5, c.movPorTurno, "0", 2, c.movRealizados);
  EXPECT_EQ(pos.JugadorEnTurno(), 2);
  EXPECT_EQ(pos.Restantes(), c.restantes);
}

// With 3 per turn and 1 made, 2 are left. With 2 per turn and 4 made the subtraction would give
// -2, but the next move passes the turn, so 1 is left; 0 per turn also gives 1.
INSTANTIATE_TEST_SUITE_P(Tabla, TurnoDesdePrincipalTest,
                         ::testing::Values(CasoTurno{"al_empezar", 3, 0, 3}, CasoTurno{"a_mitad", 3, 1, 2},
                                           CasoTurno{"el_ultimo", 3, 2, 1}, CasoTurno{"ya_pasado", 2, 4, 1},
                                           CasoTurno{"cero_juega_como_uno", 0, 0, 1}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(TurnoTest, ElTurnoPasaTrasSusMovimientosYLaHuellaLoDistingue) {
  Posicion pos = ayuda::PosicionDibujo(ayuda::Medio5, 2);
  const std::uint64_t alEmpezar = pos.Huella();
  pos.Hacer({21, 16});
  EXPECT_EQ(pos.JugadorEnTurno(), 1);
  EXPECT_EQ(pos.Restantes(), 1);
  pos.Hacer({16, 11});
  EXPECT_EQ(pos.JugadorEnTurno(), 2);
  EXPECT_EQ(pos.Restantes(), 2);
  // Same units, other moment of the turn: another position.
  Posicion otra = ayuda::PosicionDibujo(ayuda::Medio5, 2, "0", 1, 1);
  EXPECT_NE(otra.Huella(), alEmpezar);
}

TEST(PrincipalTest, CopiarEnDevuelveElMismoJuego) {
  std::mt19937_64 azar(11);
  for (int i = 0; i < 50; ++i) {
    Principal p = ayuda::PrincipalAlAzar(azar);
    // These counts cannot come back the same: Posicion keeps the moves left, and 4 made out of 2
    // reads as 1 left, just as 1 made out of 2 does.
    if (p.MovPorTurno == 0 || p.MovRealizados >= p.MovPorTurno) continue;
    const Posicion pos = Posicion::DesdePrincipal(p);
    Principal copia = p;
    // Empties the copy first, so that units CopiarEn failed to place would be missed in the
    // comparison.
    QuitarUnidades(copia);
    pos.CopiarEn(copia);
    EXPECT_EQ(copia.Casillas, p.Casillas);
    EXPECT_EQ(copia.JugadorActual, p.JugadorActual);
    EXPECT_EQ(copia.MovRealizados, p.MovRealizados);
  }
}

}  // namespace

namespace {

// Whether the player in turn wins with one of the moves left of his turn,
// by the rules' own moves, one after another.
bool GanaConLasQueLeQuedan(motor::Posicion& pos, int jugador) {
  if (pos.JugadorEnTurno() != jugador) return false;
  ListaJugadas lista;
  pos.GenerarJugadas(lista);
  for (const Jugada& j : lista) {
    if (pos.Gana(j) != Victoria::Ninguna) return true;
    const motor::Deshacer d = pos.Hacer(j);
    const bool gana = GanaConLasQueLeQuedan(pos, jugador);
    pos.DeshacerJugada(j, d);
    if (gana) return true;
  }
  return false;
}

// The search leaves a position alone where a side might win within its
// moves: a win the rules allow in that many moves is never missed, and with
// one move the check is exactly AmenazaGanar.
TEST(AmenazaGanarCon, NuncaPasaPorAltoUnaVictoriaAlAlcance) {
  std::mt19937_64 azar(4242);
  int ganadas = 0;
  for (int n = 0; n < 3000; ++n) {
    Principal p = ayuda::PrincipalAlAzar(azar);
    p.MovPorTurno = static_cast<std::uint8_t>(ayuda::AlAzar(azar, 1, 3));
    p.MovRealizados = static_cast<std::uint8_t>(ayuda::AlAzar(azar, 0, p.MovPorTurno - 1));
    Posicion pos = Posicion::DesdePrincipal(p);
    const int yo = pos.JugadorEnTurno();
    ASSERT_EQ(pos.AmenazaGanarCon(yo, 1), pos.AmenazaGanar(yo)) << n;
    ASSERT_EQ(pos.AmenazaGanarCon(Enemigo(yo), 1), pos.AmenazaGanar(Enemigo(yo))) << n;
    if (!GanaConLasQueLeQuedan(pos, yo)) continue;
    ++ganadas;
    EXPECT_TRUE(pos.AmenazaGanarCon(yo, pos.Restantes())) << "position " << n << ", " << pos.Restantes() << " moves";
  }
  EXPECT_GT(ganadas, 100) << "too few winnable positions to tell";
}

}  // namespace
