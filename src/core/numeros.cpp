#include "numeros.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Length of the leading decimal number: optional sign, digits, one point and
// more digits. A sign or point with no digit is no number.
std::size_t LongitudNumero(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t digitos = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digitos;
  if (i < t.size() && t[i] == '.') {
    std::size_t j = i + 1;
    std::size_t decimales = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++decimales;
    if (digitos + decimales > 0) return j;
  }
  return digitos > 0 ? i : 0;
}

}  // namespace

double ValorNumerico(std::string_view texto) {
  const std::size_t n = LongitudNumero(texto);
  if (n == 0) return 0.0;
  // strtod needs a terminated string; the digits are plain ASCII.
  const std::string numero(texto.substr(0, n));
  return std::strtod(numero.c_str(), nullptr);
}

std::int64_t EnteroRedondeado(std::string_view texto) {
  const double v = ValorNumerico(texto);
  // nearbyint rounds halves to the even neighbour in the default mode.
  const double r = std::nearbyint(v);
  if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

bool EsNumeroCompleto(std::string_view texto) {
  return !texto.empty() && LongitudNumero(texto) == texto.size();
}
