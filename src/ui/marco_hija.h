// The frame of a child window: tells the main window as soon as it has
// closed, before Qt gets round to deleting it.
#pragma once

#include <QCloseEvent>
#include <QMdiSubWindow>

class MarcoHija : public QMdiSubWindow {
  Q_OBJECT

 public:
  using QMdiSubWindow::QMdiSubWindow;

 signals:
  void cerrado();

 protected:
  void closeEvent(QCloseEvent* evento) override {
    QMdiSubWindow::closeEvent(evento);
    if (evento->isAccepted()) emit cerrado();
  }
};
