// The analysis of a finished or interrupted game: the engine looks at every
// move in effect, scores the position before and after it for the player who
// made it, names the move it would have played, and marks the moves that
// threw away chances of winning. Every position gets the same fixed budget of
// nodes, searched on one thread with a table of its own, so the result is the
// same on any machine and with any number of threads. The windows start it
// through an Analizador and get the moves as they are done.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "computadora.h"
#include "engine/finales.h"
#include "engine/posicion.h"
#include "historia.h"

// How deep the engine looks at each position.
enum class NivelAnalisis : std::uint8_t { Rapido, AFondo };
inline constexpr NivelAnalisis NivelAnalisisPorDefecto = NivelAnalisis::Rapido;

struct PresupuestoAnalisis {
  std::uint64_t nodos;     // per position, counted by the search itself
  std::size_t megasTabla;  // its transposition table, emptied for every position
};
PresupuestoAnalisis Presupuesto(NivelAnalisis nivel);
// "Rápido", "A fondo".
std::string NombreNivelAnalisis(NivelAnalisis nivel);

// What the tables, the end of the game or the search say of a position, for
// one of the players.
struct Valoracion {
  enum class Clase : std::uint8_t { Puntos, Gana, Tablas, Pierde };
  Clase clase = Clase::Puntos;
  // Puntos: the search's score in hundredths of an infantry; beyond
  // ±motor::UmbralGanado a forced win or loss it found, motor::GanarEn minus
  // the unit moves to it. Gana, Pierde: unit moves to the end with perfect
  // play (0: the game is over). Tablas: 0.
  int valor = 0;
  bool operator==(const Valoracion&) const = default;
};
// Won or lost for certain: by the tables, by the end, or by a forced line found.
bool Ganada(const Valoracion& v);
bool Perdida(const Valoracion& v);
bool Exacta(const Valoracion& v);  // tables or end of game, not the search
// The same position for the other player.
Valoracion Contraria(const Valoracion& v);

// The score at which the player in turn wins three games in four: the
// analysis's own scores fitted to the results of 800 games of level 5 against
// itself on every board (tools/analisis: vto_calibrar curva --niveles 5
// --iguales 1), 208, 95 % between 182 and 240. Weaker play gives a flatter
// curve.
inline constexpr int PuntosTresDeCuatro = 208;
// Chance of winning, 0..1: 1 / (1 + 3^(-puntos / PuntosTresDeCuatro)) for a
// score, 1, 1/2 or 0 for a result known for certain.
double ProbabilidadDeGanar(const Valoracion& v);

enum class Marca : std::uint8_t { Ninguna, Imprecision, Error, ErrorGrave };
inline constexpr int NumeroMarcas = 4;
// Chance of winning lost, in points of 100, from which a move earns each
// mark. From an even position they are about an infantry (98 hundredths), a
// cavalry (204) and a general (334) thrown away.
inline constexpr int PerdidaImprecision = 10;
inline constexpr int PerdidaError = 20;
inline constexpr int PerdidaErrorGrave = 30;
// "?!", "?", "??", nothing for Ninguna.
const char* SimboloMarca(Marca m);
// "imprecisión", "error", "error grave", "sin marca".
std::string NombreMarca(Marca m);

struct MejorJugada {
  int origen = 0;
  int destino = 0;
  int tipo = 0;       // the unit that would move
  int capturada = 0;  // and what it would take
  bool operator==(const MejorJugada&) const = default;
};

