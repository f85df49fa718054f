// The small painted marks over the game's board: the hint's outlines, the
// last move's squares and the selected unit's outline, and the style that
// keeps disabled unit pictures in colour.
#pragma once

#include <QProxyStyle>
#include <QWidget>

// The outline around a square of the hint; it passes every click on to what lies beneath.
inline constexpr int MargenSugerencia = 90;
class MarcoSugerencia : public QWidget {
 public:
  MarcoSugerencia(QWidget* padre, const char* nombre, Qt::PenStyle trazo);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Qt::PenStyle trazo_;
};

// Disabled unit pictures keep their colours: the final position must still
// show which army stands where, not two grey ones.
class EstiloUnidadInactiva : public QProxyStyle {
 public:
  QPixmap generatedIconPixmap(QIcon::Mode modo, const QPixmap& imagen, const QStyleOption* opcion) const override;
};

// The origin and destination of the last move: a dark hatched square below
// the units, so the markers and the hint stay in front of it, and seen by
// its pattern on a grey screen as well as by its colour.
inline constexpr int MargenUltimaJugada = 110;
class MarcaUltimaJugada : public QWidget {
 public:
  MarcaUltimaJugada(QWidget* padre, const char* nombre);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The selected unit's outline, just outside its picture: white over black, so
// it shows on the light squares and the dark ones, and in grayscale.
inline constexpr int AnchoMarcoSeleccion = 3;
class MarcoSeleccion : public QWidget {
 public:
  explicit MarcoSeleccion(QWidget* padre);

 protected:
  void paintEvent(QPaintEvent*) override;
};
