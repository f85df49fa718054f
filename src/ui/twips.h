// Every position and size the game gives is in twips; Qt works in
// device-independent pixels and scales those for high-DPI screens itself.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

inline constexpr int TwipsPorPixel = 15;

// Twips to pixels.
inline int twips(double t) { return qRound(t / TwipsPorPixel); }
inline QRect twips(double left, double top, double ancho, double alto) {
  return QRect(twips(left), twips(top), twips(ancho), twips(alto));
}
inline QSize twipsTamano(double ancho, double alto) { return QSize(twips(ancho), twips(alto)); }
// Pixels to twips, for pointer positions.
inline double aTwips(double pixeles) { return pixeles * TwipsPorPixel; }

// The classic bold interface font of the game, with the closest installed
// sans-serif standing in for it.
QFont FuenteInterfaz(double puntos = 9.75, bool negrita = true);
// Times New Roman, or the closest installed serif.
QFont FuenteSerif(double puntos = 12);
