// The row and column numbers beside a board: rows down its right edge,
// columns along its bottom, the same numbers a square's "(row,column)" gives
// in the list of moves and in its tooltip. A band of its own outside the
// board, so no square, unit or stored position moves for it.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class CoordenadasTablero : public QWidget {
  Q_OBJECT

 public:
  // Qt::Vertical: the rows' band; Qt::Horizontal: the columns'.
  CoordenadasTablero(QWidget* padre, Qt::Orientation orientacion, const char* nombre);

  // Beside the squares (a rectangle of the parent's) of a board of `lado` squares a side.
  void Colocar(const QRect& casillas, int lado);
  // How thick the band is at its font, and how far it keeps from the board.
  int Grosor() const;
  static constexpr int Separacion = 3;
  // Where number n (1..lado) is drawn, in the band.
  QRect RectanguloNumero(int n) const;
  int Lado() const { return lado_; }
  void PonerTextos();

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* evento) override;

 private:
  Qt::Orientation orientacion_;
  int lado_ = 0;
};

// The frame of a window sized as the game gives it grows, if it must, until
// its client area holds both bands with a little room to spare.
void DarSitioALasBandas(QWidget* formulario, const CoordenadasTablero& filas, const CoordenadasTablero& columnas);

// Grows the frame of `formulario` until its client area is at least this
// large; the frame's title bar and borders are known before the form inside
// has its final size.
void AgrandarMarcoHasta(QWidget* formulario, QSize cliente);
