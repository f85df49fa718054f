/*
 * Draws a game's win chances as a curve and turns positions on it back into move numbers.
 * FijarChances and FijarActual store the state and ask for a repaint; paintEvent then reads it to
 * lay down the two coloured areas, the curve, the current move and the marks, in that order. Punto
 * maps a move to a pixel and JugadaEn maps a pixel's x back to the nearest move, both over the
 * same Area, so clicks and tooltips agree with the drawing. A click only emits Elegida; the
 * current move stays as it was until FijarActual is called.
 */
#include "grafico_ventaja.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "apariencia.h"

namespace {

// Leaves room for the current move's circle, radius 4.5 plus its outline, when it sits at an end
// or a corner of the area.
constexpr int Margen = 6;

QColor ColorMarca(GraficoVentaja::Marca m) {
  switch (m) {
    case GraficoVentaja::Marca::ErrorGrave:
      return QColor(200, 0, 0);
    case GraficoVentaja::Marca::Error:
      return QColor(235, 120, 0);
    case GraficoVentaja::Marca::Imprecision:
      return QColor(200, 180, 0);
    case GraficoVentaja::Marca::Ninguna:
      break;
  }
  // An invalid colour for Ninguna; paintEvent skips those moves before asking.
  return {};
}

}  // namespace

