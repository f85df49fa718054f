// Message boxes and file dialogs reach the windows through these two small
// interfaces, so tests can answer them without a person.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/principal.h"
#include "rutas.h"

class QWidget;

class Avisos {
 public:
  enum class Icono { Informacion, Exclamacion };
  virtual ~Avisos() = default;
  // A notice with an OK button.
  virtual void Informar(QWidget* padre, const QString& texto, const QString& titulo = TituloAplicacion,
                        Icono icono = Icono::Informacion) = 0;
  // The same notice without waiting for OK: the box stays up and the program
  // goes on, as network play must while the other computer plays.
  virtual void Anunciar(QWidget* padre, const QString& texto, const QString& titulo = TituloAplicacion,
                        Icono icono = Icono::Informacion) = 0;
  // A question with Yes and No, No being the default; true for Yes.
  virtual bool Preguntar(QWidget* padre, const QString& texto, Icono icono,
                         const QString& titulo = TituloAplicacion) = 0;
};

class DialogoArchivos {
 public:
  // Every path, asked or answered, is in the form RutaQt gives, so that a name
  // that is not UTF-8 keeps its bytes: RutaNativa turns it back.
  struct Peticion {
    QString titulo;
    QString carpeta;
    QString nombre;       // proposed name, empty for opening
    QStringList filtros;  // e.g. "Archivos de texto (*.txt)", "Todos los archivos (*)"
  };
  virtual ~DialogoArchivos() = default;
  // The chosen path, or nothing when the user cancelled or gave no name.
  virtual std::optional<QString> Abrir(QWidget* padre, const Peticion& p) = 0;
  virtual std::optional<QString> Guardar(QWidget* padre, const Peticion& p) = 0;
};

// The two filter entries of every game and template dialog.
QStringList FiltrosArchivosDeTexto();

class AvisosQt : public Avisos {
 public:
  void Informar(QWidget* padre, const QString& texto, const QString& titulo, Icono icono) override;
  void Anunciar(QWidget* padre, const QString& texto, const QString& titulo, Icono icono) override;
  bool Preguntar(QWidget* padre, const QString& texto, Icono icono, const QString& titulo) override;
};

// The game's own dialog, frmDialogoArchivos.
class DialogoArchivosQt : public DialogoArchivos {
 public:
  std::optional<QString> Abrir(QWidget* padre, const Peticion& p) override;
  std::optional<QString> Guardar(QWidget* padre, const Peticion& p) override;
};
