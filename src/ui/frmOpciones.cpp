#include "frmOpciones.h"

#include "frmPrincipal.h"

frmOpciones::frmOpciones(frmPrincipal& principal) : principal_(principal) {
  setObjectName("frmOpciones");
  setWindowTitle("Opciones de Configuración");
}

void frmOpciones::Form_Load() {}
