#include "engine/motor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "ayuda_motor.h"
#include "engine/finales.h"

namespace {

using motor::Jugada;
using motor::Motor;
using motor::PeticionMotor;
using motor::Posicion;

PeticionMotor Peticion(int nivel, int milisegundos = 300, std::uint64_t semilla = 1) {
  PeticionMotor p;
  p.nivel = nivel;
  p.tiempo = std::chrono::milliseconds(milisegundos);
  p.semilla = semilla;
  return p;
}

// Plays the moves through the rules, as the game window does; returns how
// many were legal for the player in turn.
int JugarConReglas(Principal& p, const std::vector<Jugada>& jugadas, Victoria* victoria = nullptr) {
  int hechas = 0;
  for (const Jugada& j : jugadas) {
    const ResultadoJugada r = RealizarMovimiento(p, j.origen, j.destino);
    if (!r.realizada) break;
    ++hechas;
    if (victoria) *victoria = r.victoria;
  }
  return hechas;
}

struct CasoTurno {
  const char* nombre;
  int nivel;
  const std::vector<std::string>* tablero;
  int movPorTurno;
  int movRealizados;
};

void PrintTo(const CasoTurno& c, std::ostream* os) { *os << c.nombre; }

class JugarTurnoTest : public ::testing::TestWithParam<CasoTurno> {};

// Every level plays the rest of the turn, on every board, and nothing more;
// only a win ends it sooner.
TEST_P(JugarTurnoTest, LosMovimientosQueQuedanYLegales) {
  const CasoTurno& c = GetParam();
  Principal p = ayuda::Dibujo(*c.tablero, c.movPorTurno, "0", 2, c.movRealizados);
  Motor computadora(nullptr, 4, 1);
  const std::vector<Jugada> jugadas = computadora.JugarTurno(Posicion::DesdePrincipal(p), Peticion(c.nivel));
  Victoria v = Victoria::Ninguna;
  ASSERT_EQ(JugarConReglas(p, jugadas, &v), static_cast<int>(jugadas.size()));
  if (v == Victoria::Ninguna) {
    EXPECT_EQ(static_cast<int>(jugadas.size()), c.movPorTurno - c.movRealizados);
    EXPECT_EQ(p.JugadorActual, 1);
  } else {
    EXPECT_LE(static_cast<int>(jugadas.size()), c.movPorTurno - c.movRealizados);
  }
}

using namespace ayuda;
INSTANTIATE_TEST_SUITE_P(Tabla, JugarTurnoTest,
                         ::testing::Values(CasoTurno{"nivel1_5x5", 1, &Inicio5, 1, 0},
                                           CasoTurno{"nivel2_6x6_dos", 2, &Medio6, 2, 0},
                                           CasoTurno{"nivel3_7x7_tres", 3, &Inicio7, 3, 0},
                                           CasoTurno{"nivel4_8x8_cuatro_a_mitad", 4, &Inicio8, 4, 1},
                                           CasoTurno{"nivel5_5x5_cinco", 5, &Inicio5, 5, 0},
                                           CasoTurno{"nivel6_8x8_tres_el_ultimo", 6, &Medio8, 3, 2}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The top level on several threads plays legal whole turns too.
TEST(MotorTest, ElNivelMaximoEnVariosHilos) {
  Principal p = ayuda::Dibujo(ayuda::Medio7, 3, "1", 2, 0);
  Motor computadora(nullptr, 4, 4);
  const std::vector<Jugada> jugadas = computadora.JugarTurno(Posicion::DesdePrincipal(p), Peticion(6, 300));
  Victoria v = Victoria::Ninguna;
  ASSERT_EQ(JugarConReglas(p, jugadas, &v), static_cast<int>(jugadas.size()));
  if (v == Victoria::Ninguna) {
    EXPECT_EQ(jugadas.size(), 3u);
  }
}

TEST(MotorTest, UnaJugadaQueGanaTerminaElTurno) {
  Principal p = ayuda::Dibujo({"..b.g", "..G..", ".....", ".....", "I...B"}, 3);
  Motor computadora(nullptr, 1);
  const std::vector<Jugada> jugadas = computadora.JugarTurno(Posicion::DesdePrincipal(p), Peticion(6));
  ASSERT_EQ(jugadas.size(), 1u);
  Victoria v = Victoria::Ninguna;
  JugarConReglas(p, jugadas, &v);
  EXPECT_EQ(v, Victoria::PorBandera);
}

TEST(MotorTest, SinJugadasNoJuegaNada) {
  Motor computadora(nullptr, 1);
  EXPECT_TRUE(computadora.JugarTurno(ayuda::PosicionDibujo({"....g", ".....", ".....", ".....", "..B.."}), Peticion(6))
                  .empty());
  EXPECT_FALSE(computadora.Sugerir(ayuda::PosicionDibujo({"....g", ".....", ".....", ".....", "..B.."}), Peticion(6)));
}

TEST(MotorTest, SugiereLaJugadaQueGanaDelJugadorEnTurno) {
  Motor computadora(nullptr, 1);
  const std::optional<Jugada> j =
      computadora.Sugerir(ayuda::PosicionDibujo({"Bg...", ".....", ".....", "..G..", "....b"}, 1, "0", 2), Peticion(6));
  ASSERT_TRUE(j);
  EXPECT_EQ(*j, (Jugada{2, 1}));
}

// Closing the game window stops a long think: the search returns, and the
// move it had not finished choosing is dropped. How soon is timed in the
// benchmarks (BM_Detener).
TEST(MotorTest, PararDejaElTurnoSinJugadas) {
  Motor computadora(nullptr, 4, 1);
  std::stop_source parar;
  std::thread cerrar([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    parar.request_stop();
  });
  EXPECT_TRUE(
      computadora.JugarTurno(ayuda::PosicionDibujo(ayuda::Inicio8, 5), Peticion(6, 600000), parar.get_token()).empty());
  cerrar.join();
}

TEST(MotorTest, DetenerDesdeOtroHiloYLuegoSigueSirviendo) {
  Motor computadora(nullptr, 4);
  std::thread cerrar([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    computadora.Detener();
  });
  EXPECT_TRUE(computadora.JugarTurno(ayuda::PosicionDibujo(ayuda::Inicio8, 5), Peticion(6, 600000)).empty());
  cerrar.join();
  EXPECT_EQ(computadora.JugarTurno(ayuda::PosicionDibujo(ayuda::Medio5, 2), Peticion(2)).size(), 2u);
}

// The table is made by the search that needs it, sized by its level, and
// given back by Liberar; the next search makes it again.
TEST(MotorTest, LaMemoriaSigueAlNivelYSeDevuelve) {
  Motor computadora(nullptr, 0, 1);
  EXPECT_EQ(computadora.MegasReservados(), 0u);
  const Posicion pos = ayuda::PosicionDibujo(ayuda::Medio6, 1);
  for (int nivel : {1, 5, 6, 2}) {
    EXPECT_EQ(computadora.JugarTurno(pos, Peticion(nivel, 100)).size(), 1u) << "nivel " << nivel;
    EXPECT_EQ(computadora.MegasReservados(), motor::MegasDelNivel(nivel)) << "nivel " << nivel;
  }
  EXPECT_LT(motor::MegasDelNivel(1), motor::MegasDelNivel(motor::NivelMaximo));
  computadora.Liberar();
  EXPECT_EQ(computadora.MegasReservados(), 0u);
  EXPECT_TRUE(computadora.Sugerir(pos, Peticion(3, 100)).has_value());
  EXPECT_EQ(computadora.MegasReservados(), motor::MegasDelNivel(3));
}

// A table the system cannot give (a petabyte) becomes a smaller one: the
// computer still plays, and no exception reaches its thread.
TEST(MotorTest, SinMemoriaParaLaTablaJuegaConMenos) {
  Motor computadora(nullptr, std::size_t{1} << 30, 1);
  EXPECT_EQ(computadora.JugarTurno(ayuda::PosicionDibujo(ayuda::Medio6, 1), Peticion(4, 100)).size(), 1u);
  EXPECT_LT(computadora.MegasReservados(), std::size_t{1} << 30);
}

// The window never waits: freed while a search runs, the memory goes as it ends.
TEST(MotorTest, LiberarDuranteUnaBusquedaNoLaEspera) {
  Motor computadora(nullptr, 0, 1);
  std::thread liberar([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    computadora.Liberar();
    computadora.Detener();
  });
  computadora.JugarTurno(ayuda::PosicionDibujo(ayuda::Inicio8, 5), Peticion(5, 600000));
  liberar.join();
  EXPECT_EQ(computadora.MegasReservados(), 0u);
}

int HilosDelProceso() {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);)
    if (linea.rfind("Threads:", 0) == 0) return std::stoi(linea.substr(8));
  return -1;
}

// The helpers stay from one move to the next, and a stop leaves them to
// finish alone: the next search, at another table size, after Liberar, or
// on the same level, must not trip over one still writing to the old table.
TEST(MotorTest, LosAyudantesQuedanEntreJugadasYNoSeEsperan) {
  Motor computadora(nullptr, 0, 4);
  const Posicion medio = ayuda::PosicionDibujo(ayuda::Medio6, 1);
  const Posicion inicio = ayuda::PosicionDibujo(ayuda::Inicio8, 5);
  ASSERT_EQ(computadora.JugarTurno(medio, Peticion(6, 50)).size(), 1u);
  const int hilos = HilosDelProceso();
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    std::stop_source parar;
    std::thread cerrar([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      parar.request_stop();
    });
    computadora.JugarTurno(inicio, Peticion(6, 600000), parar.get_token());
    cerrar.join();
    if (vuelta == 1) computadora.Liberar();
    const int nivel = vuelta % 2 == 0 ? 5 : 6;
    Principal p = ayuda::Dibujo(ayuda::Medio6, 1);
    EXPECT_EQ(JugarConReglas(p, computadora.JugarTurno(medio, Peticion(nivel, 50))), 1) << "vuelta " << vuelta;
  }
  EXPECT_EQ(HilosDelProceso(), hilos);
}

