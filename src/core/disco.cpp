#include "disco.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

#include "textos.h"

namespace fs = std::filesystem;

namespace {

FuncionLecturaDisco lecturaDisco = ::read;

void Fijar(std::string* error, const std::string& texto) {
  if (error) *error = texto;
}

void FijarErrno(std::string* error, int numero) { Fijar(error, TextoErrorSistema(numero)); }

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }
  // Closes now; false with errno set when the close reports an error.
  bool Cerrar() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string MotivoDemasiadoGrande(std::size_t limite) {
  return Formatear(Traducir("Disco", "es demasiado grande, más de %1 bytes, para ser un archivo del juego"),
                   {std::to_string(limite)});
}

// Why a file of this kind and size is not read, or empty when it may be.
std::string MotivoParaNoLeer(const struct stat& st, std::size_t limite) {
  if (S_ISDIR(st.st_mode)) return Traducir("Disco", "es una carpeta");
  if (S_ISFIFO(st.st_mode)) return Traducir("Disco", "no es un archivo común, sino una tubería con nombre");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
    return Traducir("Disco", "no es un archivo común, sino un dispositivo");
  if (S_ISSOCK(st.st_mode)) return Traducir("Disco", "no es un archivo común, sino un socket");
  if (!S_ISREG(st.st_mode)) return Traducir("Disco", "no es un archivo común");
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > limite) return MotivoDemasiadoGrande(limite);
  return {};
}

bool EscribirTodo(int fd, std::string_view contenido, std::string* error) {
  std::size_t escrito = 0;
  while (escrito < contenido.size()) {
    const ssize_t n = ::write(fd, contenido.data() + escrito, contenido.size() - escrito);
    if (n < 0) {
      if (errno == EINTR) continue;
      FijarErrno(error, errno);
      return false;
    }
    if (n == 0) {
      FijarErrno(error, ENOSPC);
      return false;
    }
    escrito += static_cast<std::size_t>(n);
  }
  return true;
}

// Follows symbolic links to the file that is to be written, which need not
// exist yet.
std::optional<fs::path> ResolverEnlaces(fs::path ruta, std::string* error) {
  constexpr int MaximoSaltos = 40;
  for (int salto = 0; salto <= MaximoSaltos; ++salto) {
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return ruta;
    std::error_code ec;
    const fs::path objetivo = fs::read_symlink(ruta, ec);
    if (ec) {
      FijarErrno(error, ec.value());
      return std::nullopt;
    }
    ruta = objetivo.is_absolute() ? objetivo : ruta.parent_path() / objetivo;
  }
  FijarErrno(error, ELOOP);
  return std::nullopt;
}

// The files the kernel makes up (those of /proc and /sys) fail a read for
// their own reasons, which are no fault of the disk.
bool DelSistema(int fd) {
  constexpr long Proc = 0x9fa0, Sys = 0x62656572;
  struct statfs fs {};
  return ::fstatfs(fd, &fs) == 0 && (fs.f_type == Proc || fs.f_type == Sys);
}

