// Endgames of the 5x5 board solved exactly by retrograde analysis: every
// position with up to four units, each side with at least one unit that is
// not a flag and at most one flag, for MovPorTurno 1 to 5. Kept on disk at 2
// bits a position (win, loss or draw for the player in turn), made in the
// background on first use. The exact distance to the end, which picks the
// fastest win, is solved in memory for the material on the board.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "posicion.h"

namespace motor {

inline constexpr int LadoFinales = 5;
inline constexpr int PiezasFinales = 4;
inline constexpr int MovPorTurnoFinales = 5;

enum class ResultadoFinal : std::uint8_t { Tablas, Gana, Pierde };  // for the player in turn

struct ValorFinal {
  ResultadoFinal resultado = ResultadoFinal::Tablas;
  int distancia = 0;  // unit moves to the winning capture with best play; 0 for a draw
  bool operator==(const ValorFinal&) const = default;
};

// Whether the tables of up to `piezas` units hold this position. With a flag
// setting under which flags never win, only positions without flags.
bool CubiertaPorFinales(const Posicion& pos, int piezas = PiezasFinales);

struct EstadisticasFinales {
  int pares = 0;              // tables (one per pair of armies and MovPorTurno)
  std::uint64_t estados = 0;  // positions x moves left in the turn
  std::uint64_t bytes = 0;    // on disk
  std::uint64_t ganadas = 0, perdidas = 0, tablas = 0;
  int distanciaMaxima = 0;
  double segundos = 0;
};

namespace finales {
class Generador;
struct ParTabla;
}  // namespace finales

class TablaFinales {
 public:
  // `carpeta` keeps the tables between runs (created when missing); an empty
  // path keeps them in memory only. `piezas` (2..4) bounds the tables made.
  explicit TablaFinales(std::filesystem::path carpeta = {}, int piezas = PiezasFinales);
  ~TablaFinales();
  TablaFinales(const TablaFinales&) = delete;
  TablaFinales& operator=(const TablaFinales&) = delete;

  int Piezas() const { return piezas_; }

  // Win, loss or draw from the tables already at hand; nothing when the
  // position is not covered or its table is not ready. Never blocks.
  std::optional<ResultadoFinal> Sondear(const Posicion& pos) const;

  // Exact result and distance, solving this material in memory when needed
  // (well under a second for four units). Nothing when not covered or stopped.
  std::optional<ValorFinal> Resolver(const Posicion& pos, std::stop_token parar = {});

  // Queues in the background every table that a game from `pos` can reach;
  // those on disk are loaded, the others made and saved, on Trabajadores()
  // threads at the lowest priority, so the window never waits for them.
  void Preparar(const Posicion& pos);
  // Half of the cores but one: the search takes the rest while they work.
  static int Trabajadores();
  bool Preparando() const;
  void EsperarPreparacion();

  // The first thing that went wrong, in Spanish for the player: a table that
  // could not be saved, or a failure that stopped the tables (the search
  // then plays without those not made yet). Nothing while all is well.
  std::optional<std::string> Problema() const;
  // For tests: the next table to be made fails, as a full memory would.
  void SimularFallo() { simularFallo_.store(true); }

  // Loads or makes every table for `movPorTurno` now, on `hilos` threads.
  EstadisticasFinales GenerarTodas(int movPorTurno, int hilos, std::stop_token parar = {});

 private:
  struct Tarea {
    int movPorTurno;
    int a, b;
    bool operator<(const Tarea& o) const { return std::tie(movPorTurno, a, b) < std::tie(o.movPorTurno, o.a, o.b); }
  };
  void Trabajar(std::stop_token parar);
  static void CederPrioridad();
  void SumarTrabajadores(std::stop_token parar);
  void Avisar(std::string texto);
  void Fallar(const std::string& detalle);
  // Loads the table from disk or makes it; false when stopped.
  bool Asegurar(int movPorTurno, int a, int b, std::stop_token parar, EstadisticasFinales* estadisticas);
  void Publicar(std::unique_ptr<finales::ParTabla> tabla);
  const finales::ParTabla* Buscar(int movPorTurno, int a, int b) const;

  std::filesystem::path carpeta_;
  int piezas_;
  std::unique_ptr<finales::Generador> generador_;

  mutable std::mutex mutex_;
  std::condition_variable_any hayTrabajo_;
  std::condition_variable terminado_;
  std::deque<Tarea> cola_;
  std::set<Tarea> encolados_;
  int trabajando_ = 0;
  std::optional<std::string> problema_;
  std::atomic<bool> hayProblema_{false};
  std::atomic<bool> detenida_{false};  // after a failure nothing more is made
  std::atomic<bool> simularFallo_{false};
  std::vector<std::unique_ptr<finales::ParTabla>> tablas_;
  std::unique_ptr<std::atomic<const finales::ParTabla*>[]> indice_;
  std::vector<std::jthread> trabajadores_;
  bool cerrando_ = false;
};

}  // namespace motor
