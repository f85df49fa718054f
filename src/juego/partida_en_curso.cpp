#include "partida_en_curso.h"

#include <algorithm>

#include "core/tablero.h"
#include "core/textos.h"
#include "nombres.h"
#include "rules/movimiento.h"

Asientos Asientos::DePrincipal(const Principal& p) {
  if (p.JuegoEnRed) return EnRed(p.JugadorActualRed);
  Asientos a;
  a.jugador2.computadora = p.Jugador2Computadora;
  a.jugador2.nivel = p.NivelComputadora;
  return a;
}

Asientos Asientos::EnRed(int propio) {
  Asientos a;
  a.enRed = true;
  (propio == 2 ? a.jugador1 : a.jugador2).otroEquipo = true;
  return a;
}

std::string TextoJugada(const Principal& p, const RegistroJugada& r) {
  if (r.posicionNueva) return Traducir("PartidaEnCurso", "posición nueva del archivo compartido");
  std::string texto = NombreTipoUnidad(r.tipo) + " " + CuadroConFilaColumna(p, r.origen) + " → " + CuadroConFilaColumna(p, r.destino);
  if (r.capturada != 0) texto += " × " + NombreTipoUnidad(r.capturada);
  return texto;
}

std::string TextoEntradaLista(const Principal& p, const RegistroJugada& r) {
  std::string texto = std::to_string(r.turno) + ". " + NombreJugador(r.jugador) + ": " + TextoJugada(p, r);
  if (r.victoria != Victoria::Ninguna)
    texto += Traducir("PartidaEnCurso", " — gana");
  else if (r.bloqueo == Bloqueo::TurnoPasado)
    // The pass is a turn of its own: a line of its own under the move, numbered as the next turn.
    texto += "\n" + std::to_string(r.turno + 1) + ". " + NombreJugador(Enemigo(r.jugador)) + ": " +
             Traducir("PartidaEnCurso", "pasa, no puede mover");
  else if (r.bloqueo == Bloqueo::Tablas || r.tablasAcordadas)
    texto += Traducir("PartidaEnCurso", " — tablas");
  return texto;
}

std::string TextoSituacion(const Principal& p, const FinJuego& fin) {
  switch (fin.desenlace) {
    case Desenlace::Victoria:
      return Formatear(Traducir("PartidaEnCurso", "Gana el %1"), {NombreJugador(fin.ganador)});
    case Desenlace::TablasAcordadas:
    case Desenlace::TablasSinMovimiento:
      return Traducir("PartidaEnCurso", "Tablas");
    case Desenlace::EnCurso:
      break;
  }
  const int porTurno = std::max<int>(1, p.MovPorTurno);
  if (porTurno == 1) return {};
  const int quedan = std::max(1, porTurno - p.MovRealizados);
  const char* const resto = quedan == 1 ? Traducible("PartidaEnCurso", "Queda %1 de %2 movimientos")
                                        : Traducible("PartidaEnCurso", "Quedan %1 de %2 movimientos");
  return Formatear(Traducir("PartidaEnCurso", resto), {std::to_string(quedan), std::to_string(porTurno)});
}

std::string TextoPosicionRecibida(int jugador) {
  return Formatear(Traducir("PartidaEnCurso",
                            "El archivo compartido trae una posición a la que no llevan las jugadas del %1 en su "
                            "turno."),
                   {NombreJugador(jugador)}) +
         "\r\n\r\n" + Traducir("PartidaEnCurso", "El Tablero la muestra tal como está en el archivo.");
}

std::string TextoRendicion(int jugador) {
  return Formatear(Traducir("PartidaEnCurso", "JUGADOR -%1- SE RINDE"), {std::to_string(jugador)}) + "\r\n\r\n" +
         Formatear(Traducir("Turnos", "JUGADOR -%1- GANA"), {std::to_string(Enemigo(jugador))}) + "\r\n\r\n" +
         Traducir("Turnos", "Cierre la ventana del Tablero para iniciar otro juego");
}

