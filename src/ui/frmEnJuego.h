// The game window: the board, both armies, whose turn it is, and the markers
// of the selected unit's moves.
#pragma once

#include <QWidget>

class frmPrincipal;

class frmEnJuego : public QWidget {
  Q_OBJECT

 public:
  explicit frmEnJuego(frmPrincipal& principal);
  void Form_Load();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void Form_Unload();
  frmPrincipal& principal_;
};
