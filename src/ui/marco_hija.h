// The frame of a child window: tells the main window as soon as it has
// closed, before Qt gets round to deleting it, and keeps Tab inside the form.
#pragma once

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>

class MarcoHija : public QMdiSubWindow {
  Q_OBJECT

 public:
  using QMdiSubWindow::QMdiSubWindow;
  // A control outside the window that Tab reaches when it wraps, while shown
  // (the list of moves beside the game).
  void FijarVecino(QWidget* vecino) { vecino_ = vecino; }

 signals:
  void cerrado();

 protected:
  // Tab and Shift+Tab wrap from the form's last control to its first, and
  // back, without stopping on the frame: the frame would hand the focus on
  // at once, and a screen reader would hear the frame after the control.
  bool focusNextPrevChild(bool siguiente) override {
    QWidget* actual = focusWidget();
    if (!actual || actual == this || !isAncestorOf(actual)) return QMdiSubWindow::focusNextPrevChild(siguiente);
    const Qt::FocusReason motivo = siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    bool vuelta = false;
    for (QWidget* w = actual;;) {
      w = siguiente ? w->nextInFocusChain() : w->previousInFocusChain();
      if (w == this || !isAncestorOf(w)) vuelta = true;
      if (vuelta && vecino_ && vecino_->isVisible() && vecino_->isEnabled()) {
        vecino_->setFocus(motivo);
        return true;
      }
      if (w == actual) return false;
      if (w != this && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
        w->setFocus(motivo);
        return true;
      }
    }
  }

  void closeEvent(QCloseEvent* evento) override {
    QMdiSubWindow::closeEvent(evento);
    if (evento->isAccepted()) emit cerrado();
  }

 private:
  QPointer<QWidget> vecino_;
};