// Threads of this process by name, as `top -H` shows them.
int HilosLlamados(const std::string& nombre) {
  int n = 0;
  for (const auto& hilo : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(hilo.path() / "comm");
    std::string suyo;
    std::getline(comm, suyo);
    n += suyo == nombre;
  }
  return n;
}

// While the endgame tables are made, the top level searches on the cores
// their makers leave it: two engine threads on one core kept the window
// waiting behind the second when the first gave way to it.
TEST(MotorTest, MientrasSeHacenLasTablasLaBusquedaDejaSusNucleos) {
  auto finales = std::make_shared<motor::TablaFinales>(std::filesystem::path{}, motor::PiezasFinales);
  Motor computadora(finales, 4);
  const Posicion pos = ayuda::PosicionDibujo({"g.b.c", ".i.e.", ".....", ".E.I.", "C.B.G"}, 1);
  finales->Preparar(pos);
  ASSERT_EQ(computadora.JugarTurno(pos, Peticion(6, 100)).size(), 1u);
  if (!finales->Preparando()) GTEST_SKIP() << "the tables were done before the search";
  const int busqueda = 1 + HilosLlamados("vto-ayudante");
  EXPECT_LE(busqueda, std::max(1, motor::HilosDelNivelMaximo() - motor::TablaFinales::Trabajadores()));
  EXPECT_LE(HilosLlamados("vto-finales"), motor::TablaFinales::Trabajadores());
}

