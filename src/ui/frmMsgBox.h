// A long text that does not fit a message box: the square-table listing.
#pragma once

#include <QDialog>

#include "core/principal.h"

class QPlainTextEdit;

class frmMsgBox : public QDialog {
  Q_OBJECT

 public:
  // Shows Mensaje and empties it.
  frmMsgBox(Principal& estado, QWidget* padre = nullptr);
  // Opens it modally for the caller and waits until the user closes it.
  static void Mostrar(Principal& estado, QWidget* padre);

  QPlainTextEdit* Text1 = nullptr;
};
