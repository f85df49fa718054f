/*
 * Turns the settings into one line of ';'-ended fields and back. LeerConfiguracion picks the
 * user's file or the installed one, reads it whole and lets LeerLineaConfiguracion store the
 * fields in p. That walk appends to the text settings, so RestablecerConfiguracion has to run
 * before each reading. EscribirConfiguracion goes the other way, through LineaConfiguracion and
 * ReemplazarArchivo, and only ever writes to p.RutaConfiguracion.
 */
#include "configuracion.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "disco.h"
#include "numeros.h"
#include "textos.h"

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
T EnRango(std::string_view texto, int minimo, int maximo) {
  // Clamped in 64 bits before the cast: 65546 for TiempoRed gives 300, while narrowing to 16 bits
  // first would turn it into a valid-looking 10.
  return static_cast<T>(std::clamp<std::int64_t>(EnteroRedondeado(texto), minimo, maximo));
}

std::string RutaInstalada(const Principal& p) { return p.CarpetaPrograma + "/" + NombreArchivoConfiguracion; }

// A name that cannot even be looked at (a folder on the way that refuses) may
// well hold a file: it counts as there, and unreadable.
bool Existe(const std::string& ruta) {
  std::error_code ec;
  const auto estado = std::filesystem::status(ruta, ec);
  // A missing name shows as one of these two errors or as type not_found, so both are tested.
  // Links are followed: one that leads nowhere counts as missing.
  if (ec) return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
  return estado.type() != std::filesystem::file_type::not_found;
}

}  // namespace

void LeerLineaConfiguracion(Principal& p, std::string_view linea) {
  // An editor may have put a byte-order mark (or a few) before the first field.
  while (linea.starts_with("\xEF\xBB\xBF")) linea.remove_prefix(3);
  // Number of the field being read. Fields 3 to 6 are stored only when their ';' arrives:
  // "a;b;20;3" sets TiempoRed to 20 and leaves MovPorTurno as it was.
  int campo = 1;
  std::string buffer;
  for (const char c : linea) {
    if (c == '\r' || c == '\n') break;  // only the first line counts
    switch (campo) {
      case 1:
        if (c == ';')
          campo = 2;
        else
          p.PermitirBanderas += c;
        break;
      case 2:
        if (c == ';')
          campo = 3;
        else
          p.LimiteFilas += c;
        break;
      case 3:
        if (c == ';') {
          p.TiempoRed = EnRango<std::int16_t>(buffer, TiempoRedMinimo, TiempoRedMaximo);
          // Without this the next field would add to the old digits: "20;3;" would give 203 moves,
          // clamped to 5.
          buffer.clear();
          campo = 4;
        } else {
          buffer += c;
        }
        break;
      case 4:
        if (c == ';') {
          p.MovPorTurno = EnRango<std::uint8_t>(buffer, MovPorTurnoMinimo, MovPorTurnoMaximo);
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

LecturaConfiguracion LeerConfiguracion(Principal& p, std::string* error) {
  std::string ruta = p.RutaConfiguracion;
  if (!Existe(ruta)) {
    // Comparing the paths saves a second look at the same missing file when the data folder is the
    // program folder.
    if (p.CarpetaPrograma.empty() || RutaInstalada(p) == ruta || !Existe(RutaInstalada(p)))
      return LecturaConfiguracion::Falta;
    ruta = RutaInstalada(p);
  }
  std::string motivo;
  const auto contenido = LeerArchivo(ruta, &motivo);
  if (!contenido) {
    if (error)
      *error = Formatear(Traducir("Configuracion", "No se puede leer la configuración del archivo \"%1\" (%2)."),
                         {ruta, motivo});
    return LecturaConfiguracion::Ilegible;
  }
  // p changes only here, after the whole file was read, so a failed reading leaves the settings
  // intact.
  LeerLineaConfiguracion(p, *contenido);
  return LecturaConfiguracion::Leida;
}

std::string LineaConfiguracion(std::string_view banderas, std::string_view filas, std::string_view tiempo,
                               std::string_view movimientos, std::string_view computadora, std::string_view nivel) {
  std::string linea;
  // The texts go in as they are, so none may hold ';' or a line break, which the reader takes as
  // an end. Defaults give ";;10;1;0;3;".
  for (const std::string_view campo : {banderas, filas, tiempo, movimientos, computadora, nivel}) {
    linea += campo;
    linea += ';';
  }
  linea += "\r\n";
  return linea;
}

bool EscribirConfiguracion(const Principal& p, std::string_view banderas, std::string_view filas,
                           std::string_view tiempo, std::string_view movimientos, std::string* error) {
  if (Existe(p.RutaConfiguracion)) {
    std::string motivo;
    // Read only to learn whether it can be; the content is dropped. ReemplazarArchivo asks just
    // for write permission, so it would replace a file that can be written but not read.
    if (!LeerArchivo(p.RutaConfiguracion, &motivo)) {
      if (error)
        *error = Formatear(Traducir("Configuracion", "el archivo que hay no se puede leer (%1), y no se reemplaza"),
                           {motivo});
      return false;
    }
  }
  const std::string nivel = std::to_string(p.NivelComputadora);
  return ReemplazarArchivo(
      p.RutaConfiguracion,
      LineaConfiguracion(banderas, filas, tiempo, movimientos, p.Jugador2Computadora ? "1" : "0", nivel), error);
}
