// The settings and their one-line file: the four of the game, then whether
// the computer plays player 2 and at which level. A reader of only the first
// four fields ignores the rest.
#pragma once

#include <string>
#include <string_view>

#include "principal.h"

// Empty, empty, 10, 1, no computer, level 3: what start-up and the options
// window set before reading.
void RestablecerConfiguracion(Principal& p);
// Applies a settings line by walking its fields, as the file is read.
void LeerLineaConfiguracion(Principal& p, std::string_view linea);
// Reads the first line of p.RutaConfiguracion; a missing or unreadable file
// leaves the settings as they are.
void LeerConfiguracion(Principal& p);
// The line written for six texts: each followed by ';', then CR LF.
std::string LineaConfiguracion(std::string_view banderas, std::string_view filas, std::string_view tiempo,
                               std::string_view movimientos, std::string_view computadora, std::string_view nivel);
// Replaces the settings file with the line of the four texts followed by the
// computer's two settings from p. False, with a reason, when it cannot be
// written; the file then stays as it was.
bool EscribirConfiguracion(const Principal& p, std::string_view banderas, std::string_view filas,
                           std::string_view tiempo, std::string_view movimientos,
                           std::string* error = nullptr);
