#include "core/hilos.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>

namespace {

cpu_set_t MascaraDeEsteHilo() {
  cpu_set_t mascara;
  CPU_ZERO(&mascara);
  pthread_getaffinity_np(pthread_self(), sizeof mascara, &mascara);
  return mascara;
}

// A search starts its helpers from its own thread, and each of them keeps off
// the window's processor again: only one processor is ever given up, however
// deep the threads go, and the window's own thread keeps them all.
TEST(DejarProcesadorALaVentana, SoloUnoAunqueLoPidanHilosNacidosDeOtros) {
  const cpu_set_t ventana = MascaraDeEsteHilo();
  const int todos = CPU_COUNT(&ventana);
  int enLaBusqueda = 0, enElAyudante = 0;
  std::thread busqueda([&] {
    DejarProcesadorALaVentana();
    cpu_set_t m = MascaraDeEsteHilo();
    enLaBusqueda = CPU_COUNT(&m);
    std::thread ayudante([&] {
      DejarProcesadorALaVentana();
      cpu_set_t suya = MascaraDeEsteHilo();
      enElAyudante = CPU_COUNT(&suya);
    });
    ayudante.join();
  });
  busqueda.join();
  const int esperados = todos > 1 ? todos - 1 : todos;
  EXPECT_EQ(enLaBusqueda, esperados);
  EXPECT_EQ(enElAyudante, esperados);
  cpu_set_t despues = MascaraDeEsteHilo();
  EXPECT_EQ(CPU_COUNT(&despues), todos);
}

}  // namespace
#endif
