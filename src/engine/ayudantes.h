// The helper threads of a search on several cores, kept from one search to
// the next. They give way to the window and the search that answers, and a
// search never waits for them: told to stop, they finish in their own time
// with their own copy of what they search. Their memory is made and freed
// by the caller's threads, never by theirs.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "busqueda.h"
#include "finales.h"
#include "posicion.h"
#include "transposicion.h"

namespace motor {

// What the helpers of one search share.
struct EncargoAyudantes {
  Posicion raiz;
  LimitesBusqueda limites;  // each helper adds its own number
  std::vector<std::uint64_t> historial;
  std::vector<Jugada> soloEstas;
  std::shared_ptr<TablaTransposicion> tabla;
  std::shared_ptr<TablaFinales> finales;
  std::stop_token parar;
  std::atomic<bool> detener{false};  // the search that answers is done
};

// The search that answers never takes a lock a helper may hold: on a loaded
// machine a helper at low priority, caught inside it, would hold it for long.
class Ayudantes {
 public:
  Ayudantes() = default;
  // Stops them and waits for their threads: only when the engine goes.
  ~Ayudantes();
  Ayudantes(const Ayudantes&) = delete;
  Ayudantes& operator=(const Ayudantes&) = delete;

  // Hands the search to those of the first `cuantos` helpers that are free
  // now, making the threads still missing (once per engine), and returns how
  // many took it.
  // A stop (`parar` or `detenido`) spares the rest. Never waits for a helper.
  // One caller at a time, as for the other calls.
  int Encargar(const std::shared_ptr<EncargoAyudantes>& encargo, int cuantos, const std::atomic<bool>& detenido);
  // Lets go of what the free helpers hold, on the calling thread: the search
  // they were last given, and so its table, and with `buscadores` their
  // searchers' memory too. False when some were still busy: what they hold
  // stays for a later call.
  bool Soltar(bool buscadores);
  // Helpers still searching, for the tests.
  int Ocupados() const;

 private:
  enum Estado : int { Libre, Reservado, Encargado, Buscando, Cerrado };
  struct Ayudante {
    std::thread hilo;
    std::atomic<int> estado{Libre};
    // Made and freed by the caller only while Reservado, used by the helper
    // only once Encargado: the state hands them over.
    std::shared_ptr<EncargoAyudantes> encargo;
    std::unique_ptr<Buscador> buscador;
  };
  static void Trabajar(Ayudante& yo, int numero);

  std::vector<std::unique_ptr<Ayudante>> ayudantes_;
};

}  // namespace motor
