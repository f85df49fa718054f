/*
 * Draws a strip of numbers along a board and enlarges the window's frame to make room for it.
 * Colocar must come first: it sets the number of squares, the strip's geometry and the accessible
 * name, and painting then derives each number's box from the strip's current size. The frame is
 * fitted last, since it is measured from the strips' final geometry.
 */
#include "coordenadas.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "accesibilidad.h"

CoordenadasTablero::CoordenadasTablero(QWidget* padre, Qt::Orientation orientacion, const char* nombre)
    : QWidget(padre), orientacion_(orientacion) {
  setObjectName(nombre);
  MostrarComoImagen(this);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont letra = font();
  letra.setBold(true);
  setFont(letra);
}

int CoordenadasTablero::Grosor() const {
  const QFontMetrics fm = fontMetrics();
  return orientacion_ == Qt::Vertical ? fm.horizontalAdvance(QStringLiteral("8")) + 4 : fm.height() + 2;
}

void CoordenadasTablero::Colocar(const QRect& casillas, int lado) {
  lado_ = lado;
  // QRect's right() and bottom() are the last pixels inside, so the + 1 steps outside the board
  // before the gap is added.
  if (orientacion_ == Qt::Vertical)
    setGeometry(casillas.right() + 1 + Separacion, casillas.top(), Grosor(), casillas.height());
  else
    setGeometry(casillas.left(), casillas.bottom() + 1 + Separacion, casillas.width(), Grosor());
  PonerTextos();
  update();
}

QRect CoordenadasTablero::RectanguloNumero(int n) const {
  // Until Colocar is called lado_ is 0, which would be a division by zero below.
  if (lado_ <= 0) return {};
  // The squares' own rounding, so each number stays centred on its square.
  const int largo = orientacion_ == Qt::Vertical ? height() : width();
  // Multiplying before dividing spreads the leftover pixels: 100 pixels for 8 squares give edges
  // 0, 12, 25, 37, with no gap between neighbours.
  const int desde = (n - 1) * largo / lado_, hasta = n * largo / lado_;
  return orientacion_ == Qt::Vertical ? QRect(0, desde, width(), hasta - desde)
                                      : QRect(desde, 0, hasta - desde, height());
}

void CoordenadasTablero::PonerTextos() {
  setAccessibleName(orientacion_ == Qt::Vertical ? tr("Filas 1 a %1").arg(lado_) : tr("Columnas 1 a %1").arg(lado_));
}

void CoordenadasTablero::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  // Dark on the window's light green and on the setup window's darker one.
  pintor.setPen(QColor(0, 0, 0));
  for (int n = 1; n <= lado_; ++n) pintor.drawText(RectanguloNumero(n), Qt::AlignCenter, QString::number(n));
}

void CoordenadasTablero::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::LanguageChange) PonerTextos();
  QWidget::changeEvent(evento);
}

void AgrandarMarcoHasta(QWidget* formulario, QSize cliente) {
  // A form inside a frame has the frame resized, with its margins added; a form without a parent
  // is its own frame.
  QWidget* marco = formulario->parentWidget() ? formulario->parentWidget() : formulario;
  const QMargins bordes = marco != formulario ? marco->contentsMargins() : QMargins();
  // The larger of each dimension is taken, so the frame never shrinks here.
  const QSize tamano = marco->size().expandedTo(cliente.grownBy(bordes));
  if (tamano != marco->size()) marco->setFixedSize(tamano);
}

void DarSitioALasBandas(QWidget* formulario, const CoordenadasTablero& filas, const CoordenadasTablero& columnas) {
  constexpr int Holgura = 4;
  AgrandarMarcoHasta(formulario,
                     QSize(filas.geometry().right() + 1 + Holgura, columnas.geometry().bottom() + 1 + Holgura));
}
