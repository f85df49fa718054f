// The course of one game on the board: whose turn it is, how many moves are
// left, how it ended, what can be undone and redone, and who plays each side.
// It works on the program's one Principal, which saving, loading and network
// play read, and tells its view what changed. A person's click and the
// computer's answer arrive alike: "this side wants this move".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "computadora.h"
#include "core/principal.h"
#include "core/textos.h"
#include "engine/historial.h"
#include "engine/posicion.h"
#include "rules/turnos.h"
#include "turno_recibido.h"

enum class Desenlace { EnCurso, Victoria, TablasAcordadas, TablasSinMovimiento };

struct HistoriaPartida;

struct FinJuego {
  Desenlace desenlace = Desenlace::EnCurso;
  int ganador = 0;  // only for a victory
  Victoria victoria = Victoria::Ninguna;
  // A victory because the other player resigned rather than by a move.
  bool rendicion = false;
  bool Terminada() const { return desenlace != Desenlace::EnCurso; }
  bool operator==(const FinJuego&) const = default;
};

// Who sits at each side: a person, the computer at a level, or, in network
// play, the other computer, whose moves arrive through the shared file.
struct Asiento {
  bool computadora = false;
  int nivel = NivelComputadoraPorDefecto;
  bool otroEquipo = false;
  bool operator==(const Asiento&) const = default;
};
struct Asientos {
  Asiento jugador1;
  Asiento jugador2;
  // Network play: the other computer plays the other side, nobody undoes.
  bool enRed = false;
  const Asiento& De(int jugador) const { return jugador == 2 ? jugador2 : jugador1; }
  // As the settings have it: the computer may play player 2 of a local game;
  // in network play this computer's player is a person's, the other side remote.
  static Asientos DePrincipal(const Principal& p);
  // Network play with this computer at `propio`.
  static Asientos EnRed(int propio);
  bool operator==(const Asientos&) const = default;
};

// One move of the list of moves.
struct RegistroJugada {
  int turno = 1;  // turns count from 1; every change of player starts the next
  int jugador = 0;
  int origen = 0;
  int destino = 0;
  int tipo = 0;       // the unit that moved
  int capturada = 0;  // the type it took, 0 for none
  Victoria victoria = Victoria::Ninguna;
  // What followed the move: the next player could not move and passed, or neither could.
  Bloqueo bloqueo = Bloqueo::Ninguno;
  bool tablasAcordadas = false;
  bool tablasRechazadas = false;  // the draw offer after it was refused
  bool porComputadora = false;
  // The shared file brought a position that no moves of this side lead to
  // (a file edited by hand, a turn lost in a clash): it was taken as it stood,
  // and origen, destino, tipo and capturada are 0.
  bool posicionNueva = false;
  bool operator==(const RegistroJugada&) const = default;
};

// "Infantería 16 (4,1) → 11 (3,1) × Caballería", the square as (row,column).
std::string TextoJugada(const Principal& p, const RegistroJugada& r);
// The list's line: "3. Jugador 1: " and the move, with what it brought about;
// a pass that followed it comes on a second line, "4. Jugador 2: pasa, no puede mover".
std::string TextoEntradaLista(const Principal& p, const RegistroJugada& r);
// "Quedan 2 de 3 movimientos", "Gana el Jugador 1", "Tablas": the line beside
// "En Turno"/"En Espera" that tells the rest of the turn or the end.
std::string TextoSituacion(const Principal& p, const FinJuego& fin);

// The Spanish source; the window shows it translated.
inline constexpr const char* TextoPreguntaTablas = Traducible(
    "PartidaEnCurso", "La posición se repite o hace 100 movimientos que nadie captura. ¿Terminar el juego en tablas?");
// The notice of a draw agreed to.
std::string TextoTablasAcordadas();
// The notice of `jugador` resigning: the other player wins.
std::string TextoRendicion(int jugador);
// The notice of an end as a local game gives it: where it would send the
// player to close the board, it names the rematch first.
std::string TextoFinLocal(const std::string& texto);
// The notice of a position from the shared file that no moves of `jugador` lead to.
std::string TextoPosicionRecibida(int jugador);

