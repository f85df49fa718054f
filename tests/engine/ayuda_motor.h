// Boards for the engine tests, benchmarks and the match harness: drawn as
// text, or at random; and a slow move counter written straight from the rules.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "core/principal.h"
#include "core/tablero.h"
#include "engine/posicion.h"
#include "rules/movimiento.h"
#include "rules/turnos.h"

namespace ayuda {

// One text row per board row, top first: B I C E G for player 1, b i c e g
// for player 2, '.' for an empty square.
inline Principal Dibujo(const std::vector<std::string>& filas, int movPorTurno = 1, const char* banderas = "0",
                        int jugadorActual = 1, int movRealizados = 0) {
  Principal p;
  const int lado = static_cast<int>(filas.size());
  DimensionarTablero(p, lado);
  CalcularPosiciones(p, 240, 1200);
  const std::string letras = "BICEG";
  for (int f = 0; f < lado; ++f)
    for (int c = 0; c < lado; ++c) {
      const char x = filas[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)];
      if (x == '.') continue;
      const bool segundo = x >= 'a';
      const auto tipo = letras.find(static_cast<char>(segundo ? x - 'a' + 'A' : x));
      Casilla& k = p.Casillas[f * lado + c + 1];
      k.Jugador = segundo ? 2 : 1;
      k.TUnidad = static_cast<std::uint8_t>(tipo + 1);
    }
  p.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
  p.PermitirBanderas = banderas;
  p.JugadorActual = static_cast<std::uint8_t>(jugadorActual);
  p.MovRealizados = static_cast<std::uint8_t>(movRealizados);
  return p;
}

inline motor::Posicion PosicionDibujo(const std::vector<std::string>& filas, int movPorTurno = 1,
                                      const char* banderas = "0", int jugadorActual = 1, int movRealizados = 0) {
  return motor::Posicion::DesdePrincipal(Dibujo(filas, movPorTurno, banderas, jugadorActual, movRealizados));
}

inline int AlAzar(std::mt19937_64& azar, int desde, int hasta) {
  return desde + static_cast<int>(azar() % static_cast<std::uint64_t>(hasta - desde + 1));
}

// Any board size and settings, a few to many units of both players
// anywhere, sometimes several flags or none, any point of a turn.
inline Principal PrincipalAlAzar(std::mt19937_64& azar, int lado = 0) {
  static const char* const Textos[] = {"0", "1", "", "10"};
  Principal p;
  DimensionarTablero(p, lado ? lado : AlAzar(azar, LadoMinimo, LadoMaximo));
  CalcularPosiciones(p, 240, 1200);
  const int total = p.TotalCasillas();
  const int unidades = AlAzar(azar, 2, total * 2 / 3);
  for (int i = 0; i < unidades; ++i) {
    Casilla& c = p.Casillas[AlAzar(azar, 1, total)];
    c.Jugador = static_cast<std::uint8_t>(AlAzar(azar, 1, 2));
    c.TUnidad = static_cast<std::uint8_t>(AlAzar(azar, 0, 9) == 0 ? BAN : AlAzar(azar, INF, GEN));
  }
  p.PermitirBanderas = Textos[AlAzar(azar, 0, 3)];
  p.MovPorTurno = static_cast<std::uint8_t>(AlAzar(azar, 0, 6));
  p.JugadorActual = static_cast<std::uint8_t>(AlAzar(azar, 1, 2));
  p.MovRealizados = static_cast<std::uint8_t>(AlAzar(azar, 0, 6));
  return p;
}

struct JugadaReglas {
  int origen;
  int destino;
};

inline std::vector<JugadaReglas> JugadasReglas(const Principal& p) {
  std::vector<JugadaReglas> jugadas;
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    if (!PuedeSeleccionarse(p, k)) continue;
    for (int d : CasillasPermitidas(p, k)) jugadas.push_back({k, d});
  }
  return jugadas;
}

enum class Paso { Juega, Pasa, Tablas };

// The rules' own answer for a player in turn who cannot move (the turn
// passes fresh to the other player; neither can move: a draw), in the terms
// the engine's tests use.
inline Paso PasarSinJugadas(Principal& p) {
  switch (PasarSiNoPuedeMover(p)) {
    case Bloqueo::TurnoPasado:
      return Paso::Pasa;
    case Bloqueo::Tablas:
      return Paso::Tablas;
    case Bloqueo::Ninguno:
      break;
  }
  return Paso::Juega;
}

// The same count as motor::Perft, made only of the rules' own operations on
// copies of the whole game state.
inline std::uint64_t PerftReglas(const Principal& p, int profundidad) {
  if (profundidad <= 0) return 1;
  std::vector<JugadaReglas> jugadas = JugadasReglas(p);
  if (jugadas.empty()) {
    Principal pasa = p;
    return PasarSinJugadas(pasa) == Paso::Pasa ? PerftReglas(pasa, profundidad) : 0;
  }
  if (profundidad == 1) return jugadas.size();
  std::uint64_t total = 0;
  for (const JugadaReglas& j : jugadas) {
    Principal copia = p;
    const ResultadoJugada r = RealizarMovimiento(copia, j.origen, j.destino);
    if (r.victoria == Victoria::Ninguna) total += PerftReglas(copia, profundidad - 1);
  }
  return total;
}

// Armies as the setup window sets them out, and games well under way.
inline const std::vector<std::string> Inicio5 = {"gebec", "iiiii", ".....", "IIIII", "CEBEG"};
inline const std::vector<std::string> Inicio6 = {"gecceg", "iiibii", "......", "......", "IIBIII", "GECCEG"};
inline const std::vector<std::string> Inicio7 = {"gecbceg", "iiieiii", ".......", ".......",
                                                 ".......", "IIIEIII", "GECBCEG"};
inline const std::vector<std::string> Inicio8 = {"gecebceg", "iiiiiiii", "........", "........",
                                                 "........", "........", "IIIIIIII", "GECBECEG"};
inline const std::vector<std::string> Medio5 = {"g.b.c", ".i.e.", "..I.i", ".E.C.", "I.B.G"};
inline const std::vector<std::string> Medio6 = {"g.eb.c", ".i..i.", "..Ic..", ".e.E..", "I..C.I", ".GB..."};
inline const std::vector<std::string> Medio7 = {"..gb.c.", "i..e..i", "..i.C..", ".E...c.",
                                                "...I..I", "C.G..e.", "...B..."};
// Infantry that runs out of moves: both players pass now and then.
inline const std::vector<std::string> Pasan5 = {"b..I.", "....i", ".G...", "..E..", "i.C.i"};
inline const std::vector<std::string> Medio8 = {"..g.bc..", "i.i..e.i", "..c.i...", ".E....e.",
                                                "...I.C..", "I....i.I", ".I.G..E.", "...B.C.."};

}  // namespace ayuda
