/*
 * Copies the shared state's message into a read-only text window while it is being built, so the
 * caller must fill that message before opening it.
 */
#include "frmMsgBox.h"

#include <QPlainTextEdit>

#include "twips.h"

frmMsgBox::frmMsgBox(Principal& estado, QWidget* padre) : QDialog(padre) {
  setObjectName("frmMsgBox");
  setWindowTitle("Velmora - Tarvon");
  // A window of its own, without maximise or minimise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(twipsTamano(13830, 8055));
  move(twips(200), twips(200));

  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setAccessibleName(tr("Datos del tablero"));
  Text1->setGeometry(twips(0, 0, 13815, 8055));
  Text1->setFont(FuenteSerif(12));
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setReadOnly(true);
  // Measured in the font set above, so it has to follow setFont; the two tabs that open a listing
  // row indent it by eight spaces.
  Text1->setTabStopDistance(4 * Text1->fontMetrics().horizontalAdvance(' '));
  Text1->setPlainText(QString::fromStdString(estado.Mensaje).replace("\r\n", "\n"));
  estado.Mensaje.clear();
}

void frmMsgBox::Mostrar(Principal& estado, QWidget* padre) {
  // Lives on the stack because exec blocks until closing, so the window and its text box are
  // destroyed on return.
  frmMsgBox ventana(estado, padre);
  ventana.exec();
}