struct AnalisisJugada {
  std::size_t indice = 0;  // in the list of moves, from 0
  int jugador = 0;         // who made it
  int origen = 0, destino = 0;
  Valoracion antes;    // the position before, with the best move, for jugador
  Valoracion despues;  // the position the move left, for jugador
  std::optional<MejorJugada> mejor;
  // Worked out from the above by Juzgar.
  double perdida = 0;  // chance of winning lost, 0..1
  Marca marca = Marca::Ninguna;
  bool operator==(const AnalisisJugada&) const = default;
};
// Fills perdida and marca. The move the engine would have played, and a win
// kept, lose nothing. A won result given up loses at least an "??": when the
// tables say so of both positions, or when the search had found the win and
// cannot find one after the move.
void Juzgar(AnalisisJugada& j);
// The score of one move for a player's accuracy: 100 e^(-perdida / 0.25), in
// 0..100; 67 for a move that loses 10 points of chance, 45 for 20. Gentler
// than the marks on small losses, which a person cannot see.
double PrecisionJugada(double perdida);

struct ResumenJugador {
  int jugadas = 0;  // analysed
  double precision = 100;
  std::array<int, NumeroMarcas> marcas{};  // by Marca
  bool operator==(const ResumenJugador&) const = default;
};

struct AnalisisPartida {
  NivelAnalisis nivel = NivelAnalisisPorDefecto;
  std::string huella;  // of the game it belongs to (HuellaPartida)
  int lado = 5;
  std::size_t total = 0;                // moves in effect of that game
  std::size_t juzgables = 0;            // those the analysis judges (a position from the shared file is not a move)
  std::vector<AnalisisJugada> jugadas;  // those done, by indice
  bool Completo() const { return jugadas.size() == juzgables; }
  const AnalisisJugada* DeJugada(std::size_t indice) const;
  // Over the moves of `jugador` done: the mean of PrecisionJugada and the marks.
  ResumenJugador Resumen(int jugador) const;
  // Player 1's chance of winning after each move in effect, for the graph;
  // nothing for a move not analysed.
  std::vector<std::optional<double>> Ventaja() const;
  bool operator==(const AnalisisPartida&) const = default;
};

// The game as the analysis goes through it: every position it looks at, the
// moves it judges between them, and the keys of the positions before each,
// for repetitions.
struct PosicionAnalizable {
  motor::Posicion posicion;
  std::size_t historialDesde = 0, historialHasta = 0;  // in huellas: the earlier ones since the last capture
};
struct PasoAnalizable {
  std::size_t indice = 0;
  RegistroJugada jugada;
  std::size_t antes = 0, despues = 0;  // in posiciones
};
struct PartidaAnalizable {
  int lado = 5;
  std::size_t total = 0;
  std::string huella;
  std::vector<std::uint64_t> huellas;
  std::vector<PosicionAnalizable> posiciones;
  std::vector<PasoAnalizable> pasos;
};
// The moves in effect of the story; nothing, with the reason, for one that
// PartidaEnCurso would refuse.
std::optional<PartidaAnalizable> PartidaParaAnalizar(const HistoriaPartida& h, std::string* motivo = nullptr);
// A key of the game's rules, start and first `jugadas` moves in effect, in 16
// hexadecimal digits: an analysis belongs to the games that start so.
std::string HuellaPartida(const HistoriaPartida& h, std::size_t jugadas);
// Whether the analysis is of this game (of its first moves, if it has more now).
bool AnalisisDe(const AnalisisPartida& a, const HistoriaPartida& h);

struct OpcionesAnalisis {
  NivelAnalisis nivel = NivelAnalisisPorDefecto;
  int hilos = 1;
  // Exact results of small 5x5 endings; nothing: the search alone.
  std::shared_ptr<motor::TablaFinales> finales;
  // Another budget than the level's, for measuring them.
  std::optional<PresupuestoAnalisis> presupuesto;
};

// Called from the analysing threads, one call at a time, as each move is done.
using AvisoJugada = std::function<void(const AnalisisJugada& jugada, std::size_t hechas, std::size_t total)>;

// Analyses the game on `hilos` threads, this one among them, and returns
// once done or stopped, with the moves done by then.
AnalisisPartida Analizar(const PartidaAnalizable& partida, const OpcionesAnalisis& opciones, std::stop_token parar = {},
                         const AvisoJugada& aviso = {});

