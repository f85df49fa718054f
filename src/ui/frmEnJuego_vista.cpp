// A past position of the game on the game window's board, while the game
// goes on unseen.
#include <QLabel>

#include "deslizamiento.h"
#include "frmEnJuego.h"
#include "juego/analisis.h"

const TablaCasillas& frmEnJuego::Tabla() const { return viendo_ ? Partida().CasillasTras(*viendo_) : estado_.Casillas; }

void frmEnJuego::VerJugada(std::size_t jugadas) {
  if (!sesion_) return;
  const PartidaEnCurso& partida = Partida();
  if (jugadas >= partida.JugadasHechas()) {
    if (!viendo_) return;
    CambiarVista(std::nullopt);
    Anunciar(tr("La partida, ahora."));
    return;
  }
  // A position of another board's size (one taken from a shared file) is not shown on this board.
  if (partida.LadoTras(jugadas) != estado_.TableroX()) return;
  QuitarSeleccion();
  QuitarSugerencia();
  CambiarVista(jugadas);
  QString texto = lblViendo->text();
  if (jugadas > 0) texto += QStringLiteral(". ") + TextoAnuncio(partida.Jugadas()[jugadas - 1]);
  // And what the analysis found of that move, if it has been analysed.
  if (const AnalisisPartida* a = sesion_->Analisis(); a && jugadas > 0)
    if (const AnalisisJugada* j = a->DeJugada(jugadas - 1))
      texto += QLatin1Char(' ') + QString::fromStdString(TextoAccesibleJugada(*a, *j));
  Anunciar(texto);
}

void frmEnJuego::VolverAlPresente() {
  if (viendo_) CambiarVista(std::nullopt);
}

void frmEnJuego::CambiarVista(std::optional<std::size_t> viendo) {
  deslizamiento->Terminar();
  const TablaCasillas antes = Tabla();
  viendo_ = viendo;
  const TablaCasillas& ahora = Tabla();
  std::vector<int> cambiadas;
  for (int n = 1; n <= estado_.TotalCasillas(); ++n)
    if (antes[n].Jugador != ahora[n].Jugador || antes[n].TUnidad != ahora[n].TUnidad) cambiadas.push_back(n);
  Redibujar(cambiadas);
  MostrarUltimaJugada();
  if (viendo_) {
    //: The move shown of all those made, and the key that brings the board back to now.
    lblViendo->setText(*viendo_ ? tr("Viendo la jugada %1 de %2 · Fin para volver")
                                      .arg(*viendo_)
                                      .arg(static_cast<qulonglong>(Partida().JugadasHechas()))
                                : tr("Viendo el comienzo · Fin para volver"));
    lblViendo->show();
  } else {
    lblViendo->hide();
  }
  DescribirCursor();
  emit VistaCambiada(static_cast<int>(viendo_.value_or(Partida().JugadasHechas())), !viendo_);
}
