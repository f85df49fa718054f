// The command line of the tools: an order, then "--name value" pairs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Turns the command line into a table of texts and hands it to the function registered under the
// order's name. Values stay as text until that function reads them, and each reader is given the
// default for a name that is absent.
struct Opciones {
  std::map<std::string, std::string> valores;
  std::string Texto(const std::string& nombre, const std::string& omision) const {
    auto it = valores.find(nombre);
    return it == valores.end() ? omision : it->second;
  }
  // The default covers only an absent name; a value that does not start with a number reads as 0.
  long Numero(const std::string& nombre, long omision) const {
    auto it = valores.find(nombre);
    return it == valores.end() ? omision : std::strtol(it->second.c_str(), nullptr, 10);
  }
  // The default is split like a given value: "5,6,7" gives 5, 6 and 7, and an empty text gives an
  // empty list.
  std::vector<int> Lista(const std::string& nombre, const std::string& omision) const {
    std::vector<int> r;
    std::stringstream s(Texto(nombre, omision));
    for (std::string x; std::getline(s, x, ',');) r.push_back(std::atoi(x.c_str()));
    return r;
  }
};

using Orden = std::function<int(const Opciones&)>;

// Runs the order named first with the pairs after it; `uso` when there is none.
inline int EjecutarOrden(int argc, char** argv, const char* uso, const std::map<std::string, Orden>& ordenes) {
  if (argc < 2) {
    std::fprintf(stderr, "%s\n", uso);
    return 1;
  }
  Opciones op;
  // A last name without a value is dropped, and a repeated name keeps its last value.
  for (int i = 2; i + 1 < argc; i += 2)
    if (std::strncmp(argv[i], "--", 2) == 0) op.valores[argv[i] + 2] = argv[i + 1];
  const auto orden = ordenes.find(argv[1]);
  if (orden != ordenes.end()) return orden->second(op);
  std::fprintf(stderr, "orden desconocida: %s\n", argv[1]);
  return 1;
}
