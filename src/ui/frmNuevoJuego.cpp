#include "frmNuevoJuego.h"

#include <QCloseEvent>

#include "frmPrincipal.h"

frmNuevoJuego::frmNuevoJuego(frmPrincipal& principal) : principal_(principal) {
  setObjectName("frmNuevoJuego");
  setWindowTitle("Nuevo Juego");
}

void frmNuevoJuego::Form_Load() { principal_.MostrarMenus(false, true, false, true, true); }

void frmNuevoJuego::TrasMostrar() {}

void frmNuevoJuego::closeEvent(QCloseEvent* evento) {
  principal_.MostrarMenus(true, true, false, true, false);
  evento->accept();
}
