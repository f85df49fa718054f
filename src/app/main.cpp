#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/principal.h"
#include "ui/frmPrincipal.h"
#include "ui/servicios.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app.setApplicationName(TituloVentanaPrincipal);
  app.setDesktopFileName("org.example.VelmoraTarvonOstrenza");

  // Qt's own buttons and dialogs speak Spanish: "Sí", "No", "Cancelar".
  QTranslator traduccionQt;
  if (traduccionQt.load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&traduccionQt);

  Principal estado;
  AvisosQt avisos;
  DialogoArchivosQt dialogo;
  frmPrincipal principal(estado, avisos, dialogo);
  principal.Form_Load(QCoreApplication::applicationDirPath());
  return app.exec();
}
