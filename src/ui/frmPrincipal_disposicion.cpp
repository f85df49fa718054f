// The main window's place and size: the list of moves beside the game, the
// fit on the screen, the layout kept between sessions, and the children's
// frames placed in twips.
#include <QDockWidget>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>

#include "comodidades.h"
#include "frmPrincipal.h"
#include "idioma.h"
#include "lista_movimientos.h"
#include "twips.h"

void frmPrincipal::mnuListaMovimientos_Click(bool mostrar) { MostrarListaMovimientos(mostrar); }

void frmPrincipal::MostrarListaMovimientos(bool mostrar) {
  if (mnuListaMovimientos->isVisible()) mnuListaMovimientos->setChecked(mostrar);
  if (mostrar == dockMovimientos->isVisible()) return;
  // The frame grows by the list's width, so the game window keeps its size
  // and stays whole beside it, and the empty area right of the windows goes.
  const int ancho = AnchoListaMovimientos();
  const bool ajustar = isVisible() && !isMaximized() && !isFullScreen();
  if (mostrar) {
    anchoSinLista_ = width();
    int ocupado = 0;
    for (const QMdiSubWindow* hija : area_->subWindowList())
      if (hija->isVisible()) ocupado = std::max(ocupado, hija->geometry().right() + 1 + twips(60));
    if (ajustar) resize(width() + ancho, height());
    dockMovimientos->resize(ancho, dockMovimientos->height());
    dockMovimientos->show();
    resizeDocks({dockMovimientos}, {ancho}, Qt::Horizontal);
    // Then the area keeps just what its windows take: whatever its scroll
    // bars and the dock's separator took, and no more.
    if (ajustar && ocupado > 0) {
      if (layout()) layout()->activate();
      const int sobra = area_->viewport()->width() - ocupado;
      if (sobra != 0) resize(std::max(width() - sobra, minimumSizeHint().width()), height());
      resizeDocks({dockMovimientos}, {ancho}, Qt::Horizontal);
    }
    if (lstMovimientos->Actual() > 0) lstMovimientos->MostrarFila(lstMovimientos->Actual() - 1);
  } else {
    dockMovimientos->hide();
    if (ajustar && anchoSinLista_ > 0) resize(anchoSinLista_, height());
  }
}

int frmPrincipal::AnchoListaMovimientos() const {
  // An ordinary move's row on one line at the list's font; longer rows wrap.
  // Never more than two fifths of the screen, whatever the font.
  int ancho = std::max(twips(5400), lstMovimientos->AnchoParaCaracteres(50) + 8);
  if (const QScreen* pantalla = screen()) ancho = std::min(ancho, pantalla->availableGeometry().width() * 2 / 5);
  return ancho;
}

QRect GeometriaQueCabe(const QRect& cliente, const QMargins& marco, const QRect& disponible) {
  const QSize sitio = disponible.size().shrunkBy(marco);
  QRect r(cliente.topLeft(), cliente.size().boundedTo(sitio));
  // The frame's top-left corner goes no further left or up than the free
  // area's, and its bottom-right no further right or down.
  const QRect exterior = r.marginsAdded(marco);
  QPoint paso;
  if (exterior.right() > disponible.right()) paso.rx() = disponible.right() - exterior.right();
  if (exterior.bottom() > disponible.bottom()) paso.ry() = disponible.bottom() - exterior.bottom();
  if (exterior.left() + paso.x() < disponible.left()) paso.rx() = disponible.left() - exterior.left();
  if (exterior.top() + paso.y() < disponible.top()) paso.ry() = disponible.top() - exterior.top();
  return r.translated(paso);
}

void frmPrincipal::EncajarEnPantalla() {
  const QScreen* pantalla = screen();
  if (!marcoPendiente_ || encajando_ || !pantalla || !isVisible() || isMaximized() || isFullScreen()) return;
  const QRect cliente = geometry(), exterior = frameGeometry();
  const QMargins marco(cliente.left() - exterior.left(), cliente.top() - exterior.top(),
                       exterior.right() - cliente.right(), exterior.bottom() - cliente.bottom());
  // Until the window manager has framed the window its frame is unknown; once
  // it is, the window is fitted that one time and then left to the player.
  if (marco.isNull()) return;
  marcoPendiente_ = false;
  const QRect cabe = GeometriaQueCabe(cliente, marco, pantalla->availableGeometry());
  // A window that fits and that the player dragged partly off the screen stays where it was put.
  if (cabe.size() == cliente.size()) return;
  encajando_ = true;
  resize(cabe.size());
  if (cabe.topLeft() != cliente.topLeft()) move(cabe.topLeft() - QPoint(marco.left(), marco.top()));
  encajando_ = false;
}

void frmPrincipal::moveEvent(QMoveEvent* evento) {
  QMainWindow::moveEvent(evento);
  EncajarEnPantalla();
}

void frmPrincipal::resizeEvent(QResizeEvent* evento) {
  QMainWindow::resizeEvent(evento);
  EncajarEnPantalla();
}

void frmPrincipal::GuardarDisposicionVentana() {
  DisposicionVentana d;
  d.maximizada = isMaximized();
  // The place as it stands without the list, which only a game shows.
  d.lugar = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  if (dockMovimientos->isVisible() && !d.maximizada && anchoSinLista_ > 0) d.lugar.setWidth(anchoSinLista_);
  d.docks = saveState();
  d.listaVisible = mnuListaMovimientos->isChecked();
  GuardarDisposicion(*AjustesDelUsuario(), d);
}

void frmPrincipal::RecuperarDisposicionVentana() {
  const DisposicionVentana d = LeerDisposicion(*AjustesDelUsuario());
  if (!d.docks.isEmpty()) {
    restoreState(d.docks);
    // The list shows with a game only.
    dockMovimientos->hide();
  }
  mnuListaMovimientos->setChecked(d.listaVisible);
  const QScreen* pantalla = screen();
  // A place on a screen that is gone, or larger than this one, is not taken.
  if (!d.lugar.isValid() || !pantalla || !pantalla->availableGeometry().contains(d.lugar)) return;
  setGeometry(d.lugar);
  if (d.maximizada) showMaximized();
}

void FijarTamanoExterior(QWidget* formulario, int anchoTwips, int altoTwips) {
  QWidget* marco = formulario->parentWidget() ? formulario->parentWidget() : formulario;
  marco->setFixedSize(twipsTamano(anchoTwips, altoTwips));
}

void FijarPosicion(QWidget* formulario, int leftTwips, int topTwips) {
  QWidget* marco = formulario->parentWidget() ? formulario->parentWidget() : formulario;
  marco->move(twips(leftTwips), twips(topTwips));
}

QPoint PosicionVentana(QWidget* formulario) {
  QWidget* marco = formulario->parentWidget() ? formulario->parentWidget() : formulario;
  return marco->pos();
}
