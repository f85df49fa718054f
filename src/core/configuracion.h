// The four settings and their one-line file.
#pragma once

#include <string>
#include <string_view>

#include "principal.h"

// Empty, empty, 10, 1: what start-up and the options window set before reading.
void RestablecerConfiguracion(Principal& p);
// Applies a settings line by walking its fields, as the file is read.
void LeerLineaConfiguracion(Principal& p, std::string_view linea);
// Reads the first line of p.RutaConfiguracion; a missing or unreadable file
// leaves the settings as they are.
void LeerConfiguracion(Principal& p);
// The line written for four texts: each followed by ';', then CR LF.
std::string LineaConfiguracion(std::string_view banderas, std::string_view filas,
                               std::string_view tiempo, std::string_view movimientos);
// Replaces the settings file with that line. False, with a reason, when it
// cannot be written; the file then stays as it was.
bool EscribirConfiguracion(const Principal& p, std::string_view banderas, std::string_view filas,
                           std::string_view tiempo, std::string_view movimientos,
                           std::string* error = nullptr);
