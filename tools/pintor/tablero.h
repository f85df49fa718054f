#pragma once

#include <QImage>

#include "core/geometria.h"
#include "ui/twips.h"

// Side of the board picture in pixels: just enough to hold the N squares.
// The game lays its squares LadoCasillaTwipsInicial twips apart from the
// picture's top-left corner, so the square boundaries fall between pixels.
constexpr int ladoTableroPx(int lado) { return (lado * LadoCasillaTwipsInicial + TwipsPorPixel - 1) / TwipsPorPixel; }

// Wooden board of lado x lado squares with the home rows of each army tinted.
// At escala 2 the same board is drawn with twice the pixels each way, for
// screens of twice the density; the grain is the same, only finer.
QImage dibujarTablero(int lado, int escala = 1);
