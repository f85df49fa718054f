// The list of moves for the keyboard and for screen readers.
#pragma once

class QMdiArea;
class VistaMovimientos;

// Tab goes from the game window's last control to the list, when it is
// shown, and Tab or Shift+Tab from the list back into the game window.
// Landing on the list, a screen reader hears its current row; each row
// added is announced to it.
void EnlazarListaMovimientos(VistaMovimientos* lista, QMdiArea* area);
