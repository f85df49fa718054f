// Results of earlier searches by position key: two slots a bucket, one kept
// for the deeper result and one always replaced.
#pragma once

#include <cstdint>
#include <vector>

#include "posicion.h"

namespace motor {

enum class Cota : std::uint8_t { Exacta, Inferior, Superior };

struct EntradaTransposicion {
  std::uint64_t clave = 0;
  std::int16_t puntuacion = 0;
  std::uint8_t origen = 0, destino = 0;
  std::int8_t profundidad = -1;
  Cota cota = Cota::Exacta;
  std::uint8_t edad = 0;
};

class TablaTransposicion {
 public:
  explicit TablaTransposicion(std::size_t megas = 16);
  void Limpiar();
  void NuevaBusqueda() { ++edad_; }
  bool Sondear(std::uint64_t clave, EntradaTransposicion& entrada) const;
  void Guardar(std::uint64_t clave, int puntuacion, int profundidad, Cota cota, Jugada jugada);

 private:
  std::vector<EntradaTransposicion> entradas_;  // pairs: [2i] deepest, [2i+1] newest
  std::size_t mascara_ = 0;
  std::uint8_t edad_ = 0;
};

}  // namespace motor
