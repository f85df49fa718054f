// Play between two computers through one shared saved-game file: a state
// machine over Principal that the main window's one-second timer ticks. The
// file is the whole protocol; this side writes it as soon as its turn is over
// and reads it at every refresh while it waits.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/principal.h"
#include "core/textos.h"
#include "files/partida.h"
#include "titulos_red.h"

// Refreshes in a row that cannot use the shared file before the player is told.
inline constexpr int RefrescosAntesDeAvisar = 3;

// What network play asks of the windows; the main window implements it.
class VistaRed {
 public:
  virtual ~VistaRed() = default;
  // A rebuild in three steps: the game window's place is kept in
  // TopEnJuego/LeftEnJuego and the window closed, the game it showed staying
  // open; the game takes the file's; the window opens again at that place and
  // builds itself from the game.
  virtual void CerrarEnJuego() = 0;
  // The shared file's game reaches the game in progress, as the other side's
  // moves where it can. Afterwards the state holds the file's board, squares
  // and player in turn, as AplicarPartida would leave it, and a win in the
  // file has ended the game. `callarSalto`: the player has just been told why
  // the file moved on without this side.
  virtual void RecibirPartida(const CargaPartida& carga, bool callarSalto) = 0;
  virtual void AbrirEnJuego() = 0;
  virtual void FijarTitulo(const std::string& titulo) = 0;  // the game window's caption
  virtual void Informar(const std::string& texto) = 0;      // information icon, OK, the application title
  virtual void Advertir(const std::string& texto) = 0;      // the same with the warning icon: something failed
  // Starts or stops the one-second clock that calls JugadorRed::Tick.
  virtual void Reloj(bool encendido) = 0;
};

// A read of the shared file: its bytes, or why there are none.
struct LecturaRed {
  std::optional<std::string> texto;
  std::string motivo;  // in Spanish, for the player
  bool falta = false;  // there is no file of that name at all
};

// The disk and the clock. The real ones by default; a test overrides them to
// fail a write, tear a read or fix the time.
class EntornoRed {
 public:
  virtual ~EntornoRed() = default;
  // The disk module's read, which refuses without opening them what is not a
  // regular file and what is larger than any game file.
  virtual LecturaRed Leer(const std::string& ruta);
  // Nothing on success, or why it failed (in Spanish).
  virtual std::optional<std::string> Reemplazar(const std::string& ruta, const std::string& texto);
  // Puts the file back only while there is none: a sync service may leave a
  // file absent for a moment while it swaps in a newer one, which this must
  // never overwrite. Nothing when written; a file back already is a failure.
  virtual std::optional<std::string> CrearSiFalta(const std::string& ruta, const std::string& texto);
  virtual std::tm Momento();
  // The names of the files in a folder; none when it cannot be listed.
  virtual std::vector<std::string> Nombres(const std::string& carpeta);
};

enum class FaseRed {
  Apagada,
  EnJuego,
  // This side has won but could not write the file yet; it keeps trying at
  // every refresh, network play being already off for the windows, and after
  // the game window has closed.
  VictoriaPorPublicar,
};

// What happened, for the player-facing counts of the soak and for tests.
struct CuentasRed {
  int refrescos = 0;
  int omitidos = 0;  // file missing, unreadable or not whole: nothing done
  int escrituras = 0;
  int fallosEscritura = 0;
  int reconstrucciones = 0;
  int conflictos = 0;            // turns kept in a conflict copy of our own
  int copiasSincronizacion = 0;  // the sync service's conflict copies holding a turn of ours
  int reescrituras = 0;          // a gone or broken file written again from memory
};

// The shared file as joining reads it: accepted (text, load) or refused with
// a message naming the file.
struct UnionRed {
  std::optional<std::string> error;
  std::string texto;  // the bytes read
  CargaPartida carga;
  bool Aceptada() const { return !error.has_value(); }
};
// Reads and checks the file chosen to join a network game; nothing changes.
// Refuses what could never carry a turn: not a regular file, too large,
// unreadable, not a whole game, a game already won. Line ends CR LF, LF or CR
// alone, a leading byte-order mark and empty lines at the end are accepted.
UnionRed PrepararUnion(const std::string& ruta, const Principal& actual, EntornoRed& entorno);

class JugadorRed {
 public:
  JugadorRed(Principal& estado, VistaRed& vista, EntornoRed& entorno);

  // After the shared file RutaJuegoRed has been loaded from `textoCargado`
  // and the game window opened: countdown, timer and network play on,
  // TurnoEnviado off; the game's stale temporaries in the folder go.
  void Iniciar(const std::string& textoCargado);
  // One second of the clock: the caption counts down, and when the count
  // passes zero it starts again from TiempoRed and the shared file is
  // refreshed (read, and the turn written or the other side's taken), or a
  // win not yet written is tried again. Messages are shown last; a tick
  // that comes while one is up, or with network play off, does nothing.
  void Tick();
  // The shared file may have changed: look now. Only a whole game other than
  // the one this side knows is taken, as a refresh takes it; anything else is
  // left to the next change or refresh, without a trace. The countdown goes on.
  void ArchivoCambiado();
  // The shared file itself, as Iniciar resolved it: the one to watch.
  const std::string& RutaArchivo() const { return ruta_; }
  // A move has ended this side's turn: write the file now rather than at the
  // next refresh. Anything this cannot settle is left to the refresh.
  void TurnoTerminado();
  // The winning move is already in the table: write the final position with
  // its win line and switch network play off. A player of this side who
  // resigns has the other side's win written so, for `ganador`.
  void AnunciarVictoria();
  void AnunciarVictoria(int ganador);
  // The game window has closed: network play ends on this computer. A win
  // not yet written goes on being tried, and the winner is told.
  void TableroCerrado();

