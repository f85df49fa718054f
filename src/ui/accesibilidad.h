// What screen readers see of the game's own controls: a picture box that acts
// on a click is a button with the press action, and a list speaks its name
// before its value (on Linux Qt would speak only the value, "5x5" or "1").
#pragma once

#include <QString>

class QComboBox;

// Installs the interfaces once; every constructor that needs them calls it.
void InstalarAccesibilidad();

// Gives the list a spoken name of its own.
void NombrarLista(QComboBox* lista, const QString& nombre);
