// What the draw offer needs to know about a game: how often the position on
// the board has stood there before and how many moves went by without a
// capture. The window notes every move; nothing here decides for it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/principal.h"
#include "posicion.h"

namespace motor {

inline constexpr int RepeticionesParaTablas = 3;
inline constexpr int MovimientosSinCapturaParaTablas = 100;

class HistorialPartida {
 public:
  // The position play starts from: a new game, a loaded one.
  void Empezar(const Posicion& pos);
  void Empezar(const Principal& p) { Empezar(Posicion::DesdePrincipal(p)); }
  // The position after a move, turn already counted; a capture is seen by
  // the units on the board.
  void Anotar(const Posicion& pos);
  void Anotar(const Principal& p) { Anotar(Posicion::DesdePrincipal(p)); }

  // Times the current position has stood on the board, this time included.
  int VecesPosicionActual() const;
  // Unit moves since the last capture (or since the start).
  int MovimientosSinCaptura() const;

  // The position has come back three times, or 100 moves went by without a
  // capture, since the start, the last capture or the last refused offer.
  bool OfrecerTablas() const;
  // "No" to the offer: it is not made again until one of its reasons arises anew.
  void TablasRechazadas();

  // For PeticionMotor::historial: keys of the positions before the current
  // one since the last capture, oldest first.
  std::vector<std::uint64_t> HuellasAnteriores() const;

 private:
  std::vector<std::uint64_t> huellas_;  // since the last capture; the last is the current position
  std::size_t desdeRechazo_ = 0;        // index in huellas_ where the count restarts
  int piezas_ = 0;
};

}  // namespace motor
