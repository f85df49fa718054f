// The four file commands of the main window: games and templates.
#include "frmPrincipal.h"

void frmPrincipal::mnuGuardarJuego_Click() {}
void frmPrincipal::mnuCargarJuego_Click() {}
void frmPrincipal::mnuGuardarPlantilla_Click() {}
void frmPrincipal::mnuCargarPlantilla_Click() {}
