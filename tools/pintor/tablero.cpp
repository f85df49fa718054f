#include "tablero.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double ladoCasillaPx = double(LadoCasillaTwipsInicial) / TwipsPorPixel;

struct Color {
  double r, g, b;
};

Color mezclar(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color escalar(Color a, double f) { return {a.r * f, a.g * f, a.b * f}; }

// Fixed integer hash, so every build draws exactly the same grain.
std::uint32_t dispersar(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

double azarEnRejilla(int x, int y, std::uint32_t semilla) {
  const std::uint32_t h = dispersar(std::uint32_t(x) * 0x9E3779B1U ^ dispersar(std::uint32_t(y) + semilla));
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double suavizar(double t) { return t * t * (3.0 - 2.0 * t); }

double ruido(double x, double y, std::uint32_t semilla) {
  const int x0 = int(std::floor(x));
  const int y0 = int(std::floor(y));
  const double fx = suavizar(x - x0);
  const double fy = suavizar(y - y0);
  const double a = azarEnRejilla(x0, y0, semilla);
  const double b = azarEnRejilla(x0 + 1, y0, semilla);
  const double c = azarEnRejilla(x0, y0 + 1, semilla);
  const double d = azarEnRejilla(x0 + 1, y0 + 1, semilla);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double ruidoFractal(double x, double y, std::uint32_t semilla) {
  double suma = 0.0;
  double amplitud = 0.5;
  for (int octava = 0; octava < 4; ++octava) {
    suma += amplitud * ruido(x, y, semilla + 101U * std::uint32_t(octava));
    x *= 2.03;
    y *= 2.03;
    amplitud *= 0.5;
  }
  return suma;
}

struct Madera {
  Color clara;
  Color veta;
};

// Maple for the light squares, walnut for the dark ones.
constexpr Madera arce{{232, 199, 146}, {190, 143, 88}};
constexpr Madera nogal{{150, 98, 56}, {92, 55, 30}};

constexpr Color tonoJugador1{58, 104, 190};
constexpr Color tonoJugador2{192, 62, 50};

// aLoLargo runs with the fibres and aTraves across them, both in pixels.
Color colorDeMadera(const Madera& madera, double aLoLargo, double aTraves, std::uint32_t semilla) {
  // Growth rings bent by slow noise, uneven in width, with fine pores aLoLargo the fibres.
  const double ondulacion = 2.4 * ruidoFractal(aLoLargo * 0.005, aTraves * 0.018, semilla) +
                            0.35 * ruido(aLoLargo * 0.03, aTraves * 0.04, semilla + 3U);
  const double anillos = aTraves * 0.115 + ondulacion;
  const double fase = anillos - std::floor(anillos);
  const double banda =
      std::pow(std::sin(fase * std::numbers::pi), 6.0) * (0.55 + 0.45 * ruido(anillos * 0.7, 1.5, semilla + 5U));
  const double poro = std::pow(ruido(aLoLargo * 0.045, aTraves * 1.7, semilla + 7U), 3.0);
  const double mancha = ruidoFractal(aLoLargo * 0.02 + 11.0, aTraves * 0.025, semilla + 13U) - 0.5;
  Color c = mezclar(madera.clara, madera.veta, 0.55 * banda + 0.35 * poro);
  return escalar(c, 1.0 + 0.12 * mancha);
}

int canal(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

}  // namespace

QImage dibujarTablero(int lado, int escala) {
  // Everything below is measured in pixels of the 1x picture; a pixel of
  // a larger picture samples the same field at its own centre.
  const int tamano = ladoTableroPx(lado);
  const int pixeles = tamano * escala;
  const double paso = 1.0 / escala;
  QImage imagen(pixeles, pixeles, QImage::Format_RGB32);

  for (int y = 0; y < pixeles; ++y) {
    const double cy = (y + 0.5) * paso;
    const int fila = std::min(int(cy / ladoCasillaPx), lado - 1);
    const double v = cy - fila * ladoCasillaPx;
    auto* linea = reinterpret_cast<QRgb*>(imagen.scanLine(y));
    for (int x = 0; x < pixeles; ++x) {
      const double cx = (x + 0.5) * paso;
      const int columna = std::min(int(cx / ladoCasillaPx), lado - 1);
      const double u = cx - columna * ladoCasillaPx;
      const bool clara = (fila + columna) % 2 == 0;
      const std::uint32_t semilla = dispersar(std::uint32_t(fila * 8 + columna + 1) * 2654435761U);

      // Light squares have their grain aTraves, dark ones down: a parquet.
      Color c = clara ? colorDeMadera(arce, u + fila * 31.0, v + columna * 17.0, semilla)
                      : colorDeMadera(nogal, v + columna * 23.0, u + fila * 13.0, semilla);

      const double variacion = 0.96 + 0.08 * azarEnRejilla(fila, columna, 77U);
      c = escalar(c, variacion);

      if (fila < 2)
        c = mezclar(c, escalar(tonoJugador2, clara ? 1.0 : 0.62), 0.09);
      else if (fila >= lado - 2)
        c = mezclar(c, escalar(tonoJugador1, clara ? 1.0 : 0.62), 0.09);

      // A soft bevel: light from the top left, shade on the far edges.
      const double derecha = ladoCasillaPx - u;
      const double abajo = ladoCasillaPx - v;
      double luz = 0.0;
      luz += 0.16 * std::max(0.0, 1.0 - u / 3.5);
      luz += 0.16 * std::max(0.0, 1.0 - v / 3.5);
      luz -= 0.20 * std::max(0.0, 1.0 - derecha / 3.5);
      luz -= 0.20 * std::max(0.0, 1.0 - abajo / 3.5);
      const double centro = std::hypot(u / ladoCasillaPx - 0.5, v / ladoCasillaPx - 0.5);
      luz -= 0.07 * centro * centro;
      luz += 0.035 - 0.07 * (cx + cy) / (2.0 * tamano);
      c = escalar(c, 1.0 + luz);

      linea[x] = qRgb(canal(c.r), canal(c.g), canal(c.b));
    }
  }

  QPainter pintor(&imagen);
  pintor.setRenderHint(QPainter::Antialiasing);
  if (escala != 1) pintor.scale(escala, escala);
  const double borde = lado * ladoCasillaPx;
  const QColor tinta(46, 28, 16);

  // The sliver past the last square (less than a pixel) joins the frame.
  pintor.fillRect(QRectF(borde, 0, tamano - borde, tamano), tinta);
  pintor.fillRect(QRectF(0, borde, tamano, tamano - borde), tinta);

  QPen lineaFina(QColor(46, 28, 16, 215), 1.0);
  pintor.setPen(lineaFina);
  for (int i = 1; i < lado; ++i) {
    const double p = i * ladoCasillaPx;
    pintor.drawLine(QPointF(p, 0), QPointF(p, borde));
    pintor.drawLine(QPointF(0, p), QPointF(borde, p));
  }

  // Each army's home rows end at an inlaid line of its colour.
  const auto filete = [&](double y, Color tono) {
    pintor.setPen(QPen(QColor(canal(tono.r), canal(tono.g), canal(tono.b), 235), 2.0));
    pintor.drawLine(QPointF(2.0, y), QPointF(borde - 2.0, y));
  };
  filete(2 * ladoCasillaPx - 2.2, escalar(tonoJugador2, 0.9));
  filete((lado - 2) * ladoCasillaPx + 2.2, tonoJugador1);

  pintor.setPen(QPen(tinta, 2.0));
  pintor.setBrush(Qt::NoBrush);
  pintor.drawRect(QRectF(1.0, 1.0, borde - 2.0, borde - 2.0));
  pintor.end();
  return imagen;
}
