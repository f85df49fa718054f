#include "numeros.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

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
  std::string_view numero = texto.substr(0, LongitudNumero(texto));
  if (numero.empty()) return 0.0;
  const bool negativo = numero.front() == '-';
  if (numero.front() == '-' || numero.front() == '+') numero.remove_prefix(1);
  // from_chars reads the point as a point in every locale, unlike strtod.
  double valor = 0.0;
  const auto [fin, ec] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
  (void)fin;
  if (ec == std::errc::result_out_of_range) {
    const bool entero = numero.find_first_not_of("0.") < numero.find('.');
    valor = entero ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negativo ? -valor : valor;
}

std::int64_t EnteroRedondeado(std::string_view texto) {
  std::string_view numero = texto.substr(0, LongitudNumero(texto));
  if (numero.empty()) return 0;
  const bool negativo = numero.front() == '-';
  if (numero.front() == '-' || numero.front() == '+') numero.remove_prefix(1);
  const std::size_t punto = std::min(numero.find('.'), numero.size());
  // The whole part, held back from overflowing: anything above the limit saturates.
  constexpr std::uint64_t Tope = std::uint64_t{1} << 63;
  std::uint64_t magnitud = 0;
  for (const char c : numero.substr(0, punto)) {
    if (magnitud > Tope / 10) {
      magnitud = Tope + 1;
      break;
    }
    magnitud = std::min(magnitud * 10 + static_cast<std::uint64_t>(c - '0'), Tope + 1);
  }
  // Rounded on the decimal digits themselves, so that .50000000000000003 is
  // more than a half even though no double tells it from .5.
  const std::string_view decimales = punto < numero.size() ? numero.substr(punto + 1) : std::string_view{};
  bool arriba = false;
  if (!decimales.empty()) {
    if (decimales.front() > '5') {
      arriba = true;
    } else if (decimales.front() == '5') {
      const bool masDeMedio = decimales.find_first_not_of('0', 1) != std::string_view::npos;
      arriba = masDeMedio || magnitud % 2 == 1;
    }
  }
  if (arriba && magnitud <= Tope) ++magnitud;
  if (negativo) {
    if (magnitud >= Tope) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitud);
  }
  if (magnitud >= Tope) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(magnitud);
}

bool EsNumeroCompleto(std::string_view texto) { return !texto.empty() && LongitudNumero(texto) == texto.size(); }
