/*
 * Callers leave the newest content for a path in a map under the mutex. One thread takes the
 * entries out in path order and does the disk work with the mutex released. The same condition
 * variable wakes that thread for new work and tells waiting callers that it has gone idle.
 */
#include "escritura_diferida.h"

#include <cerrno>
#include <cstdio>

#include "disco.h"
#include "hilos.h"

EscrituraDiferida::EscrituraDiferida(AlFallar alFallar)
    : alFallar_(std::move(alFallar)), hilo_([this](std::stop_token parar) {
        NombrarHilo("vto-escritura");
        Trabajar(parar);
      }) {}

EscrituraDiferida::~EscrituraDiferida() {
  Esperar();
  hilo_.request_stop();
  cambio_.notify_all();
}

void EscrituraDiferida::Pedir(const std::string& ruta, std::optional<std::string> texto) {
  Pedir(ruta, [texto = std::move(texto)]() mutable { return std::move(texto); });
}

void EscrituraDiferida::Pedir(const std::string& ruta, HacerTexto hacer) {
  {
    std::lock_guard bloqueo(mutex_);
    pendientes_[ruta] = std::move(hacer);
  }
  cambio_.notify_all();
}

void EscrituraDiferida::Esperar() {
  std::unique_lock bloqueo(mutex_);
  cambio_.wait(bloqueo, [this] { return pendientes_.empty() && !escribiendo_; });
}

long EscrituraDiferida::Terminadas() const {
  std::lock_guard bloqueo(mutex_);
  return terminadas_;
}

void EscrituraDiferida::Trabajar(std::stop_token parar) {
  for (;;) {
    std::string ruta;
    HacerTexto hacer;
    {
      std::unique_lock bloqueo(mutex_);
      // After a stop request this still returns true while entries remain, so the thread ends only
      // with the map empty.
      if (!cambio_.wait(bloqueo, parar, [this] { return !pendientes_.empty(); })) return;
      auto primero = pendientes_.begin();
      ruta = primero->first;
      hacer = std::move(primero->second);
      pendientes_.erase(primero);
      // Set under the same lock as the erase, or Esperar could see an empty map before the write
      // has happened.
      escribiendo_ = true;
    }
    const std::optional<std::string> texto = hacer();
    std::string motivo;
    bool hecho = true;
    if (texto) {
      hecho = ReemplazarArchivo(ruta, *texto, &motivo);
    } else if (std::remove(ruta.c_str()) != 0 && errno != ENOENT) {
      hecho = false;
      motivo = TextoErrorSistema(errno);
    }
    // Called without the mutex, so it may call Pedir; Esperar would never return here, as
    // escribiendo_ is still true.
    if (!hecho && alFallar_) alFallar_(ruta, motivo);
    {
      std::lock_guard bloqueo(mutex_);
      escribiendo_ = false;
      ++terminadas_;
    }
    cambio_.notify_all();
  }
}
