#include "configuracion.h"

#include <algorithm>
#include <limits>

#include "disco.h"
#include "numeros.h"

void RestablecerConfiguracion(Principal& p) {
  p.PermitirBanderas.clear();
  p.LimiteFilas.clear();
  p.TiempoRed = 10;
  p.MovPorTurno = 1;
  p.Jugador2Computadora = false;
  p.NivelComputadora = NivelComputadoraPorDefecto;
}

namespace {

template <typename T>
T EnRango(std::string_view texto) {
  const std::int64_t v = EnteroRedondeado(texto);
  return static_cast<T>(std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

void LeerLineaConfiguracion(Principal& p, std::string_view linea) {
  int campo = 1;
  std::string buffer;
  for (const char c : linea) {
    if (c == '\r' || c == '\n') break;  // only the first line counts
    switch (campo) {
      case 1:
        if (c == ';') campo = 2;
        else p.PermitirBanderas += c;
        break;
      case 2:
        if (c == ';') campo = 3;
        else p.LimiteFilas += c;
        break;
      case 3:
        if (c == ';') {
          p.TiempoRed = EnRango<std::int16_t>(buffer);
          buffer.clear();
          campo = 4;
        } else {
          buffer += c;
        }
        break;
      case 4:
        if (c == ';') {
          p.MovPorTurno = EnRango<std::uint8_t>(buffer);
          buffer.clear();
          campo = 5;
        } else {
          buffer += c;
        }
        break;
      case 5:
        // Only "1" hands player 2 to the computer, as only "1" ticks a box.
        if (c == ';') {
          p.Jugador2Computadora = buffer == "1";
          buffer.clear();
          campo = 6;
        } else {
          buffer += c;
        }
        break;
      case 6:
        if (c == ';') {
          p.NivelComputadora = static_cast<std::uint8_t>(
              std::clamp<std::int64_t>(EnteroRedondeado(buffer), NivelComputadoraMinimo, NivelComputadoraMaximo));
          campo = 7;
        } else {
          buffer += c;
        }
        break;
      default:
        return;
    }
  }
}

void LeerConfiguracion(Principal& p) {
  const auto contenido = LeerArchivo(p.RutaConfiguracion);
  if (!contenido) return;
  LeerLineaConfiguracion(p, *contenido);
}

std::string LineaConfiguracion(std::string_view banderas, std::string_view filas, std::string_view tiempo,
                               std::string_view movimientos, std::string_view computadora, std::string_view nivel) {
  std::string linea;
  for (const std::string_view campo : {banderas, filas, tiempo, movimientos, computadora, nivel}) {
    linea += campo;
    linea += ';';
  }
  linea += "\r\n";
  return linea;
}

bool EscribirConfiguracion(const Principal& p, std::string_view banderas, std::string_view filas,
                           std::string_view tiempo, std::string_view movimientos, std::string* error) {
  const std::string nivel = std::to_string(p.NivelComputadora);
  return ReemplazarArchivo(
      p.RutaConfiguracion,
      LineaConfiguracion(banderas, filas, tiempo, movimientos, p.Jugador2Computadora ? "1" : "0", nivel), error);
}
