// The network player: the state machine that, refresh after refresh, keeps
// this side and the shared file in step.
#include "red.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/textos.h"
#include "rules/turnos.h"

namespace fs = std::filesystem;

namespace {

std::string MotivoRoto(const std::string& texto) {
  if (texto.empty()) return Traducir("Red", "está vacío");
  return Traducir("Red", "está incompleto o no es una partida del juego");
}

}  // namespace

JugadorRed::JugadorRed(Principal& estado, VistaRed& vista, EntornoRed& entorno)
    : p_(estado), vista_(vista), entorno_(entorno) {}

void JugadorRed::Iniciar(const std::string& textoCargado) {
  // A win of the last game still waiting for its file gets one more try; the
  // winner has been told it may not have reached the other side.
  if (fase_ == FaseRed::VictoriaPorPublicar) {
    PublicarVictoria();
    MostrarAvisos();
  }
  p_.CuentaAtrasRed = p_.TiempoRed;
  vista_.Reloj(true);
  p_.JuegoEnRed = true;
  p_.TurnoEnviado = false;
  fase_ = FaseRed::EnJuego;
  conflictoAvisado_ = false;
  avisos_.clear();
  fallosSeguidos_ = 0;
  falloAvisado_ = false;
  roto_.reset();
  rotoSeguidos_ = 0;
  victoria_.clear();
  victoriaTrasCerrar_ = false;
  escritoPorMi_ = false;
  misEscrituras_.clear();

  nombre_ = p_.RutaJuegoRed;
  // Written through a link, the turn lands in the shared folder itself.
  std::error_code ec;
  const fs::path real = fs::canonical(nombre_, ec);
  ruta_ = ec ? nombre_ : real.string();

  // The bytes loaded are the baseline when they hold the game now in the state.
  ultimaPartida_ = TextoPartida(p_);
  ultimoTexto_ = ultimaPartida_;
  const CargaPartida carga = LeerPartida(TextoNormalizado(textoCargado), nombre_, p_);
  if (carga.Aceptada() && !carga.Ganador && PartidaDe(carga) == ultimaPartida_) ultimoTexto_ = textoCargado;

  const fs::path carpeta = fs::path(ruta_).parent_path();
  const std::string archivo = fs::path(ruta_).filename().string();
  copiasVistas_.clear();
  for (const std::string& n : entorno_.Nombres(carpeta.string()))
    if (EsCopiaDeSincronizacion(n, archivo)) copiasVistas_.insert(n);
  QuitarTemporalesViejos(carpeta.empty() ? fs::path(".") : carpeta);
}

std::string JugadorRed::PartidaDe(const CargaPartida& carga) const {
  Principal q = p_;
  AplicarPartida(q, carga);
  return TextoPartida(q);
}

JugadorRed::Visto JugadorRed::Mirar() {
  Visto v;
  LecturaRed l = entorno_.Leer(ruta_);
  const auto roto = [&](const std::string& motivo) {
    v.motivo = motivo;
    if (roto_ && *roto_ == v.texto) {
      ++rotoSeguidos_;
    } else {
      roto_ = v.texto;
      rotoSeguidos_ = 1;
    }
    return v;
  };
  if (!l.texto) {
    v.falta = l.falta;
    v.motivo = l.motivo;
    roto_.reset();
    rotoSeguidos_ = 0;
    return v;
  }
  v.texto = std::move(*l.texto);
  // Bytes this side already knows are the file it loaded or wrote; anything
  // else must be a whole file, or it may be the other side half-way through.
  const bool mismosBytes = ultimoTexto_ && v.texto == *ultimoTexto_;
  if (!mismosBytes && !PartidaCompletaEnRed(v.texto)) return roto(MotivoRoto(v.texto));
  v.carga = LeerPartida(TextoNormalizado(v.texto), nombre_, p_);
  if (!v.carga.Aceptada()) return roto(MotivoRoto(v.texto));
  roto_.reset();
  rotoSeguidos_ = 0;
  v.usable = true;
  // The same game in other bytes (another line end, say) is no change.
  v.sinCambios = mismosBytes || PartidaDe(v.carga) == ultimaPartida_;
  return v;
}

void JugadorRed::Tick() {
  // A modal message shown from a tick lets the timer fire again inside it.
  if (enTick_) return;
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
      vista_.FijarTitulo(Traducir("Red", TituloActualizando));
      Refrescar();
    }
  }

  // Messages come after the rebuild, with later ticks still held off while
  // they are up.
  MostrarAvisos();
  enTick_ = false;
}

