// The only place that reads and writes files.
#pragma once

#include <optional>
#include <vector>
#include <string>
#include <string_view>

// The whole file, or nothing with a reason in *error.
std::optional<std::string> LeerArchivo(const std::string& ruta, std::string* error = nullptr);
// Replaces the file as a whole: a temporary file in the same folder, flushed
// to disk, then renamed over the target. On failure the old file is intact
// and no temporary file is left behind.
bool ReemplazarArchivo(const std::string& ruta, std::string_view contenido, std::string* error = nullptr);
// Creates a folder; an existing one, or a refusal, is ignored.
void CrearCarpeta(const std::string& ruta);
// True when a file can be created in the folder.
bool CarpetaEscribible(const std::string& ruta);
// Lines of a text with CR LF or bare LF ends; a last line without an end counts.
std::vector<std::string> DividirLineas(std::string_view texto);
