/*
 * Checks the text form of games and templates in memory: writing it, proposing file names and
 * reading it back. Reading takes two steps that the tests keep apart: LeerPartida or LeerPlantilla
 * turns the text and the current records into a result, and AplicarPartida or AplicarPlantilla
 * puts an accepted result into the state. The load tests start from a game already in progress,
 * because a field or record that the file does not give keeps its earlier value. A refused text
 * must change nothing and must say which line is at fault.
 */
#include "files/partida.h"

#include <gtest/gtest.h>

#include <functional>

#include "ayuda_archivos.h"

namespace {

// Both armies of the 6x6 game in the golden file.
const std::vector<Pieza> Ejercitos6x6{{33, 1, BAN}, {28, 1, INF}, {31, 1, CAB}, {22, 1, ELE}, {35, 1, GEN},
                                      {4, 2, BAN},  {9, 2, INF},  {6, 2, CAB},  {15, 2, ELE}, {2, 2, GEN}};

TEST(Escritura, PlantillaDe5x5AntesDeCualquierPartida) {
  const Principal p = TableroCon(5, {{2, 1, GEN}, {24, 2, GEN}});
  // TableroCon without a player leaves 0 in turn, which is why the template's closing line is 0.
  ASSERT_EQ(p.JugadorActual, 0);
  const std::string texto = TextoPartida(p);
  EXPECT_EQ(texto, LeerDatos("plantilla-5x5.txt"));
  // Spells out the field order of a record: Jugador, TUnidad, PosXTwips, PosYTwips, PosX, PosY,
  // each closed by a semicolon.
  EXPECT_EQ(PrimerasLineas(texto, 2), "0;0;380;1340;1;1;\r\n1;5;380;2520;1;2;\r\n");
}

TEST(Escritura, PartidaDe6x6ConElJugador2EnTurno) {
  const Principal p = TableroCon(6, Ejercitos6x6, 2);
  EXPECT_EQ(TextoPartida(p), LeerDatos("partida-6x6.txt"));
}

TEST(Escritura, NegativosConMenosYSoloLasCasillasDelTablero) {
  Principal p = TableroCon(5, {}, 1);
  p.Casillas[1].PosXTwips = -32768;
  p.Casillas[1].PosYTwips = -15;
  p.Casillas[26] = {1, 1, 1, 1, 1, 1};  // beyond the 5x5 board: not written
  const std::string texto = TextoPartida(p);
  EXPECT_EQ(PrimerasLineas(texto, 1), "0;0;-32768;-15;1;1;\r\n");
  // The last 23 bytes are record 25, 20 bytes with its CRLF, and the closing "1" with its own, 3
  // bytes. A written record 26 would stand between them.
  EXPECT_EQ(texto.substr(texto.size() - 23), "0;0;5100;6060;5;5;\r\n1\r\n");
}

// The extension is added when the last part of the path has no dot, a dot in a folder's name not
// counting, and when the name stays within 255 bytes with it. A path that ends in a slash has no
// name to extend and comes back unchanged.
TEST(Extension, TxtSoloSiFaltaYCabeEnElNombre) {
  const std::string n251(251, 'n'), n252(252, 'n');
  const struct {
    std::string dado, esperado;
  } casos[] = {
      {"/j/partida", "/j/partida.txt"},
      {"/j/partida.juego", "/j/partida.juego"},
      {"/j.d/partida", "/j.d/partida.txt"},
      {"/j/" + n251, "/j/" + n251 + ".txt"},  // 255 bytes with it
      {"/j/" + n252, "/j/" + n252},           // 256 would be too long
      {"/j/" + std::string(255, 'n'), "/j/" + std::string(255, 'n')},
      {"/j/", "/j/"},
  };
  for (const auto& c : casos) EXPECT_EQ(ConExtensionTxt(c.dado), c.esperado) << c.dado.size();
}

TEST(Escritura, LineaDeVictoria) {
  EXPECT_EQ(LineaVictoria(1), "11\r\n");
  EXPECT_EQ(LineaVictoria(2), "12\r\n");
}

// Proposed names.

struct CasoNombre {
  // Year and month as people write them; the test turns them into what std::tm holds.
  int anio, mes, dia, hora, minuto, segundo;
  const char* juego;
  const char* plantilla;
  friend void PrintTo(const CasoNombre& c, std::ostream* os) { *os << c.juego; }
};

class Nombres : public ::testing::TestWithParam<CasoNombre> {};

TEST_P(Nombres, FechaYHoraConGuionesSinExtension) {
  const CasoNombre c = GetParam();
  std::tm m{};
  // std::tm counts years from 1900 and months from 0, so February 2021 becomes 121 and 1. The
  // names must undo both, put the day first and pad each part but the year to two digits.
  m.tm_year = c.anio - 1900;
  m.tm_mon = c.mes - 1;
  m.tm_mday = c.dia;
  m.tm_hour = c.hora;
  m.tm_min = c.minuto;
  m.tm_sec = c.segundo;
  EXPECT_EQ(NombreJuegoGuardado(m), c.juego);
  EXPECT_EQ(NombrePlantilla(m), c.plantilla);
}

INSTANTIATE_TEST_SUITE_P(Tabla, Nombres,
                         ::testing::Values(CasoNombre{2021, 2, 3, 21, 5, 7, "JuegoGuardado-03-02-2021-21-05-07",
                                                      "Plantilla-03-02-2021-21-05-07"},
                                           CasoNombre{1999, 12, 31, 0, 0, 0, "JuegoGuardado-31-12-1999-00-00-00",
                                                      "Plantilla-31-12-1999-00-00-00"},
                                           CasoNombre{2030, 1, 9, 9, 59, 59, "JuegoGuardado-09-01-2030-09-59-59",
                                                      "Plantilla-09-01-2030-09-59-59"}));

// Loading a saved game.

// The state a load starts from: a 7x7 game in progress, with a mark on
// record 64 that no file below reaches.
Principal EstadoAnterior() {
  Principal p = TableroCon(7, {{3, 2, INF}, {45, 1, GEN}}, 1);
  // Record 64 lies outside the 49 squares of a 7x7 board, so it shows whether a load leaves alone
  // what its file does not reach.
  p.Casillas[64] = {0, 0, 7, 7, 7, 7};
  return p;
}

// The expected state is described as changes to the earlier one, so whatever a case does not
// mention must stay as it was: side, player and records alike.
struct CasoCarga {
  const char* nombre;
  std::string texto;
  std::function<void(Principal&)> cambios;  // what the load does to EstadoAnterior()
  std::optional<int> ganador = std::nullopt;
  friend void PrintTo(const CasoCarga& c, std::ostream* os) { *os << c.nombre; }
};

// Copies the 36 records only. The side and the player are left to each case, because a load may
// bring the records and still keep the 7x7 board.
void ComoPartida6x6(Principal& p) {
  const Principal seis = TableroCon(6, Ejercitos6x6);
  for (int k = 1; k <= 36; ++k) p.Casillas[k] = seis.Casillas[k];
}

// Leaves bare LF endings. LeerPartida takes them, unlike ComprobarPartidaCompleta.
std::string SinRetornos(std::string texto) {
  std::erase(texto, '\r');
  return texto;
}

class CargaDePartida : public ::testing::TestWithParam<CasoCarga> {};

TEST_P(CargaDePartida, DejaElEstadoQueDiceElArchivo) {
  const CasoCarga& c = GetParam();
  Principal estado = EstadoAnterior();
  Principal esperado = EstadoAnterior();
  c.cambios(esperado);

  const CargaPartida carga = LeerPartida(c.texto, "prueba.txt", estado);
  ASSERT_TRUE(carga.Aceptada()) << carga.Error->mensaje;
  EXPECT_EQ(carga.Ganador, c.ganador);
  ASSERT_TRUE(AplicarPartida(estado, carga));
  // Goes through the 64 records, not just those of the board, to catch a write beyond what the
  // file holds.
  for (int k = 1; k <= MaximoCasillas; ++k) EXPECT_EQ(estado.Casillas[k], esperado.Casillas[k]) << "casilla " << k;
  EXPECT_EQ(estado.TableroX(), esperado.TableroX());
  EXPECT_EQ(estado.TotalCasillas(), esperado.TotalCasillas());
  // The braces turn the byte into an int, which gtest would otherwise print as a character.
  EXPECT_EQ(int{estado.JugadorActual}, int{esperado.JugadorActual});
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, CargaDePartida,
    ::testing::Values(
        CasoCarga{"Partida6x6", LeerDatos("partida-6x6.txt"),
                  [](Principal& p) {
                    ComoPartida6x6(p);
                    p.FijarLadoTablero(6);
                    p.JugadorActual = 2;
                  }},
        CasoCarga{"SoloLF", SinRetornos(LeerDatos("partida-6x6.txt")),
                  [](Principal& p) {
                    ComoPartida6x6(p);
                    p.FijarLadoTablero(6);
                    p.JugadorActual = 2;
                  }},
        CasoCarga{"VeintinueveCasillasYJugador", PrimerasLineas(LeerDatos("partida-6x6.txt"), 29) + "2\r\n",
                  [](Principal& p) {
                    // The pieces on squares 31, 33 and 35 are left out, since the file stops at
                    // record 29. As 29 records make no square board, the side stays 7 while the
                    // closing line still sets the player.
                    const Principal seis = TableroCon(
                        6,
                        {{28, 1, INF}, {4, 2, BAN}, {9, 2, INF}, {6, 2, CAB}, {15, 2, ELE}, {2, 2, GEN}, {22, 1, ELE}});
                    for (int k = 1; k <= 29; ++k) p.Casillas[k] = seis.Casillas[k];
                    p.JugadorActual = 2;
                  }},
        CasoCarga{"PartidaEnRedGanada", LeerDatos("partida-6x6.txt") + "12\r\n",
                  [](Principal& p) {
                    // With the extra win line the board stays 7x7 although the 36 records are
                    // taken. The last line also goes into JugadorActual as it stands, 12, and the
                    // winner is reported apart.
                    ComoPartida6x6(p);
                    p.JugadorActual = 12;
                  },
                  2},
        CasoCarga{"OchoPorOcho", Repetir("0;0;1;2;3;4;\r\n", 64) + "1\r\n",
                  [](Principal& p) {
                    // The closing 1 is already the player in turn of the earlier game, so only the
                    // records and the side differ.
                    for (int k = 1; k <= 64; ++k) p.Casillas[k] = {0, 0, 1, 2, 3, 4};
                    p.FijarLadoTablero(8);
                  }},
        CasoCarga{"ArchivoVacio", "", [](Principal&) {}},
        CasoCarga{"FaltanPuntosYComa", "2;4;-15;-16;9;9\r\n0;0;55\r\n2;1",
                  [](Principal& p) { p.Casillas[1] = {2, 4, -15, -16, 9, p.Casillas[1].PosY}; }},
        CasoCarga{"MitadesAlPar", "1.5;4.5;379.5;-2.5;0.5;2.5;\r\n1.5\r\n",
                  [](Principal& p) {
                    // Halves go to the even neighbour: 1.5 gives 2, 4.5 gives 4, 379.5 gives 380,
                    // -2.5 gives -2 and 0.5 gives 0. The closing line is rounded in the same way,
                    // 1.5 to 2.
                    p.Casillas[1] = {2, 4, 380, -2, 0, 2};
                    p.JugadorActual = 2;
                  }},
        CasoCarga{"TextoQueNoEsNumero", "0;0;abc;;x1;-;\r\njugador\r\n",
                  [](Principal& p) {
                    // Text that is no number reads as 0, and so does a field that is empty but
                    // closed by its semicolon. It does not keep the old value, as a field without
                    // semicolon does.
                    p.Casillas[1] = {0, 0, 0, 0, 0, 0};
                    p.JugadorActual = 0;
                  }},
        CasoCarga{"DelSeptimoCampoEnAdelanteNada", "1;2;3;4;5;6;300;x;-9;\r\n",
                  [](Principal& p) { p.Casillas[1] = {1, 2, 3, 4, 5, 6}; }}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Refusals: the whole file, with nothing changed.

struct CasoRechazo {
  // The detail is the middle of the message; the tests add the path and line before it and the
  // full stop after it.
  const char* nombre;
  std::string texto;
  int linea;
  std::string detalle;
  bool tambienPlantilla = true;  // the closing line means nothing to a template
  friend void PrintTo(const CasoRechazo& c, std::ostream* os) { *os << c.nombre; }
};

class Rechazo : public ::testing::TestWithParam<CasoRechazo> {};

TEST_P(Rechazo, PartidaConMensajeYSinCambios) {
  const CasoRechazo& c = GetParam();
  Principal estado = EstadoAnterior();
  const CargaPartida carga = LeerPartida(c.texto, "/juegos/prueba.txt", estado);
  ASSERT_FALSE(carga.Aceptada());
  EXPECT_EQ(carga.Error->linea, c.linea);
  EXPECT_EQ(carga.Error->mensaje, "No se puede cargar el archivo \"/juegos/prueba.txt\": en la línea " +
                                      std::to_string(c.linea) + ", " + c.detalle + ".");
  // Applying a refused load must return false and leave the state alone, so a caller that ignores
  // the error does no harm to the game.
  EXPECT_FALSE(AplicarPartida(estado, carga));
  const Principal antes = EstadoAnterior();
  EXPECT_EQ(estado.Casillas, antes.Casillas);
  EXPECT_EQ(carga.Casillas, antes.Casillas);
  EXPECT_EQ(estado.TotalCasillas(), antes.TotalCasillas());
  EXPECT_EQ(estado.JugadorActual, antes.JugadorActual);
}

TEST_P(Rechazo, PlantillaConElMismoMensaje) {
  const CasoRechazo& c = GetParam();
  const TablaCasillas base = CasillasPlantillaNueva(EstadoAnterior());
  const CargaPlantilla carga = LeerPlantilla(c.texto, "prueba.txt", base);
  // A template does not look at the closing line, so a text whose only fault is there must be
  // accepted.
  if (!c.tambienPlantilla) {
    EXPECT_TRUE(carga.Aceptada());
    return;
  }
  ASSERT_FALSE(carga.Aceptada());
  EXPECT_EQ(carga.Error->mensaje, "No se puede cargar el archivo \"prueba.txt\": en la línea " +
                                      std::to_string(c.linea) + ", " + c.detalle + ".");
  Principal estado;
  EXPECT_FALSE(AplicarPlantilla(estado, carga));
  EXPECT_EQ(carga.Casillas, base);
}

// A valid empty record that serves as filler, so that the faulty line of a case falls on the
// number it wants.
const std::string Vacia = "0;0;380;1340;1;1;\r\n";

INSTANTIATE_TEST_SUITE_P(
    Tabla, Rechazo,
    ::testing::Values(
        CasoRechazo{"MasDe64Casillas", Repetir(Vacia, 65) + "1\r\n", 65,
                    "hay una casilla más allá de la 64, y el tablero mayor tiene 64"},
        CasoRechazo{"SoloUnPuntoYComaEnLaLinea65", Repetir(Vacia, 64) + ";\r\n", 65,
                    "hay una casilla más allá de la 64, y el tablero mayor tiene 64"},
        CasoRechazo{"JugadorNoCabe", "256;1;380;1340;1;1;\r\n", 1,
                    "Jugador vale 256, que no cabe en su campo (de 0 a 255)"},
        CasoRechazo{"PosXTwipsNoCabe", Vacia + "0;0;32768;0;1;2;\r\n", 2,
                    "PosXTwips vale 32768, que no cabe en su campo (de -32768 a 32767)"},
        CasoRechazo{"PosYTwipsNoCabe", "0;0;0;-32769;1;1;\r\n", 1,
                    "PosYTwips vale -32769, que no cabe en su campo (de -32768 a 32767)"},
        CasoRechazo{"PosXNegativa", "0;0;0;0;-1;1;\r\n", 1, "PosX vale -1, que no cabe en su campo (de 0 a 255)"},
        CasoRechazo{"PosYNoCabe", "0;0;0;0;1;255.5;\r\n", 1, "PosY vale 256, que no cabe en su campo (de 0 a 255)"},
        CasoRechazo{"JugadorTres", Vacia + Vacia + "3;1;380;1340;1;3;\r\n", 3,
                    "Jugador vale 3 y solo puede ser 0, 1 o 2"},
        CasoRechazo{"RedondeoHastaTres", "2.6;1;380;1340;1;1;\r\n", 1, "Jugador vale 3 y solo puede ser 0, 1 o 2"},
        CasoRechazo{"TipoSeis", "1;6;380;1340;1;1;\r\n", 1, "TUnidad vale 6 y solo puede ser de 0 a 5"},
        CasoRechazo{"JugadorSinUnidad", "1;0;380;1340;1;1;\r\n", 1,
                    "la casilla tiene Jugador 1 pero ninguna unidad (TUnidad 0)"},
        CasoRechazo{"UnidadSinJugador", "0;2;380;1340;1;1;\r\n", 1,
                    "la casilla tiene una unidad (TUnidad 2) pero ningún jugador (Jugador 0)"},
        CasoRechazo{"TipoSinPuntoYComa", "2;5\r\n", 1, "la casilla tiene Jugador 2 pero ninguna unidad (TUnidad 0)"},
        CasoRechazo{"JugadorEnTurnoNoCabe", Repetir(Vacia, 25) + "256\r\n", 26,
                    "el jugador en turno vale 256, que no cabe en su campo (de 0 a 255)", false},
        CasoRechazo{"JugadorEnTurnoNegativo", "-1", 1,
                    "el jugador en turno vale -1, que no cabe en su campo (de 0 a 255)", false}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Loading a template.

TEST(PlantillaNueva, ComoLaVentanaDeNuevoJuegoRecienAbierta) {
  const Principal ocho = TableroCon(8, {{10, 2, INF}, {40, 1, GEN}});
  const TablaCasillas base = CasillasPlantillaNueva(ocho);
  const Principal cinco = TableroCon(5, {});
  for (int k = 1; k <= 25; ++k) EXPECT_EQ(base[k], cinco.Casillas[k]) << k;
  // Past the 25 squares of the new board the earlier positions stay and only the units go: square
  // 40 loses its general but keeps its place on the 8x8 board.
  for (int k = 26; k <= 64; ++k) {
    Casilla sinUnidad = ocho.Casillas[k];
    sinUnidad.Jugador = sinUnidad.TUnidad = 0;
    EXPECT_EQ(base[k], sinUnidad) << k;
  }
}

// The units must be listed by rising square, because their squares are compared in order with
// CasillasConUnidad.
struct CasoPlantilla {
  const char* nombre;
  std::string texto;
  int lado;
  std::vector<Unidad> unidades;  // where the file puts them, on the template's own board
  friend void PrintTo(const CasoPlantilla& c, std::ostream* os) { *os << c.nombre; }
};

class CargaDePlantilla : public ::testing::TestWithParam<CasoPlantilla> {};

TEST_P(CargaDePlantilla, UnidadesDondeLasPoneElArchivo) {
  const CasoPlantilla& c = GetParam();
  Principal estado = TableroCon(8, {{10, 2, INF}, {40, 1, GEN}}, 2);
  const CargaPlantilla carga = LeerPlantilla(c.texto, "prueba.txt", CasillasPlantillaNueva(estado));
  ASSERT_TRUE(carga.Aceptada()) << carga.Error->mensaje;
  ASSERT_TRUE(AplicarPlantilla(estado, carga));

  std::vector<int> conUnidad;
  for (const Unidad& u : c.unidades) {
    conUnidad.push_back(u.casilla);
    EXPECT_EQ(int{estado.Casillas[u.casilla].Jugador}, u.jugador) << u.casilla;
    EXPECT_EQ(int{estado.Casillas[u.casilla].TUnidad}, u.tipo) << u.casilla;
  }
  EXPECT_EQ(carga.CasillasConUnidad, conUnidad);
  EXPECT_EQ(int{estado.TableroX()}, c.lado);
  EXPECT_EQ(int{estado.TotalCasillas()}, c.lado * c.lado);
  // The player in turn stays 2 whatever closes the file, 0 or 7 in the cases that have a closing
  // line.
  EXPECT_EQ(estado.JugadorActual, 2);
}

// Built by a lambda called on the spot: 64 records with flags on squares 5 and 60, closed by a 7
// that is no player and that a template must ignore. Square 60 is row 8, column 4, since 7 * 8 + 4
// = 60, as its record says.
const std::string Plantilla8x8 = [] {
  std::string texto;
  for (int k = 1; k <= 64; ++k)
    texto += k == 60 ? "1;1;8640;4880;8;4;\r\n" : k == 5 ? "2;1;380;6060;1;5;\r\n" : "0;0;1;1;1;1;\r\n";
  return texto + "7\r\n";
}();

// In the case of thirty lines, 29 records come before the closing one and make no board, so the
// side stays 5; the cavalry on square 28 is still loaded and listed, though it lies beyond square
// 25. A line without semicolon places nothing but still counts, so the record after it belongs to
// square 2.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CargaDePlantilla,
    ::testing::Values(CasoPlantilla{"Plantilla5x5", LeerDatos("plantilla-5x5.txt"), 5, {{2, 1, GEN}, {24, 2, GEN}}},
                      CasoPlantilla{"Plantilla8x8", Plantilla8x8, 8, {{5, 2, BAN}, {60, 1, BAN}}},
                      CasoPlantilla{"TreintaLineasQuedaEn5x5",
                                    Repetir(Vacia, 27) + "1;3;1;1;1;1;\r\n" + Vacia + "0\r\n",
                                    5,
                                    {{28, 1, CAB}}},
                      CasoPlantilla{"LineaSinPuntoYComaNoColoca", "1\r\n2;2;1;1;1;1;\r\n", 5, {{2, 2, INF}}},
                      CasoPlantilla{"ArchivoVacio", "", 5, {}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Positions are taken as they come, even those that match no square. Record 3, which the file does
// not give, comes from the base.
TEST(CargaDePlantilla, PosicionesTalComoVienenEnElArchivo) {
  const CargaPlantilla carga =
      LeerPlantilla("0;0;1;2;3;4;\r\n1;4;-100;99;0;0;\r\n", "prueba.txt", CasillasPlantillaNueva(Principal{}));
  ASSERT_TRUE(carga.Aceptada());
  EXPECT_EQ(carga.Casillas[1], (Casilla{0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(carga.Casillas[2], (Casilla{1, 4, -100, 99, 0, 0}));
  EXPECT_EQ(carga.Casillas[3], TableroCon(5, {}).Casillas[3]);
}

}  // namespace
