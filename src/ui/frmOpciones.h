// The options window: the four settings, this computer's network player and
// the start of network play.
#pragma once

#include <QWidget>

class frmPrincipal;

class frmOpciones : public QWidget {
  Q_OBJECT

 public:
  explicit frmOpciones(frmPrincipal& principal);
  void Form_Load();

 private:
  frmPrincipal& principal_;
};
