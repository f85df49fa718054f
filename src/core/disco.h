// The only place that reads and writes files.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Larger than any game, template or settings file can be, by far: a bigger
// file is refused before it is read.
inline constexpr std::size_t TamanoMaximoArchivo = 64 * 1024;

// The whole file, or nothing with a reason in *error (in the player's
// language, ready to show after the file's name). Only a regular file is
// read: a folder, a pipe, a device or a socket is refused without blocking,
// and so is a file larger than `limite`. Every step of the read is checked.
std::optional<std::string> LeerArchivo(const std::string& ruta, std::string* error = nullptr);
std::optional<std::string> LeerArchivo(const std::string& ruta, std::string* error, std::size_t limite);
// Replaces the file as a whole: a temporary file in the same folder, flushed
// to disk, then renamed over the target, and the folder flushed. On failure
// the old file is intact and no temporary file is left behind.
// A symbolic link is followed: the file it points to is replaced, in that
// file's own folder. The file keeps its permissions; a write-protected one is
// refused. When the folder cannot take a temporary file but the file may be
// written, the file is written in place.
bool ReemplazarArchivo(const std::string& ruta, std::string_view contenido, std::string* error = nullptr);
// The start of every temporary name ReemplazarArchivo uses for a file of that
// name: ".name.tmp", the name shortened when it would not fit otherwise.
std::string PrefijoTemporal(std::string_view nombreArchivo);
// A fresh name for a temporary file beside `ruta`, in its folder: PrefijoTemporal
// and up to six random digits, so it fits however long the file's name is. A
// file of that name may exist already.
std::string RutaTemporal(const std::string& ruta);
// Creates a folder; an existing one, or a refusal, is ignored.
void CrearCarpeta(const std::string& ruta);
// True when a file can be created in the folder.
bool CarpetaEscribible(const std::string& ruta);
// Lines of a text with CR LF, LF or CR alone as ends; a last line without an
// end counts. A leading UTF-8 byte-order mark is skipped, and empty lines at
// the very end (an editor's last line end) are no lines.
std::vector<std::string> DividirLineas(std::string_view texto);
// The same lines as views into `texto`.
std::vector<std::string_view> DividirLineasVistas(std::string_view texto);
// The reason for a system error number in the player's language, whatever
// the C locale says.
std::string TextoErrorSistema(int numero);

// For tests only: the read call the module makes, so that a read that fails
// part way through can be shown. nullptr puts the system's back.
using FuncionLecturaDisco = ssize_t (*)(int fd, void* destino, std::size_t largo);
void FijarLecturaDiscoParaPruebas(FuncionLecturaDisco funcion);
