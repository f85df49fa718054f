// Where a unit may move, and writing a move into the table.
#pragma once

#include <vector>

#include "core/principal.h"

// Targets of the unit on square n, in the generation order of its type.
std::vector<int> CasillasPermitidas(const Principal& p, int n);
// Destination takes the origin's player and type; origin becomes empty.
void MoverUnidad(Principal& p, int origen, int destino);
// Whether the unit on `casilla` may move now: a unit that is not a flag, of
// JugadorActual. Who sits at which side is the game's to say.
bool PuedeSeleccionarse(const Principal& p, int casilla);
