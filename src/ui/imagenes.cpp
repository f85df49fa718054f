/*
 * Loads pictures and icons on first request and hands out the cached copy afterwards, keyed by the
 * path asked for. On dense screens a picture is first sought in its double-size file.
 */
#include "imagenes.h"

#include <QFileInfo>
#include <QGuiApplication>

// A dot before the last separator belongs to a folder: "img.v2/mapa" becomes "img.v2/mapa@2x".
QString Imagenes::RutaDoble(const QString& ruta) {
  const qsizetype barra = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
  const qsizetype punto = ruta.lastIndexOf(QLatin1Char('.'));
  if (punto <= barra) return ruta + QStringLiteral("@2x");
  return ruta.left(punto) + QStringLiteral("@2x") + ruta.mid(punto);
}

double Imagenes::Proporcion() const {
  if (proporcion_ > 0) return proporcion_;
  return qApp ? qApp->devicePixelRatio() : 1.0;
}

// A failed load is cached too, as a null pixmap, so a file added later is not noticed. The density
// counts only at the first request; changing it does not reload what is cached.
const QPixmap& Imagenes::Imagen(const std::string& ruta) {
  const QString clave = QString::fromStdString(ruta);
  auto it = imagenes_.find(clave);
  if (it == imagenes_.end()) {
    QPixmap imagen;
    // One file read per picture: the larger one where it serves, else the 1x.
    if (Proporcion() > 1.0) {
      const QString doble = RutaDoble(clave);
      if (QFileInfo::exists(doble) && imagen.load(doble)) imagen.setDevicePixelRatio(2.0);
    }
    if (imagen.isNull()) imagen.load(clave);
    ++archivosLeidos_;
    it = imagenes_.insert(clave, imagen);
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
