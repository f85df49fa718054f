// What a child window may ask of the main window that holds it. The children
// see this, never the main window itself.
#pragma once

#include <QPoint>

#include "core/principal.h"

class Avisos;
class Imagenes;
class QMdiArea;
class QWidget;

class MarcoPrincipal {
 public:
  virtual Principal& estado() = 0;
  virtual Avisos& avisos() = 0;
  virtual Imagenes& imagenes() = 0;
  virtual QMdiArea* area() const = 0;
  // The player has answered the quit question: the windows close unasked.
  virtual bool Saliendo() const = 0;
  // "Iniciar": the game starts on the board set out, in a game window.
  virtual void IniciarPartida() = 0;
  // The option or the level of the computer opponent changed.
  virtual void ContrincanteCambiado() = 0;
  // "Cargar Juego en Red".
  virtual void CargarJuegoEnRed() = 0;

 protected:
  ~MarcoPrincipal() = default;
};

// Closes a child window by its frame, as its close box would; false when it
// refused to close.
bool CerrarHija(QWidget* formulario);
// The outer size and the place of a child window, in twips of the frame's
// client area; both act on the frame around the form.
void FijarTamanoExterior(QWidget* formulario, int anchoTwips, int altoTwips);
void FijarPosicion(QWidget* formulario, int leftTwips, int topTwips);
QPoint PosicionVentana(QWidget* formulario);  // pixels, of the frame
