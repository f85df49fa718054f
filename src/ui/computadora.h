// The computer player as the windows see it: how long it thinks at each
// level, how it paces its moves, and the worker thread it thinks on.
#pragma once

#include <QObject>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/motor.h"

// Thinking time for a whole turn: a fifth of a second at level 1 up to three
// seconds at level 6; the lower levels usually stop earlier at their depth.
std::chrono::milliseconds TiempoDelNivel(int nivel);

// How the computer paces its moves and what it may spend; tests make it quick and small.
struct AjustesComputadora {
  // How long the computer's unit stands selected, with its markers, before it moves.
  std::chrono::milliseconds pausaEntreJugadas{500};
  std::chrono::milliseconds tiempoSugerencia{1000};
  std::size_t megasTransposicion = 0;  // 0: by level (motor::MegasDelNivel)
};

// One search at a time on a worker thread. The answer comes back on the
// thread that owns this object, and never once Detener has returned.
class Pensador : public QObject {
  Q_OBJECT

 public:
  using Tarea = std::function<std::vector<motor::Jugada>(std::stop_token)>;
  using Respuesta = std::function<void(const std::vector<motor::Jugada>&)>;

  explicit Pensador(QObject* padre = nullptr);
  ~Pensador() override;

  // Stops any search still running, then starts this one.
  void Pensar(Tarea tarea, Respuesta respuesta);
  // Asks the search to stop and waits for it: the engine returns within a
  // millisecond. Its answer, even one already on its way, is dropped.
  void Detener();
  bool Pensando() const { return pensando_; }

 private:
  std::jthread hilo_;
  // Which search an answer belongs to; an answer of an earlier one is dropped.
  std::uint64_t tanda_ = 0;
  bool pensando_ = false;
};
