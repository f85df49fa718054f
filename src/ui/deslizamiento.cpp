/*
 * Paints a short slide of a unit between two squares, with the captured unit fading out, and keeps
 * the setting that turns it on. Empezar stores the pictures and the start time; from then on
 * position and opacity are computed from the clock, not from counted frames, so late timer ticks
 * shorten nothing and lengthen little. Actualizar repaints until the time is up, then Terminar
 * hides the widget and drops the pictures.
 */
#include "deslizamiento.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "idioma.h"

namespace {
constexpr const char* ClaveAnimar = "animarMovimientos";
}

bool LeerAnimarMovimientos() { return AjustesDelUsuario()->value(ClaveAnimar, true).toBool(); }

void GuardarAnimarMovimientos(bool animar) { AjustesDelUsuario()->setValue(ClaveAnimar, animar); }

Deslizamiento::Deslizamiento(QWidget* padre) : QWidget(padre) {
  setObjectName("deslizamiento");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  // Only differences between two readings are used, so it does not matter that this clock starts
  // at its first call.
  reloj = [] {
    static const QElapsedTimer arranque = [] {
      QElapsedTimer t;
      t.start();
      return t;
    }();
    return static_cast<std::int64_t>(arranque.elapsed());
  };
  tmrCuadro_.setTimerType(Qt::PreciseTimer);
  tmrCuadro_.setInterval(15);
  connect(&tmrCuadro_, &QTimer::timeout, this, &Deslizamiento::Actualizar);
}

void Deslizamiento::Empezar(const QPixmap& unidad, QRect desde, QRect hasta, const QPixmap& capturada,
                            const QPixmap& fondo) {
  // A slide still running is ended first, so its pictures and timer do not mix with the new one.
  Terminar();
  unidad_ = unidad;
  capturada_ = capturada;
  fondo_ = fondo;
  desde_ = desde;
  hasta_ = hasta;
  inicio_ = reloj();
  // The picture covers both squares and nothing else: the rest of the board stays live beneath.
  const int m = 2;
  setGeometry(desde.united(hasta).adjusted(-m, -m, m, m));
  raise();
  show();
  tmrCuadro_.start();
}

void Deslizamiento::Terminar() {
  tmrCuadro_.stop();
  if (!isVisible()) return;
  hide();
  unidad_ = capturada_ = fondo_ = QPixmap();
}

double Deslizamiento::Progreso() const {
  // Clamped, so a late frame cannot carry the unit past its square.
  return std::clamp(static_cast<double>(reloj() - inicio_) / DuracionMs, 0.0, 1.0);
}

QRect Deslizamiento::RectanguloActual() const {
  // Eased out: quick away from the old square, settling into the new one.
  const double p = Progreso();
  // Halfway through the time (p = 0.5) t is 0.75: three quarters of the way is already done.
  const double t = 1.0 - (1.0 - p) * (1.0 - p);
  const QPointF a = desde_.topLeft(), b = hasta_.topLeft();
  return QRect((a + (b - a) * t).toPoint(), hasta_.size());
}

double Deslizamiento::OpacidadCapturada() const { return capturada_.isNull() ? 0.0 : 1.0 - Progreso(); }

void Deslizamiento::Actualizar() {
  if (!isVisible()) return;
  if (Progreso() >= 1.0) {
    Terminar();
    return;
  }
  update();
}

void Deslizamiento::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  // The rectangles are kept in the parent's coordinates; this shift brings them into the widget's
  // own.
  const QPoint origen = -pos();
  // The order matters: the bare square hides the unit's widget already standing there, the
  // captured unit fades over it, and the moving unit goes on top.
  pintor.drawPixmap(hasta_.translated(origen), fondo_);
  if (!capturada_.isNull()) {
    pintor.setOpacity(OpacidadCapturada());
    pintor.drawPixmap(hasta_.translated(origen), capturada_);
    // Back to opaque, or the moving unit would fade too.
    pintor.setOpacity(1.0);
  }
  pintor.drawPixmap(RectanguloActual().translated(origen), unidad_);
}
