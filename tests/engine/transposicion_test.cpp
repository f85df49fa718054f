#include "engine/transposicion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using motor::Cota;
using motor::EntradaTransposicion;
using motor::TablaTransposicion;

// What a writer stores for a key: every field a function of it, so a reader
// can tell a torn slot.
int PuntuacionDe(std::uint64_t clave) { return static_cast<int>(clave % 20001) - 10000; }
int ProfundidadDe(std::uint64_t clave) { return static_cast<int>(clave % 100); }

std::uint64_t Clave(std::uint64_t i) { return (i + 1) * 0x9E3779B97F4A7C15ULL; }

TEST(TransposicionTest, GuardaYDevuelveCadaCampo) {
  TablaTransposicion tabla(1);
  tabla.NuevaBusqueda();
  EntradaTransposicion e;
  EXPECT_FALSE(tabla.Sondear(Clave(0), e));
  tabla.Guardar(Clave(0), -31999, 127, Cota::Superior, {64, 57});
  ASSERT_TRUE(tabla.Sondear(Clave(0), e));
  EXPECT_EQ(e.clave, Clave(0));
  EXPECT_EQ(e.puntuacion, -31999);
  EXPECT_EQ(e.profundidad, 127);
  EXPECT_EQ(e.cota, Cota::Superior);
  EXPECT_EQ(e.origen, 64);
  EXPECT_EQ(e.destino, 57);
  // A later result without a move keeps the move known.
  tabla.Guardar(Clave(0), 5, 0, Cota::Exacta, {});
  ASSERT_TRUE(tabla.Sondear(Clave(0), e));
  EXPECT_EQ(e.profundidad, 0);
  EXPECT_EQ(e.origen, 64);
  tabla.Dimensionar(0);
  EXPECT_FALSE(tabla.Sondear(Clave(0), e));
  tabla.Guardar(Clave(0), 1, 1, Cota::Exacta, {});
  EXPECT_EQ(tabla.Megas(), 0u);
}

// Threads write and read the same small table at once, with no lock: a hit
// always reads back what was stored for that very key.
TEST(TransposicionTest, VariosHilosSinLecturasMezcladas) {
  TablaTransposicion tabla(1);
  tabla.NuevaBusqueda();
  std::atomic<std::uint64_t> aciertos{0}, malas{0};
  std::vector<std::jthread> hilos;
  for (int h = 0; h < 4; ++h)
    hilos.emplace_back([&, h] {
      EntradaTransposicion e;
      for (std::uint64_t i = 0; i < 400000; ++i) {
        // Many more keys than slots, so slots change hands all the time.
        const std::uint64_t clave = Clave((i * 7 + static_cast<std::uint64_t>(h)) % 300000);
        if (i % 2 == 0) {
          tabla.Guardar(clave, PuntuacionDe(clave), ProfundidadDe(clave), Cota::Exacta,
                        {static_cast<int>(clave % 64) + 1, static_cast<int>(clave % 63) + 1});
        } else if (tabla.Sondear(clave, e)) {
          ++aciertos;
          if (e.puntuacion != PuntuacionDe(clave) || e.origen != clave % 64 + 1 || e.destino != clave % 63 + 1) ++malas;
        }
      }
    });
  hilos.clear();
  EXPECT_GT(aciertos.load(), 1000u);
  EXPECT_EQ(malas.load(), 0u);
}

}  // namespace
