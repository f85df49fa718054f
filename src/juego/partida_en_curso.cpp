/*
 * Runs a game in progress: takes moves from people and the computer, applies the rules, keeps
 * snapshots to go back to and tells the view what changed. Moves of both kinds go through Mover,
 * which ends in Continuar; with the computer in turn, that announces the next move already found
 * or starts a search. An announced move waits until HacerJugadaComputadora is called. estados_
 * holds the start and one snapshot after each move, so estados_[hechas_] is the present moment.
 * busqueda_ tells whether the search under way is for a turn or a suggestion.
 */
#include "partida_en_curso.h"

#include <algorithm>

#include "rules/movimiento.h"

// In network play the computer settings are ignored and only the local player's number counts. On
// one computer, player 2 is the one seat that can start as the computer's.
Asientos Asientos::DePrincipal(const Principal& p) {
  if (p.JuegoEnRed) return EnRed(p.JugadorActualRed);
  Asientos a;
  a.jugador2.computadora = p.Jugador2Computadora;
  a.jugador2.nivel = p.NivelComputadora;
  return a;
}

// Any `propio` other than 2 is taken as player 1, so exactly one seat ends up remote.
Asientos Asientos::EnRed(int propio) {
  Asientos a;
  a.enRed = true;
  (propio == 2 ? a.jugador1 : a.jugador2).otroEquipo = true;
  return a;
}

PartidaEnCurso::PartidaEnCurso(Principal& estado, VistaPartida& vista, Computadora& computadora,
                               Despachador& despachador, const AjustesComputadora& ajustes, std::uint64_t semilla)
    : PartidaEnCurso(estado, vista, computadora, despachador, ajustes, semilla, Asientos::DePrincipal(estado)) {}

PartidaEnCurso::PartidaEnCurso(Principal& estado, VistaPartida& vista, Computadora& computadora,
                               Despachador& despachador, const AjustesComputadora& ajustes, std::uint64_t semilla,
                               const Asientos& asientos)
    : estado_(estado),
      vista_(vista),
      computadora_(computadora),
      despachador_(despachador),
      ajustes_(ajustes),
      asientos_(asientos),
      semilla_(semilla),
      pensador_(despachador) {
  if (estado_.JugadorActual != 2) estado_.JugadorActual = 1;
  estado_.MovRealizados = 0;
  // The history starts before the first snapshot because Tomar copies it; the other way round,
  // going back to the start would bring back an empty one.
  historial_.Empezar(estado_);
  estados_.push_back(Tomar());
  PrepararComputadora();
  // Once the opening is over: a load for network play switches it on right after.
  despachador_.Publicar([this, vida = std::weak_ptr<int>(vida_)] {
    if (!vida.expired()) Comenzar();
  });
}

// vida_ goes first so that tasks still queued find it expired; then the search is stopped, as its
// callback uses this object.
PartidaEnCurso::~PartidaEnCurso() {
  vida_.reset();
  pensador_.Detener();
}

// In network play this is false even for a seat marked as the computer's.
bool PartidaEnCurso::EsComputadora(int jugador) const { return !asientos_.enRed && asientos_.De(jugador).computadora; }

bool PartidaEnCurso::EsOtroEquipo(int jugador) const { return asientos_.enRed && asientos_.De(jugador).otroEquipo; }

bool PartidaEnCurso::ComputadoraJuega() const { return !Terminada() && (EsComputadora(1) || EsComputadora(2)); }

bool PartidaEnCurso::ComputadoraEnTurno() const { return !Terminada() && EsComputadora(estado_.JugadorActual); }

// Copies everything that IrA puts back, the repetition history included. A snapshot taken before
// one of these values changes has to be taken again.
PartidaEnCurso::Instantanea PartidaEnCurso::Tomar() const {
  return {estado_.Casillas, estado_.TableroX(), estado_.JugadorActual, estado_.MovRealizados, turno_, fin_, historial_};
}

void PartidaEnCurso::PrepararComputadora() {
  for (int jugador : {1, 2}) {
    if (EsComputadora(jugador))
      computadora_.Preparar(motor::Posicion::DesdePrincipal(estado_), asientos_.De(jugador).nivel);
  }
}

void PartidaEnCurso::Comenzar() {
  if (!Terminada()) {
    const Bloqueo bloqueo = AplicarBloqueo();
    if (bloqueo != Bloqueo::Ninguno) {
      // The opening position itself: undo never goes behind the pass.
      estados_[0] = Tomar();
      vista_.EstadoCambiado();
    }
  }
  Continuar();
}

