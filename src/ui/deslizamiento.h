// A move that can be followed: the moving unit's picture slides from its old
// square to its new one, and a captured unit fades where it stood. It is only
// a picture over the board: the unit's own widget is already on its new
// square when the slide starts, so the game, the clicks and the screen reader
// never wait for it.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

// The user's choice, kept in their own settings; on unless switched off.
bool LeerAnimarMovimientos();
void GuardarAnimarMovimientos(bool animar);

class Deslizamiento : public QWidget {
  Q_OBJECT

 public:
  // About what the eye follows without the game feeling slow.
  static constexpr int DuracionMs = 150;

  explicit Deslizamiento(QWidget* padre);

  // The pictures as they were before the move: the unit that moves, the one
  // it takes (null for none), and the board under the new square, which
  // covers the unit's widget there until the slide arrives.
  void Empezar(const QPixmap& unidad, QRect desde, QRect hasta, const QPixmap& capturada, const QPixmap& fondo);
  // Jumps to the end and hides: a new move, a key, the window closing.
  void Terminar();
  bool EnCurso() const { return isVisible(); }
  // Where the moving picture stands now, and how much of the captured one shows (1 to 0).
  QRect RectanguloActual() const;
  double OpacidadCapturada() const;
  // Brings the picture in line with the clock; the timer calls it every frame.
  void Actualizar();

  // Milliseconds of a steady clock; a test gives its own and calls Actualizar.
  std::function<std::int64_t()> reloj;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double Progreso() const;

  QTimer tmrCuadro_;
  std::int64_t inicio_ = 0;
  QPixmap unidad_, capturada_, fondo_;
  QRect desde_, hasta_;
};
