#include "cursor_casilla.h"

#include <QPainter>
#include <QPainterPath>

CursorCasilla::CursorCasilla(QWidget* tablero) : QWidget(tablero) {
  setObjectName("cursorTablero");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void CursorCasilla::Colocar(const QRect& casilla) { setGeometry(casilla); }

void CursorCasilla::paintEvent(QPaintEvent*) {
  // White between two black lines: it stands out on maple and walnut, and in
  // grayscale, and stays inside the margin a unit picture leaves free.
  QPainter pintor(this);
  const auto anillo = [&pintor](const QRect& fuera, int grosor, const QColor& color) {
    QPainterPath camino;
    camino.setFillRule(Qt::OddEvenFill);
    camino.addRect(fuera);
    camino.addRect(fuera.adjusted(grosor, grosor, -grosor, -grosor));
    pintor.fillPath(camino, color);
  };
  const QRect r = rect();
  anillo(r, 1, Qt::black);
  anillo(r.adjusted(1, 1, -1, -1), 3, Qt::white);
  anillo(r.adjusted(4, 4, -4, -4), 1, Qt::black);
}
