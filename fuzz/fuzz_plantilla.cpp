/*
 * Hands libFuzzer's bytes unaltered to ComprobarPlantilla and aborts on a non-empty answer, which
 * the fuzzer records as a crash.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "comprobaciones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  const std::string falta = ComprobarPlantilla({reinterpret_cast<const char*>(datos), largo});
  if (!falta.empty()) {
    std::fprintf(stderr, "propiedad rota: %s\n", falta.c_str());
    std::abort();
  }
  return 0;
}
