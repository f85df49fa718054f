// Texts the player reads, in the language of the windows. The plain layers
// build every message through Traducir, which gives the Spanish source back
// until the windows install a translator at start-up; lupdate collects these
// calls as it collects tr(). Nothing written to a file may go through here:
// saved games, templates and the shared file are the same in every language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arguments of QCoreApplication::translate: context, Spanish source,
// disambiguation, and for plural forms the number "%n" stands for (-1: none).
using FuncionTraductor = std::string (*)(const char* contexto, const char* texto, const char* desambiguacion, int n);

// Set once at start-up, like the application's own translators; nullptr
// brings back the Spanish sources.
void InstalarTraductor(FuncionTraductor traductor);

// The text in the language installed, else the source with "%n" replaced by n.
std::string Traducir(const char* contexto, const char* texto, const char* desambiguacion = nullptr, int n = -1);

// Marks a text kept in a constant for lupdate; Traducir translates it where
// it is shown.
constexpr const char* Traducible(const char* /*contexto*/, const char* texto) { return texto; }

// The text with %1..%9 replaced by the arguments in one pass: an argument put
// in is never read again, so a file name holding "%2" stays as it is. A
// marker without its argument, and any other '%', is left alone.
std::string Formatear(std::string_view plantilla, const std::vector<std::string_view>& argumentos);
