// The computer player. A window builds a Posicion from the game on its own
// thread (Posicion::DesdePrincipal), hands it to a worker thread that calls
// JugarTurno, and plays the moves it returns one by one through the rules
// (RealizarMovimiento). Closing the window requests the stop_token: the search
// returns within a few milliseconds.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "busqueda.h"
#include "finales.h"
#include "historial.h"
#include "posicion.h"

namespace motor {

inline constexpr int NivelMinimo = 1;
inline constexpr int NivelMaximo = 6;

// How a level plays: depth and nodes bound it, and a random choice among the
// root moves within `margen` points of the best makes it err like a person.
struct Nivel {
  int profundidad;
  std::uint64_t nodos;  // per move; 0: only the time bounds it
  int margen;
  bool finales;       // probes the endgame tables and plays them exactly
  bool todoElTiempo;  // thinks for the whole time given
};
Nivel ParametrosNivel(int nivel);  // 1..6; outside that range the nearest

struct PeticionMotor {
  int nivel = NivelMaximo;
  std::chrono::milliseconds tiempo{2000};  // for the whole turn
  std::uint64_t semilla = 0;               // the same seed makes the same choices
  // Keys of the earlier positions of the game since the last capture
  // (HistorialPartida::HuellasAnteriores): one met again scores as a draw.
  std::vector<std::uint64_t> historial;
};

class Motor {
 public:
  // `finales` may be shared by several players and outlive none of them.
  explicit Motor(std::shared_ptr<TablaFinales> finales = nullptr, std::size_t megasTransposicion = 32);

  // The moves the player in turn makes for the rest of his turn, in order:
  // pos.Restantes() moves, fewer when one of them wins, none when he cannot
  // move or the search was stopped before the first was chosen.
  std::vector<Jugada> JugarTurno(const Posicion& pos, const PeticionMotor& peticion, std::stop_token parar = {});

  // The best single move for the player in turn, for the hint.
  std::optional<Jugada> Sugerir(const Posicion& pos, const PeticionMotor& peticion, std::stop_token parar = {});

  // One plain search with all its figures, for the harness and benchmarks.
  ResultadoBusqueda Buscar(const Posicion& pos, const LimitesBusqueda& limites,
                           std::span<const std::uint64_t> historial = {}, std::stop_token parar = {});

  // Stops the search running on another thread now; the next call runs normally.
  void Detener() { detener_.store(true, std::memory_order_relaxed); }
  // Forgets what earlier searches learnt; a new game need not call it.
  void Olvidar();

 private:
  std::optional<Jugada> Elegir(const Posicion& pos, const Nivel& nivel, std::chrono::milliseconds tiempo,
                               std::span<const std::uint64_t> historial, std::uint64_t semilla, std::stop_token parar);
  std::optional<Jugada> ElegirConFinales(const Posicion& pos, std::chrono::milliseconds tiempo,
                                         std::span<const std::uint64_t> historial, std::stop_token parar);

  std::shared_ptr<TablaFinales> finales_;
  std::mutex mutex_;
  std::atomic<bool> detener_{false};
  TablaTransposicion transposicion_;
  std::unique_ptr<Buscador> buscador_;
};

}  // namespace motor
