#include "ayudantes.h"

#include <algorithm>
#include <new>
#include <system_error>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace motor {

Ayudantes::~Ayudantes() {
  if (ultimo_) ultimo_->detener.store(true, std::memory_order_relaxed);
  for (auto& a : ayudantes_) {
    a->estado.store(Cerrado, std::memory_order_release);
    a->estado.notify_one();
  }
  for (auto& a : ayudantes_)
    if (a->hilo.joinable()) a->hilo.join();
}

int Ayudantes::Encargar(const std::shared_ptr<EncargoAyudantes>& encargo, int cuantos,
                        const std::atomic<bool>& detenido) {
  ultimo_ = encargo;
  int dados = 0;
  // Helper k always has number k + 1, so the threads never outnumber the most a search asked for.
  for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(0, cuantos)); ++k) {
    if (encargo->parar.stop_requested() || detenido.load(std::memory_order_relaxed)) break;
    if (k == ayudantes_.size()) {
      // Short of memory or threads, the search goes on with fewer helpers.
      try {
        ayudantes_.push_back(std::make_unique<Ayudante>());
        Ayudante& nuevo = *ayudantes_.back();
        const int numero = static_cast<int>(k) + 1;
        nuevo.hilo = std::thread([&nuevo, numero] { Trabajar(nuevo, numero); });
      } catch (const std::bad_alloc&) {
        ayudantes_.pop_back();
        break;
      } catch (const std::system_error&) {
        ayudantes_.pop_back();
        break;
      }
    }
    Ayudante& a = *ayudantes_[k];
    // One still finishing an earlier search is left to it.
    int libre = Libre;
    if (!a.estado.compare_exchange_strong(libre, Reservado, std::memory_order_acquire)) continue;
    a.encargo = encargo;
    a.estado.store(Encargado, std::memory_order_release);
    a.estado.notify_one();
    ++dados;
  }
  return dados;
}

void Ayudantes::Soltar() {
  ultimo_.reset();
  for (auto& a : ayudantes_) {
    a->soltar.store(true, std::memory_order_relaxed);
    int libre = Libre;
    if (a->estado.compare_exchange_strong(libre, Soltando, std::memory_order_relaxed)) a->estado.notify_one();
  }
}

int Ayudantes::Ocupados() const {
  int n = 0;
  for (const auto& a : ayudantes_) {
    const int e = a->estado.load(std::memory_order_relaxed);
    n += (e == Encargado || e == Buscando) ? 1 : 0;
  }
  return n;
}

void Ayudantes::Trabajar(Ayudante& yo, int numero) {
#if defined(__linux__)
  // On Linux the nice value belongs to the thread: the window and the search that answers go first.
  setpriority(PRIO_PROCESS, 0, 19);
#endif
  std::unique_ptr<Buscador> buscador;
  // Moves from `desde` to `hacia` unless the engine is closing meanwhile.
  auto pasar = [&yo](int desde, int hacia) {
    return yo.estado.compare_exchange_strong(desde, hacia, std::memory_order_acq_rel);
  };
  for (;;) {
    const int estado = yo.estado.load(std::memory_order_acquire);
    if (estado == Cerrado) return;
    if (estado == Soltando) {
      buscador.reset();
      yo.soltar.store(false, std::memory_order_relaxed);
      if (!pasar(Soltando, Libre)) return;
      continue;
    }
    if (estado != Encargado) {
      yo.estado.wait(estado, std::memory_order_acquire);
      continue;
    }
    std::shared_ptr<EncargoAyudantes> encargo = std::move(yo.encargo);
    yo.encargo = nullptr;
    if (!pasar(Encargado, Buscando)) return;
    try {
      if (!buscador) buscador = std::make_unique<Buscador>(*encargo->tabla, encargo->finales.get());
      buscador->Usar(*encargo->tabla, encargo->finales.get());
      LimitesBusqueda suyos = encargo->limites;
      suyos.ayudante = numero;
      buscador->Buscar(encargo->raiz, suyos, encargo->historial, encargo->parar, &encargo->detener, encargo->soloEstas);
    } catch (const std::bad_alloc&) {
      // Without memory for its searcher this helper sits the search out.
    }
    // The table and the position go with the last helper that searched them.
    encargo.reset();
    if (yo.soltar.exchange(false, std::memory_order_relaxed)) buscador.reset();
    if (!pasar(Buscando, Libre)) return;
  }
}

}  // namespace motor
