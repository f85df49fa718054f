// The language of the windows. Spanish is the game's own and needs no
// translation; English comes from translations/velmora_en.ts, built into the
// program. The user's choice, kept in their own settings, wins over the
// system's locale.
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTranslator>
#include <functional>
#include <memory>
#include <optional>

enum class Idioma { Espanol, Ingles };

// What the "Idioma" choice of the options window offers.
enum class EleccionIdioma { DelSistema, Espanol, Ingles };

// The choice's label in the options window, already translated.
QString NombreEleccionIdioma(EleccionIdioma eleccion);

// The language of the locale the environment names for messages, read as
// POSIX does (LC_ALL, else LC_MESSAGES, else LANG; the first one set and not
// empty): English for "en" and its variants ("en_GB.UTF-8", "en@shaw"),
// Spanish for every other locale, C and POSIX included, and for none at all.
Idioma IdiomaDelEntorno(const std::function<std::optional<QString>(const char*)>& variable);
Idioma IdiomaDelSistema();  // from this process's environment

Idioma IdiomaElegido(EleccionIdioma eleccion, Idioma delSistema);

// The choice as stored under "Idioma" ("sistema", "es" or "en"); nothing or
// anything else there means the system's language.
EleccionIdioma LeerEleccionIdioma(const QSettings& ajustes);
void GuardarEleccionIdioma(QSettings& ajustes, EleccionIdioma eleccion);

// The user's own settings file (~/.config/velmora-tarvon-ostrenza/ajustes.ini),
// not the game's one-line settings file, which the options window owns and
// which another program may read.
std::unique_ptr<QSettings> AjustesDelUsuario();

// The translators of one language: the game's own and Qt's, so that Qt's
// buttons ("Sí", "Cancelar") speak the same language as the windows, and
// the texts of the plain layers (core/textos.h) with them. They stay
// installed on the application while this object lives.
class Traducciones {
 public:
  // Installs the translators of that language, replacing those of another.
  // Returns false when a translation the language needs could not be loaded;
  // the windows then stay in Spanish or Qt's own English.
  bool Instalar(Idioma idioma);
  ~Traducciones();

 private:
  void Quitar();
  std::unique_ptr<QTranslator> juego_;
  std::unique_ptr<QTranslator> qt_;
  std::optional<Idioma> idioma_;  // installed now
  bool completas_ = false;
};

// The options window's choice: stored in the user's settings, and the
// application's translators (the last Traducciones installed) follow it at
// once, so that every open window speaks the new language.
void AplicarEleccionIdioma(EleccionIdioma eleccion);
