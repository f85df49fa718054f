// The bench signature: nodes of fixed-depth searches over fixed positions.
// Any change in what the search does changes it.
#pragma once

#include "ayuda_motor.h"
#include "engine/motor.h"

namespace ayuda {

struct PosicionFirma {
  const std::vector<std::string>* tablero;
  int movPorTurno;
  const char* banderas;
  int profundidad;
};

inline const PosicionFirma PosicionesFirma[] = {
    {&Inicio5, 1, "0", 7}, {&Medio5, 2, "1", 7},  {&Medio6, 1, "0", 6},
    {&Medio7, 3, "", 6},   {&Inicio8, 2, "0", 5}, {&Medio8, 1, "0", 5},
};

inline std::uint64_t NodosFirma() {
  std::uint64_t total = 0;
  for (const PosicionFirma& f : PosicionesFirma) {
    motor::Motor computadora(nullptr, 4);
    motor::LimitesBusqueda limites;
    limites.profundidad = f.profundidad;
    total += computadora.Buscar(PosicionDibujo(*f.tablero, f.movPorTurno, f.banderas), limites).nodos;
  }
  return total;
}

}  // namespace ayuda
