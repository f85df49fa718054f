#pragma once

#include <QImage>

// 15 twips to a pixel: the game lays its squares 1180 twips apart from the
// picture's top-left corner, so the square boundaries fall between pixels.
inline constexpr int LadoCasillaTwips = 1180;
inline constexpr int TwipsPorPixel = 15;

// Side of the board picture in pixels: just enough to hold the N squares.
constexpr int ladoTableroPx(int lado)
{
    return (lado * LadoCasillaTwips + TwipsPorPixel - 1) / TwipsPorPixel;
}

// Wooden board of lado x lado squares with the home rows of each army tinted.
// At escala 2 the same board is drawn with twice the pixels each way, for
// screens of twice the density; the grain is the same, only finer.
QImage dibujarTablero(int lado, int escala = 1);