Bloqueo PartidaEnCurso::AplicarBloqueo() {
  // Kept from before the pass, which hands the turn on: the messages below must name the player
  // who was stuck, not the one now in turn.
  const int enTurno = estado_.JugadorActual;
  Bloqueo bloqueo = Bloqueo::Ninguno;
  // In network play the other computer passes its own turns; only a game
  // that neither side can go on with ends here.
  if (EsOtroEquipo(enTurno))
    bloqueo = PuedeMover(estado_, 1) || PuedeMover(estado_, 2) ? Bloqueo::Ninguno : Bloqueo::Tablas;
  else
    bloqueo = PasarSiNoPuedeMover(estado_);
  if (bloqueo == Bloqueo::TurnoPasado) {
    ++turno_;
    vista_.EstadoCambiado();
    InformarPase(enTurno);
    vista_.TurnoTerminado(enTurno);
  } else if (bloqueo == Bloqueo::Tablas) {
    Terminar({Desenlace::TablasSinMovimiento, 0, Victoria::Ninguna}, TextoTablasSinMovimiento());
  }
  return bloqueo;
}

// Builds the message from a stored end, so that Rehacer can tell it again. A game still in
// progress gives an empty text.
std::string PartidaEnCurso::TextoDelFin(const FinJuego& fin) {
  switch (fin.desenlace) {
    case Desenlace::Victoria:
      return TextoVictoria(fin.victoria, fin.ganador);
    case Desenlace::TablasAcordadas:
      return TextoTablasAcordadas();
    case Desenlace::TablasSinMovimiento:
      return TextoTablasSinMovimiento();
    case Desenlace::EnCurso:
      break;
  }
  return {};
}

// paseDicho_ holds the player last told about. If player 2 is stuck three turns running, the first
// is told and the next two return here; Mover clears the mark once that player moves again, and
// IrA on any jump.
void PartidaEnCurso::InformarPase(int jugador) {
  // A player stuck for several turns is told so once, not after every move of the other.
  if (paseDicho_ == jugador) return;
  paseDicho_ = jugador;
  vista_.Informar(TextoTurnoPasado(jugador));
}

// The end is stored before the view is called, so a view that looks at the game during these calls
// already finds it finished.
void PartidaEnCurso::Terminar(const FinJuego& fin, const std::string& texto) {
  fin_ = fin;
  DetenerComputadora();
  vista_.PartidaTerminada(fin_);
  // The board, the labels and the last move's mark show the end before its message does.
  vista_.EstadoCambiado();
  // A local game ends with its rematch at hand; network play has none.
  vista_.Informar(asientos_.enRed ? texto : TextoFinLocal(texto));
}

bool PartidaEnCurso::PuedeElegir(int casilla) const {
  if (Terminada() || EsComputadora(estado_.JugadorActual) || EsOtroEquipo(estado_.JugadorActual)) return false;
  return PuedeSeleccionarse(estado_, casilla);
}

// The way in for a person's move. Mover does not check whose seat it is, so the turn, the seat and
// the piece are checked here first.
bool PartidaEnCurso::QuiereMover(int jugador, int origen, int destino) {
  if (jugador != estado_.JugadorActual || !PuedeElegir(origen)) return false;
  return Mover(origen, destino, false);
}

// Plays a move and follows its consequences: the record, the win or passed turn, a blocked board,
// the offer of a draw. A refused move returns false before anything is recorded or told.
bool PartidaEnCurso::Mover(int origen, int destino, bool porComputadora) {
  if (Terminada() || !TablaCasillas::EsValida(origen) || !TablaCasillas::EsValida(destino)) return false;
  RegistroJugada r;
  r.turno = turno_;
  r.jugador = estado_.JugadorActual;
  r.origen = origen;
  r.destino = destino;
  // Both pieces are read before the move is made, since afterwards the destination no longer shows
  // what was captured.
  r.tipo = estado_.Casillas[origen].TUnidad;
  r.capturada = estado_.Casillas[destino].TUnidad;
  r.porComputadora = porComputadora;
  const ResultadoJugada jugada = RealizarMovimiento(estado_, origen, destino);
  if (!jugada.realizada) return false;

  // Whatever was still thinking or announced belongs to the board before the move.
  if (!porComputadora) DetenerComputadora();
  // The computer's own move skips the full stop above, because jugadasComputadora_ still holds the
  // rest of its turn.
  if (busqueda_ == Busqueda::Sugerencia) CancelarSugerencia();
  r.victoria = jugada.victoria;
  if (paseDicho_ == r.jugador) paseDicho_ = 0;
  // Has to come before the snapshot: it cuts the undone states off estados_ and adds the new
  // position to the history that Tomar copies.
  Anotar(r);
  // Kept up to date as the move's consequences follow: a view asked to draw
  // before a message may look at the state after this move.
  estados_.push_back(Tomar());

  vista_.CasillasCambiadas({origen, destino});
  vista_.JugadasCambiadas(hechas_ - 1);
  if (jugada.victoria != Victoria::Ninguna) {
    Terminar({Desenlace::Victoria, r.jugador, jugada.victoria}, TextoVictoria(jugada.victoria, r.jugador));
  } else {
    if (jugada.turnoPasado) {
      ++turno_;
      vista_.TurnoTerminado(r.jugador);
    }
    jugadas_.back().bloqueo = AplicarBloqueo();
    // The block may have passed the turn or ended the game, so the snapshot is taken again before
    // the question about a draw, during which the view may look at it.
    estados_.back() = Tomar();
    if (!Terminada() && ComputadoraJuega() && historial_.OfrecerTablas()) {
      // Asked with the computer's next move not yet shown, and with the move
      // itself drawn: nothing moves behind the question.
      vista_.EstadoCambiado();
      if (vista_.PreguntarTablas()) {
        jugadas_.back().tablasAcordadas = true;
        Terminar({Desenlace::TablasAcordadas, 0, Victoria::Ninguna}, TextoTablasAcordadas());
      } else {
        historial_.TablasRechazadas();
        jugadas_.back().tablasRechazadas = true;
      }
    }
    // The move's row was announced before its block or agreed draw was known, so it is announced
    // once more.
    if (jugadas_.back().bloqueo != Bloqueo::Ninguno || jugadas_.back().tablasAcordadas)
      vista_.JugadasCambiadas(hechas_ - 1);
  }
  // Taken last, with the end and a refused draw included, so that redoing the move gives back the
  // same outcome.
  estados_.back() = Tomar();
  vista_.EstadoCambiado();
  Continuar();
  return true;
}

