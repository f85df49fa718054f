#include "transposicion.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define VTO_MMAP 1
#endif

namespace motor {

namespace {

// Zero-filled by the system and given back to it when freed: mmap where
// there is one, calloc elsewhere (its large blocks are mmap'ed too).
void* PedirCeros(std::size_t bytes) {
#ifdef VTO_MMAP
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
#else
  return std::calloc(bytes, 1);
#endif
}

void Devolver(void* p, std::size_t bytes) {
#ifdef VTO_MMAP
  if (p) munmap(p, bytes);
#else
  (void)bytes;
  std::free(p);
#endif
}

}  // namespace

TablaTransposicion::~TablaTransposicion() { Dimensionar(0); }

void TablaTransposicion::Dimensionar(std::size_t megas) {
  if (memoria_) Devolver(memoria_, bytes_);
  memoria_ = nullptr;
  cubos_ = nullptr;
  bytes_ = 0;
  megas_ = 0;
  mascara_ = 0;
  edad_.store(0, std::memory_order_relaxed);
  if (megas == 0) return;
  const std::size_t deseados = megas * 1024 * 1024 / sizeof(Cubo);
  const std::size_t numCubos = std::bit_floor(std::max<std::size_t>(deseados, 1024));
  // mmap gives whole pages; calloc only 16-byte alignment, hence one bucket more.
  bytes_ = numCubos * sizeof(Cubo) + sizeof(Cubo);
  memoria_ = PedirCeros(bytes_);
  if (!memoria_) throw std::bad_alloc();
  const auto direccion = reinterpret_cast<std::uintptr_t>(memoria_);
  cubos_ = reinterpret_cast<Cubo*>((direccion + sizeof(Cubo) - 1) & ~(std::uintptr_t{sizeof(Cubo)} - 1));
  mascara_ = numCubos - 1;
  megas_ = megas;
}

void TablaTransposicion::Vaciar() {
  if (cubos_) std::memset(static_cast<void*>(cubos_), 0, (mascara_ + 1) * sizeof(Cubo));
  edad_.store(0, std::memory_order_relaxed);
}

// Data: score 16 bits, origin and destination 8 each, depth + 1 (0: empty),
// bound and age 8 each.
EntradaTransposicion TablaTransposicion::Leer(Ranura& r) {
  const std::uint64_t datos = std::atomic_ref(r.datos).load(std::memory_order_relaxed);
  const std::uint64_t mezcla = std::atomic_ref(r.mezcla).load(std::memory_order_relaxed);
  EntradaTransposicion e;
  e.clave = mezcla ^ datos;
  e.puntuacion = static_cast<std::int16_t>(static_cast<std::uint16_t>(datos));
  e.origen = static_cast<std::uint8_t>(datos >> 16);
  e.destino = static_cast<std::uint8_t>(datos >> 24);
  e.profundidad = static_cast<std::int8_t>(static_cast<int>((datos >> 32) & 0xFF) - 1);
  e.cota = static_cast<Cota>((datos >> 40) & 0xFF);
  e.edad = static_cast<std::uint8_t>(datos >> 48);
  return e;
}

void TablaTransposicion::Escribir(Ranura& r, const EntradaTransposicion& e) {
  const std::uint64_t datos = std::uint64_t{static_cast<std::uint16_t>(e.puntuacion)} | std::uint64_t{e.origen} << 16 |
                              std::uint64_t{e.destino} << 24 |
                              std::uint64_t{static_cast<std::uint8_t>(e.profundidad + 1)} << 32 |
                              std::uint64_t{static_cast<std::uint8_t>(e.cota)} << 40 | std::uint64_t{e.edad} << 48;
  std::atomic_ref(r.mezcla).store(e.clave ^ datos, std::memory_order_relaxed);
  std::atomic_ref(r.datos).store(datos, std::memory_order_relaxed);
}

bool TablaTransposicion::Sondear(std::uint64_t clave, EntradaTransposicion& entrada) const {
  if (!cubos_) return false;
  Cubo& cubo = cubos_[clave & mascara_];
  for (Ranura& r : cubo.ranuras) {
    const EntradaTransposicion e = Leer(r);
    if (e.clave == clave && e.profundidad >= 0) {
      entrada = e;
      return true;
    }
  }
  return false;
}

void TablaTransposicion::Guardar(std::uint64_t clave, int puntuacion, int profundidad, Cota cota, Jugada jugada) {
  if (!cubos_) return;
  Cubo& cubo = cubos_[clave & mascara_];
  EntradaTransposicion nueva{clave,
                             static_cast<std::int16_t>(puntuacion),
                             static_cast<std::uint8_t>(jugada.origen),
                             static_cast<std::uint8_t>(jugada.destino),
                             static_cast<std::int8_t>(std::clamp(profundidad, 0, 127)),
                             cota,
                             edad_.load(std::memory_order_relaxed)};
  const EntradaTransposicion profunda = Leer(cubo.ranuras[0]);
  // Keep the move of an earlier result for the same position when this one has none.
  if (profunda.clave == clave && jugada.origen == 0) {
    nueva.origen = profunda.origen;
    nueva.destino = profunda.destino;
  }
  if (profunda.clave == clave || profunda.edad != nueva.edad || nueva.profundidad >= profunda.profundidad) {
    if (profunda.clave != clave && profunda.profundidad >= 0) Escribir(cubo.ranuras[1], profunda);
    Escribir(cubo.ranuras[0], nueva);
  } else {
    Escribir(cubo.ranuras[1], nueva);
  }
}

}  // namespace motor
