// Boards, golden files and lines for the file tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/principal.h"
#include "core/tablero.h"
#include "tablero_prueba.h"

using Unidad = Pieza;

inline std::string LeerDatos(const std::string& nombre) {
  std::ifstream entrada(std::string(VTO_DATOS_ARCHIVOS) + "/" + nombre, std::ios::binary);
  std::ostringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

inline std::string Repetir(const std::string& linea, int veces) {
  std::string texto;
  for (int i = 0; i < veces; ++i) texto += linea;
  return texto;
}

// The first `cuantas` lines of a CR LF text, with their ends.
inline std::string PrimerasLineas(const std::string& texto, int cuantas) {
  std::size_t fin = 0;
  for (int i = 0; i < cuantas; ++i) fin = texto.find("\r\n", fin) + 2;
  return texto.substr(0, fin);
}

inline void PrintTo(const Casilla& c, std::ostream* os) {
  *os << int{c.Jugador} << ";" << int{c.TUnidad} << ";" << c.PosXTwips << ";" << c.PosYTwips << ";" << int{c.PosX}
      << ";" << int{c.PosY} << ";";
}