std::string TextoFinLocal(const std::string& texto) {
  const std::string cierre = Traducir("Turnos", "Cierre la ventana del Tablero para iniciar otro juego");
  std::string cuerpo = texto;
  if (cuerpo.size() >= cierre.size() && cuerpo.compare(cuerpo.size() - cierre.size(), cierre.size(), cierre) == 0)
    cuerpo.resize(cuerpo.size() - cierre.size());
  else
    cuerpo += "\r\n\r\n";
  return cuerpo + Traducir("PartidaEnCurso",
                           "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana del "
                           "Tablero para iniciar otro juego.");
}

std::string TextoTablasAcordadas() {
  return Traducir("PartidaEnCurso", "El juego termina en tablas.") + "\r\n\r\n" +
         Traducir("Turnos", "Cierre la ventana del Tablero para iniciar otro juego");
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
  historial_.Empezar(estado_);
  estados_.push_back(Tomar());
  PrepararComputadora();
  // Once the opening is over: a load for network play switches it on right after.
  despachador_.Publicar([this, vida = std::weak_ptr<int>(vida_)] {
    if (!vida.expired()) Comenzar();
  });
}

PartidaEnCurso::~PartidaEnCurso() {
  vida_.reset();
  pensador_.Detener();
}

bool PartidaEnCurso::EsComputadora(int jugador) const { return !asientos_.enRed && asientos_.De(jugador).computadora; }

bool PartidaEnCurso::EsOtroEquipo(int jugador) const { return asientos_.enRed && asientos_.De(jugador).otroEquipo; }

bool PartidaEnCurso::ComputadoraJuega() const { return !Terminada() && (EsComputadora(1) || EsComputadora(2)); }

bool PartidaEnCurso::ComputadoraEnTurno() const { return !Terminada() && EsComputadora(estado_.JugadorActual); }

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

void PartidaEnCurso::InformarPase(int jugador) {
  // A player stuck for several turns is told so once, not after every move of the other.
  if (paseDicho_ == jugador) return;
  paseDicho_ = jugador;
  vista_.Informar(TextoTurnoPasado(jugador));
}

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

bool PartidaEnCurso::QuiereMover(int jugador, int origen, int destino) {
  if (jugador != estado_.JugadorActual || !PuedeElegir(origen)) return false;
  return Mover(origen, destino, false);
}

bool PartidaEnCurso::Mover(int origen, int destino, bool porComputadora) {
  if (Terminada() || !TablaCasillas::EsValida(origen) || !TablaCasillas::EsValida(destino)) return false;
  RegistroJugada r;
  r.turno = turno_;
  r.jugador = estado_.JugadorActual;
  r.origen = origen;
  r.destino = destino;
  r.tipo = estado_.Casillas[origen].TUnidad;
  r.capturada = estado_.Casillas[destino].TUnidad;
  r.porComputadora = porComputadora;
  const ResultadoJugada jugada = RealizarMovimiento(estado_, origen, destino);
  if (!jugada.realizada) return false;

  // Whatever was still thinking or announced belongs to the board before the move.
  if (!porComputadora) DetenerComputadora();
  if (busqueda_ == Busqueda::Sugerencia) CancelarSugerencia();
  r.victoria = jugada.victoria;
  if (paseDicho_ == r.jugador) paseDicho_ = 0;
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
    if (jugadas_.back().bloqueo != Bloqueo::Ninguno || jugadas_.back().tablasAcordadas)
      vista_.JugadasCambiadas(hechas_ - 1);
  }
  estados_.back() = Tomar();
  vista_.EstadoCambiado();
  Continuar();
  return true;
}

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

Recepcion PartidaEnCurso::RecibirTurno(const TurnoRecibido& turno, bool callarSalto) {
  if (!asientos_.enRed) return Recepcion::SinCambios;
  const Recepcion recepcion = Recibir(turno, callarSalto);
  // The records as the file has them, places on the board included: the
  // network player compares its own writes with them.
  if (estado_.TableroX() == turno.lado) estado_.Casillas = turno.casillas;
  return recepcion;
}

