#include "red.h"

#include "core/disco.h"
#include "files/partida.h"
#include "rules/turnos.h"

std::optional<std::string> EntornoRed::Leer(const std::string& ruta) { return LeerArchivo(ruta); }

bool EntornoRed::Reemplazar(const std::string& ruta, const std::string& texto) {
  return ReemplazarArchivo(ruta, texto);
}

std::tm EntornoRed::Momento() { return MomentoLocalActual(); }

std::string TituloCuentaAtras(int jugador, int segundos) {
  return "Jugador -" + std::to_string(jugador) + "- Actualización en: -" + std::to_string(segundos) + "- segundos";
}

std::string NombreCopiaConflicto(const std::string& ruta, const std::tm& momento) {
  char fecha[32];
  std::strftime(fecha, sizeof fecha, "%d-%m-%Y-%H-%M-%S", &momento);
  return ruta + "-conflicto-" + fecha;
}

std::string TextoConflicto(const std::string& ruta, const std::string& copia) {
  return "El archivo compartido \"" + ruta +
         "\" cambió antes de que se pudiera escribir la jugada de este equipo.\r\n\r\n"
         "La jugada quedó guardada en \"" +
         copia + "\" y el Tablero muestra ahora el archivo compartido.";
}

JugadorRed::JugadorRed(Principal& estado, VistaRed& vista, EntornoRed& entorno)
    : p_(estado), vista_(vista), entorno_(entorno) {}

void JugadorRed::Iniciar() {
  p_.CuentaAtrasRed = p_.TiempoRed;
  vista_.Reloj(true);
  p_.JuegoEnRed = true;
  p_.TurnoEnviado = false;
  fase_ = FaseRed::EnJuego;
  conflictoAvisado_ = false;
  avisoPendiente_.clear();

  // The load that just ran read the file leniently; its bytes are the
  // baseline only if they are whole and still hold the game now in the state.
  ultimoTexto_.reset();
  ultimaPartida_ = TextoPartida(p_);
  if (const auto texto = entorno_.Leer(p_.RutaJuegoRed); texto && PareceEntero(*texto)) {
    const CargaPartida carga = LeerPartida(*texto, p_.RutaJuegoRed, p_);
    if (carga.Aceptada() && carga.Lado == p_.TableroX() && carga.Casillas == p_.Casillas &&
        carga.JugadorActual == p_.JugadorActual)
      ultimoTexto_ = *texto;
  }
  if (!ultimoTexto_) ultimoTexto_ = ultimaPartida_;
}

bool JugadorRed::PareceEntero(const std::string& texto) const {
  if (ComprobarPartidaCompleta(texto)) return true;
  // A file saved by hand or by another program (bare LF, say) is whole when
  // its every line is ended and its last one is the player line; a read cut
  // short leniently gives the same game, but never ends like that.
  if (texto.empty() || texto.back() != '\n') return false;
  const std::vector<std::string> lineas = DividirLineas(texto);
  return lineas.size() == static_cast<std::size_t>(p_.TotalCasillas()) + 1 &&
         lineas.back().find(';') == std::string::npos;
}

void JugadorRed::Tick() {
  // A modal message shown from a tick lets the timer fire again inside it.
  if (enTick_) return;
  // Closing the game window switched network play off behind our back.
  if (fase_ == FaseRed::EnJuego && !p_.JuegoEnRed) fase_ = FaseRed::Apagada;
  if (fase_ == FaseRed::Apagada) return;
  enTick_ = true;

  if (fase_ == FaseRed::EnJuego) vista_.FijarTitulo(TituloCuentaAtras(p_.JugadorActualRed, p_.CuentaAtrasRed));
  p_.CuentaAtrasRed = static_cast<std::int16_t>(p_.CuentaAtrasRed - 1);
  if (p_.CuentaAtrasRed < 0) {
    p_.CuentaAtrasRed = p_.TiempoRed;
    ++cuentas_.refrescos;
    if (fase_ == FaseRed::VictoriaPorPublicar) {
      PublicarVictoria();
    } else {
      vista_.FijarTitulo(TituloActualizando);
      Refrescar();
    }
  }

  // The message comes after the rebuild, with later ticks still held off
  // while it is up.
  if (!avisoPendiente_.empty()) {
    const std::string aviso = std::move(avisoPendiente_);
    avisoPendiente_.clear();
    vista_.Informar(aviso);
  }
  enTick_ = false;
}

