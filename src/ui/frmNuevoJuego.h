// The setup window: board size, palette and the board on which the armies
// are set out.
#pragma once

#include <QWidget>

class frmPrincipal;

class frmNuevoJuego : public QWidget {
  Q_OBJECT

 public:
  explicit frmNuevoJuego(frmPrincipal& principal);
  void Form_Load();
  // Runs once the window is on screen (the board takes the focus).
  void TrasMostrar();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  frmPrincipal& principal_;
};
