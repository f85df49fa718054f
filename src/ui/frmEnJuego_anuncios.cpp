// What the game window says to a screen reader: the square under the
// cursor, the moves just made, the turn that follows and the hint.
#include <QLatin1Char>

#include "accesibilidad.h"
#include "apariencia.h"
#include "cuadro_imagen.h"
#include "frmEnJuego.h"
#include "juego/nombres.h"
#include "rules/turnos.h"

void frmEnJuego::DescribirCursor() {
  const int n = casillaCursor_;
  QString texto = Unidad(n) ? Unidad(n)->accessibleName() : TextoCuadro(n);
  if (Marcador(n))
    //: What the square under the cursor holds, then that the selected unit may go there.
    texto = tr("%1, destino posible").arg(texto);
  else if (Unidad(n) && Unidad(n)->aspecto() == CuadroImagen::Aspecto::TresDimensiones)
    texto = tr("%1, seleccionada").arg(texto);
  if (picTablero->accessibleDescription() == texto) return;
  // Kept as the board's description too, for the screen reader's "where am I".
  picTablero->setAccessibleDescription(texto);
  Decir(this, texto);
}

void frmEnJuego::Anunciar(const QString& texto) {
  ultimoAnuncio_ = texto;
  picTablero->setAccessibleDescription(texto);
  Decir(this, texto);
}

QString frmEnJuego::TextoAnuncio(const RegistroJugada& r) const {
  if (r.posicionNueva)
    return tr("El archivo compartido trae una posición a la que no llevan las jugadas del %1; el Tablero la muestra "
              "tal cual.")
        .arg(QString::fromStdString(NombreJugador(r.jugador)));
  const Casilla& origen = estado_.Casillas[r.origen];
  const Casilla& destino = estado_.Casillas[r.destino];
  const QString quien = r.porComputadora ? tr("%1 (computadora)").arg(QString::fromStdString(NombreJugador(r.jugador)))
                                         : QString::fromStdString(NombreJugador(r.jugador));
  //: Who moves, the unit, the square it leaves and the one it reaches.
  QString texto = tr("%1 mueve %2 del cuadro %3 al cuadro %4")
                      .arg(quien, NombreTipo(r.tipo),
                           QString::fromStdString(CuadroConFilaColumna(r.origen, origen.PosX, origen.PosY)),
                           QString::fromStdString(CuadroConFilaColumna(r.destino, destino.PosX, destino.PosY)));
  if (r.capturada != 0)
    //: The move, the unit captured and its owner.
    texto = tr("%1 y captura %2 del %3")
                .arg(texto, NombreTipo(r.capturada), QString::fromStdString(NombreJugador(r.jugador == 1 ? 2 : 1)));
  return texto + QLatin1Char('.');
}

void frmEnJuego::AnunciarJugadasNuevas() {
  const PartidaEnCurso& partida = Partida();
  std::size_t& anunciadas = sesion_->jugadasAnunciadas;
  const std::size_t hechas = partida.JugadasHechas();
  if (hechas == anunciadas) return;
  QString texto;
  if (hechas > anunciadas) {
    for (std::size_t k = anunciadas; k < hechas; ++k) {
      if (!texto.isEmpty()) texto += QLatin1Char(' ');
      texto += TextoAnuncio(partida.Jugadas()[k]);
    }
  } else {
    texto = partida.Jugadas().empty() ? tr("Revancha: el juego empieza de nuevo.") : tr("Jugada deshecha.");
  }
  anunciadas = hechas;
  // What comes after: the end, a pass, the next player's turn or the rest of this one.
  const FinJuego& fin = partida.Fin();
  const std::optional<RegistroJugada> ultima = partida.UltimaJugada();
  if (fin.Terminada()) {
    texto += QLatin1Char(' ') + QString::fromStdString(TextoSituacion(estado_, fin)) + QLatin1Char('.');
  } else {
    if (ultima && ultima->bloqueo == Bloqueo::TurnoPasado)
      texto +=
          QLatin1Char(' ') +
          tr("El %1 no puede mover y pasa.").arg(QString::fromStdString(NombreJugador(ultima->jugador == 1 ? 2 : 1)));
    const QString situacion = QString::fromStdString(TextoSituacion(estado_, fin));
    if (ultima && ultima->jugador == estado_.JugadorActual && ultima->bloqueo == Bloqueo::Ninguno &&
        !situacion.isEmpty())
      texto += QLatin1Char(' ') + situacion + QLatin1Char('.');
    else
      texto += QLatin1Char(' ') + tr("Turno del %1.").arg(QString::fromStdString(NombreJugador(estado_.JugadorActual)));
  }
  Anunciar(texto);
}

void frmEnJuego::SugerenciaEncontrada(motor::Jugada jugada) {
  MostrarSugerencia(jugada);
  const Casilla& origen = estado_.Casillas[jugada.origen];
  const Casilla& destino = estado_.Casillas[jugada.destino];
  //: The hint: the unit, the square it leaves and the one it reaches.
  Anunciar(tr("Sugerencia: mover %1 del cuadro %2 al cuadro %3.")
               .arg(NombreTipo(origen.TUnidad),
                    QString::fromStdString(CuadroConFilaColumna(jugada.origen, origen.PosX, origen.PosY)),
                    QString::fromStdString(CuadroConFilaColumna(jugada.destino, destino.PosX, destino.PosY))));
}