void JugadorRed::Refrescar() {
  const std::optional<std::string> texto = entorno_.Leer(p_.RutaJuegoRed);
  if (!texto) {
    ++cuentas_.omitidos;
    return;
  }
  // Bytes this side already knows are the file it loaded or wrote; anything
  // else must be a whole file, or it may be the other side half-way through.
  const bool sinCambios = ultimoTexto_ && *texto == *ultimoTexto_;
  if (!sinCambios && !ComprobarPartidaCompleta(*texto)) {
    ++cuentas_.omitidos;
    return;
  }
  const CargaPartida carga = LeerPartida(*texto, p_.RutaJuegoRed, p_);
  if (!carga.Aceptada()) {
    ++cuentas_.omitidos;
    return;
  }

  if (carga.Ganador) {
    if (!sinCambios && HayJugadaSinEscribir() && !GuardarConflicto(TextoPartida(p_))) return;
    Reconstruir(*texto);
    RecibirVictoria(*carga.Ganador);
    return;
  }
  // Our own turn: nothing to do until it ends.
  if (p_.JugadorActual == p_.JugadorActualRed) return;

  if (!p_.TurnoEnviado) {
    if (sinCambios || *texto == TextoPartida(p_)) {
      EscribirTurno(*texto);
      return;
    }
    // The other side has written since we last looked: its turn counts, and
    // anything of ours that it would overwrite is kept beside the file.
    if (HayJugadaSinEscribir() && !GuardarConflicto(TextoPartida(p_))) return;
    Reconstruir(*texto);
    p_.TurnoEnviado = p_.JugadorActual != p_.JugadorActualRed;
    return;
  }

  Reconstruir(*texto);
  if (p_.JugadorActual == p_.JugadorActualRed) p_.TurnoEnviado = false;
}

void JugadorRed::EscribirTurno(const std::string& enArchivo) {
  const std::string nuevo = TextoPartida(p_);
  // A file that already holds this game is not written again: a write that
  // changes nothing could only race with the other side's turn.
  if (enArchivo != nuevo) {
    if (!entorno_.Reemplazar(p_.RutaJuegoRed, nuevo)) {
      ++cuentas_.fallosEscritura;
      return;
    }
    ++cuentas_.escrituras;
  }
  Recordar(nuevo);
  p_.TurnoEnviado = true;
}

void JugadorRed::Reconstruir(const std::string& texto) {
  AplicarPartida(p_, LeerPartida(texto, p_.RutaJuegoRed, p_));
  Recordar(texto);
  ++cuentas_.reconstrucciones;
  vista_.CerrarEnJuego();
  p_.JuegoEnRed = true;
  vista_.Reloj(true);
  vista_.AbrirEnJuego();
}

void JugadorRed::RecibirVictoria(int ganador) {
  if (ganador == 1)
    vista_.FijarEstados("Victoria", "Derrota");
  else
    vista_.FijarEstados("Derrota", "Victoria");
  vista_.FijarTitulo(TituloDerrota);
  Apagar();
  vista_.Informar(TextoVictoriaRecibida(ganador));
}

void JugadorRed::AnunciarVictoria() {
  if (!p_.JuegoEnRed) return;
  if (fase_ != FaseRed::EnJuego) {
    Apagar();
    return;
  }
  p_.JuegoEnRed = false;
  fase_ = FaseRed::VictoriaPorPublicar;
  PublicarVictoria();
  if (!avisoPendiente_.empty()) {
    const std::string aviso = std::move(avisoPendiente_);
    avisoPendiente_.clear();
    vista_.Informar(aviso);
  }
}

void JugadorRed::PublicarVictoria() {
  // The bytes are those of the final position with the win line appended.
  const std::string nuevo = TextoPartida(p_) + LineaVictoria(p_.JugadorActualRed);
  const std::optional<std::string> texto = entorno_.Leer(p_.RutaJuegoRed);
  if (!texto) {
    ++cuentas_.omitidos;
    return;
  }
  if (*texto != nuevo && !(ultimoTexto_ && *texto == *ultimoTexto_)) {
    if (!ComprobarPartidaCompleta(*texto)) {
      ++cuentas_.omitidos;
      return;
    }
    if (!GuardarConflicto(nuevo)) return;
    Apagar();
    return;
  }
  if (*texto != nuevo) {
    if (!entorno_.Reemplazar(p_.RutaJuegoRed, nuevo)) {
      ++cuentas_.fallosEscritura;
      return;
    }
    ++cuentas_.escrituras;
  }
  Recordar(nuevo);
  Apagar();
}

bool JugadorRed::HayJugadaSinEscribir() const { return TextoPartida(p_) != ultimaPartida_; }

bool JugadorRed::GuardarConflicto(const std::string& texto) {
  std::string copia = NombreCopiaConflicto(p_.RutaJuegoRed, entorno_.Momento());
  // Two conflicts within one second must not share a copy.
  const std::string base = copia;
  for (int n = 2; entorno_.Leer(copia); ++n) copia = base + "-" + std::to_string(n);
  if (!entorno_.Reemplazar(copia, texto)) {
    ++cuentas_.fallosEscritura;
    return false;
  }
  ++cuentas_.conflictos;
  if (!conflictoAvisado_) {
    conflictoAvisado_ = true;
    avisoPendiente_ = TextoConflicto(p_.RutaJuegoRed, copia);
  }
  return true;
}

void JugadorRed::Recordar(const std::string& texto) {
  ultimoTexto_ = texto;
  ultimaPartida_ = TextoPartida(p_);
}

void JugadorRed::Apagar() {
  p_.JuegoEnRed = false;
  vista_.Reloj(false);
  fase_ = FaseRed::Apagada;
}
