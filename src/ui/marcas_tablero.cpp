/*
 * Draws the marks laid over the board as plain child widgets that paint themselves from their own
 * rect(), so whoever places one decides its size. Each starts hidden and lets the mouse through.
 * Strokes are inset by half their pen width, which keeps them whole inside the widget.
 */
#include "marcas_tablero.h"

#include <QPainter>

#include "accesibilidad.h"

namespace {

const QColor ColorSugerencia(255, 140, 0);
const QColor ColorUltimaJugada(40, 40, 40);

}  // namespace

MarcoSugerencia::MarcoSugerencia(QWidget* padre, const char* nombre, Qt::PenStyle trazo)
    : QWidget(padre), trazo_(trazo) {
  setObjectName(nombre);
  MostrarComoImagen(this);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // An explicit hide: showing the parent later does not bring the mark up with it, it needs its
  // own show().
  hide();
}

void MarcoSugerencia::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  QPen lapiz(ColorSugerencia, 4, trazo_);
  lapiz.setJoinStyle(Qt::MiterJoin);
  pintor.setPen(lapiz);
  pintor.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
}

QPixmap EstiloUnidadInactiva::generatedIconPixmap(QIcon::Mode modo, const QPixmap& imagen,
                                                  const QStyleOption* opcion) const {
  // Returning the picture as it came skips the greying of the base style, which still handles the
  // other modes.
  if (modo == QIcon::Disabled) return imagen;
  return QProxyStyle::generatedIconPixmap(modo, imagen, opcion);
}

MarcaUltimaJugada::MarcaUltimaJugada(QWidget* padre, const char* nombre) : QWidget(padre) {
  setObjectName(nombre);
  MostrarComoImagen(this);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void MarcaUltimaJugada::paintEvent(QPaintEvent*) {
  // Light under dark, so it shows on the dark squares of the board as on the light ones.
  QPainter pintor(this);
  pintor.fillRect(rect(), QColor(255, 255, 255, 130));
  pintor.fillRect(rect(), QBrush(ColorUltimaJugada, Qt::BDiagPattern));
  QPen lapiz(ColorUltimaJugada, 3);
  lapiz.setJoinStyle(Qt::MiterJoin);
  pintor.setPen(lapiz);
  pintor.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
  pintor.setPen(QPen(Qt::white, 1));
  // The dark pen covers 0 to 3 pixels from the edge; this line, centred at 3.5, fills 3 to 4, just
  // inside it.
  pintor.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
}

MarcoSeleccion::MarcoSeleccion(QWidget* padre) : QWidget(padre) {
  setObjectName("marcoSeleccion");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void MarcoSeleccion::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  const QRectF r(rect());
  pintor.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  pintor.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  pintor.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // White takes pixel 0 to 1 and black 1 to 3, together the 3 of AnchoMarcoSeleccion.
  pintor.drawRect(r.adjusted(2, 2, -2, -2));
}