  FaseRed Fase() const { return fase_; }
  const CuentasRed& Cuentas() const { return cuentas_; }

 private:
  struct Visto {
    bool usable = false;
    std::string texto;        // the bytes as read
    CargaPartida carga;       // of the normalised text
    bool sinCambios = false;  // the same game as this side last knew
    bool falta = false;
    std::string motivo;
  };
  Visto Mirar();
  std::string PartidaDe(const CargaPartida& carga) const;
  void Refrescar();
  void EscribirTurno(const std::string& enArchivo);
  void Reescribir(bool falta);
  void Reconstruir(const std::string& texto, const CargaPartida& carga, bool propio, bool callarSalto = false);
  void RecibirVictoria(int ganador);
  void PublicarVictoria();
  bool HayJugadaSinEscribir() const;
  bool GuardarConflicto(const std::string& texto);
  void BuscarCopiasDeSincronizacion();
  void Recordar(const std::string& texto, bool propio);
  void Fallo(const std::string& motivo);
  void Exito();
  // The win's file is settled: no "works again" follows a warning.
  void TerminarVictoria();
  void Avisar(bool advertencia, std::string texto);
  void MostrarAvisos();
  void Apagar();

  Principal& p_;
  VistaRed& vista_;
  EntornoRed& entorno_;
  FaseRed fase_ = FaseRed::Apagada;
  std::string ruta_;    // the file itself, a link into the shared folder resolved
  std::string nombre_;  // as the player chose it
  // The file's bytes as this side last loaded or wrote them, and the game
  // they stand for; a write goes ahead only over that very game.
  std::optional<std::string> ultimoTexto_;
  std::string ultimaPartida_;
  bool escritoPorMi_ = false;  // this side wrote what the file should hold
  std::vector<std::string> misEscrituras_;
  std::set<std::string> copiasVistas_;
  // The unusable file: refreshes in a row, and the same broken bytes in a row.
  int fallosSeguidos_ = 0;
  bool falloAvisado_ = false;
  std::optional<std::string> roto_;
  int rotoSeguidos_ = 0;
  // A win that waits to be written, as it will be written.
  std::string victoria_;
  int ganadorVictoria_ = 0;
  bool victoriaTrasCerrar_ = false;
  bool conflictoAvisado_ = false;
  std::vector<std::pair<bool, std::string>> avisos_;  // warning?, text
  bool enTick_ = false;
  CuentasRed cuentas_;
};

// "Jugador -1- Actualización en: -10- segundos".
std::string TituloCuentaAtras(int jugador, int segundos);
// The shared file's name + "-conflicto-dd-mm-yyyy-hh-mm-ss".
std::string NombreCopiaConflicto(const std::string& ruta, const std::tm& momento);
std::string TextoConflicto(const std::string& ruta, const std::string& copia);
std::string TextoArchivoInutilizable(const std::string& ruta, const std::string& motivo);
std::string TextoArchivoRecuperado(const std::string& ruta);
std::string TextoVictoriaSinEscribir(const std::string& ruta);
std::string TextoVictoriaEscrita(const std::string& ruta);
std::string TextoCopiaSincronizacion(const std::string& ruta, const std::string& copia);
// Whether a file name is a conflict copy that a sync service (Syncthing) made
// of the shared file: "partida.sync-conflict-20240101-101010-ABCDEFG.txt".
bool EsCopiaDeSincronizacion(const std::string& nombre, const std::string& archivo);

// The text with its lines (as DividirLineas finds them) ended by CR LF, as the
// game writes them: a leading byte-order mark and empty last lines go.
std::string TextoNormalizado(std::string_view texto);

// The file is whole and holds a game as the game writes it (see
// ComprobarPartidaCompleta), but with any of those line ends, a byte-order
// mark and empty last lines allowed; every line must be ended. A torn file
// fails this.
std::optional<PartidaCompleta> PartidaCompletaEnRed(std::string_view texto);

// Whether `nombre` is a temporary file that the game's own replace makes
// beside a file, hidden: "." + name + ".tmp" + digits.
bool EsTemporalDelJuego(const std::string& nombre);
// Removes the game's temporaries in a folder that are older than `edad`: a
// side killed during a write leaves one. Gives how many went.
int QuitarTemporalesViejos(const std::filesystem::path& carpeta,
                           std::filesystem::file_time_type::duration edad = std::chrono::minutes(1));
