// The computer player as the windows see it: its answers come back to the
// window's own thread through the event loop.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "juego/computadora.h"

// Posts each answer to the event loop of `contexto`'s thread; an answer
// still queued when `contexto` goes is dropped with it.
class DespachadorQt : public Despachador {
 public:
  explicit DespachadorQt(QObject* contexto) : contexto_(contexto) {}
  void Publicar(std::function<void()> tarea) override {
    QMetaObject::invokeMethod(contexto_, std::move(tarea), Qt::QueuedConnection);
  }

 private:
  QObject* contexto_;
};