// The analysis off the game's thread, for the windows. Every call comes on
// the game's thread, and so do the answers, through the Despachador. Its
// threads run at the system's batch priority, behind the window.
class Analizador {
 public:
  using AlAvanzar = std::function<void(const AnalisisJugada&)>;
  using AlTerminar = std::function<void(const AnalisisPartida&)>;

  explicit Analizador(Despachador& despachador) : despachador_(despachador) {}
  // Stops as Detener does.
  ~Analizador() { Detener(); }
  Analizador(const Analizador&) = delete;
  Analizador& operator=(const Analizador&) = delete;

  // Stops any analysis running and starts one of the story's moves in
  // effect; returns at once. Each move done arrives through alAvanzar, in
  // the order they are done; the whole through alTerminar. False, with the
  // reason, for a story that cannot be replayed.
  bool Empezar(const HistoriaPartida& historia, const OpcionesAnalisis& opciones, AlAvanzar alAvanzar,
               AlTerminar alTerminar, std::string* motivo = nullptr);
  // Stops the analysis within a few milliseconds and keeps what was done in
  // Resultado; nothing more arrives afterwards, not even what was on its way.
  void Detener();
  bool Analizando() const { return analizando_; }
  // Moves done of those to do; from any thread.
  std::size_t Hechas() const { return hechas_.load(std::memory_order_relaxed); }
  std::size_t Total() const { return total_.load(std::memory_order_relaxed); }
  // What has arrived, in the order of the moves.
  const AnalisisPartida& Resultado() const { return resultado_; }

 private:
  void Anotar(const AnalisisJugada& j);

  Despachador& despachador_;
  std::jthread hilo_;
  std::uint64_t tanda_ = 0;  // an answer of an earlier analysis is dropped
  bool analizando_ = false;
  std::atomic<std::size_t> hechas_{0}, total_{0};
  AnalisisPartida resultado_;
  // What the worker has done, for Detener to keep what had not arrived.
  std::mutex mutex_;
  std::vector<AnalisisJugada> hechasEnHilo_;
  std::shared_ptr<int> vida_ = std::make_shared<int>(0);
};

// The analysis as it is kept after the game's story in its file, a block of
// its own with lines ended by CR LF:
//   VTO-ANALISIS;1;
//   partida;<HuellaPartida>;<side>;<moves in effect>;<moves judged>;<0 Rápido, 1 A fondo>;
//   jugadas;<how many lines j follow>;
//   j;<indice>;<jugador>;<origen>;<destino>;<class before>;<value before>;<class after>;
//     <value after>;<best origen>;<best destino>;<its unit>;<what it takes>;   (0;0;0;0: none)
//   fin;
// The class is Valoracion::Clase as a number. Losses and marks are worked
// out again by Juzgar when read.
std::string TextoAnalisis(const AnalisisPartida& a);
// The analysis in the text, or nothing with the reason (Spanish). Only what
// TextoAnalisis writes is taken, to the last line end.
std::optional<AnalisisPartida> LeerAnalisis(std::string_view texto, std::string* motivo = nullptr);
// A story file split where an analysis block starts; the analysis is empty
// when there is none.
struct PartesHistoria {
  std::string_view historia;
  std::string_view analisis;
};
PartesHistoria SepararAnalisis(std::string_view archivo);

// "+1,3", "−0,5" (infantries), "gana en 5", "tablas", "pierde en 3".
std::string TextoValoracion(const Valoracion& v);
// What a screen reader says of a move: "Jugada 7, error grave: mejor era
// Infantería 16 (4,1) → 11 (3,1). Probabilidad de ganar del Jugador 1: 35 %."
std::string TextoAccesibleJugada(const AnalisisPartida& a, const AnalisisJugada& j);
// The analysis for people, to save as plain text: the moves numbered with
// marks, scores and the best moves, and each player's summary.
std::string TextoAnalisisLegible(const HistoriaPartida& h, const AnalisisPartida& a);
// How the marks and the accuracy are worked out, for the rules window.
std::string TextoExplicacionAnalisis();
