// A computer opponent for tests, and a despachador whose answers run only
// when the test pumps them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "juego/computadora.h"

class DespachadorManual : public Despachador {
 public:
  void Publicar(std::function<void()> tarea) override {
    std::lock_guard bloqueo(mutex_);
    cola_.push_back(std::move(tarea));
    llegada_.notify_all();
  }
  // Runs what has been posted so far, and what that posts in turn.
  int Bombear() {
    int corridas = 0;
    for (;;) {
      std::function<void()> tarea;
      {
        std::lock_guard bloqueo(mutex_);
        if (cola_.empty()) return corridas;
        tarea = std::move(cola_.front());
        cola_.pop_front();
      }
      tarea();
      ++corridas;
    }
  }
  // Waits for something to be posted, without running it. A search under the
  // sanitizers on a machine busy with the test command's other builds can take
  // well over 10 s to post; a wait that never ends fails here, within the
  // tests' 60 s limit.
  bool EsperarPublicacion() {
    std::unique_lock bloqueo(mutex_);
    return llegada_.wait_for(bloqueo, std::chrono::seconds(50), [this] { return !cola_.empty(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable llegada_;
  std::deque<std::function<void()>> cola_;
};

// Plays the first legal moves of the position, the whole turn, at once; or,
// while `retener` is set, waits for it to be cleared or for the stop.
class ComputadoraPrueba : public Computadora {
 public:
  TareaBusqueda PensarTurno(const motor::Posicion& pos, const motor::PeticionMotor&) override {
    ++pedidos;
    return [this, pos](std::stop_token parar) {
      Esperar(parar);
      std::vector<motor::Jugada> jugadas;
      motor::Posicion p = pos;
      const int turno = p.JugadorEnTurno();
      while (p.JugadorEnTurno() == turno) {
        motor::ListaJugadas lista;
        p.GenerarJugadas(lista);
        if (lista.cuenta == 0) break;
        jugadas.push_back(lista[0]);
        if (p.Gana(lista[0]) != Victoria::Ninguna) break;
        p.Hacer(lista[0]);
      }
      return jugadas;
    };
  }
  TareaBusqueda Sugerencia(const motor::Posicion& pos, const motor::PeticionMotor&) override {
    return [this, pos](std::stop_token parar) {
      Esperar(parar);
      motor::ListaJugadas lista;
      pos.GenerarJugadas(lista);
      return lista.cuenta ? std::vector<motor::Jugada>{lista[0]} : std::vector<motor::Jugada>{};
    };
  }
  void Preparar(const motor::Posicion&, int nivel) override { preparados.push_back(nivel); }

  void Soltar() {
    std::lock_guard bloqueo(mutex_);
    retener_ = false;
    cambio_.notify_all();
  }
  void Retener() {
    std::lock_guard bloqueo(mutex_);
    retener_ = true;
  }

  int pedidos = 0;
  std::vector<int> preparados;

 private:
  void Esperar(std::stop_token parar) {
    std::unique_lock bloqueo(mutex_);
    std::condition_variable_any& cambio = cambio_;
    cambio.wait(bloqueo, parar, [this] { return !retener_; });
  }
  std::mutex mutex_;
  std::condition_variable_any cambio_;
  bool retener_ = false;
};
