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

constexpr std::size_t PaginaGrande = std::size_t{2} << 20;
// From this size on the table asks for large pages. A fresh table then takes
// a few hundred faults instead of thousands (each one takes the process's
// memory lock, which the window thread needs too), and a search misses the
// address cache less. The smaller tables of levels 1-5 stay on small pages:
// a large one is resident whole from its first touch.
constexpr std::size_t MinimoPaginasGrandes = std::size_t{16} << 20;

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

// Where the buckets start within `memoria`: on a large page where they are asked for.
std::uintptr_t Comienzo(void* memoria, std::size_t utiles, bool grandes, std::size_t alineacion) {
  const auto direccion = reinterpret_cast<std::uintptr_t>(memoria);
  if (!grandes) return (direccion + alineacion - 1) & ~(std::uintptr_t{alineacion} - 1);
  const std::uintptr_t inicio = (direccion + PaginaGrande - 1) & ~(std::uintptr_t{PaginaGrande} - 1);
#if defined(VTO_MMAP) && defined(MADV_HUGEPAGE)
  // Only a hint: where the system has none to give, the pages stay small.
  madvise(reinterpret_cast<void*>(inicio), utiles, MADV_HUGEPAGE);
#else
  (void)utiles;
#endif
  return inicio;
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
  const std::size_t utiles = numCubos * sizeof(Cubo);
  const bool grandes = utiles >= MinimoPaginasGrandes;
  // mmap gives whole pages, calloc only 16-byte alignment: the slack for
  // aligning the first bucket, to its size or to a large page.
  bytes_ = utiles + (grandes ? PaginaGrande : sizeof(Cubo));
  memoria_ = PedirCeros(bytes_);
  if (!memoria_) throw std::bad_alloc();
  cubos_ = reinterpret_cast<Cubo*>(Comienzo(memoria_, utiles, grandes, sizeof(Cubo)));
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
  // A zeroed slot reads as key 0 and depth -1. Sondear needs its depth test for this, or a
  // position whose key is 0 would match an empty slot.
  e.profundidad = static_cast<std::int8_t>(static_cast<int>((datos >> 32) & 0xFF) - 1);
  e.cota = static_cast<Cota>((datos >> 40) & 0xFF);
  e.edad = static_cast<std::uint8_t>(datos >> 48);
  return e;
}

void TablaTransposicion::Escribir(Ranura& r, const EntradaTransposicion& e) {
  // The score passes through uint16_t so that a negative one does not spread its sign over the
  // other fields: -1 becomes 0xFFFF.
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
  // The new result takes slot 0 when it is as deep or deeper, but also over any result of the same
  // position or another age. A depth 4 result meeting a depth 6 one of this search goes to slot 1.
  if (profunda.clave == clave || profunda.edad != nueva.edad || nueva.profundidad >= profunda.profundidad) {
    if (profunda.clave != clave && profunda.profundidad >= 0) Escribir(cubo.ranuras[1], profunda);
    Escribir(cubo.ranuras[0], nueva);
  } else {
    Escribir(cubo.ranuras[1], nueva);
  }
}

}  // namespace motor
