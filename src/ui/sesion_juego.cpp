/*
 * Passes one game's events on to its views and keeps that game's analysis. What PartidaEnCurso
 * reports goes to ventana_ first, while there is one, and then to dueno_; squares to draw,
 * announced computer moves and suggestions stop at the window, while notices and the draw question
 * go to dueno_ alone. analisis_ is a copy refreshed from analizador_ in its callbacks, and it is
 * dropped once it no longer fits the game's history.
 */
#include "sesion_juego.h"

#include "core/textos.h"

SesionJuego::SesionJuego(Principal& estado, VistaPartida& dueno, std::unique_ptr<Computadora> computadora,
                         const AjustesComputadora& ajustes, const Asientos& asientos, std::uint64_t semilla)
    : estado_(estado), dueno_(dueno), ajustes_(ajustes), computadora_(std::move(computadora)) {
  // Built in the body, when the computer and the dispatcher it is given already exist. The cast
  // has to be made here: VistaPartida is a private base, which make_unique could not convert to.
  partida_ = std::make_unique<PartidaEnCurso>(estado_, static_cast<VistaPartida&>(*this), *computadora_, despachador_,
                                              ajustes_, semilla, asientos);
  jugadasAnunciadas = partida_->JugadasHechas();
}

SesionJuego::~SesionJuego() {
  // The search stops, and the game goes, before the computer it asks.
  ventana_ = nullptr;
  // Cleared before the stop, so that nothing called while closing reaches a listener.
  alCambiarAnalisis = nullptr;
  analizador_.Detener();
  partida_.reset();
}

bool SesionJuego::EmpezarAnalisis(const OpcionesAnalisis& opciones, std::string* motivo) {
  if (partida_->JugadasHechas() == 0) {
    if (motivo) *motivo = Traducir("SesionJuego", "La partida no tiene jugadas que analizar.");
    return false;
  }
  const bool empezado = analizador_.Empezar(
      partida_->Historia(), opciones,
      [this](const AnalisisJugada& jugada) {
        analisis_ = analizador_.Resultado();
        AvisarAnalisis(jugada.indice);
      },
      [this](const AnalisisPartida& a) {
        analisis_ = a;
        AvisarAnalisis();
      },
      motivo);
  // When the start is refused, analisis_ keeps what it held and nobody is told.
  if (empezado) {
    analisis_ = analizador_.Resultado();
    AvisarAnalisis();
  }
  return empezado;
}

void SesionJuego::DetenerAnalisis() {
  if (!analizador_.Analizando()) return;
  analizador_.Detener();
  analisis_ = analizador_.Resultado();
  AvisarAnalisis();
}

void SesionJuego::FijarAnalisis(std::optional<AnalisisPartida> analisis) {
  // A running analysis is stopped before the given one replaces its result; the given one is then
  // dropped if it does not fit this game.
  analizador_.Detener();
  analisis_ = std::move(analisis);
  ComprobarAnalisis();
  AvisarAnalisis();
}

void SesionJuego::AvisarAnalisis(std::optional<std::size_t> jugada) {
  if (alCambiarAnalisis) alCambiarAnalisis(jugada);
}

void SesionJuego::ComprobarAnalisis() {
  if (!analisis_ || AnalisisDe(*analisis_, partida_->Historia())) return;
  analizador_.Detener();
  analisis_.reset();
}

// The window draws first, then the main window follows with the list, the
// menus and network play.
void SesionJuego::CasillasCambiadas(const std::vector<int>& casillas) {
  if (ventana_) ventana_->CasillasCambiadas(casillas);
}

void SesionJuego::JugadasCambiadas(std::size_t desde) {
  // Checked before the views hear of the moves, so that one redrawing at once does not find an
  // analysis of moves since undone.
  if (analisis_) {
    const bool habia = analisis_.has_value();
    ComprobarAnalisis();
    if (habia && !analisis_) AvisarAnalisis();
  }
  if (ventana_) ventana_->JugadasCambiadas(desde);
  dueno_.JugadasCambiadas(desde);
}

void SesionJuego::EstadoCambiado() {
  if (ventana_) ventana_->EstadoCambiado();
  dueno_.EstadoCambiado();
}

void SesionJuego::TurnoTerminado(int jugador) {
  if (ventana_) ventana_->TurnoTerminado(jugador);
  dueno_.TurnoTerminado(jugador);
}

void SesionJuego::PartidaTerminada(const FinJuego& fin) {
  if (ventana_) ventana_->PartidaTerminada(fin);
  dueno_.PartidaTerminada(fin);
}

void SesionJuego::Informar(const std::string& texto) { dueno_.Informar(texto); }

bool SesionJuego::PreguntarTablas() { return dueno_.PreguntarTablas(); }

void SesionJuego::JugadaComputadoraAnunciada(motor::Jugada jugada) {
  if (ventana_) ventana_->JugadaComputadoraAnunciada(jugada);
}

void SesionJuego::SugerenciaEncontrada(motor::Jugada jugada) {
  if (ventana_) ventana_->SugerenciaEncontrada(jugada);
}
