/*
 * Stores position hashes as nodes linked backwards in a vector that copies share, and answers the
 * draw questions by walking back from actual_. largo_ bounds each walk, so nodes from before the
 * last capture remain stored but are not reached. Until a position is noted, largo_ is 0 and the
 * queries return 0, false or empty.
 */
#include "historial.h"

namespace motor {

void HistorialPartida::Empezar(const Posicion& pos) {
  // A new vector, not a cleared one: copies may still hold the old.
  nodos_ = std::make_shared<std::vector<Nodo>>();
  nodos_->push_back({pos.Huella(), 0});
  actual_ = 0;
  largo_ = 1;
  desdeRechazo_ = 0;
  piezas_ = pos.TotalPiezas();
}

void HistorialPartida::Anotar(const Posicion& pos) {
  if (!nodos_) {
    Empezar(pos);
    return;
  }
  if (pos.TotalPiezas() != piezas_) {
    // Nothing before a capture can come back.
    largo_ = 0;
    desdeRechazo_ = 0;
    piezas_ = pos.TotalPiezas();
  }
  // Links to actual_, not the last element, which another copy may have appended.
  nodos_->push_back({pos.Huella(), actual_});
  actual_ = static_cast<std::uint32_t>(nodos_->size() - 1);
  ++largo_;
}

int HistorialPartida::Veces(std::uint32_t posiciones) const {
  const std::vector<Nodo>& nodos = *nodos_;
  const std::uint64_t buscada = nodos[actual_].huella;
  int veces = 0;
  std::uint32_t k = actual_;
  for (std::uint32_t n = 0; n < posiciones; ++n, k = nodos[k].anterior) veces += nodos[k].huella == buscada;
  return veces;
}

int HistorialPartida::VecesPosicionActual() const { return largo_ == 0 ? 0 : Veces(largo_); }

int HistorialPartida::MovimientosSinCaptura() const { return largo_ == 0 ? 0 : static_cast<int>(largo_) - 1; }

bool HistorialPartida::OfrecerTablas() const {
  if (largo_ == 0 || desdeRechazo_ >= largo_) return false;
  const std::uint32_t contadas = largo_ - desdeRechazo_;
  return Veces(contadas) >= RepeticionesParaTablas || static_cast<int>(contadas) - 1 >= MovimientosSinCapturaParaTablas;
}

// The current position still counts: refusing at largo_ 101 skips 100, so 100 more moves or two
// more returns are needed.
void HistorialPartida::TablasRechazadas() { desdeRechazo_ = largo_ == 0 ? 0 : largo_ - 1; }

std::vector<std::uint64_t> HistorialPartida::HuellasAnteriores() const {
  if (largo_ <= 1) return {};
  std::vector<std::uint64_t> huellas(largo_ - 1);
  const std::vector<Nodo>& nodos = *nodos_;
  std::uint32_t k = nodos[actual_].anterior;
  for (std::size_t i = huellas.size(); i-- > 0; k = nodos[k].anterior) huellas[i] = nodos[k].huella;
  return huellas;
}

}  // namespace motor