void JugadorRed::Refrescar() {
  BuscarCopiasDeSincronizacion();
  const Visto v = Mirar();
  if (!v.usable) {
    ++cuentas_.omitidos;
    Fallo(v.motivo);
    // The side that wrote last holds the newest position: it puts back a file
    // that has gone, or that has stayed broken, rather than wait for ever.
    // Bytes that change between reads may be a write still going on.
    if (fallosSeguidos_ >= RefrescosAntesDeAvisar && escritoPorMi_ &&
        (v.falta || rotoSeguidos_ >= RefrescosAntesDeAvisar))
      Reescribir(v.falta);
    return;
  }

  if (v.carga.Ganador) {
    const bool perdida = !v.sinCambios && HayJugadaSinEscribir();
    if (perdida && !GuardarConflicto(TextoPartida(p_))) return;
    Exito();
    Reconstruir(v.texto, v.carga, false, perdida);
    RecibirVictoria(*v.carga.Ganador);
    return;
  }
  // Our own turn: nothing to do until it ends.
  if (p_.JugadorActual == p_.JugadorActualRed) {
    Exito();
    return;
  }

  if (!p_.TurnoEnviado) {
    if (v.sinCambios || v.texto == TextoPartida(p_)) {
      EscribirTurno(v.texto);
      return;
    }
    // The other side has written since we last looked: its turn counts, and
    // anything of ours that it would overwrite is kept beside the file.
    const bool perdida = HayJugadaSinEscribir();
    if (perdida && !GuardarConflicto(TextoPartida(p_))) return;
    Exito();
    Reconstruir(v.texto, v.carga, false, perdida);
    p_.TurnoEnviado = p_.JugadorActual != p_.JugadorActualRed;
    return;
  }

  Exito();
  Reconstruir(v.texto, v.carga, escritoPorMi_ && v.sinCambios);
  if (p_.JugadorActual == p_.JugadorActualRed) p_.TurnoEnviado = false;
}

void JugadorRed::EscribirTurno(const std::string& enArchivo) {
  const std::string nuevo = TextoPartida(p_);
  // A file that already holds this game is not written again: a write that
  // changes nothing could only race with the other side's turn.
  if (enArchivo != nuevo) {
    if (const auto error = entorno_.Reemplazar(ruta_, nuevo)) {
      ++cuentas_.fallosEscritura;
      Fallo(*error);
      return;
    }
    ++cuentas_.escrituras;
  }
  Exito();
  Recordar(nuevo, true);
  p_.TurnoEnviado = true;
}

void JugadorRed::TurnoTerminado() {
  if (fase_ != FaseRed::EnJuego || !p_.JuegoEnRed || p_.TurnoEnviado || p_.JugadorActual == p_.JugadorActualRed) return;
  // Only over the game this side last knew; a clash, a broken file or a
  // failed write wait for the refresh, which tells and keeps what it must.
  const Visto v = Mirar();
  if (!v.usable || v.carga.Ganador || !v.sinCambios) return;
  const std::string nuevo = TextoPartida(p_);
  if (v.texto != nuevo) {
    if (entorno_.Reemplazar(ruta_, nuevo)) {
      ++cuentas_.fallosEscritura;
      return;
    }
    ++cuentas_.escrituras;
  }
  Recordar(nuevo, true);
  p_.TurnoEnviado = true;
}

void JugadorRed::Reescribir(bool falta) {
  if (const auto error =
          falta ? entorno_.CrearSiFalta(ruta_, ultimaPartida_) : entorno_.Reemplazar(ruta_, ultimaPartida_)) {
    ++cuentas_.fallosEscritura;
    return;
  }
  ++cuentas_.reescrituras;
  ultimoTexto_ = ultimaPartida_;
  roto_.reset();
  rotoSeguidos_ = 0;
}

void JugadorRed::Reconstruir(const std::string& texto, const CargaPartida& carga, bool propio, bool callarSalto) {
  vista_.CerrarEnJuego();
  vista_.RecibirPartida(carga, callarSalto);
  Recordar(texto, propio);
  ++cuentas_.reconstrucciones;
  vista_.AbrirEnJuego();
}

void JugadorRed::RecibirVictoria(int ganador) {
  // The game, ended by the file's win, shows "Victoria", "Derrota" and the caption.
  Apagar();
  Avisar(false, TextoVictoriaRecibida(ganador));
}

void JugadorRed::AnunciarVictoria() { AnunciarVictoria(p_.JugadorActualRed); }

