// Lenient numbers, as the game reads them from its files and text boxes: the
// longest leading part that forms a decimal number, rounded to the nearest
// whole number with halves to the even neighbour; no number at the start is 0.
// The point is a point whatever the locale.
#pragma once

#include <cstdint>
#include <string_view>

// The leading decimal number of the text (sign, digits, one point), or 0.
double ValorNumerico(std::string_view texto);
// That number rounded half to even on its decimal digits, exactly, and
// saturated to 64 bits.
std::int64_t EnteroRedondeado(std::string_view texto);
// True when the whole text is one decimal number (nothing before or after).
bool EsNumeroCompleto(std::string_view texto);
