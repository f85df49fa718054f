// The one game state of the program: the board, its 64 squares, the settings,
// the turn and the network play. Every window and rule works on a Principal
// that main() owns; a test makes its own in one line.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "geometria.h"

inline constexpr std::uint8_t BAN = 1;  // bandera: never moves
inline constexpr std::uint8_t INF = 2;  // infantería
inline constexpr std::uint8_t CAB = 3;  // caballería
inline constexpr std::uint8_t ELE = 4;  // elefante
inline constexpr std::uint8_t GEN = 5;  // general

inline constexpr int MaximoCasillas = 64;
inline constexpr int NivelComputadoraMinimo = 1;
inline constexpr int NivelComputadoraMaximo = 6;
inline constexpr int NivelComputadoraPorDefecto = 3;
inline constexpr int LadoMinimo = 5;
inline constexpr int LadoMaximo = 8;

// Title of every message box that brings no title of its own.
inline constexpr const char* TituloAplicacion = "Velmora - Tarvon - OTZ";
inline constexpr const char* TituloVentanaPrincipal = "Velmora - Tarvon - Ostrenza";

struct Casilla {
  std::uint8_t Jugador = 0;    // 0 empty, 1 or 2
  std::uint8_t TUnidad = 0;    // 0 none, BAN..GEN
  std::int16_t PosXTwips = 0;  // Top of a unit picture on this square
  std::int16_t PosYTwips = 0;  // Left of that picture
  std::uint8_t PosX = 0;       // row, 1 = top
  std::uint8_t PosY = 0;       // column, 1 = left

  bool operator==(const Casilla&) const = default;
};

// Squares are numbered 1..64; slot 0 does not exist. Any other number throws,
// so a bad square number can never read or write a record silently.
class TablaCasillas {
 public:
  static constexpr bool EsValida(int k) { return k >= 1 && k <= MaximoCasillas; }

  Casilla& operator[](int k) { return registros_.at(Indice(k)); }
  const Casilla& operator[](int k) const { return registros_.at(Indice(k)); }

  bool operator==(const TablaCasillas&) const = default;

 private:
  static std::size_t Indice(int k) {
    if (!EsValida(k)) throw std::out_of_range("casilla fuera de 1..64: " + std::to_string(k));
    return static_cast<std::size_t>(k - 1);
  }
  std::array<Casilla, MaximoCasillas> registros_{};
};

struct Principal {
  TablaCasillas Casillas;

  // The board side and its square count change together, only through
  // FijarLadoTablero (DimensionarTablero also clears the records).
  std::uint8_t TableroX() const { return lado_; }
  std::uint8_t TableroY() const { return lado_; }
  std::uint8_t TotalCasillas() const { return static_cast<std::uint8_t>(lado_ * lado_); }
  void FijarLadoTablero(int n) {
    if (n < LadoMinimo || n > LadoMaximo) throw std::invalid_argument("lado de tablero fuera de 5..8");
    lado_ = static_cast<std::uint8_t>(n);
  }

  std::int16_t LadoCasillaTwips = LadoCasillaTwipsInicial;
  std::uint8_t MargenTwips = MargenTwipsInicial;

  std::uint8_t TUnidadElegida = 0;  // palette choice in the setup window, 0 = none

  // Settings. The two flags are texts: only "0" means off.
  std::string PermitirBanderas;
  std::string LimiteFilas;
  std::int16_t TiempoRed = 10;
  std::uint8_t MovPorTurno = 1;
  // Playing against the computer, which then plays player 2 in a local game.
  bool Jugador2Computadora = false;
  std::uint8_t NivelComputadora = NivelComputadoraPorDefecto;  // NivelComputadoraMinimo..NivelComputadoraMaximo

  // Folders and files, all below the program folder.
  std::string CarpetaPrograma;
  std::string RutaPlantillas;
  std::string RutaJuegosGuardados;
  std::string RutaConfiguracion;

  // Turn state; JugadorActual outlives the game window.
  std::uint8_t JugadorActual = 0;
  std::uint8_t MovRealizados = 0;

  // Network play through a shared file. Once started, only network play
  // (JugadorRed) switches JuegoEnRed.
  bool JuegoEnRed = false;
  std::uint8_t JugadorActualRed = 0;
  std::string RutaJuegoRed;
  std::int16_t CuentaAtrasRed = 0;
  bool TurnoEnviado = false;
  bool CargaCancelada = false;

  // Text that the message window shows once, then empties.
  std::string Mensaje;

 private:
  std::uint8_t lado_ = 5;
};

// Enemy of player 1 is 2 and of 2 is 1.
constexpr int Enemigo(int jugador) { return jugador == 1 ? 2 : 1; }
