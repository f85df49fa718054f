// The main window's side of network play: the timer and its effects.
#include "frmPrincipal.h"

void frmPrincipal::tmrRed_Timer() {}
void frmPrincipal::IniciarJuegoEnRed() {}
