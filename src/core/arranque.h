// What the program does before the main window is shown.
#pragma once

#include <string>

#include "principal.h"

// Geometry constants, folders (created, failures ignored), network off,
// default settings, then the settings file. The program folder is the folder
// of the executable.
void IniciarPrincipal(Principal& p, const std::string& carpetaPrograma);

std::string TituloCreditos();
std::string TextoCreditos();