Recepcion PartidaEnCurso::Recibir(const TurnoRecibido& turno, bool callarSalto) {
  const int remoto = asientos_.jugador1.otroEquipo ? 1 : 2;
  const bool mismoLado = turno.lado == estado_.TableroX();
  const bool mismas = mismoLado && MismasUnidades(estado_, turno.casillas);
  if (Terminada()) {
    if (mismas) return Recepcion::SinCambios;
    RecibirPosicion(turno, remoto, callarSalto);
    return Recepcion::Posicion;
  }
  // A win line for this side: the other side resigned. The network player
  // tells the win, as it tells one received.
  if (turno.ganador && *turno.ganador != remoto) {
    if (!mismas) {
      RecibirPosicion(turno, remoto, true, true);
      return Recepcion::Posicion;
    }
    fin_ = {Desenlace::Victoria, *turno.ganador, Victoria::Ninguna, true};
    estados_[hechas_] = Tomar();
    vista_.PartidaTerminada(fin_);
    vista_.EstadoCambiado();
    return Recepcion::Jugadas;
  }
  if (mismas && !turno.ganador) {
    if (turno.jugadorActual == estado_.JugadorActual) return Recepcion::SinCambios;
    // Nothing moved and the turn came back: the other side passed, when it
    // could not move, as a pass after a move of this side is listed locally;
    // otherwise its units went and came back.
    if (estado_.JugadorActual == remoto && !PuedeMover(estado_, remoto)) {
      estado_.JugadorActual = static_cast<std::uint8_t>(turno.jugadorActual);
      estado_.MovRealizados = 0;
      ++turno_;
      vista_.EstadoCambiado();
      InformarPase(remoto);
      vista_.TurnoTerminado(remoto);
      MarcarBloqueo(Bloqueo::TurnoPasado);
      ComprobarBloqueoRecibido();
      return Recepcion::Jugadas;
    }
  }
  if (mismoLado && estado_.JugadorActual == remoto && (!turno.ganador || *turno.ganador == remoto)) {
    if (const auto jugadas = JugadasDelTurno(estado_, turno.casillas, remoto, turno.ganador.has_value())) {
      RecibirJugadas(*jugadas, turno, remoto);
      return Recepcion::Jugadas;
    }
  }
  RecibirPosicion(turno, remoto, callarSalto);
  return Recepcion::Posicion;
}

void PartidaEnCurso::RecibirJugadas(const std::vector<motor::Jugada>& jugadas, const TurnoRecibido& turno,
                                    int jugador) {
  for (const motor::Jugada& j : jugadas) {
    // A turn longer than this computer's setting stays that side's to the end.
    estado_.JugadorActual = static_cast<std::uint8_t>(jugador);
    RegistroJugada r;
    r.turno = turno_;
    r.jugador = jugador;
    r.origen = j.origen;
    r.destino = j.destino;
    r.tipo = estado_.Casillas[j.origen].TUnidad;
    r.capturada = estado_.Casillas[j.destino].TUnidad;
    const ResultadoJugada hecha = RealizarMovimiento(estado_, j.origen, j.destino);
    r.victoria = hecha.victoria;
    if (paseDicho_ == jugador) paseDicho_ = 0;
    Anotar(r);
    if (hecha.victoria != Victoria::Ninguna) fin_ = {Desenlace::Victoria, jugador, hecha.victoria};
    estados_.push_back(Tomar());
    vista_.CasillasCambiadas({j.origen, j.destino});
    vista_.JugadasCambiadas(hechas_ - 1);
  }
  if (Terminada()) {
    // The message is the network player's: the other side's win as received.
    vista_.PartidaTerminada(fin_);
    vista_.EstadoCambiado();
    return;
  }
  estado_.JugadorActual = static_cast<std::uint8_t>(turno.jugadorActual);
  estado_.MovRealizados = 0;
  if (turno.jugadorActual != jugador) ++turno_;
  estados_.back() = Tomar();
  vista_.EstadoCambiado();
  if (turno.jugadorActual != jugador) vista_.TurnoTerminado(jugador);
  ComprobarBloqueoRecibido();
}

