// The endgame tables on disk: 2 bits a state behind a header that names the
// format, the number of states and a checksum.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "finales_indice.h"

namespace motor {

namespace finales {

struct ParResuelto;

struct ParTabla {
  Forma forma;
  std::vector<std::uint8_t> datos;  // 2 bits a state: 0 draw, 1 win, 2 loss
  ResultadoFinal Leer(std::uint64_t estado) const {
    return static_cast<ResultadoFinal>((datos[estado >> 2] >> ((estado & 3) * 2)) & 3);
  }
};

struct Cabecera {
  char firma[8];
  std::uint64_t estados;
  std::uint64_t suma;
};

std::unique_ptr<ParTabla> Empaquetar(const ParResuelto& r);
// Nothing when the file is missing, of another size or format, or damaged.
std::unique_ptr<ParTabla> Cargar(const std::filesystem::path& carpeta, const Forma& f);
// Through the disk module: a reader never finds half a table, whatever
// another game writes at the same time. False, with the reason, on failure.
bool Guardar(const std::filesystem::path& carpeta, const ParTabla& t, std::string* error);

}  // namespace finales

}  // namespace motor
