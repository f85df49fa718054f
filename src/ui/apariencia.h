// What the windows share of the game's look and words: the side of a unit's
// picture, the players' colours, the game's light green, and the names of a
// unit and a square as the pictures and their tooltips show them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

// A unit's picture and the marker of a move's target, in twips.
inline constexpr int LadoUnidadTwips = 930;
inline constexpr int LadoMarcadorTwips = 465;

inline const QColor ColorJugador1(0, 0, 255);
inline const QColor ColorJugador2(255, 0, 0);
// The background of the main window's area and of the game window.
inline const QColor VerdeClaro(192, 255, 192);

// One role of the widget's own palette.
void Colorear(QWidget* w, QPalette::ColorRole papel, const QColor& color);

// "Infantería", in the language of the windows.
QString NombreTipo(int tipo);
// "Cuadro: 16 (4,1)": the square's number (empty where there is none), its
// row and its column.
QString TextoCuadro(const QString& casilla, int fila, int columna);
// What a unit's picture is called: "Infantería del Jugador 1, Cuadro: 16 (4,1)".
QString NombreUnidadEnCuadro(int tipo, int jugador, const QString& cuadro);
