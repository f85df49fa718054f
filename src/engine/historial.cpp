/*
 * Answers the draw questions by counting in one list of position keys, which a capture empties.
 * Anotar recognises a capture by comparing the unit total with the one stored at the previous
 * position. A refusal just moves the index the offer counts from, so the other queries still see
 * the whole list.
 */
#include "historial.h"

#include <algorithm>

namespace motor {

void HistorialPartida::Empezar(const Posicion& pos) {
  huellas_.assign(1, pos.Huella());
  desdeRechazo_ = 0;
  piezas_ = pos.TotalPiezas();
}

void HistorialPartida::Anotar(const Posicion& pos) {
  if (pos.TotalPiezas() != piezas_) {
    // Nothing before a capture can come back.
    huellas_.clear();
    desdeRechazo_ = 0;
    piezas_ = pos.TotalPiezas();
  }
  huellas_.push_back(pos.Huella());
}

int HistorialPartida::VecesPosicionActual() const {
  if (huellas_.empty()) return 0;
  return static_cast<int>(std::count(huellas_.begin(), huellas_.end(), huellas_.back()));
}

int HistorialPartida::MovimientosSinCaptura() const {
  return huellas_.empty() ? 0 : static_cast<int>(huellas_.size()) - 1;
}

bool HistorialPartida::OfrecerTablas() const {
  if (huellas_.empty() || desdeRechazo_ >= huellas_.size()) return false;
  const auto inicio = huellas_.begin() + static_cast<std::ptrdiff_t>(desdeRechazo_);
  const int veces = static_cast<int>(std::count(inicio, huellas_.end(), huellas_.back()));
  const int movimientos = static_cast<int>(huellas_.size() - 1 - desdeRechazo_);
  return veces >= RepeticionesParaTablas || movimientos >= MovimientosSinCapturaParaTablas;
}

// The current position stays as the first one counted, so two more returns of it, or 100 more
// moves, bring the offer back.
void HistorialPartida::TablasRechazadas() { desdeRechazo_ = huellas_.empty() ? 0 : huellas_.size() - 1; }

std::vector<std::uint64_t> HistorialPartida::HuellasAnteriores() const {
  if (huellas_.empty()) return {};
  return {huellas_.begin(), huellas_.end() - 1};
}

}  // namespace motor
