// The static judgement of a position, in hundredths of an infantry, from the
// view of the player in turn.
#pragma once

#include "posicion.h"

namespace motor {

// Scores of a won game: GanarEn - plies to the win. Anything above
// UmbralGanado is a proven result.
inline constexpr int Infinito = 32500;
inline constexpr int GanarEn = 32000;
inline constexpr int GanadoFinales = 30000;  // a won endgame of the tables, distance unknown
inline constexpr int UmbralGanado = 29000;

// The weights of the judgement. The game plays with Pesos(); the match
// harness fits them to the results of played games.
struct PesosEvaluacion {
  // A unit's own worth by type; the infantry's 100 sets the scale.
  int valores[GEN + 1];
  // Points per square a unit of each type reaches from where it stands.
  int movilidad[GEN + 1];
  // Points per row a unit of each type has come forward.
  int avance[GEN + 1];
  // A unit this many moves from an enemy flag that decides the game.
  int presionBandera[10];
  // An own unit this many moves from its own flag.
  int defensaBandera[6];
  // A side down to one or two units is one or two captures from losing.
  int peligroPocasUnidades[3];
  // A flag, where the last one decides the game.
  int bandera;
  // Each move still in hand: the other side cannot answer it.
  int restante;
  // The race to the flags, by half-turns ahead (index 4: level): where each
  // side's nearest unit would reach the enemy flag on an empty board.
  int carrera[9];
};

const PesosEvaluacion& Pesos();

int ValorUnidad(const Posicion& pos, int tipo);
int Evaluar(const Posicion& pos);
int EvaluarCon(const Posicion& pos, const PesosEvaluacion& pesos);

}  // namespace motor
