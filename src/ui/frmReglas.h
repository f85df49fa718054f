// The rules of the game, for the Ayuda menu: a few paragraphs, the legend of
// the unit pictures of both armies with how each moves, and the keys.
#pragma once

#include <QDialog>
#include <QString>

class Imagenes;
class QPushButton;
class QTextBrowser;
struct Principal;

class frmReglas : public QDialog {
  Q_OBJECT

 public:
  frmReglas(const Principal& estado, Imagenes& imagenes, QWidget* padre);

  QTextBrowser* txtReglas = nullptr;

 protected:
  // A language chosen while the window is open reaches it at once.
  void changeEvent(QEvent* evento) override;

 private:
  void PonerTextos();
  QPushButton* btnCerrar_ = nullptr;
};

// The rules as the window shows them; the pictures are named vto:<archivo>.
QString TextoReglas();
