// Setting out the armies before play: every player-1 unit placed gets its
// player-2 twin on the point-symmetric square.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/principal.h"
#include "core/textos.h"

// The Spanish sources; ColocarUnidad and ComprobarInicio give them translated.
inline constexpr const char* MsgSeleccionarUnidad =
    Traducible("Colocacion", "DEBE seleccionar una Unidad y hacer click sobre una casilla del Tablero para situarla");
inline constexpr const char* MsgSoloDosFilas =
    Traducible("Colocacion", "SÓLO se permiten Unidades en las 2 primeras filas");
inline constexpr const char* MsgUnaBandera = Traducible("Colocacion", "NO se permite ubicar más de 1 Bandera");
inline constexpr const char* MsgColocarUnidades = Traducible("Colocacion", "DEBE colocar Unidades en el tablero");
inline constexpr const char* MsgTresUnidades =
    Traducible("Colocacion", "DEBE colocar al menos 3 Unidades en el tablero");
inline constexpr const char* AvisoFaltaBandera = Traducible("Colocacion", "DEBE colocar al menos 1 Bandera");
inline constexpr const char* AvisoFaltaTipo = Traducible("Colocacion", "DEBE colocar al menos 1 Unidad de cada tipo");
inline constexpr const char* PreguntaIniciar =
    Traducible("Colocacion", "¿Iniciar el juego con la disposición actual de Unidades en el Tablero?");

struct ResultadoColocacion {
  enum class Tipo { Colocada, Rechazada, Nada };
  Tipo tipo = Tipo::Nada;
  std::string mensaje;  // only for Rechazada
  int casilla = 0;      // for Colocada: the clicked square (player 1)...
  int gemela = 0;       // ...and its twin (player 2)
};

// Places p.TUnidadElegida on `casilla` (as given by CasillaEnPunto; nothing
// when the click fell outside every square) with its twin.
ResultadoColocacion ColocarUnidad(Principal& p, std::optional<int> casilla);

// Removes the unit on k and the one on its twin; returns the squares that
// held a unit and are now empty (the pictures to take away).
std::vector<int> QuitarPareja(Principal& p, int k);

struct ResultadoInicio {
  bool preguntar = false;  // false: `texto` is a notice and setting out goes on
  std::string texto;       // the notice, or the Yes/No question
};
ResultadoInicio ComprobarInicio(const Principal& p);
