#include "cuadro_imagen.h"

#include <QMouseEvent>
#include <QPalette>

#include "twips.h"

CuadroImagen::CuadroImagen(QWidget* padre) : QLabel(padre) {
  setMouseTracking(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FijarAspecto(Aspecto::Plano);
}

void CuadroImagen::FijarAspecto(Aspecto aspecto) {
  const bool eraTresDimensiones = aspecto_ == Aspecto::TresDimensiones;
  aspecto_ = aspecto;
  if (aspecto == Aspecto::Plano) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Back to the window's colours; only a box that was sunken ever left them.
    if (eraTresDimensiones) setPalette(QPalette());
  } else {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(3);
    // A gold and bronze bevel: on a white box the usual light edge vanishes.
    QPalette bisel = palette();
    bisel.setColor(QPalette::Light, QColor(255, 200, 40));
    bisel.setColor(QPalette::Dark, QColor(110, 70, 0));
    setPalette(bisel);
  }
}

void CuadroImagen::FijarImagen(const QPixmap& imagen, bool ajustarTamano) {
  setPixmap(imagen);
  if (ajustarTamano && !imagen.isNull()) {
    const int borde = frameWidth();
    resize(imagen.deviceIndependentSize().toSize() + QSize(2 * borde, 2 * borde));
  }
}

QPointF CuadroImagen::EnTwips(const QPointF& pixeles) const {
  const QPointF dentro = pixeles - QPointF(contentsRect().topLeft());
  return {aTwips(dentro.x()), aTwips(dentro.y())};
}

void CuadroImagen::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::LeftButton) pulsadoIzquierdo_ = true;
  emit Pulsado(evento->button(), EnTwips(evento->position()));
  evento->accept();
}

void CuadroImagen::mouseReleaseEvent(QMouseEvent* evento) {
  const bool eraClick = pulsadoIzquierdo_ && evento->button() == Qt::LeftButton && rect().contains(evento->pos());
  pulsadoIzquierdo_ = false;
  evento->accept();
  if (eraClick) emit Click();
}

void CuadroImagen::mouseMoveEvent(QMouseEvent* evento) {
  emit Movido(EnTwips(evento->position()));
  QLabel::mouseMoveEvent(evento);
}
