#include <QApplication>
#include <clocale>

#include "core/arranque.h"
#include "core/principal.h"
#include "ui/frmPrincipal.h"
#include "ui/idioma.h"
#include "ui/rutas.h"
#include "ui/servicios.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt took every category of the C locale from the environment; numbers are
  // read and written the same way whatever the player's language.
  std::setlocale(LC_NUMERIC, "C");
  app.setApplicationName(TituloVentanaPrincipal);
  app.setDesktopFileName("io.github.velmora_tarvon_ostrenza");

  // The player's choice in their own settings, else the system's language;
  // Qt's own buttons and dialogs follow it ("Sí", "No", "Cancelar").
  Traducciones traducciones;
  traducciones.Instalar(IdiomaElegido(LeerEleccionIdioma(*AjustesDelUsuario()), IdiomaDelSistema()));

  Principal estado;
  AvisosQt avisos;
  DialogoArchivosQt dialogo;
  frmPrincipal principal(estado, avisos, dialogo);
  // Qt's own answer loses a folder whose name is not UTF-8.
  const std::string carpeta = CarpetaDelEjecutable();
  principal.Form_Load(carpeta.empty() ? QCoreApplication::applicationDirPath() : RutaQt(carpeta));
  return app.exec();
}