// The weak levels choose among near-best moves from the seed: the same seed
// the same game, other seeds other games.
TEST(MotorTest, LaSemillaDecideEntreJugadasParecidas) {
  const Posicion pos = ayuda::PosicionDibujo(ayuda::Inicio7, 1);
  std::set<std::pair<int, int>> elegidas;
  for (std::uint64_t semilla = 0; semilla < 12; ++semilla) {
    Motor a(nullptr, 1), b(nullptr, 1);
    const Jugada ja = a.JugarTurno(pos, Peticion(1, 300, semilla)).at(0);
    EXPECT_EQ(ja, b.JugarTurno(pos, Peticion(1, 300, semilla)).at(0));
    elegidas.insert({ja.origen, ja.destino});
  }
  EXPECT_GE(elegidas.size(), 3u);
}

// With every core busy and little time, the top level still answers each
// turn of a game with the whole turn, on each thread count the game gives
// it; the last move of a turn has almost nothing left. How soon it answers
// is measured by vto_medir tiempo, not here.
class RespuestaTest : public ::testing::TestWithParam<int> {};

TEST_P(RespuestaTest, CadaTurnoTieneSusMovimientosConTodoOcupado) {
  const int hilos = GetParam() ? GetParam() : motor::HilosDelNivelMaximo();
  std::vector<std::jthread> ocupados;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
    ocupados.emplace_back([](std::stop_token basta) {
      while (!basta.stop_requested()) {
      }
    });
  Principal p = ayuda::Dibujo(ayuda::Inicio6, 3);
  Motor computadora(nullptr, 0, hilos);
  for (int turno = 0; turno < 12; ++turno) {
    const int quedan = p.MovPorTurno - p.MovRealizados;
    const std::vector<Jugada> jugadas = computadora.JugarTurno(
        Posicion::DesdePrincipal(p), Peticion(6, turno % 2 ? 25 : 5, static_cast<std::uint64_t>(turno)));
    Victoria v = Victoria::Ninguna;
    ASSERT_EQ(JugarConReglas(p, jugadas, &v), static_cast<int>(jugadas.size())) << "turno " << turno;
    if (v != Victoria::Ninguna) break;
    ASSERT_EQ(static_cast<int>(jugadas.size()), quedan) << "turno " << turno << ", " << hilos << " hilos";
  }
}

INSTANTIATE_TEST_SUITE_P(Hilos, RespuestaTest, ::testing::Values(1, 4, 0));

}  // namespace
