// A compact copy of the board for the computer player: a 64-bit mask per side
// and type plus a mailbox, the turn and the moves left in it. Moves are made
// and unmade in place, so a search never copies a board.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "core/principal.h"
#include "rules/turnos.h"

namespace motor {

// How PermitirBanderas decides a game: "0" any enemy flag wins, "1" the last
// enemy flag wins, any other text a flag never wins.
enum class ReglaBanderas : std::uint8_t { UnaGana, UltimaGana, NoGanan };
ReglaBanderas ReglaDeTexto(const std::string& permitirBanderas);

// Square numbers 1..64, as in Casillas.
struct Jugada {
  int origen = 0;
  int destino = 0;
  bool operator==(const Jugada&) const = default;
};

// No side ever has more than 210 moves: each of the at most 210 neighbouring
// pairs of squares of an 8x8 board gives at most one move.
inline constexpr int MaximoJugadas = 224;

struct ListaJugadas {
  std::array<Jugada, MaximoJugadas> jugadas;
  int cuenta = 0;
  const Jugada* begin() const { return jugadas.data(); }
  const Jugada* end() const { return jugadas.data() + cuenta; }
  Jugada& operator[](int i) { return jugadas[static_cast<std::size_t>(i)]; }
  const Jugada& operator[](int i) const { return jugadas[static_cast<std::size_t>(i)]; }
};

inline constexpr std::uint64_t Bit(int casilla) { return std::uint64_t{1} << (casilla - 1); }
// Lowest square of a non-empty mask.
inline int PrimeraCasilla(std::uint64_t mascara) { return std::countr_zero(mascara) + 1; }

// What a move changed, to put it back.
struct Deshacer {
  std::uint8_t jugadorCapturado = 0;
  std::uint8_t tipoCapturado = 0;
  std::uint8_t turno = 0;
  std::uint8_t restantes = 0;
  std::uint64_t huella = 0;
};

class Posicion {
 public:
  // An empty board; `movPorTurno` below 1 plays as 1, like RegistrarMovimiento.
  explicit Posicion(int lado = 5, ReglaBanderas regla = ReglaBanderas::UnaGana, int movPorTurno = 1, int turno = 1,
                    int restantes = 0);
  // The board, settings and turn of a game. A turn whose MovRealizados already
  // reached MovPorTurno has one move left, as RegistrarMovimiento counts.
  static Posicion DesdePrincipal(const Principal& p);
  // Writes the units, the player in turn and MovRealizados back.
  void CopiarEn(Principal& p) const;

  void Poner(int casilla, int jugador, int tipo);
  void Quitar(int casilla);

  int Lado() const { return lado_; }
  int TotalCasillas() const { return lado_ * lado_; }
  int JugadorEnTurno() const { return turno_; }
  int Restantes() const { return restantes_; }
  int MovPorTurno() const { return movPorTurno_; }
  ReglaBanderas Regla() const { return regla_; }

  int JugadorEn(int casilla) const { return jugador_[static_cast<std::size_t>(casilla)]; }
  int TipoEn(int casilla) const { return tipo_[static_cast<std::size_t>(casilla)]; }
  std::uint64_t Ocupadas(int jugador) const { return ocupadas_[static_cast<std::size_t>(jugador)]; }
  std::uint64_t Piezas(int jugador, int tipo) const {
    return piezas_[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(tipo)];
  }
  // Units that are not flags: the count the elimination looks at.
  int Unidades(int jugador) const { return std::popcount(Ocupadas(jugador) & ~Piezas(jugador, BAN)); }
  int Banderas(int jugador) const { return std::popcount(Piezas(jugador, BAN)); }
  int TotalPiezas() const { return std::popcount(ocupadas_[1] | ocupadas_[2]); }

  // Zobrist key of the board, the player in turn, the moves left in the turn
  // and the settings: equal keys are the same position for the rules.
  std::uint64_t Huella() const { return huella_; }
  std::uint64_t HuellaCalculada() const;
  // The key after the move, without making it: for looking ahead in the table.
  std::uint64_t HuellaTras(Jugada j) const;

