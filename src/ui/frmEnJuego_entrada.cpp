// The game window's clicks, keys and pointer moves. Every click on a
// picture or on the board, and Space on the cursor's square, is a press on
// a square, and PulsarCasilla alone decides what a press does.
#include <QHelpEvent>

#include "accesibilidad.h"
#include "apariencia.h"
#include "core/tablero.h"
#include "cuadro_imagen.h"
#include "cursor_casilla.h"
#include "deslizamiento.h"
#include "frmEnJuego.h"
#include "rules/movimiento.h"

void frmEnJuego::picUnidad_Click(int Index) { PulsarCasilla(Index, Pulsado::Cuadro); }

void frmEnJuego::picMovimientoPermitido_Click(int Index) { PulsarCasilla(Index, Pulsado::Cuadro); }

void frmEnJuego::PulsarCasilla(int casilla, Pulsado donde) {
  // A past position takes no move: the press brings the board back to now.
  if (viendo_) {
    VolverAlPresente();
    if (donde == Pulsado::Tablero) MoverCursor(casilla);
    return;
  }
  const bool destino = picMovimientoPermitido(casilla) != nullptr;
  if (!destino && !picUnidad(casilla)) {
    MoverCursor(casilla);
    return;
  }
  QuitarSugerencia();
  // A marked target, an enemy unit on it or not: a press anywhere on it makes the move.
  if (destino) {
    MoverCursor(casilla);
    const std::optional<int> origen = UnidadSeleccionada();
    if (picMovimientoPermitido(casilla) && origen)
      JugadorQuiereMover(estado_.Casillas[*origen].Jugador, *origen, casilla);
    return;
  }
  // A unit: selected with its markers, or deselected on a second press. A
  // flag never moves, and stays unselected.
  if (CuadroImagen* unidad = picUnidad(casilla); unidad && sesion_) {
    if (estado_.Casillas[casilla].TUnidad == BAN)
      Seleccionar(unidad, false);
    else if (Partida().PuedeElegir(casilla))
      MostrarSeleccion(casilla);
  }
  MoverCursor(casilla);
}

void frmEnJuego::picTablero_Click() {
  const auto punto =
      CasillaEnPunto(estado_, static_cast<float>(punteroTablero_.x()), static_cast<float>(punteroTablero_.y()));
  if (punto) PulsarCasilla(punto->casilla);
}

bool frmEnJuego::picTablero_KeyDown(int tecla) {
  if (const std::optional<int> destino = CasillaTrasFlecha(estado_, casillaCursor_, tecla)) {
    MoverCursor(*destino);
    return true;
  }
  switch (tecla) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const QString antes = picTablero->accessibleDescription();
      PulsarCasilla(casillaCursor_);
      // A press that changed nothing is not silence: the square is said again,
      // and why its unit stays unselected when it has nowhere to go.
      if (picTablero->accessibleDescription() == antes && !Pensando()) {
        const int n = casillaCursor_;
        const bool sinSalida = Unidad(n) && estado_.Casillas[n].Jugador == estado_.JugadorActual &&
                               estado_.Casillas[n].TUnidad != BAN && CasillasPermitidas(estado_, n).empty();
        Decir(this, sinSalida ? tr("%1, sin movimientos posibles").arg(antes) : antes);
      }
      return true;
    }
    case Qt::Key_End:
      if (!viendo_) return false;
      VolverAlPresente();
      return true;
    case Qt::Key_Escape:
      if (viendo_) {
        VolverAlPresente();
        return true;
      }
      // The computer's announced move is not the person's to drop.
      if (sesion_ && !Partida().JugadaAnunciada()) {
        QuitarSeleccion();
        DescribirCursor();
      }
      return true;
    default:
      return false;
  }
}

QRect frmEnJuego::RectanguloCasilla(int casilla) const {
  return RectanguloEnTablero(estado_, casilla).translated(picTablero->pos() + picTablero->contentsRect().topLeft());
}

void frmEnJuego::MoverCursor(int casilla) {
  if (casilla < 1 || casilla > estado_.TotalCasillas()) return;
  casillaCursor_ = casilla;
  cursorTablero->Colocar(RectanguloCasilla(casilla));
  DescribirCursor();
}

void frmEnJuego::MostrarSeleccion(int casilla) {
  CuadroImagen* unidad = Unidad(casilla);
  if (unidad->aspecto() == CuadroImagen::Aspecto::TresDimensiones) {
    Seleccionar(unidad, false);
    QuitarMarcadores();
    return;
  }
  QuitarSeleccion();
  Seleccionar(unidad, true);
  const std::vector<int> destinos = CasillasPermitidas(estado_, casilla);
  for (const int t : destinos) CrearMarcador(t);
  // A unit that cannot move does not stay selected.
  if (destinos.empty()) Seleccionar(unidad, false);
}

bool frmEnJuego::JugadorQuiereMover(int jugador, int origen, int destino) {
  return sesion_ && Partida().QuiereMover(jugador, origen, destino);
}

void frmEnJuego::picTablero_MouseMove(QPointF twips) {
  const auto [fila, columna] =
      FilaColumnaEnPunto(estado_, static_cast<float>(twips.x()), static_cast<float>(twips.y()));
  const QString casilla = fila >= 1 ? QString::number(columna + (fila - 1) * estado_.TableroX()) : QString();
  picTablero->setToolTip(::TextoCuadro(casilla, fila, columna));
}

void frmEnJuego::picUnidad_MouseMove(int Index) {
  if (CuadroImagen* unidad = picUnidad(Index)) unidad->setToolTip(TextoCuadro(Index));
}

void frmEnJuego::picMovimientoPermitido_MouseMove(int Index) {
  if (CuadroImagen* marcador = picMovimientoPermitido(Index)) marcador->setToolTip(TextoCuadro(Index));
}

bool frmEnJuego::eventFilter(QObject* objeto, QEvent* evento) {
  // A window reopened under a resting pointer has had no move yet: the
  // tooltip is worked out from where the pointer is when it is asked for.
  if (objeto == picTablero && evento->type() == QEvent::ToolTip)
    picTablero_MouseMove(picTablero->EnTwips(static_cast<QHelpEvent*>(evento)->pos()));
  if (objeto == picTablero) {
    // A key acts on the board as it stands now: the slide is over at once.
    if (evento->type() == QEvent::KeyPress) deslizamiento->Terminar();
    if (FiltrarEventoTablero(evento, cursorTablero, [this](int tecla) { return picTablero_KeyDown(tecla); }))
      return true;
  }
  return QWidget::eventFilter(objeto, evento);
}
