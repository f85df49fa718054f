// The computer player. A window builds a Posicion from the game on its own
// thread (Posicion::DesdePrincipal), hands it to a worker thread that calls
// JugarTurno, and plays the moves it returns one by one through the rules
// (RealizarMovimiento). Closing the window requests the stop_token: the search
// returns within a few milliseconds. Building a Motor costs nothing: its
// memory is taken on the worker thread by the first search and given back
// by Liberar.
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

#include "ayudantes.h"
#include "busqueda.h"
#include "finales.h"
#include "historial.h"
#include "posicion.h"

namespace motor {

// The levels the settings offer, by the engine's own names.
inline constexpr int NivelMinimo = NivelComputadoraMinimo;
inline constexpr int NivelMaximo = NivelComputadoraMaximo;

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

// The table each level searches with: small where the search is shallow.
std::size_t MegasDelNivel(int nivel);
// The threads of the top level and the hint: every core but one, for the window.
int HilosDelNivelMaximo();

class Motor {
 public:
  // `finales` may be shared by several players and outlive none of them.
  // `megasTransposicion` 0 sizes the table by level; another value fixes it.
  // `hilos` 0 gives the top level and the hint HilosDelNivelMaximo(); 1
  // keeps every search on one thread, the same nodes every run.
  explicit Motor(std::shared_ptr<TablaFinales> finales = nullptr, std::size_t megasTransposicion = 0, int hilos = 0);

  // The moves the player in turn makes for the rest of his turn, in order:
  // pos.Restantes() moves, fewer when one of them wins, none when he cannot
  // move or the search was stopped before the first was chosen.
  std::vector<Jugada> JugarTurno(const Posicion& pos, const PeticionMotor& peticion, std::stop_token parar = {});

  // The best single move for the player in turn, for the hint.
  std::optional<Jugada> Sugerir(const Posicion& pos, const PeticionMotor& peticion, std::stop_token parar = {});

  // One plain search with all its figures, for the harness and benchmarks;
  // on one thread unless `hilos` asks for more.
  ResultadoBusqueda Buscar(const Posicion& pos, const LimitesBusqueda& limites,
                           std::span<const std::uint64_t> historial = {}, std::stop_token parar = {}, int hilos = 1);

  // Stops the search running on another thread now; the next call runs normally.
  void Detener() { detener_.store(true, std::memory_order_relaxed); }
  // Gives back the memory of the searches (the table is made again, on the
  // searching thread, by the next call). Never waits: while a search runs,
  // the memory goes when it ends.
  void Liberar();
  // Frees what helpers still finishing a search held when Liberar came, once
  // they have let go: a moment after Liberar. Never waits, never touches the
  // memory of a search running or to come.
  void Recoger();
  // The table's size now, 0 when freed.
  std::size_t MegasReservados();

 private:
  class Sesion;
  void LiberarMemoria();
  void RecogerSoltado();
  // Sizes the table and makes the search that answers; on the calling thread.
  void Preparar(std::size_t megas);
  ResultadoBusqueda BuscarEnHilos(const Posicion& pos, const LimitesBusqueda& limites,
                                  std::span<const std::uint64_t> historial, std::stop_token parar, int hilos,
                                  std::span<const Jugada> soloEstas = {});
  // `ahorrarTiempo`: the time this move leaves goes to the turn's next ones.
  // `hasta`, when set, is the end of the turn, past which no search goes.
  std::optional<Jugada> Elegir(const Posicion& pos, const Nivel& nivel, int hilos, std::chrono::milliseconds tiempo,
                               std::chrono::steady_clock::time_point hasta, bool ahorrarTiempo,
                               std::span<const std::uint64_t> historial, std::uint64_t semilla, std::stop_token parar);
  std::optional<Jugada> ElegirConFinales(const Posicion& pos, std::chrono::milliseconds tiempo,
                                         std::span<const std::uint64_t> historial, std::stop_token parar);
  std::size_t Megas(int nivel) const { return megasFijos_ ? megasFijos_ : MegasDelNivel(nivel); }
  int Hilos(int nivel) const { return nivel < NivelMaximo ? 1 : hilos_ ? hilos_ : HilosDelNivelMaximo(); }

  std::shared_ptr<TablaFinales> finales_;
  std::size_t megasFijos_;
  int hilos_;
  std::mutex mutex_;
  std::atomic<bool> detener_{false};
  std::atomic<bool> liberarAlTerminar_{false};
  // Shared with the helpers, which may still be finishing a search when the
  // next one starts: they keep the table they write to alive.
  std::shared_ptr<TablaTransposicion> transposicion_;
  std::vector<std::shared_ptr<TablaTransposicion>> retiradas_;  // freed once no helper uses them
  std::unique_ptr<Buscador> principal_;                         // the search that answers
  Ayudantes ayudantes_;
  bool soltarPendiente_ = false;  // the helpers' searchers go once they are free
};

}  // namespace motor
