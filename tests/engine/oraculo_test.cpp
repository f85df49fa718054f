// The solved 5x5 endgames are a perfect oracle for the search: at a fixed
// depth, without looking at the tables, it must find their verdict. A win
// is never proven faster than the tables' best, nor a loss put off longer;
// a pruned search may take a slower win within its depth. Any pruning that
// cuts a refutation away shows up here.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "ayuda_motor.h"
#include "engine/finales.h"
#include "engine/motor.h"

namespace {

using motor::Posicion;
using motor::ResultadoFinal;
using motor::ValorFinal;

// Units given as letters (upper case player 1, lower case player 2) on
// distinct random squares, with a random player in turn and moves left.
Posicion FinalAlAzar(std::mt19937_64& azar, const std::string& unidades, int movPorTurno, const char* banderas) {
  std::vector<std::string> filas(5, ".....");
  for (char u : unidades) {
    int k;
    do k = ayuda::AlAzar(azar, 0, 24);
    while (filas[static_cast<std::size_t>(k / 5)][static_cast<std::size_t>(k % 5)] != '.');
    filas[static_cast<std::size_t>(k / 5)][static_cast<std::size_t>(k % 5)] = u;
  }
  return ayuda::PosicionDibujo(filas, movPorTurno, banderas, ayuda::AlAzar(azar, 1, 2),
                               ayuda::AlAzar(azar, 0, movPorTurno - 1));
}

struct Muestra {
  Posicion pos;
  ValorFinal valor;
};

// Up to `porClase` positions of each verdict and distance the armies reach.
std::vector<Muestra> Muestras(const std::vector<std::string>& ejercitos, int movPorTurno, const char* banderas,
                              int porClase, std::uint64_t semilla) {
  motor::TablaFinales tabla({}, motor::PiezasFinales);
  std::mt19937_64 azar(semilla);
  std::map<std::pair<int, int>, int> vistas;
  std::vector<Muestra> muestras;
  for (int i = 0; i < 4000; ++i) {
    const Posicion pos = FinalAlAzar(azar, ejercitos[azar() % ejercitos.size()], movPorTurno, banderas);
    const std::optional<ValorFinal> v = tabla.Resolver(pos);
    // A win at once is the root's own check; a player who cannot move is
    // passed by the game before the engine is asked.
    if (!v || v->distancia == 1 || !pos.HayJugadas()) continue;
    int& n = vistas[{static_cast<int>(v->resultado), v->distancia}];
    if (n >= porClase) continue;
    ++n;
    muestras.push_back({pos, *v});
  }
  return muestras;
}

// Wins and losses up to Distancia moves are proven by a search this deep:
// a pruned search sees a little less than its depth.
constexpr int Distancia = 15;
constexpr int Profundidad = 22;

// The search's score of `m`, at a fixed depth without the tables, against
// the tables' verdict.
void ComprobarVeredicto(const Muestra& m, int hilos) {
  motor::Motor computadora(nullptr, 4);
  motor::LimitesBusqueda limites;
  limites.profundidad = Profundidad;
  limites.finales = false;
  const int s = computadora.Buscar(m.pos, limites, {}, {}, hilos).puntuacion;
  const int d = m.valor.distancia;
  std::ostringstream donde;
  for (int k = 1; k <= 25; ++k)
    donde << static_cast<char>(m.pos.JugadorEn(k) == 0 ? '.'
                                                       : "?BICEG"[m.pos.TipoEn(k)] + (m.pos.JugadorEn(k) == 2 ? 32 : 0))
          << (k % 5 == 0 ? " " : "");
  donde << " turno " << m.pos.JugadorEnTurno() << " quedan " << m.pos.Restantes() << ", " << hilos << " hilos";
  const int distancia = motor::GanarEn - std::abs(s);  // of a proven result
  // Four threads share one table and meet its positions in another order
  // each run: a proven result may come at another distance from one run to
  // the next, never with another verdict. The distances are judged on one.
  const bool distanciaFija = hilos == 1;
  switch (m.valor.resultado) {
    case ResultadoFinal::Gana:
      if (d <= Distancia) {
        EXPECT_GT(s, motor::UmbralGanado) << "gana en " << d << ": " << donde.str();
        if (distanciaFija) {
          EXPECT_GE(distancia, d) << "gana en " << d << ": " << donde.str();
        }
      } else {
        EXPECT_GT(s, -motor::UmbralGanado) << "gana en " << d << ": " << donde.str();
      }
      break;
    case ResultadoFinal::Pierde:
      if (d <= Distancia) {
        EXPECT_LT(s, -motor::UmbralGanado) << "pierde en " << d << ": " << donde.str();
        if (distanciaFija) {
          EXPECT_LE(distancia, d) << "pierde en " << d << ": " << donde.str();
        }
      } else {
        EXPECT_LT(s, motor::UmbralGanado) << "pierde en " << d << ": " << donde.str();
      }
      break;
    case ResultadoFinal::Tablas:
      EXPECT_LT(std::abs(s), motor::UmbralGanado) << "tablas: " << donde.str();
      break;
  }
}

struct CasoOraculo {
  const char* nombre;
  int movPorTurno;
  const char* banderas;
  std::vector<std::string> ejercitos;
};

void PrintTo(const CasoOraculo& c, std::ostream* os) { *os << c.nombre; }

class OraculoTest : public ::testing::TestWithParam<CasoOraculo> {};

// Wins and losses of 2 to 15 moves, longer ones and draws, on one thread and
// on four sharing the table.
TEST_P(OraculoTest, LaBusquedaDaElVeredictoDeLasTablas) {
  const CasoOraculo& c = GetParam();
  const std::vector<Muestra> muestras = Muestras(c.ejercitos, c.movPorTurno, c.banderas, 2, 11);
  int cercanas = 0;
  for (const Muestra& m : muestras)
    cercanas += m.valor.resultado != ResultadoFinal::Tablas && m.valor.distancia <= Distancia;
  ASSERT_GE(cercanas, 12) << "the armies give too few short results to judge by";
  for (int hilos : {1, 4})
    for (const Muestra& m : muestras) ComprobarVeredicto(m, hilos);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, OraculoTest,
    ::testing::Values(CasoOraculo{"uno_por_turno", 1, "0", {"GEge", "GCgi", "GEgb", "ECge", "GIIg", "GBeb"}},
                      CasoOraculo{"dos_por_turno", 2, "0", {"GEge", "GCgi", "GEgb", "ECge", "GIIg", "GBeb"}},
                      CasoOraculo{"tres_por_turno", 3, "0", {"GEge", "GCgi", "GEgb", "ECge", "GIIg", "GBeb"}},
                      // Three units against one: enough for giving the turn away to be tried.
                      CasoOraculo{"tres_contra_uno", 1, "0", {"GECg", "GEIe", "GCIi", "ECIg"}},
                      CasoOraculo{"tres_contra_uno_dos_por_turno", 2, "0", {"GECg", "GEIe", "GCIi", "ECIg"}},
                      CasoOraculo{"la_ultima_bandera", 2, "1", {"GBgb", "EBcb", "GIbg", "CEgb"}},
                      CasoOraculo{"banderas_que_no_ganan", 1, "", {"GEge", "GCgi", "ECgc", "GIig"}},
                      // Infantry runs out of moves: a player who cannot move passes.
                      CasoOraculo{"quien_no_puede_mover_pasa", 1, "0", {"IIig", "GIii", "IBib", "IIib"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Positions the random samples once missed. The tables' verdict is read,
// not written here, so the case checks the search and nothing else.
struct PosicionOraculo {
  const char* nombre;
  std::vector<std::string> filas;
  int movPorTurno;
  const char* banderas;
  int jugador;
  int hechos;
};

void PrintTo(const PosicionOraculo& c, std::ostream* os) { *os << c.nombre; }

class OraculoPosicionTest : public ::testing::TestWithParam<PosicionOraculo> {};

TEST_P(OraculoPosicionTest, LaBusquedaDaElVeredictoDeLasTablas) {
  const PosicionOraculo& c = GetParam();
  motor::TablaFinales tabla({}, motor::PiezasFinales);
  const Posicion pos = ayuda::PosicionDibujo(c.filas, c.movPorTurno, c.banderas, c.jugador, c.hechos);
  const std::optional<ValorFinal> v = tabla.Resolver(pos);
  ASSERT_TRUE(v);
  ASSERT_NE(v->resultado, ResultadoFinal::Tablas) << "a case of its own needs a verdict to miss";
  for (int hilos : {1, 4}) ComprobarVeredicto({pos, *v}, hilos);
}

INSTANTIATE_TEST_SUITE_P(Tabla, OraculoPosicionTest,
                         // The general's one move walks into the enemy general: lost in five,
                         // which a search that stops at once on a forced move never sees.
                         ::testing::Values(PosicionOraculo{
                             "una_sola_jugada", {"GIg..", "I....", ".....", ".....", "....."}, 1, "0", 1, 0}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
