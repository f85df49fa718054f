// The other computer's turn, as network play hands over the shared file:
// its moves where they lead there, the position as it stands otherwise.
#include "partida_en_curso.h"
#include "rules/movimiento.h"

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
  const std::vector<int> cambiadas = FijarTablero(turno.lado, turno.casillas);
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