void JugadorRed::AnunciarVictoria(int ganador) {
  if (!p_.JuegoEnRed) return;
  if (fase_ != FaseRed::EnJuego) {
    Apagar();
    return;
  }
  p_.JuegoEnRed = false;
  fase_ = FaseRed::VictoriaPorPublicar;
  // The bytes are those of the final position with the win line appended,
  // kept as they are whatever the state does after the window closes.
  ganadorVictoria_ = ganador;
  victoria_ = TextoPartida(p_) + LineaVictoria(ganador);
  PublicarVictoria();
  if (!enTick_) MostrarAvisos();
}

void JugadorRed::TableroCerrado() {
  if (fase_ == FaseRed::EnJuego) {
    Apagar();
    return;
  }
  if (fase_ != FaseRed::VictoriaPorPublicar || victoriaTrasCerrar_) return;
  victoriaTrasCerrar_ = true;
  vista_.Reloj(true);
  Avisar(true, TextoVictoriaSinEscribir(nombre_));
  if (!enTick_) MostrarAvisos();
}

void JugadorRed::PublicarVictoria() {
  const auto escribir = [&](bool falta) {
    if (const auto error = falta ? entorno_.CrearSiFalta(ruta_, victoria_) : entorno_.Reemplazar(ruta_, victoria_)) {
      ++cuentas_.fallosEscritura;
      Fallo(*error);
      return;
    }
    ++cuentas_.escrituras;
    // A winner told the win was not out is told it is now; the game is over,
    // so not that it goes on.
    if (victoriaTrasCerrar_ || falloAvisado_) Avisar(false, TextoVictoriaEscrita(nombre_));
    TerminarVictoria();
    Recordar(victoria_, true);
    Apagar();
  };

  const LecturaRed l = entorno_.Leer(ruta_);
  if (!l.texto) {
    ++cuentas_.omitidos;
    Fallo(l.motivo);
    if (l.falta && fallosSeguidos_ >= RefrescosAntesDeAvisar) escribir(true);
    return;
  }
  const std::string& texto = *l.texto;
  if (texto == victoria_) {
    if (victoriaTrasCerrar_ || falloAvisado_) Avisar(false, TextoVictoriaEscrita(nombre_));
    TerminarVictoria();
    Recordar(victoria_, true);
    Apagar();
    return;
  }
  if (!(ultimoTexto_ && texto == *ultimoTexto_)) {
    CargaPartida carga;
    carga.Error = ErrorArchivo{};
    if (PartidaCompletaEnRed(texto)) carga = LeerPartida(TextoNormalizado(texto), nombre_, p_);
    if (!carga.Aceptada()) {
      ++cuentas_.omitidos;
      Fallo(MotivoRoto(texto));
      if (roto_ && *roto_ == texto) {
        ++rotoSeguidos_;
      } else {
        roto_ = texto;
        rotoSeguidos_ = 1;
      }
      if (fallosSeguidos_ >= RefrescosAntesDeAvisar && rotoSeguidos_ >= RefrescosAntesDeAvisar) escribir(false);
      return;
    }
    if (PartidaDe(carga) != ultimaPartida_) {
      // The file moved on without this side: the win is kept beside it.
      if (!GuardarConflicto(victoria_)) return;
      TerminarVictoria();
      Apagar();
      return;
    }
  }
  escribir(false);
}

bool JugadorRed::HayJugadaSinEscribir() const { return TextoPartida(p_) != ultimaPartida_; }

bool JugadorRed::GuardarConflicto(const std::string& texto) {
  std::string copia = NombreCopiaConflicto(ruta_, entorno_.Momento());
  // Two conflicts within one second must not share a copy.
  const std::string base = copia;
  for (int n = 2; entorno_.Leer(copia).texto; ++n) copia = base + "-" + std::to_string(n);
  if (const auto error = entorno_.Reemplazar(copia, texto)) {
    ++cuentas_.fallosEscritura;
    Fallo(*error);
    return false;
  }
  ++cuentas_.conflictos;
  if (!conflictoAvisado_) {
    conflictoAvisado_ = true;
    Avisar(false, TextoConflicto(nombre_, copia));
  }
  return true;
}