// What the game tells its views. Every call comes on the game's thread; a
// view overrides what it shows.
class VistaPartida {
 public:
  virtual ~VistaPartida() = default;
  // These squares' records changed: their pictures follow the table.
  virtual void CasillasCambiadas(const std::vector<int>& /*casillas*/) {}
  // The list of moves changed from entry `desde` on: new, undone, redone or gone.
  virtual void JugadasCambiadas(std::size_t /*desde*/) {}
  // Turn, moves left, end, what can be undone, thinking or not.
  virtual void EstadoCambiado() {}
  // The turn of `jugador` ended with a move or a pass (not by undo or redo).
  virtual void TurnoTerminado(int /*jugador*/) {}
  // The game ended by a move just made, or received, before its message.
  virtual void PartidaTerminada(const FinJuego& /*fin*/) {}
  virtual void Informar(const std::string& /*texto*/) {}
  // The draw offer against the computer: true ends the game drawn.
  virtual bool PreguntarTablas() { return false; }
  // The computer's next move, to be shown; the view calls
  // PartidaEnCurso::HacerJugadaComputadora once it has been seen.
  virtual void JugadaComputadoraAnunciada(motor::Jugada /*jugada*/) {}
  virtual void SugerenciaEncontrada(motor::Jugada /*jugada*/) {}
};

// What a turn received from the other computer became.
enum class Recepcion {
  SinCambios,  // the game as this side knew it
  Jugadas,     // that side's moves, or its pass
  Posicion,    // a position no moves lead to, taken as it stood
};

class PartidaEnCurso {
 public:
  // Takes the game as Principal holds it now: JugadorActual 0 becomes 1, the
  // turn starts afresh. What happens first (a player who cannot move, the
  // computer's turn) comes once the opening is over, through `despachador`.
  PartidaEnCurso(Principal& estado, VistaPartida& vista, Computadora& computadora, Despachador& despachador,
                 const AjustesComputadora& ajustes, std::uint64_t semilla);
  // The same with the sides seated as given, rather than as the settings say.
  PartidaEnCurso(Principal& estado, VistaPartida& vista, Computadora& computadora, Despachador& despachador,
                 const AjustesComputadora& ajustes, std::uint64_t semilla, const Asientos& asientos);
  ~PartidaEnCurso();
  PartidaEnCurso(const PartidaEnCurso&) = delete;
  PartidaEnCurso& operator=(const PartidaEnCurso&) = delete;

  // "This player wants this move". Refused, changing nothing, after the end,
  // by a side that is not in turn or is the computer's, or against the rules.
  bool QuiereMover(int jugador, int origen, int destino);
  // Whether a click on this unit may select it for a move now: a unit of
  // the player in turn, at a side a person of this computer plays.
  bool PuedeElegir(int casilla) const;
  // The other computer's turn as the shared file holds it. Its moves are
  // worked out from the position before and after and made as that side's
  // moves: listed, marked and told like any other. Where no moves lead
  // there, the file's position is taken as it stands, with an entry in the
  // list that says so, and with a message unless `callarSalto` (the player
  // has been told already why the file moved on). A win in the file ends
  // the game; the network player tells it. Afterwards the state holds the
  // file's squares and player in turn. Only in network play.
  Recepcion RecibirTurno(const TurnoRecibido& turno, bool callarSalto = false);
  // Plays the computer's move that was announced last.
  void HacerJugadaComputadora();
  // The computer's move shown and not yet made.
  std::optional<motor::Jugada> JugadaAnunciada() const { return anunciada_; }

  // Undo takes back one move; against the computer back to the person's
  // last move, with the computer's reply. Redo replays what was undone,
  // until a new move is made. Both refuse in network play.
  bool PuedeDeshacer() const;
  bool PuedeRehacer() const;
  bool Deshacer();
  bool Rehacer();
  // The player in turn gives the game up, when a person of this computer
  // plays that side of a game in progress: the other player wins. In network
  // play the network player then writes the other side's win to the file.
  bool PuedeRendirse() const;
  bool Rendirse();
  // A new game with the armies set out as when this one started, after its
  // end; `empieza` (1 or 2) is in turn first, 0 the one who started this one.
  bool PuedeRevancha() const;
  bool Revancha(int empieza = 0);
  // The player in turn when this game started.
  int Empezo() const { return estados_.front().jugadorActual; }

  // The settings of who plays changed (the option, the level, network play).
  void FijarAsientos(const Asientos& asientos);
  const Asientos& AsientosActuales() const { return asientos_; }

  // The hint: the best move for the person in turn, shown, not played.
  bool PedirSugerencia();
  void CancelarSugerencia();

  const FinJuego& Fin() const { return fin_; }
  bool Terminada() const { return fin_.Terminada(); }
  bool Pensando() const { return busqueda_ != Busqueda::Ninguna; }
  bool PensandoSugerencia() const { return busqueda_ == Busqueda::Sugerencia; }
  bool ComputadoraJuega() const;  // a local game not over, with the computer at a side
  bool ComputadoraEnTurno() const;
  // The number of the turn being played, as the list of moves numbers it.
  int NumeroTurno() const { return turno_; }
  const motor::HistorialPartida& Historial() const { return historial_; }

