// The game menu's commands as the game window carries them out: the hint,
// undo, redo and the rematch.
#include <QSettings>

#include "apariencia.h"
#include "comodidades.h"
#include "cursor_casilla.h"
#include "frmEnJuego.h"
#include "idioma.h"
#include "marcas_tablero.h"
#include "servicios.h"
#include "twips.h"

void frmEnJuego::SugerirMovimiento() {
  if (!sesion_ || Partida().Pensando()) return;
  QuitarSugerencia();
  Partida().PedirSugerencia();
}

void frmEnJuego::MostrarSugerencia(motor::Jugada jugada) {
  sugerencia_ = jugada;
  const struct {
    QWidget* marco;
    int casilla;
    QString texto;
  } marcas[] = {{marcoSugerenciaOrigen_, jugada.origen, tr("Sugerencia: mover desde %1")},
                {marcoSugerenciaDestino_, jugada.destino, tr("Sugerencia: mover a %1")}};
  for (const auto& m : marcas) {
    const Casilla& c = estado_.Casillas[m.casilla];
    m.marco->setGeometry(twips(c.PosYTwips - MargenSugerencia, c.PosXTwips - MargenSugerencia,
                               LadoUnidadTwips + 2 * MargenSugerencia, LadoUnidadTwips + 2 * MargenSugerencia));
    m.marco->setAccessibleName(m.texto.arg(TextoCuadro(m.casilla)));
    // Under the keyboard's cursor, which must stay seen on the hint's squares.
    m.marco->stackUnder(cursorTablero);
    m.marco->show();
  }
}

void frmEnJuego::QuitarSugerencia() {
  sugerencia_.reset();
  marcoSugerenciaOrigen_->hide();
  marcoSugerenciaDestino_->hide();
  // A hint still being worked out is for a board that is about to change.
  if (sesion_) Partida().CancelarSugerencia();
}

void frmEnJuego::Deshacer() {
  QuitarSugerencia();
  if (sesion_) Partida().Deshacer();
}

void frmEnJuego::Rehacer() {
  QuitarSugerencia();
  if (sesion_) Partida().Rehacer();
}

void frmEnJuego::Revancha() {
  QuitarSugerencia();
  if (!sesion_) return;
  const FinJuego& fin = Partida().Fin();
  const int ganador = fin.desenlace == Desenlace::Victoria ? fin.ganador : 0;
  Partida().Revancha(JugadorQueEmpiezaRevancha(LeerInicioRevancha(*AjustesDelUsuario()), Partida().Empezo(), ganador));
}
