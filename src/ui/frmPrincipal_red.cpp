// The main window's side of network play: the timer, and the game window as
// the network player sees it.
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QToolTip>

#include "frmPrincipal.h"
#include "twips.h"

class frmPrincipal::VistaRedVentanas : public VistaRed {
 public:
  explicit VistaRedVentanas(frmPrincipal& w) : w_(w) {}

  void CerrarEnJuego() override {
    // Nothing of the frame is painted again until the new window stands
    // where the old one stood, so the swap does not blink.
    w_.area_->setUpdatesEnabled(false);
    consejoVisible_ = QToolTip::isVisible();
    frmEnJuego* ventana = w_.EnJuego();
    if (!ventana) return;
    const QPoint donde = PosicionVentana(ventana);
    w_.TopEnJuego = QString::number(qRound(aTwips(donde.y())));
    w_.LeftEnJuego = QString::number(qRound(aTwips(donde.x())));
    CerrarHija(ventana);
  }

  void AbrirEnJuego() override {
    frmEnJuego* ventana = w_.AbrirEnJuego();
    FijarPosicion(ventana, w_.LeftEnJuego.toInt(), w_.TopEnJuego.toInt());
    w_.area_->setUpdatesEnabled(true);
    if (consejoVisible_) MostrarConsejoBajoElPuntero(ventana);
  }

  void FijarTitulo(const std::string& titulo) override {
    if (frmEnJuego* ventana = w_.EnJuego()) ventana->setWindowTitle(QString::fromStdString(titulo));
  }

  void FijarEstados(const std::string& j1, const std::string& j2) override {
    frmEnJuego* ventana = w_.EnJuego();
    if (!ventana) return;
    ventana->lblJ1_Estado->setText(QString::fromStdString(j1));
    ventana->lblJ2_Estado->setText(QString::fromStdString(j2));
  }

  void Informar(const std::string& texto) override {
    QWidget* padre = w_.EnJuego() ? static_cast<QWidget*>(w_.EnJuego()) : &w_;
    w_.avisos_.Informar(padre, QString::fromStdString(texto), TituloAplicacion, Avisos::Icono::Informacion);
  }

  void Reloj(bool encendido) override {
    if (encendido)
      w_.tmrRed.start();
    else
      w_.tmrRed.stop();
  }

 private:
  // The square tooltip the pointer was showing belonged to the old window;
  // the new one answers for the same spot at once.
  static void MostrarConsejoBajoElPuntero(frmEnJuego* ventana) {
    const QPoint puntero = QCursor::pos();
    QWidget* debajo = QApplication::widgetAt(puntero);
    if (!debajo || !ventana->isAncestorOf(debajo)) return;
    QHelpEvent consejo(QEvent::ToolTip, debajo->mapFromGlobal(puntero), puntero);
    QApplication::sendEvent(debajo, &consejo);
  }

  frmPrincipal& w_;
  bool consejoVisible_ = false;
};

void frmPrincipal::tmrRed_Timer() {
  if (jugadorRed_) jugadorRed_->Tick();
}

void frmPrincipal::IniciarJuegoEnRed() {
  if (!jugadorRed_) {
    vistaRed_ = std::make_unique<VistaRedVentanas>(*this);
    jugadorRed_ = std::make_unique<JugadorRed>(estado_, *vistaRed_, entornoRed_);
  }
  jugadorRed_->Iniciar();
  mnuGuardarJuego->setVisible(false);
  mnuSugerirMovimiento->setVisible(false);
  PartidaAbierta(enJuego_);
  // The game window opened for this game as a local one: the computer never plays a network game.
  if (enJuego_) enJuego_->ContrincanteCambiado();
}

void frmPrincipal::TurnoTerminadoEnRed() {}

void frmPrincipal::AnunciarVictoriaEnRed() {
  if (jugadorRed_) {
    jugadorRed_->AnunciarVictoria();
    return;
  }
  // Network play switched on without the network player: nothing to tell.
  estado_.JuegoEnRed = false;
  tmrRed.stop();
}
