/*
 * Looks up the time a level gets and runs one search at a time on a worker thread, handing its
 * moves back on the window's thread. Starting a search stops the previous one, and each start or
 * stop changes the number that marks the current request.
 */
#include "computadora.h"

#include <QMetaObject>
#include <algorithm>
#include <array>

std::chrono::milliseconds TiempoDelNivel(int nivel) {
  using std::chrono::milliseconds;
  static constexpr std::array<milliseconds, motor::NivelMaximo> tiempos = {milliseconds(200),  milliseconds(400),
                                                                           milliseconds(700),  milliseconds(1200),
                                                                           milliseconds(2000), milliseconds(3000)};
  // Clamped first, so level 2 reads index 1, 400 ms, and a level above the maximum reads the last
  // entry.
  return tiempos[static_cast<std::size_t>(std::clamp(nivel, motor::NivelMinimo, motor::NivelMaximo) - 1)];
}

Pensador::Pensador(QObject* padre) : QObject(padre) {}

Pensador::~Pensador() { Detener(); }

void Pensador::Pensar(Tarea tarea, Respuesta respuesta) {
  Detener();
  const std::uint64_t tanda = ++tanda_;
  pensando_ = true;
  hilo_ = std::jthread(
      [this, tanda, tarea = std::move(tarea), respuesta = std::move(respuesta)](std::stop_token parar) mutable {
        std::vector<motor::Jugada> jugadas = tarea(parar);
        if (parar.stop_requested()) return;
        // Posted, not called: the answer is handled on the window's thread, and
        // a posted event dies with its receiver.
        QMetaObject::invokeMethod(
            this,
            [this, tanda, respuesta = std::move(respuesta), jugadas = std::move(jugadas)] {
              // Joining the thread does not remove an answer already queued; its old number gets
              // it dropped here.
              if (tanda != tanda_) return;
              pensando_ = false;
              respuesta(jugadas);
            },
            Qt::QueuedConnection);
      });
}

void Pensador::Detener() {
  ++tanda_;
  pensando_ = false;
  if (!hilo_.joinable()) return;
  hilo_.request_stop();
  // Blocks until the task returns, so a task must heed its stop token.
  hilo_.join();
}
