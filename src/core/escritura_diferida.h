// Files written whole on a thread of their own, so that a move never waits
// for the disk. For each file only the last text asked for counts: asked
// again while it is being written, it is written once more afterwards with
// the newest text. Each write is the disk module's whole replace.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class EscrituraDiferida {
 public:
  // Told, on the writer's thread, of each write that failed: the file and why.
  using AlFallar = std::function<void(const std::string& ruta, const std::string& motivo)>;
  explicit EscrituraDiferida(AlFallar alFallar = {});
  // What was asked is written first.
  ~EscrituraDiferida();
  EscrituraDiferida(const EscrituraDiferida&) = delete;
  EscrituraDiferida& operator=(const EscrituraDiferida&) = delete;

  // `ruta` is to hold `texto`; with nothing, the file is to go.
  void Pedir(const std::string& ruta, std::optional<std::string> texto);
  // The same with the text `hacer` makes, called on the writer's thread when
  // its turn comes: a long text costs the caller nothing, and one asked again
  // before its turn is never made.
  using HacerTexto = std::function<std::optional<std::string>()>;
  void Pedir(const std::string& ruta, HacerTexto hacer);
  // Returns once everything asked so far is on disk, or has failed.
  void Esperar();
  // Writes that have ended, failed ones included: for tests and benchmarks.
  long Terminadas() const;

 private:
  void Trabajar(std::stop_token parar);

  AlFallar alFallar_;
  mutable std::mutex mutex_;
  std::condition_variable_any cambio_;
  std::map<std::string, HacerTexto> pendientes_;
  bool escribiendo_ = false;
  long terminadas_ = 0;
  std::jthread hilo_;  // last: it starts once the rest is ready, and stops first
};
