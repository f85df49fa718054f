// Play between two computers through one shared saved-game file: a state
// machine over Principal that the main window's one-second timer ticks. The
// file is the whole protocol; this side writes it when its turn is over and
// reads it at every refresh while it waits.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/principal.h"

inline constexpr const char* TituloActualizando = "Actualizando...";
inline constexpr const char* TituloDerrota = "Derrota - Juego finalizado";

// What network play asks of the windows; the main window implements it.
class VistaRed {
 public:
  virtual ~VistaRed() = default;
  // A rebuild in two halves, as the game does it: the first keeps the game
  // window's place in TopEnJuego/LeftEnJuego and closes it (which switches
  // network play off); the second opens it again at that place, once network
  // play is back on, so it builds itself from the state just loaded.
  virtual void CerrarEnJuego() = 0;
  virtual void AbrirEnJuego() = 0;
  virtual void FijarTitulo(const std::string& titulo) = 0;                      // the game window's caption
  virtual void FijarEstados(const std::string& j1, const std::string& j2) = 0;  // lblJ1_Estado, lblJ2_Estado
  virtual void Informar(const std::string& texto) = 0;  // information icon, OK, the application title
  virtual void Reloj(bool encendido) = 0;               // tmrRed
};

// The disk and the clock. The real ones by default; a test overrides them to
// fail a write, tear a read or fix the time.
class EntornoRed {
 public:
  virtual ~EntornoRed() = default;
  virtual std::optional<std::string> Leer(const std::string& ruta);
  virtual bool Reemplazar(const std::string& ruta, const std::string& texto);
  virtual std::tm Momento();
};

enum class FaseRed {
  Apagada,
  EnJuego,
  // This side has won but could not write the file yet; it keeps trying at
  // every refresh, network play being already off for the windows.
  VictoriaPorPublicar,
};

// What happened, for the player-facing counts of the soak and for tests.
struct CuentasRed {
  int refrescos = 0;
  int omitidos = 0;  // file missing, unreadable or not whole: nothing done
  int escrituras = 0;
  int fallosEscritura = 0;
  int reconstrucciones = 0;
  int conflictos = 0;  // turns kept in a conflict copy
};

class JugadorRed {
 public:
  JugadorRed(Principal& estado, VistaRed& vista, EntornoRed& entorno);

  // After the shared file RutaJuegoRed has been loaded and the game window
  // opened: countdown, timer and network play on, TurnoEnviado off.
  void Iniciar();
  // tmrRed_Timer.
  void Tick();
  // The winning move is already in the table: write the final position with
  // its win line and switch network play off.
  void AnunciarVictoria();

  FaseRed Fase() const { return fase_; }
  const CuentasRed& Cuentas() const { return cuentas_; }

 private:
  bool PareceEntero(const std::string& texto) const;
  void Refrescar();
  void EscribirTurno(const std::string& enArchivo);
  void Reconstruir(const std::string& texto);
  void RecibirVictoria(int ganador);
  void PublicarVictoria();
  bool HayJugadaSinEscribir() const;
  bool GuardarConflicto(const std::string& texto);
  void Recordar(const std::string& texto);
  void Apagar();

  Principal& p_;
  VistaRed& vista_;
  EntornoRed& entorno_;
  FaseRed fase_ = FaseRed::Apagada;
  // The file's bytes as this side last loaded or wrote them, and the game
  // they stand for; a write goes ahead only over those very bytes.
  std::optional<std::string> ultimoTexto_;
  std::string ultimaPartida_;
  bool conflictoAvisado_ = false;
  std::string avisoPendiente_;
  bool enTick_ = false;
  CuentasRed cuentas_;
};

// "Jugador -1- Actualización en: -10- segundos".
std::string TituloCuentaAtras(int jugador, int segundos);
// The shared file's name + "-conflicto-dd-mm-yyyy-hh-mm-ss".
std::string NombreCopiaConflicto(const std::string& ruta, const std::tm& momento);
std::string TextoConflicto(const std::string& ruta, const std::string& copia);
