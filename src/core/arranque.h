// What the program does before the main window is shown.
#pragma once

#include <string>

#include "principal.h"

// Geometry constants, folders (created, failures ignored), network off,
// default settings, then the settings file. The program folder is the folder
// of the executable.
void IniciarPrincipal(Principal& p, const std::string& carpetaPrograma);

// An installed program folder belongs to root: then the data folders and the
// settings file live under the user's data folder, with the same names, and
// the installed settings file is the default until the user has one.
void IniciarPrincipal(Principal& p, const std::string& carpetaPrograma, bool carpetaEscribible,
                      const std::string& carpetaUsuario);
// The folder of the running program, as the system's bytes (whatever its
// name's encoding), from /proc/self/exe; empty when the system does not tell.
std::string CarpetaDelEjecutable();
// $XDG_DATA_HOME, else ~/.local/share, plus the game's folder name.
std::string CarpetaDatosUsuario();

std::string TituloCreditos();
std::string TextoCreditos();
