#include "frmEnJuego.h"

#include <QCloseEvent>

#include "frmPrincipal.h"

frmEnJuego::frmEnJuego(frmPrincipal& principal) : principal_(principal) {
  setObjectName("frmEnJuego");
  setWindowTitle("En Juego");
}

void frmEnJuego::Form_Load() {
  Principal& e = principal_.estado();
  principal_.MostrarMenus(false, false, !e.JuegoEnRed, false, false);
  if (e.JugadorActual == 0) e.JugadorActual = 1;
  e.MovRealizados = 0;
}

void frmEnJuego::Form_Unload() {
  Principal& e = principal_.estado();
  principal_.MostrarMenus(true, true, false, true, false);
  if (!e.JuegoEnRed) e.JugadorActual = 1;
  e.JuegoEnRed = false;
  principal_.tmrRed.stop();
}

void frmEnJuego::closeEvent(QCloseEvent* evento) {
  Form_Unload();
  evento->accept();
}