  // Every move of the list, the undone ones after the first JugadasHechas().
  const std::vector<RegistroJugada>& Jugadas() const { return jugadas_; }
  std::size_t JugadasHechas() const { return hechas_; }
  // The last move in effect, if any.
  std::optional<RegistroJugada> UltimaJugada() const;
  // The board as it stood after the first `hechas` moves of the list (0: the
  // start), and its side; only for hechas up to Jugadas().size().
  const TablaCasillas& CasillasTras(std::size_t hechas) const { return estados_.at(hechas).casillas; }
  int LadoTras(std::size_t hechas) const { return estados_.at(hechas).lado; }

  // Moves made or undone since the game was last saved or loaded.
  bool CambiosSinGuardar() const { return guardadaEn_ != hechas_; }
  void MarcarGuardada() { guardadaEn_ = hechas_; }

  // The game's whole story, to keep; Restaurar gives it back exactly: the
  // board, the turn, the list with what was undone, undo and redo, the seats
  // and the rules it is played by (MovPorTurno, PermitirBanderas, which
  // Principal then holds). A story whose moves break the rules, or whose
  // states do not follow from them, is refused with the reason, changing
  // nothing.
  HistoriaPartida Historia() const;
  bool Restaurar(const HistoriaPartida& historia, std::string* motivo = nullptr);
  // Whether Restaurar would take the story, on a state like `base`.
  static bool HistoriaValida(const HistoriaPartida& historia, const Principal& base, std::string* motivo = nullptr);

 private:
  enum class Busqueda { Ninguna, Turno, Sugerencia };
  struct Instantanea {
    TablaCasillas casillas;
    int lado = 5;  // a position taken from the shared file may bring another
    std::uint8_t jugadorActual = 1;
    std::uint8_t movRealizados = 0;
    int turno = 1;
    FinJuego fin;
    motor::HistorialPartida historial;
  };

  bool EsComputadora(int jugador) const;
  bool EsOtroEquipo(int jugador) const;
  void Comenzar();
  void Anotar(RegistroJugada r);
  Recepcion Recibir(const TurnoRecibido& turno, bool callarSalto);
  void RecibirJugadas(const std::vector<motor::Jugada>& jugadas, const TurnoRecibido& turno, int jugador);
  void RecibirPosicion(const TurnoRecibido& turno, int jugador, bool callar, bool rendicion = false);
  // After a turn received: a player of this computer who cannot move passes, once the refresh is over.
  void ComprobarBloqueoRecibido();
  void MarcarBloqueo(Bloqueo bloqueo);
  bool Mover(int origen, int destino, bool porComputadora);
  // A player who cannot move: the pass or the drawn end, with its message.
  Bloqueo AplicarBloqueo();
  void Terminar(const FinJuego& fin, const std::string& texto);
  static std::string TextoDelFin(const FinJuego& fin);
  void InformarPase(int jugador);
  void Continuar();
  void EmpezarTurnoComputadora();
  void JugadasRecibidas(const std::vector<motor::Jugada>& jugadas);
  void AnunciarJugadaComputadora();
  void DetenerComputadora();
  motor::PeticionMotor Peticion(int nivel, std::chrono::milliseconds tiempo) const;
  Instantanea Tomar() const;
  static bool Reproducir(const HistoriaPartida& h, const Principal& base, std::vector<Instantanea>& estados,
                         std::vector<RegistroJugada>& jugadas, std::string* motivo);
  void IrA(std::size_t hechas);
  // Lays `casillas` on a board of `lado` squares a side; gives the squares
  // that changed, every square when the side changed.
  std::vector<int> FijarTablero(int lado, const TablaCasillas& casillas);
  void PrepararComputadora();

  Principal& estado_;
  VistaPartida& vista_;
  Computadora& computadora_;
  Despachador& despachador_;
  const AjustesComputadora& ajustes_;
  Asientos asientos_;
  FinJuego fin_;
  int turno_ = 1;
  motor::HistorialPartida historial_;
  std::uint64_t semilla_;

  // estados_[k] is the game after k moves; jugadas_[k] the move k+1.
  std::vector<Instantanea> estados_;
  std::vector<RegistroJugada> jugadas_;
  std::size_t hechas_ = 0;
  std::optional<std::size_t> guardadaEn_ = 0;
  // The player whose pass was told last and who has not moved since: 0 for none.
  int paseDicho_ = 0;

  Busqueda busqueda_ = Busqueda::Ninguna;
  std::vector<motor::Jugada> jugadasComputadora_;  // the rest of its turn, front first
  std::optional<motor::Jugada> anunciada_;
  Pensador pensador_;
  // Expires with the game: its deferred start then finds it gone.
  std::shared_ptr<int> vida_ = std::make_shared<int>(0);
};
