// A picture box: shows an image, can take the size of it, switches between a
// flat single-line border and a sunken three-dimensional one, and reports
// pointer moves and presses with the position in twips inside its border.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointF>

class CuadroImagen : public QLabel {
  Q_OBJECT

 public:
  enum class Aspecto { Plano, TresDimensiones };

  explicit CuadroImagen(QWidget* padre = nullptr);

  void FijarAspecto(Aspecto aspecto);
  Aspecto aspecto() const { return aspecto_; }
  // With ajustarTamano the box takes the size of its picture plus its border.
  void FijarImagen(const QPixmap& imagen, bool ajustarTamano = false);
  // The pointer position of a mouse event, in twips from the top-left corner
  // inside the border.
  QPointF EnTwips(const QPointF& pixeles) const;

  // A box that acts on a click offers the same act to the keyboard (Space,
  // Return) and to screen readers (the press action), and shows it is a
  // button; a selectable one reports its sunken look as selected.
  void FijarPulsable(bool pulsable);
  bool pulsable() const { return pulsable_; }
  void FijarSeleccionable(bool seleccionable);
  bool seleccionable() const { return seleccionable_; }
  // A dotted outline while the box holds the keyboard focus.
  void FijarMarcoDeFoco(bool marco) { marcoDeFoco_ = marco; }
  // A black and white edge over the border, so a small light box shows on
  // light and dark ground and in grayscale; its fill stays as it is.
  void FijarContorno(bool contorno) { contorno_ = contorno; }
  bool contorno() const { return contorno_; }

 signals:
  void Pulsado(Qt::MouseButton boton, QPointF twips);
  void Click();
  void Movido(QPointF twips);

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  Aspecto aspecto_ = Aspecto::Plano;
  bool pulsadoIzquierdo_ = false;
  bool pulsable_ = false;
  bool seleccionable_ = false;
  bool marcoDeFoco_ = false;
  bool contorno_ = false;
};