void JugadorRed::BuscarCopiasDeSincronizacion() {
  const fs::path carpeta = fs::path(ruta_).parent_path();
  const std::string archivo = fs::path(ruta_).filename().string();
  // The shared file as it stands, read only once a copy needs it.
  std::optional<std::optional<std::string>> compartido;
  const auto enElCompartido = [&](const std::string& texto, const std::string& partida) {
    if (!compartido) compartido = entorno_.Leer(ruta_).texto;
    if (!*compartido) return false;
    if (**compartido == texto) return true;
    if (!PartidaCompletaEnRed(**compartido)) return false;
    const CargaPartida carga = LeerPartida(TextoNormalizado(**compartido), nombre_, p_);
    return carga.Aceptada() && PartidaDe(carga) == partida;
  };
  for (const std::string& nombre : entorno_.Nombres(carpeta.string())) {
    if (!EsCopiaDeSincronizacion(nombre, archivo) || !copiasVistas_.insert(nombre).second) continue;
    const std::string copia = (carpeta / nombre).string();
    const LecturaRed l = entorno_.Leer(copia);
    if (!l.texto || !PartidaCompletaEnRed(*l.texto)) continue;
    const CargaPartida carga = LeerPartida(TextoNormalizado(*l.texto), copia, p_);
    if (!carga.Aceptada()) continue;
    // Only the side whose turn the copy holds lost anything.
    const std::string partida = PartidaDe(carga);
    if (std::find(misEscrituras_.begin(), misEscrituras_.end(), partida) == misEscrituras_.end() &&
        (victoria_.empty() || partida + LineaVictoria(ganadorVictoria_) != victoria_))
      continue;
    // A copy of what the shared file holds too lost nothing: the service
    // clashed over the same turn, which is there.
    if (enElCompartido(*l.texto, partida)) continue;
    ++cuentas_.copiasSincronizacion;
    Avisar(false, TextoCopiaSincronizacion(nombre_, copia));
  }
}

void JugadorRed::Recordar(const std::string& texto, bool propio) {
  ultimoTexto_ = texto;
  ultimaPartida_ = TextoPartida(p_);
  escritoPorMi_ = propio;
  if (propio && (misEscrituras_.empty() || misEscrituras_.back() != ultimaPartida_)) {
    misEscrituras_.push_back(ultimaPartida_);
    if (misEscrituras_.size() > 8) misEscrituras_.erase(misEscrituras_.begin());
  }
}

void JugadorRed::Fallo(const std::string& motivo) {
  ++fallosSeguidos_;
  if (fallosSeguidos_ >= RefrescosAntesDeAvisar && !falloAvisado_) {
    falloAvisado_ = true;
    Avisar(true, TextoArchivoInutilizable(nombre_, motivo));
  }
}

void JugadorRed::Exito() {
  if (falloAvisado_) Avisar(false, TextoArchivoRecuperado(nombre_));
  falloAvisado_ = false;
  fallosSeguidos_ = 0;
}

void JugadorRed::TerminarVictoria() {
  falloAvisado_ = false;
  fallosSeguidos_ = 0;
}

void JugadorRed::Avisar(bool advertencia, std::string texto) { avisos_.emplace_back(advertencia, std::move(texto)); }

void JugadorRed::MostrarAvisos() {
  // A message box lets events, and this very list, move on while it is up.
  while (!avisos_.empty()) {
    auto [advertencia, texto] = std::move(avisos_.front());
    avisos_.erase(avisos_.begin());
    if (advertencia)
      vista_.Advertir(texto);
    else
      vista_.Informar(texto);
  }
}

void JugadorRed::Apagar() {
  p_.JuegoEnRed = false;
  vista_.Reloj(false);
  fase_ = FaseRed::Apagada;
}

void JugadorRed::ArchivoCambiado() {
  // Inside a tick (a message it shows lets events through) the tick is the
  // one reading; a closed board or a win being written has nothing to take.
  if (enTick_ || fase_ != FaseRed::EnJuego || !p_.JuegoEnRed) return;
  // A first look that leaves nothing behind: Mirar would count a torn file
  // towards rewriting it, and a refresh of a known game rebuilds or writes.
  const LecturaRed l = entorno_.Leer(ruta_);
  if (!l.texto || (ultimoTexto_ && *l.texto == *ultimoTexto_) || !PartidaCompletaEnRed(*l.texto)) return;
  const CargaPartida carga = LeerPartida(TextoNormalizado(*l.texto), nombre_, p_);
  if (!carga.Aceptada() || PartidaDe(carga) == ultimaPartida_) return;
  // Both the game and a sync service replace the file whole, so the refresh
  // reads a whole game again, this one or a newer one.
  enTick_ = true;
  Refrescar();
  MostrarAvisos();
  enTick_ = false;
}
