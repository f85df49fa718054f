#include "cuadro_imagen.h"

#include <QMouseEvent>

#include "twips.h"

CuadroImagen::CuadroImagen(QWidget* padre) : QLabel(padre) {
  setMouseTracking(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FijarAspecto(Aspecto::Plano);
}

void CuadroImagen::FijarAspecto(Aspecto aspecto) {
  aspecto_ = aspecto;
  if (aspecto == Aspecto::Plano) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  } else {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(3);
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