// With 5 moves and 2 undone, hechas_ is 3: the lists are cut to 3 moves and 4 states, then the new
// move makes 4. The caller must add the fifth state. A save mark of 5 is dropped, as that position
// is no longer in the list, while one of 3 stays.
void PartidaEnCurso::Anotar(RegistroJugada r) {
  // A move after an undo replaces what was undone.
  jugadas_.resize(hechas_);
  estados_.resize(hechas_ + 1);
  if (guardadaEn_ && *guardadaEn_ > hechas_) guardadaEn_.reset();
  jugadas_.push_back(r);
  ++hechas_;
  if (r.posicionNueva)
    historial_.Empezar(estado_);
  else
    historial_.Anotar(estado_);
}

// Moves left over from a search belong to the same turn, so they are announced one at a time
// before a new search is started. With a person in turn, any leftovers are dropped.
void PartidaEnCurso::Continuar() {
  if (!ComputadoraEnTurno()) {
    jugadasComputadora_.clear();
    anunciada_.reset();
    return;
  }
  if (!jugadasComputadora_.empty())
    AnunciarJugadaComputadora();
  else
    EmpezarTurnoComputadora();
}

motor::PeticionMotor PartidaEnCurso::Peticion(int nivel, std::chrono::milliseconds tiempo) const {
  motor::PeticionMotor peticion;
  peticion.nivel = nivel;
  peticion.tiempo = tiempo;
  peticion.semilla = semilla_;
  peticion.historial = historial_.HuellasAnteriores();
  return peticion;
}

// Calling it again does nothing while a turn is being searched or moves are still waiting, so
// FijarAsientos can call it freely.
void PartidaEnCurso::EmpezarTurnoComputadora() {
  if (!ComputadoraEnTurno() || busqueda_ == Busqueda::Turno || !jugadasComputadora_.empty()) return;
  pensador_.Detener();
  const int nivel = asientos_.De(estado_.JugadorActual).nivel;
  const motor::PeticionMotor peticion = Peticion(nivel, TiempoDelNivel(nivel));
  // Changed after the request has copied it, so the next search gets a different seed.
  ++semilla_;
  busqueda_ = Busqueda::Turno;
  pensador_.Pensar(computadora_.PensarTurno(motor::Posicion::DesdePrincipal(estado_), peticion),
                   [this](const std::vector<motor::Jugada>& jugadas) { JugadasRecibidas(jugadas); });
  vista_.EstadoCambiado();
}

// The result may hold several moves, the computer's whole turn. It is kept only if the computer is
// still in turn.
void PartidaEnCurso::JugadasRecibidas(const std::vector<motor::Jugada>& jugadas) {
  busqueda_ = Busqueda::Ninguna;
  if (ComputadoraEnTurno()) jugadasComputadora_ = jugadas;
  vista_.EstadoCambiado();
  // With no move at all the search was stopped: nothing is played.
  if (!jugadasComputadora_.empty()) AnunciarJugadaComputadora();
}