GraficoVentaja::GraficoVentaja(QWidget* padre) : QWidget(padre) {
  setObjectName("graficoVentaja");
  setAccessibleName(tr("Gráfico de la ventaja"));
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize GraficoVentaja::sizeHint() const { return {240, 110}; }

QSize GraficoVentaja::minimumSizeHint() const { return {120, 80}; }

void GraficoVentaja::FijarChances(std::vector<double> chances, std::vector<Marca> marcas) {
  chances_ = std::move(chances);
  for (double& c : chances_) c = std::clamp(c, 0.0, 1.0);
  marcas_ = std::move(marcas);
  // paintEvent indexes the marks by move, so both vectors must have equal length: missing marks
  // become Ninguna and surplus ones are dropped.
  marcas_.resize(chances_.size(), Marca::Ninguna);
  // The inner max keeps the upper bound at 0 for an empty game, since std::clamp needs low <=
  // high.
  actual_ = std::clamp(actual_, 0, std::max(0, Puntos() - 1));
  update();
}

void GraficoVentaja::FijarActual(int jugadas) {
  if (jugadas == actual_) return;
  actual_ = jugadas;
  update();
}

QRectF GraficoVentaja::Area() const { return QRectF(rect()).adjusted(Margen, Margen, -Margen, -Margen); }

// In a 240 by 110 widget with 5 points, the step is 228 / 4 = 57, so move 2 with chance 0.75 lies
// at x = 6 + 114 = 120, y = 104 - 73.5 = 30.5. A move outside the curve gets the middle height.
QPointF GraficoVentaja::Punto(int jugadas) const {
  const QRectF a = Area();
  const qreal paso = Puntos() > 1 ? a.width() / (Puntos() - 1) : 0;
  const double c = jugadas >= 0 && jugadas < Puntos() ? chances_[static_cast<std::size_t>(jugadas)] : 0.5;
  return {a.left() + paso * jugadas, a.bottom() - c * a.height()};
}

// Inverse of Punto in x: with a step of 57, x = 150 gives 144 / 57 = 2.53, so move 3. Returns -1
// when there are no points; a single point uses step 1 to avoid dividing by zero, and the clamp
// makes it move 0.
int GraficoVentaja::JugadaEn(qreal x) const {
  if (Puntos() == 0) return -1;
  const QRectF a = Area();
  const qreal paso = Puntos() > 1 ? a.width() / (Puntos() - 1) : 1;
  return std::clamp(static_cast<int>(std::lround((x - a.left()) / paso)), 0, Puntos() - 1);
}

namespace {

// A colour laid over the background at `alfa` of 255, as one opaque colour:
// an antialiased fill of a jagged curve costs several times more translucent.
QColor Mezcla(const QColor& color, const QColor& fondo, int alfa) {
  // Adding 127 rounds to nearest: 200 over 255 at alfa 90 is 235.6 and gives 236.
  const auto canal = [&](int c, int f) { return (c * alfa + f * (255 - alfa) + 127) / 255; };
  return QColor(canal(color.red(), fondo.red()), canal(color.green(), fondo.green()),
                canal(color.blue(), fondo.blue()));
}

}  // namespace

void GraficoVentaja::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const QColor fondo = palette().color(QPalette::Base);
  pintor.fillRect(rect(), fondo);
  const QRectF a = Area();
  const qreal medio = a.center().y();
  const QPen lineaMedia(palette().color(QPalette::Mid), 1, Qt::DashLine);
  // Returning here also guarantees that curva.back() below has a point to read.
  if (Puntos() == 0) {
    pintor.setPen(lineaMedia);
    pintor.drawLine(QPointF(a.left(), medio), QPointF(a.right(), medio));
    return;
  }

  // The curve with a point added wherever it crosses the middle, so that each
  // player's area, above the middle in its colour or below it in the other's,
  // is the curve held to its own half.
  QPolygonF curva;
  for (int k = 0; k < Puntos(); ++k) {
    const QPointF p = Punto(k);
    if (k > 0) {
      const QPointF q = curva.back();
      // Strictly negative means opposite sides, so the heights differ and the division is sound; a
      // point on the middle itself adds nothing. From (6, 40) to (63, 70) with the middle at 55,
      // the added point is at x = 34.5.
      if ((q.y() - medio) * (p.y() - medio) < 0)
        curva << QPointF(q.x() + (p.x() - q.x()) * (medio - q.y()) / (p.y() - q.y()), medio);
    }
    curva << p;
  }
  pintor.setPen(Qt::NoPen);
  for (const bool arriba : {true, false}) {
    QPolygonF lado;
    lado << QPointF(a.left(), medio);
    for (const QPointF& p : curva) lado << QPointF(p.x(), arriba ? std::min(p.y(), medio) : std::max(p.y(), medio));
    lado << QPointF(curva.back().x(), medio);
    pintor.setBrush(Mezcla(arriba ? ColorJugador1 : ColorJugador2, fondo, 90));
    pintor.drawPolygon(lado);
  }
  pintor.setPen(lineaMedia);
  pintor.drawLine(QPointF(a.left(), medio), QPointF(a.right(), medio));
  // Segment by segment: a wide pen's joins on a jagged polyline cost ten times more.
  pintor.setPen(QPen(palette().color(QPalette::Text), 1.5, Qt::SolidLine, Qt::RoundCap));
  pintor.setBrush(Qt::NoBrush);
  for (int k = 1; k < curva.size(); ++k) pintor.drawLine(curva[k - 1], curva[k]);

  // The move on the board: a line across, that shows in grey as well, under the marks.
  const QPointF actual = Punto(actual_);
  pintor.setPen(QPen(palette().color(QPalette::Text), 1));
  pintor.drawLine(QPointF(actual.x(), a.top()), QPointF(actual.x(), a.bottom()));
  pintor.setBrush(palette().color(QPalette::Base));
  pintor.drawEllipse(actual, 4.5, 4.5);
  for (int k = 0; k < Puntos(); ++k) {
    const Marca m = marcas_[static_cast<std::size_t>(k)];
    if (m == Marca::Ninguna) continue;
    pintor.setPen(QPen(palette().color(QPalette::Base), 1));
    pintor.setBrush(ColorMarca(m));
    const qreal radio = m == Marca::ErrorGrave ? 4.0 : 3.0;
    pintor.drawEllipse(Punto(k), radio, radio);
  }
  pintor.setPen(QPen(palette().color(QPalette::Mid), 1));
  pintor.setBrush(Qt::NoBrush);
  // The half-pixel inset centres the one-pixel frame on the outermost pixels instead of across the
  // widget's edge.
  pintor.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void GraficoVentaja::mousePressEvent(QMouseEvent* evento) {
  const int k = JugadaEn(evento->position().x());
  if (k >= 0) emit Elegida(k);
}

bool GraficoVentaja::event(QEvent* evento) {
  if (evento->type() == QEvent::ToolTip) {
    const auto* ayuda = static_cast<QHelpEvent*>(evento);
    const int k = JugadaEn(ayuda->pos().x());
    if (k < 0) {
      QToolTip::hideText();
      return true;
    }
    const int porcentaje = static_cast<int>(std::lround(chances_[static_cast<std::size_t>(k)] * 100));
    //: After a move, player 1's chance of winning in percent.
    QToolTip::showText(ayuda->globalPos(), tr("Jugada %1: el Jugador 1 tiene un %2 % de ganar").arg(k).arg(porcentaje),
                       this);
    return true;
  }
  // Passing the rest on is what gets paint and mouse events to their handlers.
  return QWidget::event(evento);
}
