// Tells that a file may have changed, as soon as the kernel says so: written
// in place, replaced by a rename onto it, removed or made again. What the
// change means is for whoever listens.
#pragma once

#include <sys/types.h>

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <utility>

class VigiaArchivo : public QObject {
  Q_OBJECT

 public:
  // One replace is a burst of events (a temporary made, written, renamed
  // over the file) within a few milliseconds, fsync included; this gathers
  // it into one signal and adds little to the second a sync service takes.
  static constexpr int EsperaMs = 50;

  explicit VigiaArchivo(QObject* padre = nullptr);

  // Watches `ruta` and its folder, in place of anything watched before.
  void Vigilar(const QString& ruta);
  void Detener();
  bool Vigilando() const { return !ruta_.isEmpty(); }

 signals:
  // Once for each burst, EsperaMs after its first event.
  void Cambiado();

 private:
  void Aviso();
  void SeguirAlArchivo();

  QFileSystemWatcher vigia_;
  QTimer espera_;
  QString ruta_;
  std::optional<std::pair<dev_t, ino_t>> inodo_;  // of the file watched
};