// After a rename, so that a power cut cannot bring the old name back. The new
// file is already in place: a folder that cannot be flushed changes nothing
// about what was written.
void AsegurarCarpeta(const fs::path& carpeta) {
  const int fd = ::open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// For a folder that takes no new file: the file itself is rewritten and cut
// to its new length. Not atomic, but the only way to save there at all.
bool EscribirEnSuLugar(const fs::path& destino, std::string_view contenido, std::string* error) {
  Descriptor fd(::open(destino.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.fd() < 0) {
    FijarErrno(error, errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Fijar(error, Traducir("Disco", "no es un archivo común"));
    return false;
  }
  if (!EscribirTodo(fd.fd(), contenido, error)) return false;
  if (::ftruncate(fd.fd(), static_cast<off_t>(contenido.size())) != 0 || ::fsync(fd.fd()) != 0) {
    FijarErrno(error, errno);
    return false;
  }
  if (!fd.Cerrar()) {
    FijarErrno(error, errno);
    return false;
  }
  return true;
}

// The file a replacement writes: the name given, through its links.
std::optional<fs::path> DestinoDe(const std::string& ruta, std::string* error) {
  if (fs::path(ruta).filename().empty()) {
    Fijar(error, Traducir("Disco", "nombre de archivo vacío"));
    return std::nullopt;
  }
  std::optional<fs::path> destino = ResolverEnlaces(ruta, error);
  if (!destino) return std::nullopt;
  if (destino->filename().empty()) {
    Fijar(error, Traducir("Disco", "nombre de archivo vacío"));
    return std::nullopt;
  }
  return destino;
}

// Whether the file already at `destino` may be replaced; false with the reason.
bool SePuedeReemplazar(const fs::path& destino, const struct stat& actual, std::string* error) {
  if (S_ISDIR(actual.st_mode)) {
    Fijar(error, Traducir("Disco", "es una carpeta"));
    return false;
  }
  if (!S_ISREG(actual.st_mode)) {
    Fijar(error, Traducir("Disco", "no es un archivo común"));
    return false;
  }
  // Even root, who may write anything, is kept from a file marked read-only.
  const bool marcado = (actual.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (marcado || ::access(destino.c_str(), W_OK) != 0) {
    if (!marcado && errno != EACCES)
      FijarErrno(error, errno);
    else
      Fijar(error, Traducir("Disco", "el archivo está protegido contra escritura"));
    return false;
  }
  return true;
}

// A hidden name beside the target, so the rename stays within one folder.
// Private until it has the old file's permissions. The descriptor, or -1
// with errno set.
int AbrirTemporal(const fs::path& destino, bool existe, fs::path& temporal) {
  int abierto = -1;
  for (int intento = 0; intento < 16 && abierto < 0; ++intento) {
    temporal = RutaTemporal(destino.string());
    abierto = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existe ? 0600 : 0666);
    if (abierto < 0 && errno != EEXIST) break;
  }
  return abierto;
}

// Writes the content, gives it the old file's permissions when there is one,
// flushes and closes; false with the reason on failure.
bool LlenarTemporal(Descriptor& fd, std::string_view contenido, const struct stat* anterior, std::string* error) {
  bool bien = EscribirTodo(fd.fd(), contenido, error);
  if (bien && anterior) {
    if (::fchmod(fd.fd(), anterior->st_mode & 07777) != 0) {
      FijarErrno(error, errno);
      bien = false;
    }
  }
  if (bien && ::fsync(fd.fd()) != 0) {
    FijarErrno(error, errno);
    bien = false;
  }
  if (!fd.Cerrar() && bien) {
    FijarErrno(error, errno);
    bien = false;
  }
  return bien;
}

}  // namespace

std::optional<std::string> LeerArchivo(const std::string& ruta, std::string* error) {
  return LeerArchivo(ruta, error, TamanoMaximoArchivo);
}

std::optional<std::string> LeerArchivo(const std::string& ruta, std::string* error, std::size_t limite) {
  // The kind is checked before opening, so that a pipe is never opened for
  // reading, and again on what was opened, in case the name changed hands.
  struct stat antes {};
  if (::stat(ruta.c_str(), &antes) != 0) {
    FijarErrno(error, errno);
    return std::nullopt;
  }
  if (std::string motivo = MotivoParaNoLeer(antes, limite); !motivo.empty()) {
    Fijar(error, motivo);
    return std::nullopt;
  }
  Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.fd() < 0) {
    FijarErrno(error, errno);
    return std::nullopt;
  }
  struct stat abierto {};
  if (::fstat(fd.fd(), &abierto) != 0) {
    FijarErrno(error, errno);
    return std::nullopt;
  }
  if (std::string motivo = MotivoParaNoLeer(abierto, limite); !motivo.empty()) {
    Fijar(error, motivo);
    return std::nullopt;
  }
  std::string texto;
  try {
    texto.reserve(static_cast<std::size_t>(abierto.st_size));
    char bloque[16384];
    for (;;) {
      const ssize_t n = lecturaDisco(fd.fd(), bloque, sizeof bloque);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (DelSistema(fd.fd()))
          Fijar(error, Traducir("Disco", "es un archivo del sistema, no un archivo de datos que se pueda leer"));
        else
          FijarErrno(error, errno);
        return std::nullopt;
      }
      if (n == 0) break;
      // A file that grows while it is read, or whose size the system does not
      // tell (those of /proc), is still held to the limit.
      if (texto.size() + static_cast<std::size_t>(n) > limite) {
        Fijar(error, MotivoDemasiadoGrande(limite));
        return std::nullopt;
      }
      texto.append(bloque, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    Fijar(error, Traducir("Disco", "no hay memoria suficiente para leerlo"));
    return std::nullopt;
  }
  // Fewer bytes than the file had when it was opened: it was cut short while
  // being read, and what was read is no whole file.
  if (texto.size() < static_cast<std::size_t>(abierto.st_size)) {
    Fijar(error, Traducir("Disco", "el archivo se acortó mientras se leía"));
    return std::nullopt;
  }
  if (!fd.Cerrar()) {
    FijarErrno(error, errno);
    return std::nullopt;
  }
  return texto;
}

void FijarLecturaDiscoParaPruebas(FuncionLecturaDisco funcion) { lecturaDisco = funcion ? funcion : ::read; }

std::string PrefijoTemporal(std::string_view nombreArchivo) {
  // ".", the name, ".tmp" and up to six digits must make one name the folder takes.
  constexpr std::size_t Anadido = 1 + 4 + 6;
  std::string_view corto = nombreArchivo.substr(0, std::min<std::size_t>(nombreArchivo.size(), NAME_MAX - Anadido));
  // Not cut inside a UTF-8 character.
  if (corto.size() < nombreArchivo.size())
    while (!corto.empty() && (static_cast<unsigned char>(nombreArchivo[corto.size()]) & 0xC0) == 0x80)
      corto.remove_suffix(1);
  std::string prefijo(1, '.');
  prefijo.append(corto).append(".tmp");
  return prefijo;
}

std::string RutaTemporal(const std::string& ruta) {
  const fs::path destino(ruta);
  std::random_device azar;
  return (destino.parent_path() / (PrefijoTemporal(destino.filename().string()) + std::to_string(azar() % 1000000)))
      .string();
}

bool ReemplazarArchivo(const std::string& ruta, std::string_view contenido, std::string* error) {
  const std::optional<fs::path> resuelto = DestinoDe(ruta, error);
  if (!resuelto) return false;
  const fs::path& destino = *resuelto;
  struct stat actual {};
  const bool existe = ::stat(destino.c_str(), &actual) == 0;
  if (existe && !SePuedeReemplazar(destino, actual, error)) return false;

  fs::path temporal;
  const int abierto = AbrirTemporal(destino, existe, temporal);
  if (abierto < 0) {
    const int causa = errno;
    if (existe && (causa == EACCES || causa == EPERM)) return EscribirEnSuLugar(destino, contenido, error);
    FijarErrno(error, causa);
    return false;
  }
  Descriptor fd(abierto);
  // Owner first: a change of owner may clear mode bits. Another user's file
  // that this user may write (0666, say) cannot be handed back to its owner
  // as a new file; it is rewritten where it stands rather than taken over,
  // which a sticky shared folder would refuse anyway.
  if (existe && (actual.st_uid != ::geteuid() || actual.st_gid != ::getegid()) &&
      ::fchown(fd.fd(), actual.st_uid, actual.st_gid) != 0) {
    fd.Cerrar();
    ::unlink(temporal.c_str());
    return EscribirEnSuLugar(destino, contenido, error);
  }
  bool bien = LlenarTemporal(fd, contenido, existe ? &actual : nullptr, error);
  if (bien && std::rename(temporal.c_str(), destino.c_str()) != 0) {
    FijarErrno(error, errno);
    bien = false;
  }
  if (!bien) {
    ::unlink(temporal.c_str());
    return false;
  }
  AsegurarCarpeta(destino.parent_path());
  return true;
}

void CrearCarpeta(const std::string& ruta) {
  std::error_code ec;
  fs::create_directory(ruta, ec);
}

bool CarpetaEscribible(const std::string& ruta) { return ::access(ruta.c_str(), W_OK | X_OK) == 0; }

std::vector<std::string_view> DividirLineasVistas(std::string_view texto) {
  constexpr std::string_view MarcaOrden = "\xEF\xBB\xBF";
  if (texto.starts_with(MarcaOrden)) texto.remove_prefix(MarcaOrden.size());
  std::vector<std::string_view> lineas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find_first_of("\r\n", inicio);
    if (fin == std::string_view::npos) {
      lineas.push_back(texto.substr(inicio));
      break;
    }
    lineas.push_back(texto.substr(inicio, fin - inicio));
    inicio = fin + (texto.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
  }
  while (!lineas.empty() && lineas.back().empty()) lineas.pop_back();
  return lineas;
}

std::vector<std::string> DividirLineas(std::string_view texto) {
  const std::vector<std::string_view> vistas = DividirLineasVistas(texto);
  return {vistas.begin(), vistas.end()};
}

std::string TextoErrorSistema(int numero) {
  switch (numero) {
    case ENOENT:
      return Traducir("Disco", "el archivo o la carpeta no existe");
    case EACCES:
      return Traducir("Disco", "permiso denegado");
    case EPERM:
      return Traducir("Disco", "operación no permitida");
    case EISDIR:
      return Traducir("Disco", "es una carpeta");
    case ENOTDIR:
      return Traducir("Disco", "una parte de la ruta no es una carpeta");
    case ENOSPC:
      return Traducir("Disco", "no queda espacio en el disco");
    case EDQUOT:
      return Traducir("Disco", "se agotó la cuota de disco");
    case EFBIG:
      return Traducir("Disco", "el archivo pasa del tamaño permitido");
    case EROFS:
      return Traducir("Disco", "el disco es de solo lectura");
    case EIO:
      return Traducir("Disco", "error de entrada o salida del disco");
    case ENAMETOOLONG:
      return Traducir("Disco", "el nombre es demasiado largo");
    case ELOOP:
      return Traducir("Disco", "hay demasiados enlaces simbólicos encadenados");
    case EMFILE:
    case ENFILE:
      return Traducir("Disco", "hay demasiados archivos abiertos");
    case ENOMEM:
      return Traducir("Disco", "no hay memoria suficiente");
    case ETXTBSY:
    case EBUSY:
      return Traducir("Disco", "el archivo está en uso");
    case EEXIST:
      return Traducir("Disco", "el archivo ya existe");
    case EXDEV:
      return Traducir("Disco", "el archivo está en otro disco");
    case EINVAL:
      return Traducir("Disco", "la operación no vale para este archivo");
    case ENXIO:
    case ENODEV:
      return Traducir("Disco", "el dispositivo no está disponible");
    case EAGAIN:
      return Traducir("Disco", "el archivo no está disponible por ahora");
    case ESTALE:
      return Traducir("Disco", "el archivo de red ya no es válido");
    case ENOTCONN:
      return Traducir("Disco", "se perdió la conexión con la carpeta de red");
    case ETIMEDOUT:
      return Traducir("Disco", "la carpeta de red no responde");
    case ENOSYS:
    case EOPNOTSUPP:
      return Traducir("Disco", "el disco o la carpeta no admite esta operación");
    case EINTR:
      return Traducir("Disco", "la operación se interrumpió");
    case ENOTEMPTY:
      return Traducir("Disco", "la carpeta no está vacía");
    default:
      return Formatear(Traducir("Disco", "error del sistema número %1"), {std::to_string(numero)});
  }
}
