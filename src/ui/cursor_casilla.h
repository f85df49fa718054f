// The keyboard's cursor on a board: a ring along the edges of one square.
// It lives inside the board picture, or just above it in the window, so the
// unit pictures and markers lying over the board are drawn over it and the
// ring never hides one of them.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/principal.h"

// Where an arrow key takes the cursor from `casilla`, stopping at the board's
// edges; nothing for any other key. Both boards move their cursor so.
std::optional<int> CasillaTrasFlecha(const Principal& p, int casilla, int tecla);
// The square's box in pixels from the top-left corner of the board's picture.
QRect RectanguloEnTablero(const Principal& p, int casilla);

class CursorCasilla;
class QEvent;
// The board's part of a window's event filter, the same on both boards: the
// cursor shows while the board has the focus, and a key pressed without
// modifiers (the keypad's aside) goes to `tecla`. True when `tecla` took it.
bool FiltrarEventoTablero(QEvent* evento, CursorCasilla* cursor, const std::function<bool(int)>& tecla);

class CursorCasilla : public QWidget {
  Q_OBJECT

 public:
  explicit CursorCasilla(QWidget* tablero);

  // The square's box in pixels of the parent.
  void Colocar(const QRect& casilla);

 protected:
  void paintEvent(QPaintEvent* evento) override;
};
