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
// The settings file's name, in the program folder or the user's data folder.
inline constexpr const char* NombreArchivoConfiguracion = "VelmoraTarvonOTZ.cfg";

// The ranges the options window accepts; a value read from the file is
// brought to the nearest end of its range.
inline constexpr int TiempoRedMinimo = 5;
inline constexpr int TiempoRedMaximo = 300;
inline constexpr int MovPorTurnoMinimo = 1;
inline constexpr int MovPorTurnoMaximo = 5;

// Applies a settings line by walking its fields, as the file is read.
void LeerLineaConfiguracion(Principal& p, std::string_view linea);

enum class LecturaConfiguracion {
  Leida,     // the line was applied
  Falta,     // no file: the settings stay as they are
  Ilegible,  // a file that cannot be read: the settings stay, and the file must not be replaced
};
// Reads the first line of the settings in force: p.RutaConfiguracion, or,
// while the user has no file of their own there, the installed file in the
// program folder. Start-up and the options window both read this way.
LecturaConfiguracion LeerConfiguracion(Principal& p, std::string* error = nullptr);
// The line written for six texts: each followed by ';', then CR LF.
std::string LineaConfiguracion(std::string_view banderas, std::string_view filas, std::string_view tiempo,
                               std::string_view movimientos, std::string_view computadora, std::string_view nivel);
// Replaces the settings file with the line of the four texts followed by the
// computer's two settings from p. False, with a reason, when it cannot be
// written; the file then stays as it was. A file that is there but cannot be
// read is never replaced: it may hold the player's settings.
bool EscribirConfiguracion(const Principal& p, std::string_view banderas, std::string_view filas,
                           std::string_view tiempo, std::string_view movimientos, std::string* error = nullptr);
