/*
 * Moves and draws the keyboard's square cursor on a board. A window's event filter hands the
 * board's events to FiltrarEventoTablero, which shows or hides the ring with the focus and passes
 * plain keys to the window's callback; CasillaTrasFlecha and RectanguloEnTablero give the next
 * square and its pixels for Colocar.
 */
#include "cursor_casilla.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/tablero.h"
#include "twips.h"

bool FiltrarEventoTablero(QEvent* evento, CursorCasilla* cursor, const std::function<bool(int)>& tecla) {
  // The board's events start as it is made, before its cursor is.
  if (!cursor) return false;
  if (evento->type() == QEvent::FocusIn) cursor->show();
  if (evento->type() == QEvent::FocusOut) cursor->hide();
  if (evento->type() != QEvent::KeyPress) return false;
  const auto* pulsada = static_cast<QKeyEvent*>(evento);
  // The keypad bit is masked out so the keypad's arrows count as plain ones. With Shift or Ctrl
  // held, tecla is not called at all.
  return (pulsada->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && tecla(pulsada->key());
}

CursorCasilla::CursorCasilla(QWidget* tablero) : QWidget(tablero) {
  setObjectName("cursorTablero");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Without a background of its own the widget lets the board show through the middle of the ring.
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
    // The inner rectangle lies inside the outer one, so under this rule it is a hole and only the
    // edge is filled.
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

std::optional<int> CasillaTrasFlecha(const Principal& p, int casilla, int tecla) {
  const int lado = p.TableroX();
  int fila = FilaDeCasilla(p, casilla), columna = ColumnaDeCasilla(p, casilla);
  switch (tecla) {
    case Qt::Key_Left:
      --columna;
      break;
    case Qt::Key_Right:
      ++columna;
      break;
    case Qt::Key_Up:
      --fila;
      break;
    case Qt::Key_Down:
      ++fila;
      break;
    default:
      return std::nullopt;
  }
  // Left from column 1 gives 0, clamped back to 1: at an edge the same square is returned, not
  // nullopt, so the arrow still counts as a cursor key.
  return NumeroCasilla(p, std::clamp(fila, 1, lado), std::clamp(columna, 1, lado));
}

QRect RectanguloEnTablero(const Principal& p, int casilla) {
  const double lc = p.LadoCasillaTwips;
  const int fila = FilaDeCasilla(p, casilla), columna = ColumnaDeCasilla(p, casilla);
  // Both edges are converted from the board's origin, not from a rounded width, so one square's
  // last pixel is always just before its neighbour's first. The - 1 is there because QRect's
  // corner points are inclusive.
  return QRect(QPoint(twips(lc * (columna - 1)), twips(lc * (fila - 1))),
               QPoint(twips(lc * columna) - 1, twips(lc * fila) - 1));
}
