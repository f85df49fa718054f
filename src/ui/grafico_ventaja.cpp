#include "grafico_ventaja.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

const QColor ColorJugador1(0, 0, 255);
const QColor ColorJugador2(255, 0, 0);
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
  marcas_.resize(chances_.size(), Marca::Ninguna);
  actual_ = std::clamp(actual_, 0, std::max(0, Puntos() - 1));
  update();
}

void GraficoVentaja::FijarActual(int jugadas) {
  if (jugadas == actual_) return;
  actual_ = jugadas;
  update();
}

QRectF GraficoVentaja::Area() const { return QRectF(rect()).adjusted(Margen, Margen, -Margen, -Margen); }

QPointF GraficoVentaja::Punto(int jugadas) const {
  const QRectF a = Area();
  const qreal paso = Puntos() > 1 ? a.width() / (Puntos() - 1) : 0;
  const double c = jugadas >= 0 && jugadas < Puntos() ? chances_[static_cast<std::size_t>(jugadas)] : 0.5;
  return {a.left() + paso * jugadas, a.bottom() - c * a.height()};
}

int GraficoVentaja::JugadaEn(qreal x) const {
  if (Puntos() == 0) return -1;
  const QRectF a = Area();
  const qreal paso = Puntos() > 1 ? a.width() / (Puntos() - 1) : 1;
  return std::clamp(static_cast<int>(std::lround((x - a.left()) / paso)), 0, Puntos() - 1);
}

void GraficoVentaja::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.fillRect(rect(), palette().color(QPalette::Base));
  const QRectF a = Area();
  const qreal medio = a.center().y();
  pintor.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
  pintor.drawLine(QPointF(a.left(), medio), QPointF(a.right(), medio));
  if (Puntos() == 0) return;

  // Player 1's side above the middle in its colour, player 2's below in its own.
  QPainterPath curva;
  curva.moveTo(a.left(), medio);
  for (int k = 0; k < Puntos(); ++k) curva.lineTo(Punto(k));
  curva.lineTo(Punto(Puntos() - 1).x(), medio);
  curva.closeSubpath();
  pintor.setPen(Qt::NoPen);
  pintor.save();
  pintor.setClipRect(QRectF(a.left(), a.top(), a.width(), medio - a.top()));
  pintor.setBrush(QColor(ColorJugador1.red(), ColorJugador1.green(), ColorJugador1.blue(), 90));
  pintor.drawPath(curva);
  pintor.setClipRect(QRectF(a.left(), medio, a.width(), a.bottom() - medio));
  pintor.setBrush(QColor(ColorJugador2.red(), ColorJugador2.green(), ColorJugador2.blue(), 90));
  pintor.drawPath(curva);
  pintor.restore();
  pintor.setPen(QPen(palette().color(QPalette::Text), 1.5));
  pintor.setBrush(Qt::NoBrush);
  QPainterPath linea;
  linea.moveTo(Punto(0));
  for (int k = 1; k < Puntos(); ++k) linea.lineTo(Punto(k));
  pintor.drawPath(linea);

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
  return QWidget::event(evento);
}
