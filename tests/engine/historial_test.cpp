#include "engine/historial.h"

#include <gtest/gtest.h>

#include "ayuda_motor.h"

namespace {

using motor::HistorialPartida;
using motor::Posicion;

// Two generals walking back and forth: the start comes back every four moves.
class VaivenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pos_ = ayuda::PosicionDibujo({"b...g", ".....", ".....", ".....", "G...B"});
    historial_.Empezar(pos_);
    huellas_ = {pos_.Huella()};
  }
  void Jugar(int origen, int destino) {
    pos_.Hacer({origen, destino});
    historial_.Anotar(pos_);
    huellas_.push_back(pos_.Huella());
  }
  void IdaYVuelta() {
    Jugar(21, 16);
    Jugar(5, 10);
    Jugar(16, 21);
    Jugar(10, 5);
  }
  Posicion pos_;
  HistorialPartida historial_;
  std::vector<std::uint64_t> huellas_;  // every position played, the start first
};

TEST_F(VaivenTest, TresVecesLaMismaPosicion) {
  IdaYVuelta();
  // Two after a single round trip, because the start noted by Empezar counts as the first time.
  EXPECT_EQ(historial_.VecesPosicionActual(), 2);
  EXPECT_FALSE(historial_.OfrecerTablas());
  IdaYVuelta();
  EXPECT_EQ(historial_.VecesPosicionActual(), 3);
  EXPECT_TRUE(historial_.OfrecerTablas());
  Jugar(21, 17);
  EXPECT_FALSE(historial_.OfrecerTablas());
}

TEST_F(VaivenTest, RechazadaNoSeOfreceHastaTresVecesMas) {
  IdaYVuelta();
  IdaYVuelta();
  ASSERT_TRUE(historial_.OfrecerTablas());
  historial_.TablasRechazadas();
  EXPECT_FALSE(historial_.OfrecerTablas());
  IdaYVuelta();
  // The fourth time of this position. The refused one, the third, counts as the first of the next
  // three, so the offer returns at the fifth.
  EXPECT_FALSE(historial_.OfrecerTablas());
  IdaYVuelta();
  EXPECT_TRUE(historial_.OfrecerTablas());
}

TEST_F(VaivenTest, CienMovimientosSinCaptura) {
  // A general that never steps on a square twice, in rows across the 8x8
  // board, against one that goes back and forth: no position comes back.
  pos_ = ayuda::PosicionDibujo(
      {"g......b", "..G.....", "........", "........", "........", "........", "........", "........"});
  historial_.Empezar(pos_);
  std::vector<int> camino = {11, 12, 13, 14, 15, 16};
  // Odd rows run from right to left and even ones from left to right, so each step goes to a
  // neighbouring square: 16 to 24, along to 17, then 25.
  for (int fila = 3; fila <= 8; ++fila)
    for (int k = 0; k < 8; ++k) camino.push_back((fila - 1) * 8 + (fila % 2 == 1 ? 8 - k : k + 1));
  int movimientos = 0;
  for (std::size_t i = 0; movimientos < 100; ++i) {
    Jugar(camino[i], camino[i + 1]);
    Jugar(i % 2 == 0 ? 1 : 2, i % 2 == 0 ? 2 : 1);
    movimientos += 2;
    EXPECT_EQ(historial_.VecesPosicionActual(), 1);
    // Checked after each pair of moves, so an offer at 98 would fail as well as a missing one at
    // 100.
    EXPECT_EQ(historial_.OfrecerTablas(), movimientos >= 100) << movimientos;
  }
  EXPECT_EQ(historial_.MovimientosSinCaptura(), 100);
}

// Undo keeps a copy at every step and goes on from one of them: each copy
// keeps its own line, whatever the others note after it.
TEST_F(VaivenTest, CadaCopiaSigueSuPropioCamino) {
  IdaYVuelta();
  const HistorialPartida tomada = historial_;
  const Posicion posTomada = pos_;
  // Back to the start a third time, by other squares.
  Jugar(21, 22);
  Jugar(5, 4);
  Jugar(22, 21);
  Jugar(4, 5);
  const HistorialPartida tresVeces = historial_;
  const std::vector<std::uint64_t> lineaTresVeces(huellas_.begin(), huellas_.end() - 1);

  historial_ = tomada;
  pos_ = posTomada;
  huellas_.resize(5);
  IdaYVuelta();
  EXPECT_EQ(historial_.HuellasAnteriores(), std::vector<std::uint64_t>(huellas_.begin(), huellas_.end() - 1));
  EXPECT_EQ(historial_.VecesPosicionActual(), 3);
  EXPECT_EQ(historial_.MovimientosSinCaptura(), 8);

  EXPECT_EQ(tomada.VecesPosicionActual(), 2);
  EXPECT_EQ(tomada.HuellasAnteriores(), std::vector<std::uint64_t>(lineaTresVeces.begin(), lineaTresVeces.begin() + 4));
  EXPECT_TRUE(tresVeces.OfrecerTablas());
  EXPECT_EQ(tresVeces.HuellasAnteriores(), lineaTresVeces);

  // A refusal in one copy leaves the copy it came from asking.
  HistorialPartida rechazada = tresVeces;
  rechazada.TablasRechazadas();
  EXPECT_FALSE(rechazada.OfrecerTablas());
  EXPECT_TRUE(tresVeces.OfrecerTablas());
}

TEST_F(VaivenTest, UnaCapturaEmpiezaLaCuenta) {
  pos_ = ayuda::PosicionDibujo({"b...g", ".....", ".....", "i....", "G...B"});
  historial_.Empezar(pos_);
  Jugar(21, 17);
  Jugar(5, 10);
  EXPECT_EQ(historial_.MovimientosSinCaptura(), 2);
  Jugar(17, 16);
  EXPECT_EQ(historial_.MovimientosSinCaptura(), 0);
  // A captured unit does not come back, so no position from before the capture can repeat and
  // their hashes are dropped.
  EXPECT_TRUE(historial_.HuellasAnteriores().empty());
  Jugar(10, 5);
  EXPECT_EQ(historial_.HuellasAnteriores().size(), 1u);
}

}  // namespace
