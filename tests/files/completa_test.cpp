// What the network side may act on, and the properties every reader keeps.
#include <gtest/gtest.h>

#include <random>

#include "ayuda_archivos.h"
#include "files/partida.h"

namespace {

const std::string Partida6x6 = LeerDatos("partida-6x6.txt");  // player 2 in turn
// The win line is four bytes long, "12" plus CRLF; the test of cut files below counts on that
// length.
const std::string Ganada6x6 = Partida6x6 + "12\r\n";
// Drops the closing "2" and its CRLF, three bytes, and leaves the 36 records with their line
// endings, so that a case can append whatever closing line it wants to try.
const std::string Casillas6x6 = Partida6x6.substr(0, Partida6x6.size() - 3);

// The new first line must bring its own ending, and the text must hold a CRLF: without one, npos +
// 2 wraps round to 1 and only the first byte would go.
std::string ConLinea1(const std::string& texto, const std::string& primera) {
  return primera + texto.substr(texto.find("\r\n") + 2);
}

// An empty expected value means that the text must be refused. PrintTo makes gtest show a case by
// its name instead of dumping its bytes.
struct CasoCompleta {
  const char* nombre;
  std::string texto;
  std::optional<PartidaCompleta> esperada;
  friend void PrintTo(const CasoCompleta& c, std::ostream* os) { *os << c.nombre; }
};

class Completa : public ::testing::TestWithParam<CasoCompleta> {};

TEST_P(Completa, SoloUnArchivoEnteroYExacto) {
  const CasoCompleta& c = GetParam();
  const std::optional<PartidaCompleta> completa = ComprobarPartidaCompleta(c.texto);
  // Stops on a mismatch, so that past the early return both optionals hold a value and can be
  // dereferenced.
  ASSERT_EQ(completa.has_value(), c.esperada.has_value());
  if (!completa) return;
  EXPECT_EQ(completa->Lado, c.esperada->Lado);
  EXPECT_EQ(completa->JugadorEnTurno, c.esperada->JugadorEnTurno);
  EXPECT_EQ(completa->Ganador, c.esperada->Ganador);
}

// The side follows from the number of records: 36 give 6 and 64 give 8, while 29 are no square and
// are refused. Forms that LeerPartida lets pass, such as bare LF, decimals or text after the sixth
// field, are refused here. The template fails on its closing 0, since the player must be 1 or 2,
// and 32768 is one more than a signed 16-bit position holds.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Completa,
    ::testing::Values(
        CasoCompleta{"Partida6x6", Partida6x6, PartidaCompleta{6, 2, {}}},
        CasoCompleta{"Ganada", Ganada6x6, PartidaCompleta{6, 2, 2}},
        CasoCompleta{"GanadaPorEl1", Casillas6x6 + "1\r\n11\r\n", PartidaCompleta{6, 1, 1}},
        CasoCompleta{"OchoPorOcho", Repetir("0;0;-1;9600;8;8;\r\n", 64) + "1\r\n", PartidaCompleta{8, 1, {}}},
        CasoCompleta{"Vacio", "", std::nullopt}, CasoCompleta{"SinFinDeLinea", Casillas6x6 + "2", std::nullopt},
        CasoCompleta{"SinLF", Casillas6x6 + "2\r", std::nullopt},
        CasoCompleta{"SoloLF", Repetir("0;0;380;1340;1;1;\n", 25) + "1\n", std::nullopt},
        CasoCompleta{"LineaDeVictoriaSinTerminar", Partida6x6 + "12", std::nullopt},
        CasoCompleta{"LineaDeVictoriaCortada", Partida6x6 + "1\r\n", std::nullopt},
        CasoCompleta{"JugadorCero", LeerDatos("plantilla-5x5.txt"), std::nullopt},
        CasoCompleta{"JugadorTres", Casillas6x6 + "3\r\n", std::nullopt},
        CasoCompleta{"VictoriaSinJugador", Casillas6x6 + "12\r\n", std::nullopt},
        CasoCompleta{"DosVictorias", Ganada6x6 + "12\r\n", std::nullopt},
        CasoCompleta{"LineaVaciaAlFinal", Partida6x6 + "\r\n", std::nullopt},
        CasoCompleta{"VeintinueveCasillas", PrimerasLineas(Partida6x6, 29) + "2\r\n", std::nullopt},
        CasoCompleta{"CincoCampos", ConLinea1(Partida6x6, "0;0;380;1340;1;\r\n"), std::nullopt},
        CasoCompleta{"SieteCampos", ConLinea1(Partida6x6, "0;0;380;1340;1;1;0;\r\n"), std::nullopt},
        CasoCompleta{"TextoTrasElSextoCampo", ConLinea1(Partida6x6, "0;0;380;1340;1;1;x\r\n"), std::nullopt},
        CasoCompleta{"CampoVacio", ConLinea1(Partida6x6, "0;;380;1340;1;1;\r\n"), std::nullopt},
        CasoCompleta{"CeroALaIzquierda", ConLinea1(Partida6x6, "0;0;0380;1340;1;1;\r\n"), std::nullopt},
        CasoCompleta{"MenosCero", ConLinea1(Partida6x6, "-0;0;380;1340;1;1;\r\n"), std::nullopt},
        CasoCompleta{"Decimal", ConLinea1(Partida6x6, "0;0;380.0;1340;1;1;\r\n"), std::nullopt},
        CasoCompleta{"NoCabe", ConLinea1(Partida6x6, "0;0;32768;1340;1;1;\r\n"), std::nullopt},
        CasoCompleta{"JugadorSinUnidad", ConLinea1(Partida6x6, "1;0;380;1340;1;1;\r\n"), std::nullopt},
        CasoCompleta{"RetornoSuelto", ConLinea1(Partida6x6, "0;0;380;1340;1\r;1;\r\n"), std::nullopt}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(LineaDeVictoria, SoloOnceYDoce) {
  EXPECT_EQ(GanadorDeLinea("11"), 1);
  EXPECT_EQ(GanadorDeLinea("12"), 2);
  // Near misses on either side, and numbers with something before or after them, show that the
  // whole line is compared and not just its start.
  for (const char* otra : {"", "1", "2", "10", "13", "21", "112", "12;", " 12"})
    EXPECT_EQ(GanadorDeLinea(otra), std::nullopt) << otra;
}

// Properties.

Principal TableroAlAzar(std::mt19937& azar) {
  // Both ends are included. It draws ints because uniform_int_distribution does not admit 8-bit
  // types; the casts below lose nothing, as each range fits its field.
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  Principal p;
  p.FijarLadoTablero(entre(LadoMinimo, LadoMaximo));
  for (int k = 1; k <= MaximoCasillas; ++k) {
    Casilla& c = p.Casillas[k];
    c.Jugador = static_cast<std::uint8_t>(entre(0, 2));
    // A unit and its player go together: the readers refuse a record that has one without the
    // other, so an empty square gets type 0.
    c.TUnidad = static_cast<std::uint8_t>(c.Jugador == 0 ? 0 : entre(BAN, GEN));
    c.PosXTwips = static_cast<std::int16_t>(entre(-32768, 32767));
    c.PosYTwips = static_cast<std::int16_t>(entre(-32768, 32767));
    c.PosX = static_cast<std::uint8_t>(entre(0, 255));
    c.PosY = static_cast<std::uint8_t>(entre(0, 255));
  }
  // Takes the whole byte, since LeerPartida keeps values that are no player, while
  // ComprobarPartidaCompleta wants 1 or 2.
  p.JugadorActual = static_cast<std::uint8_t>(entre(0, 255));
  return p;
}

TEST(Propiedades, EscribirYLeerDevuelveLaMismaTablaYJugador) {
  std::mt19937 azar(20210203);
  for (int i = 0; i < 300; ++i) {
    const Principal original = TableroAlAzar(azar);
    const std::string texto = TextoPartida(original);
    const int n = original.TotalCasillas();

    Principal otro = TableroCon(5, {{1, 1, INF}}, 1);
    ASSERT_TRUE(AplicarPartida(otro, LeerPartida(texto, "azar.txt", otro))) << texto;
    EXPECT_EQ(otro.TotalCasillas(), n);
    EXPECT_EQ(otro.JugadorActual, original.JugadorActual);
    for (int k = 1; k <= n; ++k)
      ASSERT_EQ(otro.Casillas[k], original.Casillas[k]) << "vuelta " << i << ", casilla " << k;

    const CargaPlantilla plantilla = LeerPlantilla(texto, "azar.txt", CasillasPlantillaNueva(original));
    ASSERT_TRUE(plantilla.Aceptada());
    EXPECT_EQ(plantilla.Lado, original.TableroX());
    for (int k = 1; k <= n; ++k) ASSERT_EQ(plantilla.Casillas[k], original.Casillas[k]);

    // The text is well formed otherwise, so the player alone decides. A closing 12, for one, is no
    // player in turn, and with no player line before it it is no win line either.
    const bool enTurno = original.JugadorActual == 1 || original.JugadorActual == 2;
    EXPECT_EQ(ComprobarPartidaCompleta(texto).has_value(), enTurno);
  }
}

// A file the other computer is writing may be seen cut at any byte. No cut
// may crash a reader or reach past record 64, and none is complete, except the
// won file cut just before its win line, which is the whole file it replaced.
TEST(Propiedades, CadaPrefijoSeLeeSinRomperNadaYNuncaEstaCompleto) {
  std::mt19937 azar(7);
  // The order matters: index 2, the template closed by player 0, is the one file that is expected
  // not to be complete when whole.
  std::vector<std::string> archivos = {Partida6x6, Ganada6x6, LeerDatos("plantilla-5x5.txt")};
  // Adds two 8x8 files, one in progress and one won, so that the cuts also run up to record 64.
  // Player 1 stays in turn beside winner 2, a pair that the check accepts.
  for (int ganador : {0, 2}) {
    Principal p = TableroAlAzar(azar);
    p.FijarLadoTablero(8);
    p.JugadorActual = 1;
    archivos.push_back(TextoPartida(p) + (ganador ? LineaVictoria(ganador) : ""));
  }
  const Principal actual = TableroCon(7, {{3, 2, INF}}, 1);
  const TablaCasillas base = CasillasPlantillaNueva(actual);
  for (const std::string& archivo : archivos) {
    const std::optional<PartidaCompleta> entero = ComprobarPartidaCompleta(archivo);
    ASSERT_EQ(entero.has_value(), archivo != archivos[2]);
    for (std::size_t largo = 0; largo < archivo.size(); ++largo) {
      const std::string prefijo = archivo.substr(0, largo);
      const std::optional<PartidaCompleta> completa = ComprobarPartidaCompleta(prefijo);
      const bool antesDeLaVictoria = entero && entero->Ganador && largo == archivo.size() - 4;
      EXPECT_EQ(completa.has_value(), antesDeLaVictoria) << "largo " << largo;

      CargaPartida partida;
      CargaPlantilla plantilla;
      ASSERT_NO_THROW(partida = LeerPartida(prefijo, "cortado.txt", actual)) << largo;
      ASSERT_NO_THROW(plantilla = LeerPlantilla(prefijo, "cortado.txt", base)) << largo;
      if (!partida.Aceptada()) {
        // A cut may be refused: the template's second line cut to "1;5" has a player but no
        // finished type, and record 2 of the current game has no unit to keep. The error must then
        // name a real line, counted from 1.
        EXPECT_GE(partida.Error->linea, 1);
      }
    }
  }
}

}  // namespace
