#include "engine/finales.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

#include "ayuda_motor.h"
#include "carpeta_prueba.h"
#include "engine/motor.h"
#include "fuerza_bruta.h"

namespace {

using motor::Posicion;
using motor::ResultadoFinal;
using motor::TablaFinales;
using motor::ValorFinal;

// Three units at most: the tables a test can afford to make.
constexpr int PiezasPrueba = 3;

using CarpetaTemporal = CarpetaDePrueba;

// The armies given as letters (upper case player 1, lower case player 2) on
// random squares of a 5x5 board, with a random player in turn and moves left.
Principal FinalAlAzar(std::mt19937_64& azar, const std::string& unidades, int movPorTurno, const char* banderas) {
  // The board must have its size and squares before units are put on it. The player and the moves
  // made are drawn last, from the same generator, so one seed gives the same series of positions.
  Principal p;
  DimensionarTablero(p, 5);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  const std::string letras = "BICEG";
  for (char u : unidades) {
    Casilla* c;
    // Draws again until the square is free. Setting Jugador below is what marks it as taken for
    // the next unit, so two units cannot share a square.
    do c = &p.Casillas[ayuda::AlAzar(azar, 1, 25)];
    while (c->Jugador != 0);
    const bool segundo = u >= 'a';
    c->Jugador = segundo ? 2 : 1;
    // The unit's number is its place in letras counted from 1, whatever its case: 'c' becomes 'C',
    // found at index 2, so TUnidad is 3, and 'G' gives 5.
    c->TUnidad = static_cast<std::uint8_t>(letras.find(static_cast<char>(segundo ? u - 'a' + 'A' : u)) + 1);
  }
  p.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
  p.PermitirBanderas = banderas;
  p.JugadorActual = static_cast<std::uint8_t>(ayuda::AlAzar(azar, 1, 2));
  // Stays below movPorTurno, so the player in turn has at least one move left: with 3 per turn the
  // count is 0 to 2, which leaves 3 to 1.
  p.MovRealizados = static_cast<std::uint8_t>(ayuda::AlAzar(azar, 0, movPorTurno - 1));
  return p;
}

// Any of the armies, or what a capture leaves of them.
Principal UnoDe(std::mt19937_64& azar, const std::vector<std::string>& ejercitos, int movPorTurno,
                const char* banderas) {
  return FinalAlAzar(azar, ejercitos[azar() % ejercitos.size()], movPorTurno, banderas);
}

struct CasoFinales {
  const char* nombre;
  int movPorTurno;
  const char* banderas;
  // One string per army, a letter per unit: "GBc" is a G and a B of player 1 against a c of player
  // 2. The smaller ones stand for what is left after a capture.
  std::vector<std::string> ejercitos;
};

void PrintTo(const CasoFinales& c, std::ostream* os) { *os << c.nombre; }

class FinalesFuerzaBrutaTest : public ::testing::TestWithParam<CasoFinales> {};

// Every result a plain search through the rules can see within its horizon
// is the table's, at the same distance; the table's longer results and draws
// are beyond that horizon.
TEST_P(FinalesFuerzaBrutaTest, MismaDistanciaQueLaBusquedaCompleta) {
  const CasoFinales& c = GetParam();
  constexpr int Horizonte = 6;
  TablaFinales tabla({}, PiezasPrueba);
  // A fixed seed makes a failure repeat with the same sample number. One move per turn with "0"
  // gives 31 + 1 = 32, so the two cases with those settings share a seed and differ by their
  // armies.
  std::mt19937_64 azar(static_cast<std::uint64_t>(c.movPorTurno) * 31 + std::string(c.banderas).size());
  int decididas = 0, lejanas = 0;
  for (int i = 0; i < 50; ++i) {
    const Principal p = UnoDe(azar, c.ejercitos, c.movPorTurno, c.banderas);
    const std::optional<ValorFinal> v = tabla.Resolver(Posicion::DesdePrincipal(p));
    ASSERT_TRUE(v.has_value());
    // Turns the table's value into the scale of FuerzaBruta, both seen by the player in turn: a
    // win at 3 is 1000 - 3 = 997, a loss at 4 is 4 - 1000 = -996. A win at 8 is past the horizon
    // of 6 and stays 0, as a draw does.
    int esperado = 0;
    if (v->resultado != ResultadoFinal::Tablas && v->distancia <= Horizonte)
      esperado = v->resultado == ResultadoFinal::Gana ? ayuda::Seguro - v->distancia : v->distancia - ayuda::Seguro;
    ASSERT_EQ(ayuda::FuerzaBruta(p, Horizonte), esperado) << "muestra " << i;
    decididas += esperado != 0;
    lejanas += esperado == 0;
  }
  // Without these two counts the test could pass on samples that are nearly all draws, or nearly
  // all short wins and losses.
  EXPECT_GT(decididas, 10);
  EXPECT_GT(lejanas, 3);
}

INSTANTIATE_TEST_SUITE_P(Tabla, FinalesFuerzaBrutaTest,
                         ::testing::Values(CasoFinales{"uno_bandera_gana", 1, "0", {"GBc", "Gc", "Ibg"}},
                                           CasoFinales{"dos_ultima_bandera", 2, "1", {"Ebi", "Ei", "Cbe"}},
                                           CasoFinales{"tres_sin_banderas", 3, "", {"CEg", "Eg", "Ig"}},
                                           // Infantry stuck on the far row or behind its own: passes.
                                           CasoFinales{"uno_quien_no_puede_mover_pasa", 1, "0", {"IIi", "Iii", "Ibi"}},
                                           CasoFinales{"dos_quien_no_puede_mover_pasa", 2, "0", {"IIi", "Ibi", "Gi"}}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(FinalesTest, LoGuardadoEnDiscoDiceLoMismoQueLoResuelto) {
  CarpetaTemporal carpeta;
  // A fresh account: not even the folder above the tables' exists yet.
  const std::filesystem::path finales = carpeta.Ruta() / "velmora-tarvon-ostrenza" / "finales";
  // Every table of up to three units a game of these armies can reach.
  const Posicion partida = ayuda::PosicionDibujo({"b...g", "..c..", ".....", ".....", "E...B"}, 2);
  {
    TablaFinales tabla(finales, PiezasPrueba);
    tabla.Preparar(partida);
    tabla.EsperarPreparacion();
    EXPECT_EQ(tabla.Problema(), std::nullopt);
  }
  ASSERT_FALSE(std::filesystem::is_empty(finales));
  TablaFinales leida(finales, PiezasPrueba);
  leida.Preparar(partida);
  leida.EsperarPreparacion();
  TablaFinales resuelta({}, PiezasPrueba);
  std::mt19937_64 azar(5);
  for (int i = 0; i < 40; ++i) {
    const Posicion pos = Posicion::DesdePrincipal(UnoDe(azar, {"Ebg", "EBg", "Ecg", "Ec", "Eg"}, 2, "0"));
    const std::optional<ResultadoFinal> r = leida.Sondear(pos);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, resuelta.Resolver(pos)->resultado);
  }
}

// What a table leaves on disk: one file a pair of armies, named by its
// MovPorTurno and the letters of both armies, with the header "VTOFIN02", the
// number of states and a checksum, then 2 bits a state. Another name or
// layout would have every player's tables made again.
TEST(FinalesTest, CadaTablaSeGuardaConSuNombreYSuTamano) {
  struct Caso {
    std::vector<std::string> filas;
    int movPorTurno;
    std::map<std::string, std::uint64_t> estados;  // by file name
  };
  // E against G: the lone E keeps the left three columns (15 squares) and G
  // any of the 24 others, for either side in turn and each move left.
  const Caso casos[] = {
      {{"....g", ".....", ".....", ".....", "E...."}, 1, {{"m1_E_G.vtf", 720}}},
      {{"....g", ".....", ".....", ".....", "E...."}, 2, {{"m2_E_G.vtf", 1440}}},
      {{"....g", ".....", ".....", ".....", "E...C"},
       1,
       {{"m1_C_G.vtf", 720}, {"m1_E_G.vtf", 720}, {"m1_G_EC.vtf", 2 * 15 * 24 * 23}}},
  };
  for (const Caso& caso : casos) {
    CarpetaTemporal carpeta;
    {
      TablaFinales tabla(carpeta.Ruta(), PiezasPrueba);
      tabla.Preparar(ayuda::PosicionDibujo(caso.filas, caso.movPorTurno));
      tabla.EsperarPreparacion();
      ASSERT_EQ(tabla.Problema(), std::nullopt);
    }
    std::map<std::string, std::uint64_t> hallados;
    for (const auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) {
      std::ifstream f(e.path(), std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(f), {});
      const std::string nombre = e.path().filename().string();
      ASSERT_GE(bytes.size(), 24u) << nombre;
      EXPECT_EQ(bytes.substr(0, 8), "VTOFIN02") << nombre;
      std::uint64_t estados = 0;
      for (int i = 7; i >= 0; --i)
        estados = estados << 8 | static_cast<unsigned char>(bytes[8 + static_cast<std::size_t>(i)]);
      EXPECT_EQ(bytes.size(), 24 + (estados + 3) / 4) << nombre;
      hallados[nombre] = estados;
    }
    EXPECT_EQ(hallados, caso.estados) << caso.filas.back() << " MovPorTurno " << caso.movPorTurno;
  }
}

TEST(FinalesTest, UnArchivoDanadoSeRehace) {
  CarpetaTemporal carpeta;
  const Posicion pos = ayuda::PosicionDibujo({"....g", ".....", "..B..", ".....", "E...."}, 1);
  {
    TablaFinales tabla(carpeta.Ruta(), PiezasPrueba);
    tabla.Preparar(pos);
    tabla.EsperarPreparacion();
  }
  // Reads the whole file in binary, so that the comparison at the end is byte for byte.
  auto leer = [](const std::filesystem::path& a) {
    std::ifstream f(a, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  std::map<std::filesystem::path, std::string> originales;
  for (const auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) originales[e.path()] = leer(e.path());
  ASSERT_FALSE(originales.empty());
  for (const auto& [ruta, bytes] : originales) {
    // Opening for both reading and writing keeps the contents; for writing alone the file would be
    // cut to nothing. The stream closes at the end of each pass, so the change is on disc before
    // the tables are opened again.
    std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(bytes.size() / 2));
    // XOR with a value other than 0 always changes the byte, whatever it was. The size stays the
    // same, so the damage has to be noticed from the contents.
    f.put(static_cast<char>(bytes[bytes.size() / 2] ^ 0x55));
  }
  TablaFinales tabla(carpeta.Ruta(), PiezasPrueba);
  tabla.Preparar(pos);
  tabla.EsperarPreparacion();
  // Equal bytes show that the damaged file was written again and that making a table twice gives
  // the same file.
  for (const auto& [ruta, bytes] : originales) EXPECT_EQ(leer(ruta), bytes) << ruta;
  TablaFinales resuelta({}, PiezasPrueba);
  EXPECT_EQ(tabla.Sondear(pos), resuelta.Resolver(pos)->resultado);
}

// A failure on the tables' thread stops the tables, not the game: it is told
// in Spanish, and the top level goes on playing without them.
TEST(FinalesTest, UnFalloAlHacerlasNoParaElJuego) {
  auto tabla = std::make_shared<TablaFinales>(std::filesystem::path{}, PiezasPrueba);
  const Posicion pos = ayuda::PosicionDibujo({"b...g", ".....", ".....", ".....", "E...."}, 1);
  // Set before Preparar, so that the failure is already waiting when the work starts.
  tabla->SimularFallo();
  tabla->Preparar(pos);
  tabla->EsperarPreparacion();
  ASSERT_TRUE(tabla->Problema().has_value());
  EXPECT_EQ(*tabla->Problema(),
            "No se pudieron preparar las tablas de finales (falta memoria). La computadora sigue jugando sin ellas.");
  // A failed preparation still has to count as finished, or whoever waits for it would go on
  // waiting. From here on both kinds of question get an empty answer.
  EXPECT_FALSE(tabla->Preparando());
  EXPECT_FALSE(tabla->Sondear(pos).has_value());
  EXPECT_FALSE(tabla->Resolver(pos).has_value());
  motor::Motor computadora(tabla, 1, 1);
  motor::PeticionMotor peticion;
  peticion.tiempo = std::chrono::milliseconds(100);
  // With one move per turn, a whole turn is one move.
  EXPECT_EQ(computadora.JugarTurno(pos, peticion).size(), 1u);
}

// A folder that cannot hold the files: the tables work from memory, and the
// player is told why they will be made again.
TEST(FinalesTest, SinPoderGuardarSeUsanEnMemoria) {
  CarpetaTemporal carpeta;
  std::filesystem::create_directories(carpeta.Ruta());
  // An ordinary file stands where the folder should be. Nothing can be created under it, whatever
  // permissions the user running the test has.
  const std::filesystem::path archivo = carpeta.Ruta() / "no_es_carpeta";
  std::ofstream(archivo) << "x";
  TablaFinales tabla(archivo, PiezasPrueba);
  const Posicion pos = ayuda::PosicionDibujo({"....g", ".....", "..B..", ".....", "E...."}, 1);
  tabla.Preparar(pos);
  tabla.EsperarPreparacion();
  ASSERT_TRUE(tabla.Problema().has_value());
  // rfind from position 0 can match just at the start, so this checks how the message begins and
  // leaves the rest of it free.
  EXPECT_EQ(tabla.Problema()->rfind("No se pudo guardar una tabla de finales en ", 0), 0u) << *tabla.Problema();
  TablaFinales resuelta({}, PiezasPrueba);
  EXPECT_EQ(tabla.Sondear(pos), resuelta.Resolver(pos)->resultado);
}

struct CasoCubierta {
  const char* nombre;
  std::vector<std::string> tablero;
  int movPorTurno;
  const char* banderas;
  bool cubierta;
};

void PrintTo(const CasoCubierta& c, std::ostream* os) { *os << c.nombre; }

class CubiertaTest : public ::testing::TestWithParam<CasoCubierta> {};

TEST_P(CubiertaTest, QueFinalesGuardan) {
  const CasoCubierta& c = GetParam();
  EXPECT_EQ(motor::CubiertaPorFinales(ayuda::PosicionDibujo(c.tablero, c.movPorTurno, c.banderas)), c.cubierta);
}

// The first case stands at the limit: four units, five moves per turn, a 5x5 board and one flag on
// each side. The next two go one past it, with a fifth unit and a sixth move, and the last one
// changes the board to 6x6.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CubiertaTest,
    ::testing::Values(
        CasoCubierta{"cuatro_con_banderas", {"b...g", ".....", ".....", ".....", "E...B"}, 5, "0", true},
        CasoCubierta{"cinco_unidades", {"b...g", "..i..", ".....", ".....", "E...B"}, 1, "0", false},
        CasoCubierta{"seis_por_turno", {"b...g", ".....", ".....", ".....", "E...B"}, 6, "0", false},
        CasoCubierta{"solo_banderas_de_un_lado", {"b...b", ".....", ".....", ".....", "E...B"}, 1, "1", false},
        CasoCubierta{"dos_banderas", {"b...g", ".....", ".....", ".....", "B.E.B"}, 1, "1", false},
        CasoCubierta{"banderas_que_no_ganan", {"b...g", ".....", ".....", ".....", "E...B"}, 1, "", false},
        CasoCubierta{"sin_banderas_cualquier_texto", {"c...g", ".....", ".....", ".....", "E...."}, 1, "", true},
        CasoCubierta{"otro_lado", {"b....g", "......", "......", "......", "......", "E....B"}, 1, "0", false}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The top level plays the tables exactly: from a won endgame, against the
// best defence, the game ends at the table's distance, not one move later.
TEST(FinalesTest, ElNivelMaximoGanaPorElCaminoMasCorto) {
  // The engine and the test share these tables, so the distance expected is the one the engine
  // plays by.
  auto tabla = std::make_shared<TablaFinales>(std::filesystem::path{}, PiezasPrueba);
  motor::Motor computadora(tabla, 1);
  std::mt19937_64 azar(17);
  int jugadas = 0;
  for (int movPorTurno : {1, 2}) {
    // Counts the positions accepted, not those drawn: draws, losses and wins nearer than 4 moves
    // are skipped without advancing it.
    for (int ganadas = 0; ganadas < 4;) {
      Principal p = UnoDe(azar, {"GBe", "Ec"}, movPorTurno, "0");
      const std::optional<ValorFinal> v = tabla->Resolver(Posicion::DesdePrincipal(p));
      if (v->resultado != ResultadoFinal::Gana || v->distancia < 4) continue;
      ++ganadas;
      const int ganador = p.JugadorActual;
      int hechos = 0;
      Victoria victoria = Victoria::Ninguna;
      // The limit lets a slow win run past the distance, so that it shows below as a wrong count,
      // and still ends a game that would go on for ever.
      while (victoria == Victoria::Ninguna && hechos <= v->distancia) {
        // Passes the turn on p itself when the player has no move. A draw here would mean that the
        // win was let go.
        ASSERT_NE(ayuda::PasarSinJugadas(p), ayuda::Paso::Tablas);
        motor::PeticionMotor peticion;
        peticion.tiempo = std::chrono::milliseconds(200);
        // The same engine plays both sides, a whole turn at a time. A win in the middle of the
        // turn leaves the rest of its moves unplayed.
        for (const motor::Jugada& j : computadora.JugarTurno(Posicion::DesdePrincipal(p), peticion)) {
          const ResultadoJugada r = RealizarMovimiento(p, j.origen, j.destino);
          ASSERT_TRUE(r.realizada);
          ++hechos;
          victoria = r.victoria;
          if (victoria != Victoria::Ninguna) {
            EXPECT_EQ(p.JugadorActual, ganador);
            break;
          }
        }
      }
      EXPECT_NE(victoria, Victoria::Ninguna);
      // Checks both sides: a winner who wastes a move ends later than the distance, and a loser
      // who defends badly ends sooner.
      EXPECT_EQ(hechos, v->distancia);
      jugadas += hechos;
    }
  }
  // Eight games of at least 4 moves make 32, so a smaller sum means that games were missing.
  EXPECT_GT(jugadas, 30);
}

}  // namespace
