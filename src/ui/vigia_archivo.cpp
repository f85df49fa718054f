#include "vigia_archivo.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

namespace {

// The file standing at `ruta` now, or nothing when there is no regular file.
std::optional<std::pair<dev_t, ino_t>> Inodo(const QString& ruta) {
  struct stat datos {};
  if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) return std::nullopt;
  return std::pair{datos.st_dev, datos.st_ino};
}

}  // namespace

VigiaArchivo::VigiaArchivo(QObject* padre) : QObject(padre) {
  espera_.setSingleShot(true);
  espera_.setInterval(EsperaMs);
  connect(&espera_, &QTimer::timeout, this, &VigiaArchivo::Cambiado);
  connect(&vigia_, &QFileSystemWatcher::fileChanged, this, &VigiaArchivo::Aviso);
  connect(&vigia_, &QFileSystemWatcher::directoryChanged, this, &VigiaArchivo::Aviso);
}

void VigiaArchivo::Vigilar(const QString& ruta) {
  Detener();
  ruta_ = ruta;
  // The folder sees a rename onto the file and its removal and return; the
  // file alone sees a write in place.
  vigia_.addPath(QFileInfo(ruta).absolutePath());
  SeguirAlArchivo();
}

void VigiaArchivo::Detener() {
  espera_.stop();
  const QStringList vigilados = vigia_.files() + vigia_.directories();
  if (!vigilados.isEmpty()) vigia_.removePaths(vigilados);
  ruta_.clear();
  inodo_.reset();
}

void VigiaArchivo::SeguirAlArchivo() {
  // A watch follows an inode, not a name: after a rename onto the name, or a
  // removal and a new file, the one standing there now is watched instead.
  const auto ahora = Inodo(ruta_);
  if (ahora == inodo_ && vigia_.files().contains(ruta_)) return;
  if (vigia_.files().contains(ruta_)) vigia_.removePath(ruta_);
  inodo_ = ahora;
  if (ahora) vigia_.addPath(ruta_);
}

void VigiaArchivo::Aviso() {
  if (!Vigilando()) return;
  SeguirAlArchivo();
  // From the first event: a steady stream of changes still gets read.
  if (!espera_.isActive()) espera_.start();
}
