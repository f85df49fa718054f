/*
 * Puts drawn positions into Motor::Buscar and compares the move, score, depth and node count that
 * come back with what the position forces. A new Motor is built for each search, so nothing stored
 * by one can answer for another. They get nullptr where the endgame tests pass their tables, which
 * leaves the answers to the search itself. Squares are numbered from 1, row by row from the top:
 * on a 5x5 board 13 is the centre and 7 is one step up and to the left.
 */
#include "engine/busqueda.h"

#include <gtest/gtest.h>

#include <thread>

#include "ayuda_motor.h"
#include "engine/motor.h"

namespace {

using motor::Jugada;
using motor::LimitesBusqueda;
using motor::Posicion;

struct CasoTactica {
  const char* nombre;
  std::vector<std::string> tablero;
  int movPorTurno;
  const char* banderas;
  // Moves already made in the turn that is being played: 2 per turn with 1 made leaves one before
  // the other player moves.
  int movRealizados;
  int profundidad;
  Jugada jugada;
  int puntuacion;  // 0: only not lost
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure, not
// the bytes of the struct.
void PrintTo(const CasoTactica& c, std::ostream* os) { *os << c.nombre; }

class TacticaTest : public ::testing::TestWithParam<CasoTactica> {};

// On one thread, and on four sharing the table: the helpers change the path,
// never a forced result.
TEST_P(TacticaTest, MejorJugada) {
  const CasoTactica& c = GetParam();
  for (int hilos : {1, 4}) {
    // Built inside the loop: with one engine for both runs, the four threads could read the answer
    // left in the table by the single one.
    motor::Motor computadora(nullptr, 1);
    LimitesBusqueda limites;
    limites.profundidad = c.profundidad;
    const motor::ResultadoBusqueda r = computadora.Buscar(
        ayuda::PosicionDibujo(c.tablero, c.movPorTurno, c.banderas, 1, c.movRealizados), limites, {}, {}, hilos);
    EXPECT_EQ(r.jugada, c.jugada) << r.jugada.origen << "->" << r.jugada.destino << " en " << hilos << " hilos";
    if (c.puntuacion != 0)
      EXPECT_EQ(r.puntuacion, c.puntuacion) << hilos << " hilos";
    else
      EXPECT_GT(r.puntuacion, -motor::UmbralGanado) << hilos << " hilos";
  }
}

// A win loses a point for each move it takes, so the shorter of two wins scores higher: Gana(1) is
// one more than Gana(2).
constexpr int Gana(int movimientos) { return motor::GanarEn - movimientos; }

// The distance counts the moves of both players but not passes. From 13 by 7 to the flag on 1
// takes two moves in one turn, Gana(2); with one move per turn the enemy's reply comes between,
// Gana(3); when the enemy has to pass it is Gana(2) again.
INSTANTIATE_TEST_SUITE_P(
    Tabla, TacticaTest,
    ::testing::Values(
        CasoTactica{"toma_la_bandera", {"..b.g", "..G..", ".....", ".....", "I...B"}, 1, "0", 0, 4, {8, 3}, Gana(1)},
        // Two moves of the same turn: the score keeps its sign between them.
        CasoTactica{
            "dos_pasos_en_un_turno", {"b..ig", ".....", "..G..", ".....", "I...B"}, 2, "0", 0, 4, {13, 7}, Gana(2)},
        CasoTactica{
            "dos_pasos_en_dos_turnos", {"b..ig", ".....", "..G..", ".....", "I...B"}, 1, "0", 0, 5, {13, 7}, Gana(3)},
        CasoTactica{"quita_al_que_amenaza", {"b.i.g", ".....", ".E...", ".g...", "..B.G"}, 1, "0", 0, 4, {12, 17}, 0},
        CasoTactica{"quita_al_que_amenaza_en_su_ultimo_movimiento",
                    {"b.i.g", ".....", ".E...", ".g...", "..B.G"},
                    2,
                    "0",
                    1,
                    4,
                    {12, 17},
                    0},
        CasoTactica{
            "bandera_que_no_gana", {".....", "..b..", "..Gi.", ".....", "E...."}, 1, "", 0, 3, {13, 14}, Gana(1)},
        CasoTactica{
            "cualquier_bandera_gana", {".....", "..b..", "..Gi.", ".....", "E...."}, 1, "0", 0, 3, {13, 8}, Gana(1)},
        CasoTactica{
            "solo_la_ultima_bandera", {"b....", "..b..", "..Gi.", ".....", "E...."}, 1, "1", 0, 3, {13, 14}, Gana(1)},
        // The enemy's infantry stands on its last row: he passes, and the general takes the flag.
        CasoTactica{"el_que_no_puede_mover_pasa",
                    {"b....", ".....", "..G..", ".....", "i...i"},
                    1,
                    "0",
                    0,
                    3,
                    {13, 7},
                    Gana(2)},
        CasoTactica{"pasa_a_mitad_del_turno_propio",
                    {"b....", ".....", "..G..", ".....", "i...i"},
                    3,
                    "0",
                    2,
                    3,
                    {13, 7},
                    Gana(2)}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The only move leaves neither player a move: the game is drawn.
TEST(BusquedaTest, NingunoPuedeMoverEsTablas) {
  motor::Motor computadora(nullptr, 1);
  LimitesBusqueda limites;
  limites.profundidad = 4;
  const motor::ResultadoBusqueda r =
      computadora.Buscar(ayuda::PosicionDibujo({".....", "..I..", "b....", ".....", "i...i"}), limites);
  EXPECT_EQ(r.puntuacion, 0);
}

// Player 1 has just a flag, which does not move. The limits are empty and there is no stop token,
// so the search has to return by itself, with the default Jugada.
TEST(BusquedaTest, SinJugadasNoDevuelveNinguna) {
  motor::Motor computadora(nullptr, 1);
  const motor::ResultadoBusqueda r =
      computadora.Buscar(ayuda::PosicionDibujo({"....g", ".....", ".....", ".....", "..B.."}), {});
  EXPECT_EQ(r.jugada, Jugada{});
}

// A position met before in the game scores as a draw: the side ahead steers
// clear of it, the side behind goes for it.
class RepeticionTest : public ::testing::TestWithParam<bool> {};

TEST_P(RepeticionTest, UnaPosicionRepetidaValeTablas) {
  const bool ventaja = GetParam();
  const Posicion pos = ventaja ? ayuda::PosicionDibujo({".i..b", ".....", "..G..", ".....", "BE..."})
                               : ayuda::PosicionDibujo({"b....", "....e", ".....", "g....", "....G"});
  motor::ListaJugadas lista;
  pos.GenerarJugadas(lista);
  ASSERT_GE(lista.cuenta, 2);
  // One move is kept out of the history and the results of all the others go into it. That is why
  // the list needs two moves or more: with one, nothing would be repeated.
  const Jugada libre = lista[0];
  std::vector<std::uint64_t> vistas;
  for (const Jugada& j : lista) {
    if (j == libre) continue;
    Posicion despues = pos;
    despues.Hacer(j);
    vistas.push_back(despues.Huella());
  }
  motor::Motor computadora(nullptr, 1);
  LimitesBusqueda limites;
  limites.profundidad = 3;
  const motor::ResultadoBusqueda r = computadora.Buscar(pos, limites, vistas);
  if (ventaja) {
    // The other moves are worth 0 here, so a side that is ahead has one way to keep a positive
    // score.
    EXPECT_EQ(r.jugada, libre);
    EXPECT_GT(r.puntuacion, 0);
  } else {
    // Behind, any of the repeated moves will do, so the test asks for the draw score and not for a
    // given move.
    EXPECT_FALSE(r.jugada == libre);
    EXPECT_EQ(r.puntuacion, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Ventaja, RepeticionTest, ::testing::Bool());

TEST(BusquedaTest, LaMismaBusquedaDaLoMismo) {
  LimitesBusqueda limites;
  limites.profundidad = 5;
  const Posicion pos = ayuda::PosicionDibujo(ayuda::Inicio8, 2);
  // Two engines, because a second search on the same one could find the first one's results in its
  // table and visit fewer nodes.
  motor::Motor a(nullptr, 1), b(nullptr, 1);
  const motor::ResultadoBusqueda ra = a.Buscar(pos, limites), rb = b.Buscar(pos, limites);
  EXPECT_EQ(ra.jugada, rb.jugada);
  EXPECT_EQ(ra.puntuacion, rb.puntuacion);
  EXPECT_EQ(ra.nodos, rb.nodos);
  EXPECT_EQ(ra.profundidad, 5);
  ASSERT_FALSE(ra.variante.empty());
  EXPECT_EQ(ra.variante[0], ra.jugada);
}

// A search without bounds runs until stopped, then answers with the move of
// the last depth it finished. How soon is timed in the benchmarks (BM_Detener).
class DetenerTest : public ::testing::TestWithParam<int> {};

TEST_P(DetenerTest, SeDetieneCuandoSeLePide) {
  motor::Motor computadora(nullptr, 4);
  std::stop_source parar;
  // Buscar holds the test's own thread until it ends, so the request to stop has to come from
  // another one.
  std::thread cerrar([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    parar.request_stop();
  });
  const motor::ResultadoBusqueda r =
      computadora.Buscar(ayuda::PosicionDibujo(ayuda::Medio8, 3), LimitesBusqueda{}, {}, parar.get_token(), GetParam());
  // The thread uses parar by reference and must end before parar is destroyed; a std::thread
  // destroyed while still joinable would also end the program.
  cerrar.join();
  EXPECT_TRUE(r.interrumpida);
  EXPECT_LT(r.profundidad, motor::PlyMaximo - 1);
  // Squares start at 1, so an origin of 0 means that no move was found.
  EXPECT_NE(r.jugada.origen, 0);
}

INSTANTIATE_TEST_SUITE_P(Hilos, DetenerTest, ::testing::Values(1, 4));

}  // namespace
