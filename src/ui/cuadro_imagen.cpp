/*
 * Draws a picture with a flat or sunken border and turns mouse and keyboard input into signals. A
 * left press and release become a click, and on a pressable box the keyboard raises the same
 * signal, so listeners handle one path. The sunken look doubles as the selected state, which is
 * why changing it also notifies screen readers.
 */
#include "cuadro_imagen.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "accesibilidad.h"
#include "twips.h"

CuadroImagen::CuadroImagen(QWidget* padre) : QLabel(padre) {
  InstalarAccesibilidad();
  // Without tracking, moves would be reported only while a button is held.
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
  // Sent only when the look really changes; setting the same look again stays silent.
  if (seleccionable_ && eraTresDimensiones != (aspecto == Aspecto::TresDimensiones)) {
    QAccessible::State cambio;
    cambio.selected = true;
    cambio.checked = true;
    QAccessibleStateChangeEvent evento(this, cambio);
    QAccessible::updateAccessibility(&evento);
  }
}

void CuadroImagen::FijarImagen(const QPixmap& imagen, bool ajustarTamano) {
  setPixmap(imagen);
  if (ajustarTamano && !imagen.isNull()) {
    const int borde = frameWidth();
    // The border is added on both sides: a 100 by 80 picture in the flat look, one pixel wide,
    // gives 102 by 82. A null picture leaves the size alone.
    resize(imagen.deviceIndependentSize().toSize() + QSize(2 * borde, 2 * borde));
  }
}

QPointF CuadroImagen::EnTwips(const QPointF& pixeles) const {
  const QPointF dentro = pixeles - QPointF(contentsRect().topLeft());
  return {aTwips(dentro.x()), aTwips(dentro.y())};
}

void CuadroImagen::FijarPulsable(bool pulsable) { pulsable_ = pulsable; }

void CuadroImagen::FijarSeleccionable(bool seleccionable) { seleccionable_ = seleccionable; }

void CuadroImagen::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::LeftButton) pulsadoIzquierdo_ = true;
  // Goes out before any click, for every button, so a listener can keep the position that the
  // click signal does not carry.
  emit Pulsado(evento->button(), EnTwips(evento->position()));
  evento->accept();
}

void CuadroImagen::mouseReleaseEvent(QMouseEvent* evento) {
  // A click needs the left button pressed here and released inside the box; dragging out before
  // release cancels it.
  const bool eraClick = pulsadoIzquierdo_ && evento->button() == Qt::LeftButton && rect().contains(evento->pos());
  pulsadoIzquierdo_ = false;
  evento->accept();
  // Emitted last, once the press is cleared and the event accepted, so a handler finds the box in
  // its resting state.
  if (eraClick) emit Click();
}

void CuadroImagen::mouseMoveEvent(QMouseEvent* evento) {
  emit Movido(EnTwips(evento->position()));
  QLabel::mouseMoveEvent(evento);
}

void CuadroImagen::keyPressEvent(QKeyEvent* evento) {
  const int tecla = evento->key();
  const bool pulsa = tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  // Holding the key down gives one click, not a stream. The keypad modifier is ignored because the
  // keypad's Enter carries it; other modifiers leave the key to the base class.
  if (pulsable_ && pulsa && !evento->isAutoRepeat() && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    evento->accept();
    emit Click();
    return;
  }
  QLabel::keyPressEvent(evento);
}

void CuadroImagen::paintEvent(QPaintEvent* evento) {
  QLabel::paintEvent(evento);
  if (contorno_) {
    QPainter pintor(this);
    const QRectF r(rect());
    pintor.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    pintor.drawRect(r.adjusted(1, 1, -1, -1));
    pintor.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The black line fills the two outer pixels, so this one-pixel white line, centred 2.5 in,
    // lands on the third.
    pintor.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
  }
  if (!marcoDeFoco_ || !hasFocus()) return;
  // Black dashes over white: seen on the picture, on the window's green and
  // in grayscale alike.
  QPainter pintor(this);
  // Inset so the two-pixel pen is not cut off at the widget's edge.
  const QRect borde = rect().adjusted(1, 1, -2, -2);
  pintor.setPen(QPen(Qt::white, 2));
  pintor.drawRect(borde);
  pintor.setPen(QPen(Qt::black, 2, Qt::DashLine));
  pintor.drawRect(borde);
}
