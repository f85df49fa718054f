// Paths between the system's bytes and Qt's strings. A folder or file name
// need not be UTF-8 (a Latin-1 "é" is the byte 0xE9): such a name is still
// opened, listed and saved under its own bytes, and only shown differently.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The path as a QString that gives back the same bytes: valid UTF-8 reads as
// its text, and each byte that is not UTF-8 becomes the lone surrogate
// U+DC80 + (byte - 0x80), as Python's file names do. Qt's own conversions
// would turn it into U+FFFD and lose the name.
QString RutaQt(std::string_view bytes);
// The bytes RutaQt took, for the system's calls. Any other text goes as UTF-8.
std::string RutaNativa(const QString& ruta);
// For showing a path: each byte that is not UTF-8 shows as U+FFFD, never dropped.
QString RutaVisible(const QString& ruta);
