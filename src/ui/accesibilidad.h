// What screen readers see of the game's own controls and hear of its
// changes: a picture box that acts on a click is a button with the press
// action, a list speaks its name before its value (on Linux Qt would speak
// only the value, "5x5" or "1"), and Decir says what changed.
#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Installs the interfaces once; every constructor that needs them calls it.
void InstalarAccesibilidad();

// Gives the list a spoken name of its own and its value as its text; a
// value chosen while the list has the focus is said.
void NombrarLista(QComboBox* lista, const QString& nombre);

// A widget that only draws (an outline, a mark) is offered as a picture with
// its accessible name, not as an empty filler. Called before it is shown.
void MostrarComoImagen(QWidget* widget);

// Says a sentence to a screen reader at once, wherever the focus is, as a
// notification inside a status bar of the window: Qt 6.4's bridge sends a
// changed name or description as a reference to the object, not its text,
// and Orca 43 cannot speak that, but it speaks such a notification as soon
// as it is shown, without the word "notification".
void Decir(QWidget* ventana, const QString& texto);
// What Decir said last in this window; empty before the first time.
QString UltimoDicho(const QWidget* ventana);
