#include "ayudantes.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "core/hilos.h"

namespace motor {

// A store that wakes a helper is sequentially consistent: notify_one skips
// the wake when it sees no waiter, and after a plain release store that look
// may come before the store is seen, while the helper, just counted as
// waiting, still reads the old state and sleeps for good (the engine then
// hung in its destructor, and a helper given a search never took it).
Ayudantes::~Ayudantes() {
  for (auto& a : ayudantes_) {
    if (a->encargo) a->encargo->detener.store(true, std::memory_order_relaxed);
    a->estado.store(Cerrado, std::memory_order_seq_cst);
    a->estado.notify_one();
  }
  for (auto& a : ayudantes_)
    if (a->hilo.joinable()) a->hilo.join();
}

int Ayudantes::Encargar(const std::shared_ptr<EncargoAyudantes>& encargo, int cuantos,
                        const std::atomic<bool>& detenido) {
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
    try {
      if (!a.buscador) a.buscador = std::make_unique<Buscador>(*encargo->tabla, encargo->finales.get());
      a.buscador->Usar(*encargo->tabla, encargo->finales.get());
    } catch (const std::bad_alloc&) {
      a.estado.store(Libre, std::memory_order_release);
      break;
    }
    a.encargo = encargo;
    a.estado.store(Encargado, std::memory_order_seq_cst);
    a.estado.notify_one();
    ++dados;
  }
  return dados;
}

bool Ayudantes::Soltar(bool buscadores) {
  bool todos = true;
  for (auto& a : ayudantes_) {
    int libre = Libre;
    if (!a->estado.compare_exchange_strong(libre, Reservado, std::memory_order_acquire)) {
      todos = false;
      continue;
    }
    a->encargo.reset();
    if (buscadores) a->buscador.reset();
    a->estado.store(Libre, std::memory_order_release);
  }
  return todos;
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
  // Idle threads give way at once to the window and the search that answers
  // whenever those wake. At SCHED_BATCH they kept a full share, and a window
  // thread that woke beside one waited for its slice to end: pauses of 10 to
  // 30 ms at level 6's first move on a busy machine. On a machine busy with
  // other programs they get little; the search that answers still plays.
  // Their memory is the caller's and the table's pages are large, so they
  // seldom sit in the system's memory calls, where a starved thread once
  // held up a stop.
  NombrarHilo("vto-ayudante");
  DejarProcesadorALaVentana();
  CederProcesador(Cortesia::Ociosa);
  for (;;) {
    const int estado = yo.estado.load(std::memory_order_acquire);
    if (estado == Cerrado) return;
    if (estado != Encargado) {
      yo.estado.wait(estado, std::memory_order_acquire);
      continue;
    }
    // The slot keeps it, and only the caller frees it.
    EncargoAyudantes* encargo = yo.encargo.get();
    int encargado = Encargado;
    if (!yo.estado.compare_exchange_strong(encargado, Buscando, std::memory_order_acq_rel)) return;
    LimitesBusqueda suyos = encargo->limites;
    suyos.ayudante = numero;
    yo.buscador->Buscar(encargo->raiz, suyos, encargo->historial, encargo->parar, &encargo->detener,
                        encargo->soloEstas);
    int buscando = Buscando;
    if (!yo.estado.compare_exchange_strong(buscando, Libre, std::memory_order_acq_rel)) return;
  }
}

}  // namespace motor
