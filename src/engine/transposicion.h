// Results of earlier searches by position key: two slots a bucket, one kept
// for the deeper result and one always replaced. Several searches on other
// threads share one table without a lock: a slot holds its key mixed with its
// data, so a slot half written by another thread fails the key check and
// reads as empty.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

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
  TablaTransposicion() = default;
  explicit TablaTransposicion(std::size_t megas) { Dimensionar(megas); }
  ~TablaTransposicion();
  TablaTransposicion(const TablaTransposicion&) = delete;
  TablaTransposicion& operator=(const TablaTransposicion&) = delete;

  // About `megas` MB, empty; 0 frees it. The memory comes zero-filled from
  // the system, so the pages a search never reaches cost nothing.
  void Dimensionar(std::size_t megas);
  std::size_t Megas() const { return megas_; }
  // Empty again, as just made: a search then finds what it would on a new table.
  void Vaciar();

  // Helpers still finishing an earlier search may write meanwhile.
  void NuevaBusqueda() { edad_.fetch_add(1, std::memory_order_relaxed); }
  // Brings the bucket of `clave` towards the cache before it is looked up.
  void Anticipar(std::uint64_t clave) const {
    if (cubos_) __builtin_prefetch(&cubos_[clave & mascara_]);
  }
  bool Sondear(std::uint64_t clave, EntradaTransposicion& entrada) const;
  void Guardar(std::uint64_t clave, int puntuacion, int profundidad, Cota cota, Jugada jugada);

 private:
  // Read and written through std::atomic_ref: plain words the system zeroes.
  struct Ranura {
    std::uint64_t mezcla;  // key ^ datos
    std::uint64_t datos;   // 0: empty
  };
  // Two slots in 32 bytes, aligned so that a bucket never straddles two cache lines.
  struct alignas(32) Cubo {
    Ranura ranuras[2];
  };
  static_assert(sizeof(Cubo) == 32);

  static EntradaTransposicion Leer(Ranura& r);
  static void Escribir(Ranura& r, const EntradaTransposicion& e);

  void* memoria_ = nullptr;
  std::size_t bytes_ = 0;
  Cubo* cubos_ = nullptr;  // within memoria_, aligned
  std::size_t megas_ = 0;
  std::size_t mascara_ = 0;
  std::atomic<std::uint8_t> edad_{0};
};

}  // namespace motor
