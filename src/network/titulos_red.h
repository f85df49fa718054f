// The captions network play gives the game window, apart from the rest of
// network play so the window reaches them alone.
#pragma once

#include "core/textos.h"

// The Spanish sources; the game window shows them translated.
inline constexpr const char* TituloActualizando = Traducible("Red", "Actualizando...");
inline constexpr const char* TituloDerrota = Traducible("Red", "Derrota - Juego finalizado");
