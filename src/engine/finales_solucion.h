// The retrograde solver of the endgame tables: each pair of materials with
// the exact distance of every state, kept in memory.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <tuple>
#include <vector>

#include "finales_indice.h"

namespace motor {

namespace finales {

struct ParResuelto {
  Forma forma;
  std::vector<std::uint8_t> distancia;  // unit moves to the end with best play; 0: draw
  std::vector<bool> gana;               // for the player in turn, where distancia is not 0

  ValorFinal Valor(std::uint64_t estado) const {
    const int d = distancia[estado];
    if (d == 0) return ValorFinal{};
    return ValorFinal{gana[estado] ? ResultadoFinal::Gana : ResultadoFinal::Pierde, d};
  }
};

// Solves pairs of materials with their exact distances, the smaller ones they
// fall into by a capture first. Small results are kept for good; those of
// four units only the last few.
class Generador {
 public:
  std::shared_ptr<const ParResuelto> Resolver(int movPorTurno, int a, int b, std::stop_token parar);

 private:
  using Clave = std::tuple<int, int, int>;

  void Usado(const Clave& clave);

  std::mutex mutex_;
  std::condition_variable_any hecho_;
  std::set<Clave> enCurso_;
  std::map<Clave, std::shared_ptr<const ParResuelto>> cache_;
  std::deque<Clave> grandes_;
};

}  // namespace finales

}  // namespace motor