  // The moves of the player in turn, square by square upwards and in the
  // order of CasillasPermitidas within a square.
  void GenerarJugadas(ListaJugadas& lista) const;
  // Only the moves onto an enemy unit.
  void GenerarCapturas(ListaJugadas& lista) const;
  bool HayJugadas() const { return HayJugadas(turno_); }
  bool HayJugadas(int jugador) const;
  // ComprobarVictoria for a move of the player in turn, before it is made.
  Victoria Gana(Jugada j) const;
  // Whether `jugador` could win with one move if it were his turn now.
  bool AmenazaGanar(int jugador) const;
  // Whether `jugador` might win within `movimientos` moves of his own: with
  // one, exactly AmenazaGanar; with more, a unit of his that many moves or
  // fewer from a capture that could end the game, the board's other units
  // aside. Never a proof, only a reason not to cut.
  bool AmenazaGanarCon(int jugador, int movimientos) const;
  // Squares whose unit of `jugador` could move onto `casilla`.
  std::uint64_t Atacantes(int casilla, int jugador) const;

  // Makes a move of the player in turn (no check that it is legal) and counts
  // it like RegistrarMovimiento; returns what Deshacer needs.
  Deshacer Hacer(Jugada j);
  void DeshacerJugada(Jugada j, const Deshacer& d);
  // A player in turn who cannot move passes: the other player starts a fresh
  // turn of MovPorTurno moves. Neither can move: the game is drawn.
  Deshacer Pasar();
  void DeshacerPaso(const Deshacer& d);

  bool operator==(const Posicion& otra) const;

 private:
  void PonerSinHuella(int casilla, int jugador, int tipo);

  std::array<std::uint8_t, MaximoCasillas + 1> jugador_{};
  std::array<std::uint8_t, MaximoCasillas + 1> tipo_{};
  std::array<std::uint64_t, 3> ocupadas_{};
  std::array<std::array<std::uint64_t, GEN + 1>, 3> piezas_{};
  std::uint64_t huella_ = 0;
  std::uint8_t lado_ = 5;
  std::uint8_t turno_ = 1;
  std::uint8_t restantes_ = 1;
  std::uint8_t movPorTurno_ = 1;
  ReglaBanderas regla_ = ReglaBanderas::UnaGana;
};

// Destinations of a unit by type, player and square, in the order of
// CasillasPermitidas, ignoring what stands on them.
struct Destinos {
  std::uint8_t cuenta = 0;
  std::array<std::uint8_t, 8> casillas{};
  std::uint64_t mascara = 0;
};

namespace movimientos {
// Variants of movement: the infantry of each player, then the other types.
enum Variante { Inf1, Inf2, Cab, Ele, Gen, NumVariantes };

constexpr int VarianteDe(int tipo, int jugador) {
  switch (tipo) {
    case INF:
      return jugador == 1 ? Inf1 : Inf2;
    case CAB:
      return Cab;
    case ELE:
      return Ele;
    case GEN:
      return Gen;
    default:
      return -1;
  }
}

struct TablaDestinos {
  Destinos d[LadoMaximo - LadoMinimo + 1][NumVariantes][MaximoCasillas + 1];
};
struct TablaDistancias {
  std::uint8_t d[LadoMaximo - LadoMinimo + 1][NumVariantes][MaximoCasillas + 1][MaximoCasillas + 1];
};
// Both made at compile time (posicion.cpp), so a lookup is a plain index.
extern const TablaDestinos TodosLosDestinos;
extern const TablaDistancias TodasLasDistancias;
inline constexpr Destinos SinDestinos{};

inline const Destinos& DestinosVariante(int lado, int variante, int casilla) {
  return TodosLosDestinos.d[lado - LadoMinimo][variante][casilla];
}
}  // namespace movimientos

inline const Destinos& DestinosDe(int lado, int tipo, int jugador, int casilla) {
  const int v = movimientos::VarianteDe(tipo, jugador);
  if (v < 0) return movimientos::SinDestinos;
  return movimientos::DestinosVariante(lado, v, casilla);
}

// Moves of a unit of `tipo` from `desde` to every square on an empty board:
// element k is the distance to square k, 255 when it can never get there (a
// cavalry on the other colour, an infantry behind). A flag reaches nothing.
inline const std::uint8_t* DistanciasDesde(int lado, int tipo, int jugador, int desde) {
  const int v = movimientos::VarianteDe(tipo, jugador);
  return movimientos::TodasLasDistancias.d[lado - LadoMinimo][v < 0 ? movimientos::Gen : v][desde];
}

}  // namespace motor
