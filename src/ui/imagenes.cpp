#include "imagenes.h"

const QPixmap& Imagenes::Imagen(const std::string& ruta) {
  const QString clave = QString::fromStdString(ruta);
  auto it = imagenes_.find(clave);
  if (it == imagenes_.end()) {
    ++archivosLeidos_;
    it = imagenes_.insert(clave, QPixmap(clave));
  }
  return it.value();
}

const QIcon& Imagenes::Icono(const std::string& ruta) {
  const QString clave = QString::fromStdString(ruta);
  auto it = iconos_.find(clave);
  if (it == iconos_.end()) {
    ++archivosLeidos_;
    it = iconos_.insert(clave, QIcon(clave));
  }
  return it.value();
}
