// The advantage over a whole game: player 1's chance of winning after each
// move, above the middle line for player 1 (blue) and below it for player 2
// (red), with the move shown on the board marked. A click on it asks for
// that move. Painted by hand: a few hundred points need no charting library,
// and the program starts no slower for it.
#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

class GraficoVentaja : public QWidget {
  Q_OBJECT

 public:
  // How a move was judged, for the dot above it.
  enum class Marca { Ninguna, Imprecision, Error, ErrorGrave };

  explicit GraficoVentaja(QWidget* padre = nullptr);

  // chances[k]: player 1's chance, 0..1, after k moves (chances[0], the start).
  void FijarChances(std::vector<double> chances, std::vector<Marca> marcas);
  // The position after `jugadas` moves is on the board.
  void FijarActual(int jugadas);
  int Actual() const { return actual_; }
  int Puntos() const { return static_cast<int>(chances_.size()); }
  // The point of move k in the widget, for tests and tooltips.
  QPointF Punto(int jugadas) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void Elegida(int jugadas);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  bool event(QEvent* evento) override;

 private:
  int JugadaEn(qreal x) const;
  QRectF Area() const;

  std::vector<double> chances_;
  std::vector<Marca> marcas_;
  int actual_ = 0;
};
