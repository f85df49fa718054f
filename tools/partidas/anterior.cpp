// Built with motor renamed, beside the other version's sources (see CMakeLists.txt).
#include "anterior.h"

#include "motor.h"

namespace anterior {

// Plays turns on a whole engine kept behind a pointer: the board comes in as a Principal, becomes
// this engine's own Posicion, and the moves go back as plain pairs of squares, so no engine type
// crosses to the caller.
struct Computadora::Datos {
  Datos(const std::string& finales, int megas, int hilos)
      : motor(std::make_shared<motor::TablaFinales>(finales), static_cast<std::size_t>(megas), hilos) {}
  motor::Motor motor;
};

Computadora::Computadora(const std::string& finales, int megas, int hilos)
    : datos_(std::make_unique<Datos>(finales, megas, hilos)) {}

// Defaulted here, where Datos is complete: unique_ptr cannot delete a type that is only declared,
// as it is in the header.
Computadora::~Computadora() = default;

std::vector<std::pair<int, int>> Computadora::JugarTurno(const Principal& p, int nivel,
                                                         std::chrono::milliseconds tiempo, std::uint64_t semilla,
                                                         const std::vector<std::uint64_t>& historial) {
  motor::PeticionMotor peticion;
  peticion.nivel = nivel;
  peticion.tiempo = tiempo;
  peticion.semilla = semilla;
  peticion.historial = historial;
  std::vector<std::pair<int, int>> jugadas;
  for (const motor::Jugada& j : datos_->motor.JugarTurno(motor::Posicion::DesdePrincipal(p), peticion))
    jugadas.emplace_back(j.origen, j.destino);
  return jugadas;
}

}  // namespace anterior
