// The memory this process holds, for the tools that measure it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// The resident set (VmRSS) in KiB, -1 where the system does not tell it.
inline long KibRss() {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);)
    if (linea.rfind("VmRSS:", 0) == 0) return std::atol(linea.c_str() + 6);
  return -1;
}
