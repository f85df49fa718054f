#include "transposicion.h"

#include <algorithm>
#include <bit>

namespace motor {

TablaTransposicion::TablaTransposicion(std::size_t megas) {
  const std::size_t deseadas = std::max<std::size_t>(megas, 1) * 1024 * 1024 / sizeof(EntradaTransposicion) / 2;
  const std::size_t cubos = std::bit_floor(std::max<std::size_t>(deseadas, 1024));
  entradas_.resize(cubos * 2);
  mascara_ = cubos - 1;
}

void TablaTransposicion::Limpiar() {
  std::fill(entradas_.begin(), entradas_.end(), EntradaTransposicion{});
  edad_ = 0;
}

bool TablaTransposicion::Sondear(std::uint64_t clave, EntradaTransposicion& entrada) const {
  const std::size_t i = (clave & mascara_) * 2;
  for (std::size_t k = i; k < i + 2; ++k)
    if (entradas_[k].clave == clave && entradas_[k].profundidad >= 0) {
      entrada = entradas_[k];
      return true;
    }
  return false;
}

void TablaTransposicion::Guardar(std::uint64_t clave, int puntuacion, int profundidad, Cota cota, Jugada jugada) {
  const std::size_t i = (clave & mascara_) * 2;
  EntradaTransposicion nueva{clave,
                             static_cast<std::int16_t>(puntuacion),
                             static_cast<std::uint8_t>(jugada.origen),
                             static_cast<std::uint8_t>(jugada.destino),
                             static_cast<std::int8_t>(std::clamp(profundidad, 0, 127)),
                             cota,
                             edad_};
  EntradaTransposicion& profunda = entradas_[i];
  // Keep the move of an earlier result for the same position when this one has none.
  if (profunda.clave == clave && jugada.origen == 0) {
    nueva.origen = profunda.origen;
    nueva.destino = profunda.destino;
  }
  if (profunda.clave == clave || profunda.edad != edad_ || nueva.profundidad >= profunda.profundidad) {
    if (profunda.clave != clave && profunda.profundidad >= 0) entradas_[i + 1] = profunda;
    profunda = nueva;
  } else {
    entradas_[i + 1] = nueva;
  }
}

}  // namespace motor
