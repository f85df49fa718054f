/*
 * Each function acts on the calling thread through Linux calls whose refusal is ignored, so the
 * thread then runs on as before. On other systems they do nothing.
 */
#include "hilos.h"

#include <cstddef>
#include <cstring>
#include <optional>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

void NombrarHilo(const char* nombre) {
#if defined(__linux__)
  // The last byte stays zero: pthread_setname_np refuses a name over 15 characters instead of
  // cutting it.
  char corto[16] = {};
  std::strncpy(corto, nombre, sizeof corto - 1);
  pthread_setname_np(pthread_self(), corto);
#else
  (void)nombre;
#endif
}

void CederProcesador(Cortesia cortesia) {
#if defined(__linux__)
  sched_param parametros{};
  // Linux accepts only priority 0 for both policies.
  parametros.sched_priority = 0;
  switch (cortesia) {
    case Cortesia::Ociosa:
      pthread_setschedparam(pthread_self(), SCHED_IDLE, &parametros);
      break;
    case Cortesia::Lote:
      pthread_setschedparam(pthread_self(), SCHED_BATCH, &parametros);
      break;
  }
#else
  (void)cortesia;
#endif
}

void DejarProcesadorALaVentana() {
#if defined(__linux__)
  // Taken once, from the first engine thread, which the window started: a
  // thread started by one already kept off would otherwise give up another.
  static const std::optional<cpu_set_t> sinUno = []() -> std::optional<cpu_set_t> {
    cpu_set_t permitidos;
    CPU_ZERO(&permitidos);
    if (sched_getaffinity(0, sizeof permitidos, &permitidos) != 0 || CPU_COUNT(&permitidos) < 2) return std::nullopt;
    // Takes out the highest-numbered permitted processor: from 0 to 3, 0 to 2 remain.
    for (std::size_t c = CPU_SETSIZE; c-- > 0;)
      if (CPU_ISSET(c, &permitidos)) {
        CPU_CLR(c, &permitidos);
        break;
      }
    return permitidos;
  }();
  if (sinUno) pthread_setaffinity_np(pthread_self(), sizeof *sinUno, &*sinUno);
#endif
}
