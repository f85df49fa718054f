// Iterative deepening alpha-beta over unit moves. The player in turn changes
// only when his turn of MovPorTurno moves ends, so a score changes sign only
// there. One Buscador runs one search at a time.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "evaluacion.h"
#include "finales.h"
#include "posicion.h"
#include "transposicion.h"

namespace motor {

struct LimitesBusqueda {
  int profundidad = 64;                 // unit moves
  std::uint64_t nodos = 0;              // 0: no limit
  std::chrono::milliseconds tiempo{0};  // 0: no limit
  // When set, the search stops by then whatever `tiempo` says: the end of the
  // turn that several searches share.
  std::chrono::steady_clock::time_point hasta{};
  // A root move this many points below the best may still be chosen, at
  // random from `semilla`; 0 always takes the best.
  int margen = 0;
  std::uint64_t semilla = 0;
  bool finales = true;  // probe the endgame tables that are ready
  // Spend the time rather than stop deepening at half of it: a depth cut
  // short by the clock still counts for the moves it finished.
  bool todoElTiempo = false;
  // With todoElTiempo, time left over goes to the turn's next moves: a new
  // depth starts only when its first move should still fit.
  bool ahorrarTiempo = false;
  // 0: a search alone. k > 0: helper k of a search on several threads,
  // which only fills the shared table; -1: the one of those whose answer counts.
  int ayudante = 0;
};

struct ResultadoBusqueda {
  Jugada jugada;  // {0, 0}: no move
  int puntuacion = 0;
  int profundidad = 0;  // last depth searched to the end
  std::uint64_t nodos = 0;
  std::uint64_t sondeosFinales = 0;
  std::vector<Jugada> variante;
  bool interrumpida = false;
  double segundos = 0;
};

inline constexpr int PlyMaximo = 128;

class Buscador {
 public:
  Buscador(TablaTransposicion& transposicion, const TablaFinales* finales) : tt_(&transposicion), finales_(finales) {}
  // The tables of the next searches, for a searcher kept while they change.
  void Usar(TablaTransposicion& transposicion, const TablaFinales* finales) {
    tt_ = &transposicion;
    finales_ = finales;
  }

  // `historial`: keys of the earlier positions of the game since the last
  // capture; a position met again scores as a draw. `soloEstas`, when not
  // empty, limits the root moves.
  ResultadoBusqueda Buscar(const Posicion& raiz, const LimitesBusqueda& limites,
                           std::span<const std::uint64_t> historial, std::stop_token parar,
                           const std::atomic<bool>* detener, std::span<const Jugada> soloEstas = {});

 private:
  // `nula`: the move before was a real one, so giving the turn away may be tried.
  int Alfabeta(int profundidad, int alfa, int beta, int ply, bool pv, bool nula = true);
  int Quiescencia(int alfa, int beta, int ply, int qply);
  int Pasar(int profundidad, int alfa, int beta, int ply, bool pv);
  bool Repetida(int ply) const;
  void Contar();
  void PuntuarJugadas(const ListaJugadas& lista, std::array<int, MaximoJugadas>& puntos, Jugada deTabla, int ply) const;
  int SondearFinales(int ply);
  // Alfabeta's steps. What the table or the endgame tables already know of
  // the position, enough to end the search here; `deTabla` is the table's move.
  std::optional<int> YaSabido(int profundidad, int alfa, int beta, int ply, bool pv, std::uint64_t clave,
                              Jugada& deTabla);
  // A move that wins at once, as this ply's line.
  std::optional<int> GanarYa(const ListaJugadas& lista, int ply);
  // The cut a search without the rest of the turn proves; `lista` is made
  // again when the proof had to search this ply.
  std::optional<int> PodarConPaso(int profundidad, int beta, int ply, std::uint64_t clave, ListaJugadas& lista);
  // A move that raised alfa: it and the line below it become this ply's line.
  void AnotarVariante(int ply, Jugada j);
  // A quiet move that cut: a killer at this ply, and higher in the history.
  void AnotarCorte(int ply, int yo, Jugada j, int profundidad);

  // The root's steps: its moves in their first order, one depth over them,
  // their order for the next depth, whether the clock lets another depth
  // start, and the choice among moves within the margin.
  struct Profundidad {
    int mejor;
    std::size_t mejorIndice = 0;
    std::vector<int> puntuaciones;
    std::vector<Jugada> variante;
  };
  std::vector<Jugada> OrdenInicial(const ListaJugadas& lista, std::uint64_t clave);
  Profundidad BuscarProfundidad(int profundidad, const std::vector<Jugada>& orden, std::uint64_t clave, int margen);
  static void Reordenar(std::vector<Jugada>& orden, std::vector<int>& exactas, const Profundidad& hecha);
  bool OtraProfundidad(std::chrono::steady_clock::time_point inicioProfundidad,
                       std::chrono::steady_clock::duration& ultima,
                       std::chrono::steady_clock::duration& penultima) const;
  Jugada ElegirConMargen(const std::vector<Jugada>& orden, const std::vector<int>& exactas, int puntuacion, int margen,
                         std::uint64_t clave) const;

  TablaTransposicion* tt_;
  const TablaFinales* finales_;
  Posicion pos_;
  LimitesBusqueda limites_;
  std::stop_token parar_;
  const std::atomic<bool>* detener_ = nullptr;
  std::chrono::steady_clock::time_point inicio_;
  bool parado_ = false;
  std::uint64_t nodos_ = 0;
  std::uint64_t sondeos_ = 0;

  std::vector<std::uint64_t> camino_;               // keys of the positions before the current one
  std::array<std::size_t, PlyMaximo + 2> desde_{};  // where a repetition may start at each ply
  std::array<std::array<Jugada, 2>, PlyMaximo + 2> asesinas_{};
  std::array<std::array<std::array<int, MaximoCasillas + 1>, MaximoCasillas + 1>, 3> historia_{};
  std::array<std::array<Jugada, PlyMaximo + 2>, PlyMaximo + 2> variantes_{};
  std::array<int, PlyMaximo + 2> largoVariante_{};
  // The moves of each ply and their order, made once rather than at every node.
  std::array<ListaJugadas, PlyMaximo + 2> listas_;
  std::array<std::array<int, MaximoJugadas>, PlyMaximo + 2> puntos_;
};

// Counts the sequences of exactly `profundidad` moves in which only the last
// move may win: a won game has no moves after it. A player who cannot move
// passes; a game where neither can has no moves after it either.
std::uint64_t Perft(Posicion& pos, int profundidad);

}  // namespace motor
