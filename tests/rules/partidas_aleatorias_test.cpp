/*
 * Plays seeded random games and checks the board after the setup and after every move, looking for
 * broken rules that hand-picked positions might miss. Each game is prepared by random clicks, then
 * legal moves are drawn until a win, a lack of moves or the move limit. The state before a move is
 * copied, so that the change, the winner and the turn counters can be worked out independently and
 * compared with what RealizarMovimiento reports. The endings are tallied across games to confirm
 * that each kind of victory was reached.
 */
#include <gtest/gtest.h>

#include <map>

#include "partida_aleatoria.h"
#include "tablero_prueba.h"

namespace {

// Counts either the flags or the other units of one player. The player must be 1 or 2: with 0 and
// banderas false it would count the empty squares.
int Contar(const Principal& p, int jugador, bool banderas) {
  int cuenta = 0;
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    const Casilla& c = p.Casillas[k];
    if (c.Jugador == jugador && (c.TUnidad == BAN) == banderas) ++cuenta;
  }
  return cuenta;
}

// Every record holds nothing or one unit of player 1 or 2 of a real type.
void ComprobarRegistros(const Principal& p) {
  // Goes beyond the board up to MaximoCasillas, because the records left over on a smaller board
  // must stay empty.
  for (int k = 1; k <= MaximoCasillas; ++k) {
    const Casilla& c = p.Casillas[k];
    ASSERT_TRUE(c.Jugador <= 2 && c.TUnidad <= GEN) << "casilla " << k;
    ASSERT_EQ(c.Jugador == 0, c.TUnidad == 0) << "casilla " << k;
    if (k > p.TotalCasillas()) {
      ASSERT_EQ(c.Jugador, 0) << "casilla " << k;
    }
  }
}

// The setup: mirrored pairs, empty centre, row and flag limits honoured.
void ComprobarDisposicion(const Principal& p) {
  const int total = p.TotalCasillas();
  const int lado = p.TableroX();
  int banderas = 0;
  for (int k = 1; k <= total; ++k) {
    const Casilla& c = p.Casillas[k];
    const Casilla& gemela = p.Casillas[CasillaSimetrica(p, k)];
    if (c.TUnidad == BAN) ++banderas;
    if (c.Jugador == 0) {
      ASSERT_EQ(gemela.Jugador, 0) << "casilla " << k;
      continue;
    }
    // Run after ComprobarRegistros, which limits players to 0, 1 and 2, so a sum of 3 can only
    // mean one unit of each side.
    ASSERT_EQ(c.Jugador + gemela.Jugador, 3) << "casilla " << k;
    ASSERT_EQ(c.TUnidad, gemela.TUnidad) << "casilla " << k;
    if (p.LimiteFilas == "0" && c.Jugador == 1) {
      // Checking player 1 is enough, since the mirror checks put player 2 in the two top rows.
      ASSERT_GT(k, total - 2 * lado);
    }
  }
  if (lado % 2 == 1) {
    // On an odd board the centre is its own twin, (25 + 1) / 2 = 13 on 5x5, so it cannot hold a
    // pair.
    ASSERT_EQ(p.Casillas[(total + 1) / 2].Jugador, 0);
  }
  if (p.PermitirBanderas == "0") {
    // Flags of both players are counted, so two means a single mirrored pair.
    ASSERT_LE(banderas, 2);
  }
}