void PartidaEnCurso::RecibirPosicion(const TurnoRecibido& turno, int jugador, bool callar, bool rendicion) {
  std::vector<int> cambiadas;
  if (turno.lado != estado_.TableroX()) {
    estado_.FijarLadoTablero(turno.lado);
    for (int n = 1; n <= MaximoCasillas; ++n) cambiadas.push_back(n);
  } else {
    for (int n = 1; n <= estado_.TotalCasillas(); ++n)
      if (!(estado_.Casillas[n] == turno.casillas[n])) cambiadas.push_back(n);
  }
  estado_.Casillas = turno.casillas;
  const bool otroTurno = turno.jugadorActual != estado_.JugadorActual;
  estado_.JugadorActual = static_cast<std::uint8_t>(turno.jugadorActual);
  estado_.MovRealizados = 0;
  RegistroJugada r;
  r.turno = turno_;
  r.jugador = jugador;
  r.posicionNueva = true;
  Anotar(r);
  if (turno.ganador)
    fin_ = {Desenlace::Victoria, *turno.ganador, Victoria::Ninguna, rendicion};
  else if (Terminada())
    fin_ = {};
  if (otroTurno) ++turno_;
  estados_.push_back(Tomar());
  vista_.CasillasCambiadas(cambiadas);
  vista_.JugadasCambiadas(hechas_ - 1);
  if (Terminada()) vista_.PartidaTerminada(fin_);
  vista_.EstadoCambiado();
  if (!callar) vista_.Informar(TextoPosicionRecibida(jugador));
  if (!Terminada()) ComprobarBloqueoRecibido();
}

void PartidaEnCurso::ComprobarBloqueoRecibido() {
  // Left to the event loop: the network player first notes the file it has
  // just read, and only then can it write this side's pass.
  despachador_.Publicar([this, vida = std::weak_ptr<int>(vida_)] {
    if (vida.expired() || Terminada() || EsOtroEquipo(estado_.JugadorActual)) return;
    MarcarBloqueo(AplicarBloqueo());
  });
}

void PartidaEnCurso::MarcarBloqueo(Bloqueo bloqueo) {
  if (bloqueo == Bloqueo::Ninguno || hechas_ == 0) return;
  jugadas_[hechas_ - 1].bloqueo = bloqueo;
  estados_[hechas_] = Tomar();
  vista_.JugadasCambiadas(hechas_ - 1);
}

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

void PartidaEnCurso::EmpezarTurnoComputadora() {
  if (!ComputadoraEnTurno() || busqueda_ == Busqueda::Turno || !jugadasComputadora_.empty()) return;
  pensador_.Detener();
  const int nivel = asientos_.De(estado_.JugadorActual).nivel;
  const motor::PeticionMotor peticion = Peticion(nivel, TiempoDelNivel(nivel));
  ++semilla_;
  busqueda_ = Busqueda::Turno;
  pensador_.Pensar(computadora_.Turno(motor::Posicion::DesdePrincipal(estado_), peticion),
                   [this](const std::vector<motor::Jugada>& jugadas) { JugadasRecibidas(jugadas); });
  vista_.EstadoCambiado();
}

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
  anunciada_.reset();
  const motor::Jugada j = jugadasComputadora_.front();
  jugadasComputadora_.erase(jugadasComputadora_.begin());
  if (!Mover(j.origen, j.destino, true)) jugadasComputadora_.clear();
}

void PartidaEnCurso::DetenerComputadora() {
  pensador_.Detener();
  busqueda_ = Busqueda::Ninguna;
  jugadasComputadora_.clear();
  anunciada_.reset();
}

bool PartidaEnCurso::PuedeDeshacer() const {
  if (asientos_.enRed) return false;
  std::size_t k = hechas_;
  while (k > 0 && EsComputadora(jugadas_[k - 1].jugador)) --k;
  return k > 0;
}

bool PartidaEnCurso::PuedeRehacer() const { return !asientos_.enRed && hechas_ < jugadas_.size(); }

