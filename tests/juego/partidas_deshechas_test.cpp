// Random seeded games between two people, undone move by move to the start
// and redone to the end: every step gives back the very position it had, in
// the game as played, with its moves taken back and played otherwise, and
// in the same game rebuilt from its story.
#include <gtest/gtest.h>

#include <random>

#include "ayuda_juego.h"
#include "juego/historia.h"
#include "rules/movimiento.h"

namespace {

int AlAzar(std::mt19937& azar, int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); }

class PartidasDeshechas : public ConPartida, public ::testing::WithParamInterface<unsigned> {};

TEST_P(PartidasDeshechas, VuelvenALaMismaPosicionEnCadaPaso) {
  std::mt19937 azar(GetParam());
  const int lado = AlAzar(azar, LadoMinimo, LadoMaximo);
  // Two rows of each army, a few holes, at least one flag and one unit each.
  std::vector<Pieza> piezas;
  for (int fila = 1; fila <= lado; ++fila) {
    const int jugador = fila <= 2 ? 2 : fila > lado - 2 ? 1 : 0;
    for (int columna = 1; jugador && columna <= lado; ++columna) {
      const bool fija = columna <= 2;
      if (!fija && AlAzar(azar, 0, 3) == 0) continue;
      const int tipo = fija ? (columna == 1 ? BAN : GEN) : AlAzar(azar, BAN, GEN);
      piezas.push_back({(fila - 1) * lado + columna, jugador, tipo});
    }
  }
  // The rule is the game's from its start: the keys of its positions are counted by it.
  const int movPorTurno = AlAzar(azar, 1, 3);
  static const char* const Banderas[] = {"0", "1", ""};
  Abrir(lado, piezas, 1, movPorTurno, false, Banderas[AlAzar(azar, 0, 2)]);

  std::vector<Foto> fotos{FotoDe(estado, *partida)};
  for (int m = 0; m < 300 && !partida->Terminada(); ++m) {
    std::vector<motor::Jugada> posibles;
    for (int k = 1; k <= estado.TotalCasillas(); ++k) {
      if (!partida->PuedeElegir(k)) continue;
      for (int d : CasillasPermitidas(estado, k)) posibles.push_back({k, d});
    }
    ASSERT_FALSE(posibles.empty()) << "the player in turn always has a move, or the game is over";
    const motor::Jugada j = posibles[static_cast<std::size_t>(AlAzar(azar, 0, static_cast<int>(posibles.size()) - 1))];
    ASSERT_TRUE(partida->QuiereMover(estado.JugadorActual, j.origen, j.destino));
    fotos.push_back(FotoDe(estado, *partida));
    // Now and then a step back and forth in the middle of the game.
    if (AlAzar(azar, 0, 9) == 0) {
      ASSERT_TRUE(partida->Deshacer());
      ASSERT_EQ(FotoDe(estado, *partida), fotos[fotos.size() - 2]);
      ASSERT_TRUE(partida->Rehacer());
      ASSERT_EQ(FotoDe(estado, *partida), fotos.back());
    }
    // And now and then a few moves taken back, for the next one to go another way.
    if (AlAzar(azar, 0, 14) == 0) {
      for (int atras = AlAzar(azar, 1, 3); atras > 0 && partida->PuedeDeshacer(); --atras) {
        ASSERT_TRUE(partida->Deshacer());
        fotos.pop_back();
      }
      ASSERT_EQ(FotoDe(estado, *partida), fotos.back());
    }
  }
  ASSERT_EQ(partida->JugadasHechas() + 1, fotos.size());
  const auto deshacerYRehacer = [&](const char* partidaDe) {
    for (std::size_t k = fotos.size() - 1; k-- > 0;) {
      ASSERT_TRUE(partida->Deshacer());
      ASSERT_EQ(FotoDe(estado, *partida), fotos[k]) << partidaDe << ", tras deshacer hasta " << k;
    }
    EXPECT_FALSE(partida->PuedeDeshacer());
    for (std::size_t k = 1; k < fotos.size(); ++k) {
      ASSERT_TRUE(partida->Rehacer());
      ASSERT_EQ(FotoDe(estado, *partida), fotos[k]) << partidaDe << ", tras rehacer hasta " << k;
    }
    EXPECT_FALSE(partida->PuedeRehacer());
  };
  deshacerYRehacer("jugada");
  // The story holds no undo steps: the rebuilt game notes each position anew, in one line.
  std::string motivo;
  ASSERT_TRUE(partida->Restaurar(partida->Historia(), &motivo)) << motivo;
  ASSERT_EQ(FotoDe(estado, *partida), fotos.back());
  deshacerYRehacer("restaurada de su historia");
}

INSTANTIATE_TEST_SUITE_P(Semillas, PartidasDeshechas, ::testing::Range(1u, 41u));

}  // namespace
