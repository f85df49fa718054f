#include "disco.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void Fijar(std::string* error, const std::string& texto) {
  if (error) *error = texto;
}

std::string TextoErrno() { return std::strerror(errno); }

}  // namespace

std::optional<std::string> LeerArchivo(const std::string& ruta, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(ruta, ec)) {
    Fijar(error, "es una carpeta");
    return std::nullopt;
  }
  std::ifstream entrada(ruta, std::ios::binary);
  if (!entrada) {
    Fijar(error, TextoErrno());
    return std::nullopt;
  }
  std::ostringstream contenido;
  contenido << entrada.rdbuf();
  if (entrada.bad()) {
    Fijar(error, "no se pudo leer");
    return std::nullopt;
  }
  return std::move(contenido).str();
}

bool ReemplazarArchivo(const std::string& ruta, std::string_view contenido, std::string* error) {
  const fs::path destino(ruta);
  if (destino.filename().empty()) {
    Fijar(error, "nombre de archivo vacío");
    return false;
  }
  std::random_device azar;
  // A hidden name beside the target, so the rename stays within one folder.
  std::string nombreTemporal(1, '.');
  nombreTemporal.append(destino.filename().string()).append(".tmp").append(std::to_string(azar() % 1000000));
  const fs::path temporal = destino.parent_path() / nombreTemporal;

  const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fijar(error, TextoErrno());
    return false;
  }
  bool bien = true;
  std::size_t escrito = 0;
  while (bien && escrito < contenido.size()) {
    const ssize_t n = ::write(fd, contenido.data() + escrito, contenido.size() - escrito);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fijar(error, TextoErrno());
      bien = false;
    } else {
      escrito += static_cast<std::size_t>(n);
    }
  }
  if (bien && ::fsync(fd) != 0) {
    Fijar(error, TextoErrno());
    bien = false;
  }
  if (::close(fd) != 0 && bien) {
    Fijar(error, TextoErrno());
    bien = false;
  }
  if (bien && std::rename(temporal.c_str(), destino.c_str()) != 0) {
    Fijar(error, TextoErrno());
    bien = false;
  }
  if (!bien) ::unlink(temporal.c_str());
  return bien;
}

void CrearCarpeta(const std::string& ruta) {
  std::error_code ec;
  fs::create_directory(ruta, ec);
}

bool CarpetaEscribible(const std::string& ruta) { return ::access(ruta.c_str(), W_OK | X_OK) == 0; }

std::vector<std::string> DividirLineas(std::string_view texto) {
  std::vector<std::string> lineas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    const bool ultima = fin == std::string_view::npos;
    if (ultima) fin = texto.size();
    std::string_view linea = texto.substr(inicio, fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    lineas.emplace_back(linea);
    inicio = ultima ? texto.size() : fin + 1;
  }
  return lineas;
}