bool PartidaEnCurso::Deshacer() {
  if (!PuedeDeshacer()) return false;
  std::size_t k = hechas_;
  // Against the computer: its reply goes with the person's move before it.
  while (k > 0 && EsComputadora(jugadas_[k - 1].jugador)) --k;
  IrA(k - 1);
  return true;
}

bool PartidaEnCurso::Rehacer() {
  if (!PuedeRehacer()) return false;
  std::size_t k = hechas_ + 1;
  while (k < jugadas_.size() && EsComputadora(jugadas_[k].jugador)) ++k;
  const bool terminada = Terminada();
  IrA(k);
  // A redone end is told, and reaches the windows, as when it was played.
  if (!terminada && Terminada()) {
    vista_.PartidaTerminada(fin_);
    const std::string texto = TextoDelFin(fin_);
    vista_.Informar(asientos_.enRed ? texto : TextoFinLocal(texto));
  }
  Continuar();
  return true;
}

void PartidaEnCurso::IrA(std::size_t hechas) {
  DetenerComputadora();
  const Instantanea& destino = estados_[hechas];
  std::vector<int> cambiadas;
  if (destino.lado != estado_.TableroX()) {
    estado_.FijarLadoTablero(destino.lado);
    for (int n = 1; n <= MaximoCasillas; ++n) cambiadas.push_back(n);
  } else {
    for (int n = 1; n <= estado_.TotalCasillas(); ++n)
      if (!(estado_.Casillas[n] == destino.casillas[n])) cambiadas.push_back(n);
  }
  estado_.Casillas = destino.casillas;
  estado_.JugadorActual = destino.jugadorActual;
  estado_.MovRealizados = destino.movRealizados;
  turno_ = destino.turno;
  fin_ = destino.fin;
  historial_ = destino.historial;
  paseDicho_ = 0;
  const std::size_t desde = std::min(hechas_, hechas);
  hechas_ = hechas;
  vista_.CasillasCambiadas(cambiadas);
  vista_.JugadasCambiadas(desde);
  vista_.EstadoCambiado();
}

bool PartidaEnCurso::PuedeRendirse() const {
  return !Terminada() && !EsComputadora(estado_.JugadorActual) && !EsOtroEquipo(estado_.JugadorActual);
}

bool PartidaEnCurso::Rendirse() {
  if (!PuedeRendirse()) return false;
  const int jugador = estado_.JugadorActual;
  fin_ = {Desenlace::Victoria, Enemigo(jugador), Victoria::Ninguna, true};
  // Undo takes the resignation back with the last move, as it takes back a win.
  estados_[hechas_] = Tomar();
  Terminar(fin_, TextoRendicion(jugador));
  return true;
}

bool PartidaEnCurso::PuedeRevancha() const { return Terminada() && !asientos_.enRed; }

bool PartidaEnCurso::Revancha(int empieza) {
  if (!PuedeRevancha()) return false;
  estados_.resize(1);
  if (empieza == 1 || empieza == 2) {
    estados_[0].jugadorActual = static_cast<std::uint8_t>(empieza);
    estados_[0].movRealizados = 0;
  }
  jugadas_.clear();
  hechas_ = 0;
  IrA(0);
  guardadaEn_ = 0;
  // The player who starts it may be unable to move.
  if (AplicarBloqueo() != Bloqueo::Ninguno) estados_[0] = Tomar();
  ++semilla_;
  Continuar();
  return true;
}

std::optional<RegistroJugada> PartidaEnCurso::UltimaJugada() const {
  if (hechas_ == 0) return std::nullopt;
  return jugadas_[hechas_ - 1];
}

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

bool PartidaEnCurso::PedirSugerencia() {
  if (asientos_.enRed || Terminada() || ComputadoraEnTurno() || busqueda_ != Busqueda::Ninguna) return false;
  const motor::PeticionMotor peticion = Peticion(motor::NivelMaximo, ajustes_.tiempoSugerencia);
  busqueda_ = Busqueda::Sugerencia;
  pensador_.Pensar(computadora_.Sugerencia(motor::Posicion::DesdePrincipal(estado_), peticion),
                   [this](const std::vector<motor::Jugada>& jugadas) {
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
