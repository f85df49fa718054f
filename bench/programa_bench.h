// The real main window for a benchmark: started as main.cpp starts it, on a
// program folder of its own with the built pictures linked in, and with
// message boxes and file dialogs that never wait for a click.
#pragma once

#include <QApplication>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "carpeta_prueba.h"
#include "core/principal.h"
#include "ui/frmPrincipal.h"
#include "ui/servicios.h"

// Nobody answers: a notice is passed, a question gets its default No.
class AvisosMudos : public Avisos {
 public:
  void Informar(QWidget*, const QString&, const QString&, Icono) override {}
  void Anunciar(QWidget*, const QString&, const QString&, Icono) override {}
  bool Preguntar(QWidget*, const QString&, Icono, const QString&) override { return false; }
};

// Cancels every dialog, but for a file put in `abrir` for the next load.
class DialogoMudo : public DialogoArchivos {
 public:
  std::optional<QString> Abrir(QWidget*, const Peticion&) override { return std::exchange(abrir, std::nullopt); }
  std::optional<QString> Guardar(QWidget*, const Peticion&) override { return std::nullopt; }
  std::optional<QString> abrir;
};

inline void Procesar() {
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

struct ProgramaDePrueba {
  explicit ProgramaDePrueba(const std::string& prefijo) : temporal(prefijo), carpeta(temporal.Ruta()) {
    for (const char* sub : {"img", "ico"})
      std::filesystem::create_directory_symlink(std::filesystem::path(VTO_CARPETA_PROGRAMA) / sub, carpeta / sub);
    // The user's own data and settings are never touched: a benchmark's game
    // in progress would take the place of the user's unfinished one. A
    // benchmark that set its own folders already keeps them.
    if (qEnvironmentVariableIsEmpty("VTO_DATOS_DE_BENCH")) {
      qputenv("XDG_DATA_HOME", QByteArray::fromStdString((carpeta / "datos").string()));
      qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((carpeta / "config").string()));
    }
    principal = std::make_unique<frmPrincipal>(estado, avisos, dialogo);
    principal->Form_Load(QString::fromStdString(carpeta.string()));
  }
  ~ProgramaDePrueba() { principal.reset(); }
  ProgramaDePrueba(const ProgramaDePrueba&) = delete;
  ProgramaDePrueba& operator=(const ProgramaDePrueba&) = delete;

  CarpetaDePrueba temporal;
  std::filesystem::path carpeta;
  Principal estado;
  AvisosMudos avisos;
  DialogoMudo dialogo;
  std::unique_ptr<frmPrincipal> principal;
};
