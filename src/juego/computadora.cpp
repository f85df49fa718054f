/*
 * Turns requests to the engine into tasks and runs them one at a time on a worker thread.
 * ComputadoraMotor gets its engine on the caller's thread and returns a task that holds it;
 * Pensador runs the task and publishes the answer through the Despachador. The counter and the
 * thinking flag are touched only on the game's thread, so they need no lock.
 */
#include "computadora.h"

#include <algorithm>
#include <array>

#include "core/hilos.h"

std::chrono::milliseconds TiempoDelNivel(int nivel) {
  using std::chrono::milliseconds;
  static constexpr std::array<milliseconds, motor::NivelMaximo> tiempos = {milliseconds(200),  milliseconds(400),
                                                                           milliseconds(700),  milliseconds(1200),
                                                                           milliseconds(2000), milliseconds(3000)};
  // Levels out of range take the nearest one: 9 gets the 3000 ms of level 6.
  return tiempos[static_cast<std::size_t>(std::clamp(nivel, motor::NivelMinimo, motor::NivelMaximo) - 1)];
}

ComputadoraMotor::ComputadoraMotor(FabricaMotor motor, FabricaFinales finales)
    : motor_(std::move(motor)), finales_(std::move(finales)) {}

TareaBusqueda ComputadoraMotor::PensarTurno(const motor::Posicion& pos, const motor::PeticionMotor& peticion) {
  return [m = motor_(), pos, peticion](std::stop_token parar) { return m->JugarTurno(pos, peticion, parar); };
}

TareaBusqueda ComputadoraMotor::Sugerencia(const motor::Posicion& pos, const motor::PeticionMotor& peticion) {
  return [m = motor_(), pos, peticion](std::stop_token parar) {
    const std::optional<motor::Jugada> j = m->Sugerir(pos, peticion, parar);
    return j ? std::vector<motor::Jugada>{*j} : std::vector<motor::Jugada>{};
  };
}

void ComputadoraMotor::Preparar(const motor::Posicion& pos, int nivel) {
  if (nivel < motor::NivelMaximo || pos.Lado() != motor::LadoFinales) return;
  finales_()->Preparar(pos);
}

void Pensador::Pensar(TareaBusqueda tarea, Respuesta respuesta) {
  Detener();
  const std::uint64_t tanda = ++tanda_;
  pensando_ = true;
  hilo_ = std::jthread([this, tanda, vida = std::weak_ptr<int>(vida_), tarea = std::move(tarea),
                        respuesta = std::move(respuesta)](std::stop_token parar) mutable {
    // Its helpers start from this thread and keep off the same processor.
    NombrarHilo("vto-busqueda");
    DejarProcesadorALaVentana();
    std::vector<motor::Jugada> jugadas = tarea(parar);
    if (parar.stop_requested()) return;
    despachador_.Publicar(
        [this, tanda, vida = std::move(vida), respuesta = std::move(respuesta), jugadas = std::move(jugadas)] {
          // vida is tested first because `this` may be gone, and reading tanda_ would then touch
          // freed memory.
          if (vida.expired() || tanda != tanda_) return;
          pensando_ = false;
          respuesta(jugadas);
        });
  });
}

void Pensador::Detener() {
  // Raised even with no search running, since a finished one may have an answer still queued.
  ++tanda_;
  pensando_ = false;
  if (!hilo_.joinable()) return;
  hilo_.request_stop();
  hilo_.join();
}