void PartidaEnCurso::AnunciarJugadaComputadora() {
  const motor::Jugada j = jugadasComputadora_.front();
  const std::vector<int> destinos = CasillasPermitidas(estado_, j.origen);
  if (!PuedeSeleccionarse(estado_, j.origen) ||
      std::find(destinos.begin(), destinos.end(), j.destino) == destinos.end()) {
    // The rules refuse what the engine chose: nothing is played rather than a wrong move.
    jugadasComputadora_.clear();
    return;
  }
  anunciada_ = j;
  vista_.JugadaComputadoraAnunciada(j);
}

void PartidaEnCurso::HacerJugadaComputadora() {
  if (!anunciada_ || jugadasComputadora_.empty() || !ComputadoraEnTurno()) return;
  // The announcement and the move leave their places before Mover runs, because Mover ends in
  // Continuar, which announces whatever is then first in the list. Removed later, the same move
  // would be announced twice.
  anunciada_.reset();
  const motor::Jugada j = jugadasComputadora_.front();
  jugadasComputadora_.erase(jugadasComputadora_.begin());
  // The moves after a refused one were chosen to follow it, so they go too.
  if (!Mover(j.origen, j.destino, true)) jugadasComputadora_.clear();
}

// Stops a suggestion as well as a turn, and does not tell the view: the callers do so once their
// own change is complete.
void PartidaEnCurso::DetenerComputadora() {
  pensador_.Detener();
  busqueda_ = Busqueda::Ninguna;
  jugadasComputadora_.clear();
  anunciada_.reset();
}

bool PartidaEnCurso::PuedeRendirse() const {
  return !Terminada() && !EsComputadora(estado_.JugadorActual) && !EsOtroEquipo(estado_.JugadorActual);
}

// No move is added to the list. The end is written into the snapshot of the present moment, and
// fin_ is set first because Tomar copies it.
bool PartidaEnCurso::Rendirse() {
  if (!PuedeRendirse()) return false;
  const int jugador = estado_.JugadorActual;
  fin_ = {Desenlace::Victoria, Enemigo(jugador), Victoria::Ninguna, true};
  // Undo takes the resignation back with the last move, as it takes back a win.
  estados_[hechas_] = Tomar();
  Terminar(fin_, TextoRendicion(jugador));
  return true;
}

// Seats can change in mid-game. If the computer is now in turn, its search starts; if a person has
// taken over its seat while it was thinking or had moves waiting, those are dropped.
void PartidaEnCurso::FijarAsientos(const Asientos& asientos) {
  asientos_ = asientos;
  PrepararComputadora();
  if (ComputadoraEnTurno()) {
    EmpezarTurnoComputadora();
  } else if (busqueda_ == Busqueda::Turno || !jugadasComputadora_.empty()) {
    DetenerComputadora();
  }
  vista_.EstadoCambiado();
}

// Refused during any search, so a second request does not replace the first. It uses the highest
// level and its own time limit, and leaves the seed alone.
bool PartidaEnCurso::PedirSugerencia() {
  if (asientos_.enRed || Terminada() || ComputadoraEnTurno() || busqueda_ != Busqueda::Ninguna) return false;
  const motor::PeticionMotor peticion = Peticion(motor::NivelMaximo, ajustes_.tiempoSugerencia);
  busqueda_ = Busqueda::Sugerencia;
  pensador_.Pensar(computadora_.Sugerencia(motor::Posicion::DesdePrincipal(estado_), peticion),
                   [this](const std::vector<motor::Jugada>& jugadas) {
                     // Cleared before the view is called, so that the view sees no search under
                     // way. An empty result only refreshes the state.
                     busqueda_ = Busqueda::Ninguna;
                     vista_.EstadoCambiado();
                     if (!jugadas.empty()) vista_.SugerenciaEncontrada(jugadas.front());
                   });
  vista_.EstadoCambiado();
  return true;
}

void PartidaEnCurso::CancelarSugerencia() {
  if (busqueda_ != Busqueda::Sugerencia) return;
  pensador_.Detener();
  busqueda_ = Busqueda::Ninguna;
  vista_.EstadoCambiado();
}

// Returns the squares to redraw and must compare before the new table is copied in. When the side
// changes, every square up to MaximoCasillas is returned, since squares beyond the smaller board
// appear or vanish.
std::vector<int> PartidaEnCurso::FijarTablero(int lado, const TablaCasillas& casillas) {
  std::vector<int> cambiadas;
  if (lado != estado_.TableroX()) {
    estado_.FijarLadoTablero(lado);
    for (int n = 1; n <= MaximoCasillas; ++n) cambiadas.push_back(n);
  } else {
    for (int n = 1; n <= estado_.TotalCasillas(); ++n)
      if (!(estado_.Casillas[n] == casillas[n])) cambiadas.push_back(n);
  }
  estado_.Casillas = casillas;
  return cambiadas;
}
