// Going back in the game: undo, redo and the rematch, from the moments
// kept after every move.
#include <algorithm>

#include "partida_en_curso.h"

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
  const std::vector<int> cambiadas = FijarTablero(destino.lado, destino.casillas);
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
