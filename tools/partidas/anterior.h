// Another version of the engine in the same program, to play it against this
// one: its sources are built with their namespace renamed, and only this
// plain interface, free of either version's types, joins the two.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/principal.h"

namespace anterior {

class Computadora {
 public:
  // `finales`: the folder of the endgame tables, empty to make them in memory.
  Computadora(const std::string& finales, int megas, int hilos);
  ~Computadora();
  // The moves of the player in turn for the rest of his turn, as the other
  // version's Motor::JugarTurno gives them.
  std::vector<std::pair<int, int>> JugarTurno(const Principal& p, int nivel, std::chrono::milliseconds tiempo,
                                              std::uint64_t semilla, const std::vector<std::uint64_t>& historial);

 private:
  struct Datos;
  std::unique_ptr<Datos> datos_;
};

}  // namespace anterior
