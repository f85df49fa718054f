// What the draw offer needs to know about a game: how often the position on
// the board has stood there before and how many moves went by without a
// capture. The window notes every move; nothing here decides for it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/principal.h"
#include "posicion.h"

namespace motor {

inline constexpr int RepeticionesParaTablas = 3;
inline constexpr int MovimientosSinCapturaParaTablas = 100;

// A copy costs a few words: copies share the positions noted so far, so the
// game can keep one in every undo step however long it runs without a
// capture. A copy taken back and noted on goes its own way; keep the copies
// of one game on one thread.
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
  // Each position noted, once, with the one it followed: the lines of every
  // copy form a tree, grown only at its end.
  struct Nodo {
    std::uint64_t huella;
    std::uint32_t anterior;
  };
  // How often the current position stands among the last `posiciones`.
  int Veces(std::uint32_t posiciones) const;

  std::shared_ptr<std::vector<Nodo>> nodos_;
  std::uint32_t actual_ = 0;        // the current position in *nodos_
  std::uint32_t largo_ = 0;         // positions since the last capture, the current one included
  std::uint32_t desdeRechazo_ = 0;  // of those, how many the count skips
  int piezas_ = 0;
};

}  // namespace motor
