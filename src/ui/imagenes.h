// Every image file is read once and then reused: opening the game window, and
// each network refresh that reopens it, must not read 64 files.
#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string>

class Imagenes {
 public:
  // A null pixmap when the file is missing or unreadable. On a screen of
  // more than one device pixel per pixel the picture drawn at twice the size
  // (name@2x.jpg beside the file) is read instead, when it exists, with its
  // device pixel ratio set: the layout stays in the 1x sizes.
  const QPixmap& Imagen(const std::string& ruta);
  const QIcon& Icono(const std::string& ruta);
  int ArchivosLeidos() const { return archivosLeidos_; }

  // The ratio the pictures are chosen for; the application's own unless set
  // (a test picks one).
  void FijarProporcion(double proporcion) { proporcion_ = proporcion; }

  // The @2x file beside ruta ("img/5x5.jpg" -> "img/5x5@2x.jpg").
  static QString RutaDoble(const QString& ruta);

 private:
  double Proporcion() const;

  QHash<QString, QPixmap> imagenes_;
  QHash<QString, QIcon> iconos_;
  int archivosLeidos_ = 0;
  double proporcion_ = 0;
};
