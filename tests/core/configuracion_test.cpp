/*
 * Checks how the settings line and file are read and written, how loosely written numbers are
 * rounded, and which folders start-up chooses. The table cases read one line over the defaults;
 * the Arranque cases run IniciarPrincipal inside a temporary folder and then look at both the
 * fields and the disk. The last case repeats a read, write and read again under a locale with a
 * decimal comma. A locale belongs to the whole process, so its fixture saves the one in force and
 * puts it back.
 */
#include "core/configuracion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "carpeta_prueba.h"
#include "core/arranque.h"
#include "core/disco.h"
#include "core/numeros.h"

namespace {

// One line and the six values expected after reading it. The first two stay text exactly as
// written, so "10" is kept as "10"; the others are converted and brought into range. The last two
// have defaults, so a line of four fields need not name them.
struct CasoLinea {
  const char* linea;
  const char* banderas;
  const char* filas;
  int tiempo;
  int movimientos;
  bool computadora = false;
  int nivel = NivelComputadoraPorDefecto;
};

// The printed line is the case's name in ctest, so it must stay one line of
// printable characters: line breaks and other bytes go escaped.
void PrintTo(const CasoLinea& c, std::ostream* os) {
  *os << '"';
  for (const char* p = c.linea; *p; ++p) {
    // Unsigned, because a signed char would make the byte 0xEF negative, and b >> 4 would then
    // index before the start of Cifras. As it is, 0xEF >> 4 is 14 and 0xEF & 0xF is 15, which
    // prints \xEF.
    const auto b = static_cast<unsigned char>(*p);
    if (b == '\r') {
      *os << "\\r";
    } else if (b == '\n') {
      *os << "\\n";
    } else if (b < 0x20 || b > 0x7E) {
      constexpr const char* Cifras = "0123456789ABCDEF";
      *os << "\\x" << Cifras[b >> 4] << Cifras[b & 0xF];
    } else {
      *os << *p;
    }
  }
  *os << '"';
}

class LineaDeConfiguracion : public ::testing::TestWithParam<CasoLinea> {};

TEST_P(LineaDeConfiguracion, SeLeeCampoACampo) {
  const auto c = GetParam();
  Principal p;
  // The defaults go in first because a field the line lacks leaves its value alone: "1;0" must
  // still end with a time of 10 and 1 move.
  RestablecerConfiguracion(p);
  LeerLineaConfiguracion(p, c.linea);
  EXPECT_EQ(p.PermitirBanderas, c.banderas);
  EXPECT_EQ(p.LimiteFilas, c.filas);
  EXPECT_EQ(p.TiempoRed, c.tiempo);
  EXPECT_EQ(p.MovPorTurno, c.movimientos);
  EXPECT_EQ(p.Jugador2Computadora, c.computadora);
  EXPECT_EQ(p.NivelComputadora, c.nivel);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, LineaDeConfiguracion,
    ::testing::Values(
        CasoLinea{"1;1;30;3;", "1", "1", 30, 3},
        CasoLinea{"1;0;30;3", "1", "0", 30, 1},  // no closing semicolon: the default stays
        CasoLinea{"1;0", "1", "0", 10, 1}, CasoLinea{"", "", "", 10, 1}, CasoLinea{"10;0;10;1;", "10", "0", 10, 1},
        CasoLinea{"0;0;7.5;2.5;", "0", "0", 8, 2}, CasoLinea{"0;0;6.5;3.5;", "0", "0", 6, 4},
        CasoLinea{"0;1;30;3;\r\n1;1;99;5;", "0", "1", 30, 3}, CasoLinea{"0;1;12;2;\n1;1;99;5;", "0", "1", 12, 2},
        // not a number reads 0, which is then brought into range
        CasoLinea{"0;0;abc;x2;", "0", "0", 5, 1}, CasoLinea{"0;0;45s;2x;", "0", "0", 45, 2},
        // out of the options window's ranges: brought to the nearest end
        CasoLinea{"0;0;99999;300;", "0", "0", 300, 5}, CasoLinea{"0;0;-99999;-3;", "0", "0", 5, 1},
        CasoLinea{"0;0;4;0;", "0", "0", 5, 1}, CasoLinea{"0;0;301;6;", "0", "0", 300, 5},
        CasoLinea{"0;0;123456789012345678901234567890;1e400;", "0", "0", 300, 1},
        CasoLinea{"0;0;.50000000000000003;.50000000000000003;", "0", "0", 5, 1},
        CasoLinea{"\xEF\xBB\xBF"
                  "1;1;30;3;",
                  "1", "1", 30, 3},  // an editor's byte-order mark
        CasoLinea{"0;0;20;4;;basura;", "0", "0", 20, 4, false, 1},
        // the computer's two fields after the four
        CasoLinea{"1;1;30;3;1;5;\r\n", "1", "1", 30, 3, true, 5}, CasoLinea{"0;0;10;1;0;6;", "0", "0", 10, 1, false, 6},
        CasoLinea{"0;0;10;1;1;", "0", "0", 10, 1, true, 3},  // no level: the default stays
        CasoLinea{"0;0;10;1;1;4", "0", "0", 10, 1, true, 3},
        CasoLinea{"0;0;10;1;1", "0", "0", 10, 1, false, 3},  // no closing semicolon
        // only "1" is on; a level is brought into 1..6
        CasoLinea{"0;0;10;1;2;0;", "0", "0", 10, 1, false, 1}, CasoLinea{"0;0;10;1;si;9;", "0", "0", 10, 1, false, 6},
        CasoLinea{"0;0;10;1;1;-4;", "0", "0", 10, 1, true, 1}, CasoLinea{"0;0;10;1;1;4.5;x;", "0", "0", 10, 1, true, 4},
        CasoLinea{"0;0;10;1;1;2;\r\n0;0;10;1;0;6;", "0", "0", 10, 1, true, 2}));

TEST(NumerosLenientes, MitadesAlParYPrefijos) {
  // A half goes to the even neighbour: 7.5 up to 8, 2.5 down to 2. Anything past the half goes up,
  // so 2.51 gives 3.
  EXPECT_EQ(EnteroRedondeado("7.5"), 8);
  EXPECT_EQ(EnteroRedondeado("2.5"), 2);
  EXPECT_EQ(EnteroRedondeado("-2.5"), -2);
  EXPECT_EQ(EnteroRedondeado("2.51"), 3);
  EXPECT_EQ(EnteroRedondeado(".5"), 0);
  // Rounded on the digits, not on a double that cannot tell them from a half.
  EXPECT_EQ(EnteroRedondeado(".50000000000000003"), 1);
  // As a double this is exactly 2.5 and would round to 2; the last digit puts it past the half.
  EXPECT_EQ(EnteroRedondeado("2.50000000000000000001"), 3);
  EXPECT_EQ(EnteroRedondeado("-3.5000"), -4);
  EXPECT_EQ(EnteroRedondeado("0.49999999999999999999"), 0);
  EXPECT_EQ(EnteroRedondeado("9223372036854775807"), INT64_MAX);
  // The half would round to the even 9223372036854775808, one more than fits, so the result stays
  // at the limit. Larger numbers stop there too, without wrapping round.
  EXPECT_EQ(EnteroRedondeado("9223372036854775807.5"), INT64_MAX);
  EXPECT_EQ(EnteroRedondeado("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(EnteroRedondeado("99999999999999999999999"), INT64_MAX);
  EXPECT_EQ(EnteroRedondeado("+7.5"), 8);
  EXPECT_EQ(EnteroRedondeado("1.5"), 2);
  // The number at the start is used and the rest ignored; a text that does not start with one
  // gives 0.
  EXPECT_EQ(EnteroRedondeado("12abc"), 12);
  EXPECT_EQ(EnteroRedondeado("abc12"), 0);
  EXPECT_EQ(EnteroRedondeado("-"), 0);
  EXPECT_EQ(EnteroRedondeado("."), 0);
  // Here the whole text must be a number: a single blank after the 5 is enough to refuse it.
  EXPECT_TRUE(EsNumeroCompleto("2.5"));
  EXPECT_TRUE(EsNumeroCompleto("5"));
  EXPECT_FALSE(EsNumeroCompleto(""));
  EXPECT_FALSE(EsNumeroCompleto("5 "));
  EXPECT_FALSE(EsNumeroCompleto("."));
}

// The test framework builds a new fixture for each test, so each starts with an empty folder, and
// the member removes it when the fixture is destroyed.
class CarpetaTemporal : public ::testing::Test {
 protected:
  void SetUp() override { carpeta = temporal_.Ruta(); }
  CarpetaDePrueba temporal_{"vto-core"};
  std::filesystem::path carpeta;
};

using Arranque = CarpetaTemporal;

TEST_F(Arranque, CreaLasCarpetasYLeeElArchivo) {
  // The time and the moves differ from the defaults, 10 and 1, so the checks below can pass only
  // if the file was read.
  ASSERT_TRUE(ReemplazarArchivo((carpeta / "VelmoraTarvonOTZ.cfg").string(), "1;0;30;3;\r\n"));
  std::filesystem::create_directory(carpeta / "jguardados");  // an existing folder is no error
  Principal p;
  // Set as if left over from a network game: start-up has to clear both.
  p.JuegoEnRed = true;
  p.RutaJuegoRed = "x";
  IniciarPrincipal(p, carpeta.string());
  EXPECT_TRUE(std::filesystem::is_directory(carpeta / "plantillas"));
  EXPECT_TRUE(std::filesystem::is_directory(carpeta / "jguardados"));
  EXPECT_EQ(p.RutaPlantillas, (carpeta / "plantillas").string());
  EXPECT_EQ(p.RutaJuegosGuardados, (carpeta / "jguardados").string());
  EXPECT_FALSE(p.JuegoEnRed);
  EXPECT_EQ(p.RutaJuegoRed, "");
  EXPECT_EQ(p.PermitirBanderas, "1");
  EXPECT_EQ(p.LimiteFilas, "0");
  EXPECT_EQ(p.TiempoRed, 30);
  EXPECT_EQ(p.MovPorTurno, 3);
  EXPECT_EQ(p.LadoCasillaTwips, 1180);
  EXPECT_EQ(p.MargenTwips, 140);
}

TEST_F(Arranque, LaCarpetaDelUsuarioSeCreaAunqueSeEscribaEnLaDelPrograma) {
  const auto usuario = carpeta / "casa" / ".local" / "share" / "velmora-tarvon-ostrenza";
  Principal p;
  // With true the data goes in the program's folder, yet the user's folder is made as well, along
  // with its parents, none of which exist here.
  IniciarPrincipal(p, carpeta.string(), true, usuario.string());
  EXPECT_EQ(p.RutaJuegosGuardados, (carpeta / "jguardados").string());
  EXPECT_TRUE(std::filesystem::is_directory(usuario)) << "the game in progress and the tables go there";
}

TEST_F(Arranque, SinArchivoQuedanLosValoresPorDefecto) {
  Principal p;
  // Values other than the defaults, so that the checks prove start-up resets them and does not
  // merely leave a new Principal as it was.
  p.PermitirBanderas = "1";
  p.TiempoRed = 99;
  IniciarPrincipal(p, carpeta.string());
  EXPECT_EQ(p.PermitirBanderas, "");
  EXPECT_EQ(p.LimiteFilas, "");
  EXPECT_EQ(p.TiempoRed, 10);
  EXPECT_EQ(p.MovPorTurno, 1);
  EXPECT_FALSE(std::filesystem::exists(carpeta / "VelmoraTarvonOTZ.cfg")) << "start-up never creates the file";
}

TEST_F(Arranque, EscribirConfiguracionDejaUnaSolaLineaConCRLF) {
  Principal p;
  IniciarPrincipal(p, carpeta.string());
  ASSERT_TRUE(ReemplazarArchivo(p.RutaConfiguracion, "0;0;10;1;\r\nsegunda linea\r\n"));
  // The four texts are written as given, with no rounding or range: "4" and "2.5" stay, though
  // reading them back would give 5 and 2. The computer's two fields are not arguments; they come
  // from p, here off and level 3.
  ASSERT_TRUE(EscribirConfiguracion(p, "1", "0", "4", "2.5"));
  EXPECT_EQ(*LeerArchivo(p.RutaConfiguracion), "1;0;4;2.5;0;3;\r\n");
  p.Jugador2Computadora = true;
  p.NivelComputadora = 6;
  ASSERT_TRUE(EscribirConfiguracion(p, "1", "0", "4", "2.5"));
  EXPECT_EQ(*LeerArchivo(p.RutaConfiguracion), "1;0;4;2.5;1;6;\r\n");
}

TEST_F(Arranque, UnaLineaDeCuatroCamposDejaLaComputadoraPorDefecto) {
  Principal p;
  // Set before start-up, because a file without the computer's fields must bring back the defaults
  // and not keep earlier values.
  p.Jugador2Computadora = true;
  p.NivelComputadora = 6;
  ASSERT_TRUE(ReemplazarArchivo((carpeta / "VelmoraTarvonOTZ.cfg").string(), "1;0;30;3;\r\n"));
  IniciarPrincipal(p, carpeta.string());
  EXPECT_EQ(p.MovPorTurno, 3);
  EXPECT_FALSE(p.Jugador2Computadora);
  EXPECT_EQ(p.NivelComputadora, 3);
}

TEST_F(Arranque, UnaEscrituraFallidaDejaElArchivoComoEstaba) {
  Principal p;
  // The folder does not exist, and that makes the write fail for root too, which taking away
  // permissions would not do.
  IniciarPrincipal(p, (carpeta / "no-existe").string(), true, "");
  std::string error;
  EXPECT_FALSE(EscribirConfiguracion(p, "1", "1", "10", "1", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(Arranque, UnArchivoQueNoSeLeeNoSeReemplazaNuncaYLaFaltaNoEsError) {
  Principal p;
  IniciarPrincipal(p, carpeta.string());
  std::string error;
  // A missing file is told apart from an unreadable one: it leaves the error text empty, since a
  // first start has no file yet.
  EXPECT_EQ(LeerConfiguracion(p, &error), LecturaConfiguracion::Falta);
  EXPECT_TRUE(error.empty());
  // Too large to be settings: the player's own file, perhaps, but not readable as one.
  ASSERT_TRUE(ReemplazarArchivo(p.RutaConfiguracion, "1;1;30;3;\r\n"));
  // The file grows with zero bytes after a line that is still good, so only its size can make it
  // unreadable. The time staying at 10 below shows that the 30 in that line was not taken.
  std::filesystem::resize_file(p.RutaConfiguracion, 2 * TamanoMaximoArchivo);
  RestablecerConfiguracion(p);
  EXPECT_EQ(LeerConfiguracion(p, &error), LecturaConfiguracion::Ilegible);
  // rfind from position 0 can match only at the start, so this checks how the message begins and
  // leaves its ending free.
  EXPECT_EQ(
      error.rfind("No se puede leer la configuración del archivo \"" + p.RutaConfiguracion + "\" (es demasiado grande",
                  0),
      0u)
      << error;
  EXPECT_EQ(p.TiempoRed, 10);
  // Writing refuses to replace a file that could not be read; the size checked afterwards shows it
  // was left alone.
  EXPECT_FALSE(EscribirConfiguracion(p, "0", "0", "10", "1", &error));
  EXPECT_NE(error.find("no se reemplaza"), std::string::npos) << error;
  EXPECT_EQ(std::filesystem::file_size(p.RutaConfiguracion), 2 * TamanoMaximoArchivo);
}

TEST(Creditos, GruposYLineaDeProducto) {
  const std::string t = TextoCreditos();
  EXPECT_NE(t.find("Velmora - Tarvon - Ostrenza - v2.0\r\n\r\n"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 4), "\r\n\r\n");
  // A bare line feed before the first CR LF would be found earlier and make the two positions
  // differ.
  EXPECT_EQ(t.find('\n'), t.find("\r\n") + 1) << "every line ends with CR LF";
  EXPECT_FALSE(TituloCreditos().empty());
}

}  // namespace

namespace {

TEST_F(Arranque, ConLaCarpetaDelProgramaDeSoloLecturaLosDatosVanALaDelUsuario) {
  const auto programa = carpeta / "programa";
  const auto usuario = carpeta / "usuario" / "velmora-tarvon-ostrenza";
  std::filesystem::create_directories(programa);
  ASSERT_TRUE(ReemplazarArchivo((programa / "VelmoraTarvonOTZ.cfg").string(), "1;1;30;2;1;5;\r\n"));

  Principal p;
  // The false is what says the program's folder cannot be written. No permissions are changed, so
  // the case works the same when run as root.
  IniciarPrincipal(p, programa.string(), false, usuario.string());
  EXPECT_EQ(p.CarpetaPrograma, programa.string()) << "pictures still come from the program folder";
  EXPECT_EQ(p.RutaPlantillas, (usuario / "plantillas").string());
  EXPECT_EQ(p.RutaJuegosGuardados, (usuario / "jguardados").string());
  EXPECT_EQ(p.RutaConfiguracion, (usuario / "VelmoraTarvonOTZ.cfg").string());
  EXPECT_TRUE(std::filesystem::is_directory(usuario / "plantillas"));
  EXPECT_TRUE(std::filesystem::is_directory(usuario / "jguardados"));
  EXPECT_FALSE(std::filesystem::exists(programa / "plantillas"));
  // The installed file is the default until the user has a file of their own.
  EXPECT_EQ(p.PermitirBanderas, "1");
  EXPECT_EQ(p.TiempoRed, 30);
  EXPECT_EQ(p.MovPorTurno, 2);
  EXPECT_TRUE(p.Jugador2Computadora);
  EXPECT_EQ(p.NivelComputadora, 5);

  ASSERT_TRUE(EscribirConfiguracion(p, "0", "0", "15", "4"));
  // A second Principal, so its values can come only from the disk. The user's file now wins over
  // the installed one: the time is 15, not 30. Level 5 survives because writing took it from p,
  // which had read it from the installed file.
  Principal otra;
  IniciarPrincipal(otra, programa.string(), false, usuario.string());
  EXPECT_EQ(otra.PermitirBanderas, "0");
  EXPECT_EQ(otra.TiempoRed, 15);
  EXPECT_EQ(otra.NivelComputadora, 5);
  EXPECT_EQ(*LeerArchivo((programa / "VelmoraTarvonOTZ.cfg").string()), "1;1;30;2;1;5;\r\n");
}

TEST(CarpetaDeUsuario, SigueXdgDataHomeYSiNoLaCasa) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied, because the pointer getenv gives may stop being valid once the variable is set again.
  const std::string guardado = xdg ? xdg : "";
  const std::string casa = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", "/datos", 1);
  EXPECT_EQ(CarpetaDatosUsuario(), "/datos/velmora-tarvon-ostrenza");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/ana", 1);
  EXPECT_EQ(CarpetaDatosUsuario(), "/home/ana/.local/share/velmora-tarvon-ostrenza");
  // Put back only if it was set before; otherwise it stays unset, which is not the same as empty.
  if (xdg) ::setenv("XDG_DATA_HOME", guardado.c_str(), 1);
  ::setenv("HOME", casa.c_str(), 1);
}

}  // namespace

namespace {

// Qt sets the user's locale for the whole program, and the players' own,
// es_ES.UTF-8, writes 7,5 for seven and a half. A reader that follows the
// locale takes "7.5" there as 7.
class ConfiguracionEnOtroLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a null name setlocale only asks. Its answer is copied because a later call may
    // overwrite it.
    anterior_ = std::setlocale(LC_ALL, nullptr);
    carpeta_ = NuevaCarpetaUnica("vto-locale");
  }
  // Runs even after a failed ASSERT, so the tests that follow do not inherit the comma. The folder
  // came from NuevaCarpetaUnica, which does not remove it by itself.
  void TearDown() override {
    std::setlocale(LC_ALL, anterior_.c_str());
    if (locpathPuesto_) ::unsetenv("LOCPATH");
    std::filesystem::remove_all(carpeta_);
  }

  static bool PuntoEsComa() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

  // es_ES.UTF-8 when the system has it, else any installed locale with a
  // decimal comma, else es_ES compiled into the test's own folder (the
  // locales package is enough; no root needed). Empty when none can be had.
  std::string PonerLocaleConComa() {
    // A locale that is not installed makes setlocale return null and changes nothing, so the next
    // name is tried. The decimal point is checked as well, because being able to set a locale does
    // not prove it uses a comma.
    for (const char* nombre : {"es_ES.UTF-8", "es_ES.utf8", "es_ES", "es_AR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8",
                               "it_IT.UTF-8", "pt_BR.UTF-8"})
      if (std::setlocale(LC_ALL, nombre) && PuntoEsComa()) return nombre;
    const std::string orden =
        "localedef -i es_ES -f UTF-8 '" + (carpeta_ / "es_ES.UTF-8").string() + "' >/dev/null 2>&1";
    // The exit status alone does not decide: if localedef complains but has written LC_NUMERIC,
    // the part that holds the decimal comma, the locale is still tried.
    if (std::system(orden.c_str()) == 0 || std::filesystem::exists(carpeta_ / "es_ES.UTF-8" / "LC_NUMERIC")) {
      ::setenv("LOCPATH", carpeta_.c_str(), 1);
      // Tells TearDown to remove the variable only when this fixture set it.
      locpathPuesto_ = true;
      if (std::setlocale(LC_ALL, "es_ES.UTF-8") && PuntoEsComa()) return "es_ES.UTF-8 (compilado para la prueba)";
    }
    // One of the tries may have set a locale without a comma, so the first one is put back before
    // giving up.
    std::setlocale(LC_ALL, anterior_.c_str());
    return {};
  }

  std::string anterior_;
  std::filesystem::path carpeta_;
  bool locpathPuesto_ = false;
};

struct Ajustes {
  std::string banderas, filas;
  int tiempo, movimientos, nivel;
  bool computadora;
  // Compares every field, so one added later is covered without changing the tests.
  bool operator==(const Ajustes&) const = default;
};

// Reads the line, writes the values as rounded and reads the file into a second Principal. A time
// of 7.5 is therefore written as 8 and must come back as 8. The caller gets the values of the
// first reading.
Ajustes LeerYReleer(const std::filesystem::path& carpeta, const std::string& linea) {
  Principal p;
  p.RutaConfiguracion = (carpeta / NombreArchivoConfiguracion).string();
  RestablecerConfiguracion(p);
  LeerLineaConfiguracion(p, linea);
  // Written back with the values as read, and read once more.
  EXPECT_TRUE(EscribirConfiguracion(p, p.PermitirBanderas, p.LimiteFilas, std::to_string(p.TiempoRed),
                                    std::to_string(p.MovPorTurno)));
  Principal releido;
  releido.RutaConfiguracion = p.RutaConfiguracion;
  RestablecerConfiguracion(releido);
  EXPECT_EQ(LeerConfiguracion(releido), LecturaConfiguracion::Leida);
  const Ajustes a{p.PermitirBanderas, p.LimiteFilas,      p.TiempoRed,
                  p.MovPorTurno,      p.NivelComputadora, p.Jugador2Computadora};
  const Ajustes b{releido.PermitirBanderas, releido.LimiteFilas,      releido.TiempoRed,
                  releido.MovPorTurno,      releido.NivelComputadora, releido.Jugador2Computadora};
  // The numbers are compared one by one first, because a failure then shows them; the comparison
  // of the whole says only that something differs.
  EXPECT_EQ(a.tiempo, b.tiempo);
  EXPECT_EQ(a.movimientos, b.movimientos);
  EXPECT_TRUE(a == b);
  return a;
}

TEST_F(ConfiguracionEnOtroLocale, LaLineaDaLoMismoEnCYConComaDecimal) {
  // The time is the field that gives a wrong reader away: stopping at the point turns 7.5 into 7,
  // not 8. The other two halves round to 2 and 4, the same as stopping there would give.
  const std::string linea = "1;0;7.5;2.5;1;4.5;\r\n";
  std::setlocale(LC_ALL, "C");
  const Ajustes enC = LeerYReleer(carpeta_, linea);
  EXPECT_EQ(enC.tiempo, 8);
  EXPECT_EQ(enC.movimientos, 2);
  EXPECT_EQ(enC.nivel, 4);
  EXPECT_DOUBLE_EQ(ValorNumerico("7.5"), 7.5);

  const std::string nombre = PonerLocaleConComa();
  // Fails rather than skips, since without a decimal comma the rest would only repeat the check
  // made under C.
  ASSERT_FALSE(nombre.empty()) << "no locale with a decimal comma could be set or compiled (install the "
                                  "locales package: scripts/dependencias.sh pruebas)";
  // Proof that the locale is in force: the C library reads "7.5" as 7 here.
  ASSERT_EQ(std::strtod("7.5", nullptr), 7.0) << nombre;
  const Ajustes conComa = LeerYReleer(carpeta_, linea);
  EXPECT_TRUE(conComa == enC) << nombre << ": " << conComa.tiempo << " " << conComa.movimientos;
  EXPECT_DOUBLE_EQ(ValorNumerico("7.5"), 7.5) << nombre;
  EXPECT_EQ(EnteroRedondeado(".50000000000000003"), 1) << nombre;
}

}  // namespace
