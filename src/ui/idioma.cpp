/*
 * Chooses between Spanish and English and installs the matching translators. The stored choice is
 * read first; if it leaves the matter to the system, the locale variables of the environment
 * decide. Instalar then swaps the Qt translators and the hook that serves the plain layers. A
 * pointer to the last object that installed a language lets the options window change it without
 * knowing that object.
 */
#include "ui/idioma.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <cstdlib>

#include "core/textos.h"

namespace {

constexpr const char* ClaveIdioma = "Idioma";

// "en" alone or followed by a territory, codeset or modifier; "eo" or "es"
// are not English, and neither is a name that merely starts with "en".
bool EsIngles(const QString& locale) {
  // A two-letter name returns before at(2) is read, which would be out of range. "en_GB" passes on
  // its underscore, "eng" fails on its g.
  if (!locale.startsWith(QLatin1String("en"))) return false;
  return locale.size() == 2 || QStringLiteral("_.@").contains(locale.at(2));
}

// The plain layers' texts go through the same translators as the windows'.
std::string TraducirConQt(const char* contexto, const char* texto, const char* desambiguacion, int n) {
  // n picks the plural form and fills %n in the text.
  return QCoreApplication::translate(contexto, texto, desambiguacion, n).toStdString();
}

// The application's translators, which the options window changes.
Traducciones* traduccionesActivas = nullptr;

}  // namespace

QString NombreEleccionIdioma(EleccionIdioma eleccion) {
  switch (eleccion) {
    case EleccionIdioma::DelSistema:
      return QCoreApplication::translate("Idioma", "del sistema");
    // Each language is named in itself, so a player who cannot read the
    // current one still finds their own.
    case EleccionIdioma::Espanol:
      return QStringLiteral("Español");
    case EleccionIdioma::Ingles:
      return QStringLiteral("English");
  }
  // Reached only by a value outside the enumeration.
  return {};
}

// The lookup is passed in, so any source of variables will do. With LC_ALL empty, LC_MESSAGES
// "es_ES" and LANG "en_US" the answer is Spanish: the search stops at the first value that is not
// empty, even if it is not English.
Idioma IdiomaDelEntorno(const std::function<std::optional<QString>(const char*)>& variable) {
  for (const char* nombre : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<QString> valor = variable(nombre);
    if (valor && !valor->isEmpty()) return EsIngles(*valor) ? Idioma::Ingles : Idioma::Espanol;
  }
  return Idioma::Espanol;
}

Idioma IdiomaDelSistema() {
  return IdiomaDelEntorno([](const char* nombre) -> std::optional<QString> {
    const char* valor = std::getenv(nombre);
    if (valor == nullptr) return std::nullopt;
    return QString::fromLocal8Bit(valor);
  });
}

// An explicit choice wins; delSistema is used only when the choice defers to it.
Idioma IdiomaElegido(EleccionIdioma eleccion, Idioma delSistema) {
  switch (eleccion) {
    case EleccionIdioma::Espanol:
      return Idioma::Espanol;
    case EleccionIdioma::Ingles:
      return Idioma::Ingles;
    case EleccionIdioma::DelSistema:
      break;
  }
  return delSistema;
}

// The match is exact: "EN" or "en_GB" counts as no choice and falls back to the system.
EleccionIdioma LeerEleccionIdioma(const QSettings& ajustes) {
  const QString valor = ajustes.value(ClaveIdioma).toString();
  if (valor == QLatin1String("es")) return EleccionIdioma::Espanol;
  if (valor == QLatin1String("en")) return EleccionIdioma::Ingles;
  return EleccionIdioma::DelSistema;
}

void GuardarEleccionIdioma(QSettings& ajustes, EleccionIdioma eleccion) {
  switch (eleccion) {
    case EleccionIdioma::DelSistema:
      ajustes.setValue(ClaveIdioma, QStringLiteral("sistema"));
      break;
    case EleccionIdioma::Espanol:
      ajustes.setValue(ClaveIdioma, QStringLiteral("es"));
      break;
    case EleccionIdioma::Ingles:
      ajustes.setValue(ClaveIdioma, QStringLiteral("en"));
      break;
  }
  // Writes the file now instead of waiting for Qt to do it later.
  ajustes.sync();
}

std::unique_ptr<QSettings> AjustesDelUsuario() {
  const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::make_unique<QSettings>(carpeta + QStringLiteral("/velmora-tarvon-ostrenza/ajustes.ini"),
                                     QSettings::IniFormat);
}

// Asking again for the installed language returns the remembered result, so a failed load is not
// tried again until another language has been installed. Quitar comes first because it clears
// idioma_ and the hook, which are set afterwards.
bool Traducciones::Instalar(Idioma idioma) {
  if (idioma_ == idioma) return completas_;
  Quitar();
  traduccionesActivas = this;
  idioma_ = idioma;
  InstalarTraductor(&TraducirConQt);
  bool completas = true;
  if (idioma == Idioma::Ingles) {
    // Qt's own texts are English already.
    juego_ = std::make_unique<QTranslator>();
    if (juego_->load(QStringLiteral(":/i18n/velmora_en.qm")))
      QCoreApplication::installTranslator(juego_.get());
    else
      completas = false;
  } else {
    qt_ = std::make_unique<QTranslator>();
    if (qt_->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(qt_.get());
    else
      completas = false;
  }
  completas_ = completas;
  return completas;
}

Traducciones::~Traducciones() {
  Quitar();
  // A newer object may have taken the place; its pointer must stay.
  if (traduccionesActivas == this) traduccionesActivas = nullptr;
}

// The choice is stored even when no translators are active, and then takes effect when the
// settings are next read.
void AplicarEleccionIdioma(EleccionIdioma eleccion) {
  GuardarEleccionIdioma(*AjustesDelUsuario(), eleccion);
  if (traduccionesActivas) traduccionesActivas->Instalar(IdiomaElegido(eleccion, IdiomaDelSistema()));
}

// Each translator is taken off the application before it is destroyed. One that failed to load was
// not installed, and removing it does nothing.
void Traducciones::Quitar() {
  idioma_.reset();
  InstalarTraductor(nullptr);
  for (auto* t : {&juego_, &qt_}) {
    if (*t) QCoreApplication::removeTranslator(t->get());
    t->reset();
  }
}
