// The disk and the clock as network play uses them, and the rules for the
// names of the files beside the shared one.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/disco.h"
#include "core/textos.h"
#include "red.h"

namespace fs = std::filesystem;

LecturaRed EntornoRed::Leer(const std::string& ruta) {
  LecturaRed l;
  l.texto = LeerArchivo(ruta, &l.motivo);
  if (!l.texto) {
    // Missing means no file at all, not one that could not be read: only that
    // is put back by the side that wrote last.
    std::error_code ec;
    l.falta = fs::status(ruta, ec).type() == fs::file_type::not_found;
  }
  return l;
}

std::optional<std::string> EntornoRed::Reemplazar(const std::string& ruta, const std::string& texto) {
  std::string error;
  if (ReemplazarArchivo(ruta, texto, &error)) return std::nullopt;
  return error;
}

std::optional<std::string> EntornoRed::CrearSiFalta(const std::string& ruta, const std::string& texto) {
  // Written whole under a hidden name of the game's own, then linked in:
  // the link fails, leaving the file alone, when one stands there again.
  const std::string privado = RutaTemporal(ruta);
  std::string error;
  if (!ReemplazarArchivo(privado, texto, &error)) return error;
  const int enlace = ::link(privado.c_str(), ruta.c_str());
  const int causa = errno;
  ::unlink(privado.c_str());
  if (enlace == 0) return std::nullopt;
  if (causa == EEXIST) return Traducir("Red", "el archivo volvió a aparecer mientras se escribía");
  return TextoErrorSistema(causa);
}

std::tm EntornoRed::Momento() { return MomentoLocalActual(); }

std::vector<std::string> EntornoRed::Nombres(const std::string& carpeta) {
  std::vector<std::string> nombres;
  std::error_code ec;
  for (fs::directory_iterator it(carpeta.empty() ? "." : carpeta, ec), fin; !ec && it != fin; it.increment(ec))
    nombres.push_back(it->path().filename().string());
  return nombres;
}

std::string NombreCopiaConflicto(const std::string& ruta, const std::tm& momento) {
  char fecha[32];
  std::strftime(fecha, sizeof fecha, "%d-%m-%Y-%H-%M-%S", &momento);
  return ruta + "-conflicto-" + fecha;
}

bool EsCopiaDeSincronizacion(const std::string& nombre, const std::string& archivo) {
  // Syncthing puts its mark between the name and its extension.
  const std::size_t punto = archivo.rfind('.');
  const bool conExtension = punto != std::string::npos && punto > 0;
  const std::string raiz = conExtension ? archivo.substr(0, punto) : archivo;
  const std::string extension = conExtension ? archivo.substr(punto) : "";
  const std::string marca = raiz + ".sync-conflict-";
  return nombre.size() > marca.size() + extension.size() && nombre.starts_with(marca) && nombre.ends_with(extension);
}

bool EsTemporalDelJuego(const std::string& nombre) {
  const std::size_t tmp = nombre.rfind(".tmp");
  if (nombre.size() < 2 || nombre[0] != '.' || tmp == std::string::npos || tmp < 2) return false;
  const std::string cifras = nombre.substr(tmp + 4);
  return !cifras.empty() && std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int QuitarTemporalesViejos(const fs::path& carpeta, fs::file_time_type::duration edad) {
  int quitados = 0;
  std::error_code ec;
  const auto ahora = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code e;
    if (!fs::is_regular_file(it->symlink_status(e)) || !EsTemporalDelJuego(it->path().filename().string())) continue;
    const auto cuando = fs::last_write_time(it->path(), e);
    if (e || ahora - cuando < edad) continue;
    if (fs::remove(it->path(), e)) ++quitados;
  }
  return quitados;
}
