// What must hold for any input to the three parsers. The fuzz targets abort
// on a broken property; the corpus test replays the same checks.
#pragma once

#include <string>
#include <string_view>

// Each gives an empty text when every property holds, otherwise what broke.
std::string ComprobarPartida(std::string_view texto);
std::string ComprobarPlantilla(std::string_view texto);
std::string ComprobarConfiguracion(std::string_view texto);

// For the targets that check in place: says what broke and aborts.
[[noreturn]] void Roto(const char* que);
