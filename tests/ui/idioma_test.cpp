/*
 * Checks how the language is chosen, stored and applied. The environment gives the system's
 * language, the user's stored choice can overrule it, and Traducciones then installs the result
 * for the game's texts and Qt's own buttons. The environment is passed in as a function and the
 * settings live in a temporary folder, so neither the machine nor the user's real settings affect
 * those results.
 */
#include "ui/idioma.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <cerrno>
#include <map>
#include <string>

#include "carpeta_prueba.h"
#include "core/disco.h"
#include "network/red.h"
#include "rules/turnos.h"

namespace {

// A set of environment variables and the language they must give. A variable missing from the map
// is not set at all, while one with an empty text is set but empty; the table covers both.
struct CasoEntorno {
  const char* nombre;
  std::map<std::string, QString> variables;
  Idioma esperado;
};

// Lets GoogleTest show the case by its name in messages.
void PrintTo(const CasoEntorno& c, std::ostream* os) { *os << c.nombre; }

class IdiomaDelEntorno_ : public ::testing::TestWithParam<CasoEntorno> {};

TEST_P(IdiomaDelEntorno_, SigueALaVariableQueMandaComoPosix) {
  const CasoEntorno& caso = GetParam();
  // The function under test asks for variables through this lambda, so nothing is read from the
  // real environment. nullopt stands for a variable that is not set.
  const Idioma idioma = IdiomaDelEntorno([&](const char* nombre) -> std::optional<QString> {
    const auto v = caso.variables.find(nombre);
    if (v == caso.variables.end()) return std::nullopt;
    return v->second;
  });
  EXPECT_EQ(idioma, caso.esperado);
}

// LC_ALL goes before LC_MESSAGES, and that before LANG; the first one with a value decides alone.
// In LcAllManda, LC_ALL is C, so the result is Spanish although LANG asks for English. Languages
// the game does not speak, such as French, also give Spanish.
INSTANTIATE_TEST_SUITE_P(
    Tabla, IdiomaDelEntorno_,
    ::testing::Values(
        CasoEntorno{"SinNingunaVariable", {}, Idioma::Espanol}, CasoEntorno{"LangC", {{"LANG", "C"}}, Idioma::Espanol},
        CasoEntorno{"LangPosix", {{"LANG", "POSIX"}}, Idioma::Espanol},
        CasoEntorno{"LangCUtf8", {{"LANG", "C.UTF-8"}}, Idioma::Espanol},
        CasoEntorno{"LangEspanol", {{"LANG", "es_ES.UTF-8"}}, Idioma::Espanol},
        CasoEntorno{"LangFrances", {{"LANG", "fr_FR.UTF-8"}}, Idioma::Espanol},
        CasoEntorno{"LangEsperanto", {{"LANG", "eo"}}, Idioma::Espanol},
        CasoEntorno{"LangIngles", {{"LANG", "en_US.UTF-8"}}, Idioma::Ingles},
        CasoEntorno{"LangInglesSolo", {{"LANG", "en"}}, Idioma::Ingles},
        CasoEntorno{"LangInglesConModificador", {{"LANG", "en@shaw"}}, Idioma::Ingles},
        CasoEntorno{"LcAllManda", {{"LC_ALL", "C"}, {"LANG", "en_GB.UTF-8"}}, Idioma::Espanol},
        CasoEntorno{"LcAllIngles", {{"LC_ALL", "en_AU.UTF-8"}, {"LANG", "es_AR.UTF-8"}}, Idioma::Ingles},
        CasoEntorno{
            "LcMessagesAntesQueLang", {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "es_MX.UTF-8"}}, Idioma::Ingles},
        CasoEntorno{"LcMessagesPosix", {{"LC_MESSAGES", "POSIX"}, {"LANG", "en_US.UTF-8"}}, Idioma::Espanol},
        // An empty variable counts as not set.
        CasoEntorno{"LcAllVacio", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, Idioma::Ingles}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// The choice lives in a settings file of the user's: a test uses one of its own.
class EleccionGuardada : public ::testing::Test {
 protected:
  QString Ruta() const { return QString::fromStdString((temporal_.Ruta() / "ajustes.ini").string()); }
  CarpetaDePrueba temporal_{"vto-idioma"};
};

TEST_F(EleccionGuardada, SeLeeComoSeGuardoYMandaSobreElSistema) {
  for (const EleccionIdioma eleccion : {EleccionIdioma::Ingles, EleccionIdioma::Espanol, EleccionIdioma::DelSistema}) {
    {
      // The inner block destroys this object, which writes its changes out, before a second one
      // reads the same path.
      QSettings ajustes(Ruta(), QSettings::IniFormat);
      GuardarEleccionIdioma(ajustes, eleccion);
    }
    const QSettings leidos(Ruta(), QSettings::IniFormat);
    EXPECT_EQ(LeerEleccionIdioma(leidos), eleccion);
  }
  QSettings ajustes(Ruta(), QSettings::IniFormat);
  GuardarEleccionIdioma(ajustes, EleccionIdioma::Espanol);
  // A stored language wins over the system's, here Spanish over English. With DelSistema the
  // second argument is the answer.
  EXPECT_EQ(IdiomaElegido(LeerEleccionIdioma(ajustes), Idioma::Ingles), Idioma::Espanol);
  GuardarEleccionIdioma(ajustes, EleccionIdioma::DelSistema);
  EXPECT_EQ(IdiomaElegido(LeerEleccionIdioma(ajustes), Idioma::Ingles), Idioma::Ingles);
}

TEST_F(EleccionGuardada, NadaOUnValorDesconocidoEsElDelSistema) {
  QSettings ajustes(Ruta(), QSettings::IniFormat);
  // A settings file with nothing in it yet must behave like the choice of the system's language.
  EXPECT_EQ(LeerEleccionIdioma(ajustes), EleccionIdioma::DelSistema);
  // Words are compared exactly, so "EN" is as unknown as "fr". They are written straight to the
  // key because GuardarEleccionIdioma could not produce them.
  for (const char* raro : {"fr", "EN", "", "1"}) {
    ajustes.setValue("Idioma", raro);
    EXPECT_EQ(LeerEleccionIdioma(ajustes), EleccionIdioma::DelSistema) << raro;
  }
}

// What another version of the game will read: the stored words stay these.
TEST_F(EleccionGuardada, GuardaPalabrasFijas) {
  QSettings ajustes(Ruta(), QSettings::IniFormat);
  GuardarEleccionIdioma(ajustes, EleccionIdioma::Ingles);
  EXPECT_EQ(ajustes.value("Idioma").toString(), "en");
  GuardarEleccionIdioma(ajustes, EleccionIdioma::Espanol);
  EXPECT_EQ(ajustes.value("Idioma").toString(), "es");
  // The system's language is stored as a word of its own, not by leaving the key out.
  GuardarEleccionIdioma(ajustes, EleccionIdioma::DelSistema);
  EXPECT_EQ(ajustes.value("Idioma").toString(), "sistema");
}

// Builds a new box on each call, without showing it, so the text comes from the translation
// installed at that moment. The button belongs to the box, but the text is returned by value and
// outlives it.
QString TextoDelBotonSi() {
  QMessageBox caja(QMessageBox::Question, "t", "p", QMessageBox::Yes | QMessageBox::No);
  return caja.button(QMessageBox::Yes)->text();
}

TEST(Traducciones, LosTextosDelJuegoYLosBotonesDeQtSiguenAlIdioma) {
  // Taken before anything is installed and compared again at the end, so the test does not assume
  // which language Qt starts with.
  const QString original = TextoDelBotonSi();
  {
    // Lives in its own block because its destruction is part of the test: it must take the
    // translations away with it.
    Traducciones traducciones;
    // Stops here if Qt's own Spanish texts are not on the machine, since the button below could
    // not be right without them.
    ASSERT_TRUE(traducciones.Instalar(Idioma::Espanol)) << "qtbase_es de qt6-translations-l10n";
    EXPECT_EQ(TextoDelBotonSi(), "&Sí");
    EXPECT_EQ(NombreEleccionIdioma(EleccionIdioma::DelSistema), "del sistema");
    // Spanish keeps "segundos" even for 1; the English checks below tell singular from plural.
    EXPECT_EQ(TituloCuentaAtras(2, 1), "Jugador -2- Actualización en: -1- segundos");
    EXPECT_EQ(TextoVictoriaRecibida(2),
              "JUGADOR -2- HA VENCIDO\r\n\r\nCierre la ventana del Tablero para iniciar otro juego");

    // Installed over Spanish with no step in between, so the new language must replace the old
    // one, Qt's buttons included.
    ASSERT_TRUE(traducciones.Instalar(Idioma::Ingles)) << "la traducción inglesa va dentro del programa";
    EXPECT_EQ(TextoDelBotonSi(), "&Yes");
    EXPECT_EQ(NombreEleccionIdioma(EleccionIdioma::DelSistema), "system default");
    // The plain layers' texts, numbers and all, follow the windows.
    EXPECT_EQ(TextoVictoriaRecibida(2), "PLAYER -2- HAS WON\r\n\r\nClose the Board window to start another game");
    EXPECT_EQ(TextoErrorSistema(ENOSPC), "there is no space left on the disk");
    // A number the text shows takes its plural form.
    EXPECT_EQ(TituloCuentaAtras(2, 1), "Player -2- Update in: -1- second");
    EXPECT_EQ(TituloCuentaAtras(2, 10), "Player -2- Update in: -10- seconds");
    // Each language keeps its own name in both.
    EXPECT_EQ(NombreEleccionIdioma(EleccionIdioma::Espanol), "Español");

    // Going back must leave no English text behind, neither in the game nor in the buttons.
    ASSERT_TRUE(traducciones.Instalar(Idioma::Espanol));
    EXPECT_EQ(TextoDelBotonSi(), "&Sí");
    EXPECT_EQ(NombreEleccionIdioma(EleccionIdioma::DelSistema), "del sistema");
  }
  EXPECT_EQ(TextoDelBotonSi(), original) << "nothing stays installed after the object goes";
  // With no translation installed the game's texts are Spanish, the language they are written in.
  EXPECT_EQ(TextoErrorSistema(ENOSPC), "no queda espacio en el disco");
}

}  // namespace
