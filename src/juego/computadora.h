// The computer player as a game sees it: how long it thinks at each level,
// the engine behind a small seam, and the worker thread it thinks on. Answers
// come back through a Despachador, so the game never runs on the worker.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

// Work for the worker thread: it returns the moves found, or none once stopped.
using TareaBusqueda = std::function<std::vector<motor::Jugada>(std::stop_token)>;

// What a game asks of the engine. Both calls run on the game's thread and
// return the search itself, which then runs on the worker.
class Computadora {
 public:
  virtual ~Computadora() = default;
  // The moves of the rest of the turn of the player in turn (Motor::JugarTurno).
  virtual TareaBusqueda PensarTurno(const motor::Posicion& pos, const motor::PeticionMotor& peticion) = 0;
  // One move, or none, for the hint (Motor::Sugerir).
  virtual TareaBusqueda Sugerencia(const motor::Posicion& pos, const motor::PeticionMotor& peticion) = 0;
  // The computer plays at `nivel` from this position: what it needs later may be made now, in the background.
  virtual void Preparar(const motor::Posicion& pos, int nivel) = 0;
};

// The real engine. Both are made only when first needed: a game between two
// people never builds an engine.
class ComputadoraMotor : public Computadora {
 public:
  using FabricaMotor = std::function<std::shared_ptr<motor::Motor>()>;
  using FabricaFinales = std::function<std::shared_ptr<motor::TablaFinales>()>;
  ComputadoraMotor(FabricaMotor motor, FabricaFinales finales);

  TareaBusqueda PensarTurno(const motor::Posicion& pos, const motor::PeticionMotor& peticion) override;
  TareaBusqueda Sugerencia(const motor::Posicion& pos, const motor::PeticionMotor& peticion) override;
  // The top level's endgame tables, long before the endgame needs them.
  void Preparar(const motor::Posicion& pos, int nivel) override;

 private:
  FabricaMotor motor_;
  FabricaFinales finales_;
};

// How an answer found on the worker gets back to the game's thread. The
// windows post it to their event loop; tests keep a queue and run it by hand.
class Despachador {
 public:
  virtual ~Despachador() = default;
  // Runs `tarea` later on the game's thread. Called from any thread.
  virtual void Publicar(std::function<void()> tarea) = 0;
};

// One search at a time on a worker thread. The answer comes back through the
// Despachador, and never once Detener has returned or the Pensador is gone.
class Pensador {
 public:
  using Respuesta = std::function<void(const std::vector<motor::Jugada>&)>;

  explicit Pensador(Despachador& despachador) : despachador_(despachador) {}
  ~Pensador() { Detener(); }
  Pensador(const Pensador&) = delete;
  Pensador& operator=(const Pensador&) = delete;

  // Stops any search still running, then starts this one.
  void Pensar(TareaBusqueda tarea, Respuesta respuesta);
  // Asks the search to stop and waits for it: the engine returns within a
  // millisecond. Its answer, even one already on its way, is dropped.
  void Detener();
  bool Pensando() const { return pensando_; }

 private:
  Despachador& despachador_;
  std::jthread hilo_;
  // Which search an answer belongs to; an answer of an earlier one is dropped.
  std::uint64_t tanda_ = 0;
  bool pensando_ = false;
  // Expires with the Pensador: an answer still queued then finds it gone.
  std::shared_ptr<int> vida_ = std::make_shared<int>(0);
};
