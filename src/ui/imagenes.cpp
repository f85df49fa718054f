#include "imagenes.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <optional>

#include "core/disco.h"
#include "rutas.h"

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

namespace {

// Far above any picture of the game; a larger file is no picture of ours.
constexpr std::size_t TamanoMaximoImagen = 16 * 1024 * 1024;

// Read through the system's bytes of the path, which Qt's file names would
// lose in a folder whose name is not UTF-8.
std::optional<QByteArray> Bytes(const std::string& ruta) {
  const std::optional<std::string> texto = LeerArchivo(ruta, nullptr, TamanoMaximoImagen);
  if (!texto) return std::nullopt;
  return QByteArray(texto->data(), static_cast<qsizetype>(texto->size()));
}

QPixmap Leer(const std::string& ruta) {
  QPixmap imagen;
  if (const auto bytes = Bytes(ruta)) imagen.loadFromData(*bytes);
  return imagen;
}

// Every size an icon file holds, as QIcon(ruta) would take them.
QIcon LeerIcono(const std::string& ruta) {
  QIcon icono;
  const auto bytes = Bytes(ruta);
  if (!bytes) return icono;
  QBuffer buffer;
  buffer.setData(*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader lector(&buffer);
  do {
    const QImage imagen = lector.read();
    if (!imagen.isNull()) icono.addPixmap(QPixmap::fromImage(imagen));
  } while (lector.jumpToNextImage());
  return icono;
}

}  // namespace

const QPixmap& Imagenes::Imagen(const std::string& ruta) {
  const QString clave = RutaQt(ruta);
  auto it = imagenes_.find(clave);
  if (it == imagenes_.end()) {
    QPixmap imagen;
    // One file read per picture: the larger one where it serves, else the 1x.
    if (Proporcion() > 1.0) {
      imagen = Leer(RutaNativa(RutaDoble(clave)));
      if (!imagen.isNull()) imagen.setDevicePixelRatio(2.0);
    }
    if (imagen.isNull()) imagen = Leer(ruta);
    ++archivosLeidos_;
    it = imagenes_.insert(clave, imagen);
  }
  return it.value();
}

const QIcon& Imagenes::Icono(const std::string& ruta) {
  const QString clave = RutaQt(ruta);
  auto it = iconos_.find(clave);
  if (it == iconos_.end()) {
    ++archivosLeidos_;
    it = iconos_.insert(clave, LeerIcono(ruta));
  }
  return it.value();
}