void ComprobarJugada(const Principal& antes, const Principal& despues, const Jugada& j, const ResultadoJugada& r) {
  ASSERT_TRUE(r.realizada);
  const int lado = antes.TableroX();
  ASSERT_LE(std::abs(FilaDeCasilla(antes, j.origen) - FilaDeCasilla(antes, j.destino)), 1);
  ASSERT_LE(std::abs(ColumnaDeCasilla(antes, j.origen) - ColumnaDeCasilla(antes, j.destino)), 1);
  ASSERT_TRUE(j.destino >= 1 && j.destino <= lado * lado);

  const std::vector<int> cambiadas = CasillasCambiadas(antes.Casillas, despues.Casillas);
  ASSERT_EQ(cambiadas, (std::vector<int>{std::min(j.origen, j.destino), std::max(j.origen, j.destino)}));
  const Casilla& movida = antes.Casillas[j.origen];
  const Casilla& capturada = antes.Casillas[j.destino];
  // The destination was empty or held an enemy, not a unit of the same side.
  ASSERT_NE(capturada.Jugador, movida.Jugador);
  ASSERT_EQ(despues.Casillas[j.destino].Jugador, movida.Jugador);
  ASSERT_EQ(despues.Casillas[j.destino].TUnidad, movida.TUnidad);
  ASSERT_EQ(despues.Casillas[j.origen].Jugador, 0);

  // A game ends exactly when one of the three conditions holds after the move.
  const int enemigo = Enemigo(movida.Jugador);
  const bool tomaBandera = capturada.Jugador == enemigo && capturada.TUnidad == BAN;
  const bool tomaUnidad = capturada.Jugador == enemigo && capturada.TUnidad > BAN;
  // With the empty text neither this nor the next condition can hold, so taking a flag does not
  // end the game.
  const bool porBandera = tomaBandera && antes.PermitirBanderas == "0";
  // Counted after the move, when the captured flag is already gone.
  const bool porTodas = tomaBandera && antes.PermitirBanderas == "1" && Contar(despues, enemigo, true) == 0;
  // Flags left on the board do not save a side that has lost its last other unit.
  const bool porEliminacion = tomaUnidad && Contar(despues, enemigo, false) == 0;
  ASSERT_EQ(r.victoria == Victoria::PorBandera, porBandera);
  ASSERT_EQ(r.victoria == Victoria::PorTodasLasBanderas, porTodas);
  ASSERT_EQ(r.victoria == Victoria::PorEliminacion, porEliminacion);

  if (r.victoria != Victoria::Ninguna) {
    // A winning move leaves the turn and the move counter as they were.
    ASSERT_EQ(despues.JugadorActual, antes.JugadorActual);
    ASSERT_EQ(despues.MovRealizados, antes.MovRealizados);
  } else if (r.turnoPasado) {
    // With three moves per turn the counter goes 0, 1, 2, and the third move passes the turn and
    // resets it to 0.
    ASSERT_EQ(antes.MovRealizados + 1, antes.MovPorTurno);
    ASSERT_EQ(despues.JugadorActual, enemigo);
    ASSERT_EQ(despues.MovRealizados, 0);
  } else {
    ASSERT_EQ(despues.JugadorActual, antes.JugadorActual);
    ASSERT_EQ(despues.MovRealizados, antes.MovRealizados + 1);
  }
}

TEST(PartidasAleatorias, LasReglasMantienenElTableroCoherente) {
  constexpr int Partidas = 400;
  constexpr int Limite = 3000;
  std::map<FinPartida, int> finales;
  std::vector<Jugada> jugadas;
  for (unsigned semilla = 1; semilla <= Partidas; ++semilla) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    // The seed fixes the setup and the moves, so the one shown in the trace replays a failing game
    // with the same standard library.
    std::mt19937 azar(semilla);
    Principal p;
    PrepararPartidaAlAzar(p, azar, AlAzar(azar, 0, 40));
    // A fatal assertion only leaves the helper it is in; this wrapper makes it stop the whole
    // test.
    ASSERT_NO_FATAL_FAILURE(ComprobarRegistros(p));
    ASSERT_NO_FATAL_FAILURE(ComprobarDisposicion(p));

    FinPartida fin = FinPartida::Limite;
    // Limite doubles as the mark of a game still in progress, and stays as the result if the moves
    // run out.
    for (int hechos = 0; hechos < Limite && fin == FinPartida::Limite; ++hechos) {
      JugadasPosibles(p, jugadas);
      if (jugadas.empty()) {
        fin = FinPartida::SinJugadas;
        break;
      }
      // The list must not be empty here, or the range would run from 0 to -1.
      const Jugada j = jugadas[static_cast<std::size_t>(AlAzar(azar, 0, static_cast<int>(jugadas.size()) - 1))];
      const Principal antes = p;
      const ResultadoJugada r = RealizarMovimiento(p, j.origen, j.destino);
      ASSERT_NO_FATAL_FAILURE(ComprobarJugada(antes, p, j, r)) << j.origen << " -> " << j.destino;
      ASSERT_NO_FATAL_FAILURE(ComprobarRegistros(p));
      if (r.victoria != Victoria::Ninguna) fin = FinPorVictoria(r.victoria);
    }
    // Taking the last unit wins, so a side stuck with flags alone can only
    // come from a setup that gave neither side any unit.
    if (fin == FinPartida::SinJugadas && Contar(p, p.JugadorActual, false) == 0) {
      EXPECT_EQ(Contar(p, Enemigo(p.JugadorActual), false), 0);
    }
    // A missing key starts at zero, so an ending that did not occur reads as 0 in the final check.
    ++finales[fin];
  }
  // Make sure the seeds reach every ending, or the checks above prove little.
  for (FinPartida fin : {FinPartida::Bandera, FinPartida::TodasLasBanderas, FinPartida::Eliminacion})
    EXPECT_GT(finales[fin], 0) << "final " << static_cast<int>(fin);
}

}  // namespace
