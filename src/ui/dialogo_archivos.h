// The open and save dialog of games, templates and analyses. It lists a
// folder by the bytes of its entries, so a name that is not UTF-8 is listed,
// shown with U+FFFD where a byte cannot be shown, and chosen under its own
// bytes; and it never opens what it lists, so a folder whose files block or
// never end when read (/proc, a named pipe) is browsed like any other. Qt's
// own dialog leaves such names out and reads files to guess their type.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "servicios.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

class frmDialogoArchivos : public QDialog {
  Q_OBJECT

 public:
  enum class Modo { Abrir, Guardar };
  frmDialogoArchivos(QWidget* padre, const DialogoArchivos::Peticion& p, Modo modo);

  // The chosen path in RutaQt's form, once the dialog was accepted.
  const QString& Elegido() const { return elegido_; }
  // The folder shown, the system's bytes.
  const std::string& Carpeta() const { return carpeta_; }
  // Shows that folder, or when it cannot be opened the nearest one above it
  // that can, with the reason on the dialog's status line.
  void MostrarCarpeta(std::string carpeta);

  QLineEdit* txtCarpeta = nullptr;
  QToolButton* btnArriba = nullptr;
  QListWidget* lstArchivos = nullptr;
  QLabel* lblEstado = nullptr;
  QLineEdit* txtNombre = nullptr;
  QComboBox* cboTipo = nullptr;
  QPushButton* btnAceptar = nullptr;
  QPushButton* btnCancelar = nullptr;

 private:
  void Listar();
  void Aceptar();
  void ElementoActivado(QListWidgetItem* item);
  void CarpetaEscrita();

  Modo modo_;
  std::string carpeta_;
  std::vector<std::string> patrones_;  // of the chosen filter entry
  QStringList filtros_;
  QString elegido_;
};
