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
  // A null pixmap when the file is missing or unreadable.
  const QPixmap& Imagen(const std::string& ruta);
  const QIcon& Icono(const std::string& ruta);
  int ArchivosLeidos() const { return archivosLeidos_; }

 private:
  QHash<QString, QPixmap> imagenes_;
  QHash<QString, QIcon> iconos_;
  int archivosLeidos_ = 0;
};
