/*
 * Checks how a turn that arrives as a bare position is turned back into moves. JugadasHasta is
 * first tried alone on small boards, searching for a given number of legal moves between two
 * positions. The network tests then run two games side by side: one plays, its squares, turn and
 * winner are handed to the other through RecibirTurno, and both must agree on the result. When no
 * legal moves explain the position, the receiver takes it as it stands and lists it as a new
 * position.
 */
#include "juego/turno_recibido.h"

#include <gtest/gtest.h>

#include <random>

#include "ayuda_juego.h"
#include "juego/partida_en_curso.h"
#include "rules/movimiento.h"

namespace {

struct CasoJugadas {
  const char* nombre;
  std::vector<Pieza> antes;
  std::vector<Pieza> despues;
  // The exact length of the answer, not an upper limit: a shorter way to the same position does
  // not count.
  int cuantas;
  // Tells the search whether the last move has to win the game; a win is not accepted anywhere
  // else.
  bool gana;
  // Whether an answer must exist at all. When false, the test ends after checking that none was
  // found.
  bool hallada;
  // The moves, where only one way leads there.
  std::vector<motor::Jugada> exactas;
};

void PrintTo(const CasoJugadas& c, std::ostream* os) { *os << c.nombre; }

class JugadasHastaTest : public ::testing::TestWithParam<CasoJugadas> {};

// Several answers may be right, so the result is not only compared with `exactas` but also
// replayed by the rules from the first position, which must lead to the units of the second.
TEST_P(JugadasHastaTest, DaLasJugadasQueLlevanDeUnaPosicionALaOtra) {
  const CasoJugadas& caso = GetParam();
  Principal antes = TableroCon(5, caso.antes, 1);
  // Set on the starting position, because both the search and the replay below run from it.
  antes.PermitirBanderas = "0";
  const Principal despues = TableroCon(5, caso.despues, 2);
  const auto jugadas = JugadasHasta(antes, despues.Casillas, 1, caso.cuantas, caso.gana);
  ASSERT_EQ(jugadas.has_value(), caso.hallada);
  if (!jugadas) return;
  ASSERT_EQ(jugadas->size(), static_cast<std::size_t>(caso.cuantas));
  if (!caso.exactas.empty()) {
    EXPECT_EQ(*jugadas, caso.exactas);
  }
  // They are moves by the rules, and they lead there.
  for (const motor::Jugada j : *jugadas) {
    // All the moves belong to one turn of player 1, so the turn is put back before each, whatever
    // the previous move did to it.
    antes.JugadorActual = 1;
    ASSERT_TRUE(RealizarMovimiento(antes, j.origen, j.destino).realizada);
  }
  EXPECT_TRUE(MismasUnidades(antes, despues.Casillas));
}

const std::vector<Pieza> Frente = {{16, 1, INF}, {17, 1, GEN}, {22, 1, BAN}, {8, 2, INF}, {3, 2, BAN}};

// In ida_y_vuelta_y_otra the general ends one step away, on 12, but three moves are asked for, and
// 17, 18, 13, 12 is one way to spend them. In gana_con_la_ultima it goes 13, 8, 3 and takes the
// flag last. In the next case the flag stands on 8, so 13 to 8 would already win and the move on
// to 2 cannot follow. The remaining cases have no legal move behind them: a jump of three rows, a
// unit from nowhere, and no change at all.
INSTANTIATE_TEST_SUITE_P(
    Tabla, JugadasHastaTest,
    ::testing::Values(CasoJugadas{"una",
                                  Frente,
                                  {{11, 1, INF}, {17, 1, GEN}, {22, 1, BAN}, {8, 2, INF}, {3, 2, BAN}},
                                  1,
                                  false,
                                  true,
                                  {{16, 11}}},
                      CasoJugadas{"captura",
                                  {{13, 1, GEN}, {8, 2, INF}, {7, 2, INF}, {3, 2, BAN}, {22, 1, BAN}},
                                  {{8, 1, GEN}, {7, 2, INF}, {3, 2, BAN}, {22, 1, BAN}},
                                  1,
                                  false,
                                  true,
                                  {{13, 8}}},
                      // 16 -> 11 -> 6 and 16 -> 12 -> 6 both get there.
                      CasoJugadas{"dos_de_una_unidad",
                                  Frente,
                                  {{6, 1, INF}, {17, 1, GEN}, {22, 1, BAN}, {8, 2, INF}, {3, 2, BAN}},
                                  2,
                                  false,
                                  true,
                                  {}},
                      CasoJugadas{"ida_y_vuelta_y_otra",
                                  Frente,
                                  {{16, 1, INF}, {12, 1, GEN}, {22, 1, BAN}, {8, 2, INF}, {3, 2, BAN}},
                                  3,
                                  false,
                                  true,
                                  {}},
                      CasoJugadas{"gana_con_la_ultima",
                                  {{13, 1, GEN}, {3, 2, BAN}, {1, 2, INF}, {22, 1, BAN}},
                                  {{3, 1, GEN}, {1, 2, INF}, {22, 1, BAN}},
                                  2,
                                  true,
                                  true,
                                  {}},
                      CasoJugadas{"una_victoria_antes_del_final_no_vale",
                                  {{13, 1, GEN}, {8, 2, BAN}, {1, 2, INF}, {22, 1, BAN}},
                                  {{2, 1, GEN}, {1, 2, INF}, {22, 1, BAN}},
                                  2,
                                  false,
                                  false,
                                  {}},
                      CasoJugadas{"una_unidad_que_salta",
                                  Frente,
                                  {{1, 1, INF}, {17, 1, GEN}, {22, 1, BAN}, {8, 2, INF}, {3, 2, BAN}},
                                  1,
                                  false,
                                  false,
                                  {}},
                      CasoJugadas{"una_unidad_que_aparece",
                                  Frente,
                                  {{16, 1, INF}, {17, 1, GEN}, {22, 1, BAN}, {8, 2, INF}, {3, 2, BAN}, {12, 1, ELE}},
                                  1,
                                  false,
                                  false,
                                  {}},
                      CasoJugadas{"sin_cambios_no_es_una_jugada", Frente, Frente, 1, false, false, {}}),
    [](const auto& fila) { return std::string(fila.param.nombre); });

// Two computers of one network game, each with its own state and game, and
// the shared file reduced to what it carries: the squares and the player in
// turn, and the win line.
class DosLados : public ::testing::Test {
 protected:
  // The game works on the state, view and dispatcher beside it, so it is declared last and
  // therefore destroyed first.
  struct Lado {
    Principal estado;
    VistaPrueba vista;
    DespachadorManual despachador;
    std::unique_ptr<PartidaEnCurso> partida;
  };

  // Starts both sides from the same position, each seated as its own player. It may be called
  // again for another game, but the views keep what they recorded before.
  void Abrir(const std::vector<Pieza>& piezas, int movPorTurno, int jugadorActual = 1) {
    for (int n : {1, 2}) {
      Lado& l = Lado_(n);
      l.estado = TableroCon(5, piezas, jugadorActual);
      l.estado.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
      l.estado.PermitirBanderas = "0";
      l.estado.JugadorActualRed = static_cast<std::uint8_t>(n);
      l.partida = std::make_unique<PartidaEnCurso>(l.estado, l.vista, computadora_, l.despachador, ajustes_, 7,
                                                   Asientos::EnRed(n));
      // Runs whatever the opening left on the queue, so that it does not surface later in the
      // middle of a test.
      l.despachador.Bombear();
    }
  }
  Lado& Lado_(int n) { return n == 1 ? uno : dos; }

  // No moves travel in it, so the receiver has to work them out from the squares. `ganador` stays
  // empty while the game goes on.
  static TurnoRecibido Archivo(const Lado& de, std::optional<int> ganador = std::nullopt) {
    return {de.estado.Casillas, de.estado.TableroX(), de.estado.JugadorActual, ganador};
  }
  // The shared file goes from one side to the other; what the receiver then
  // does in its turn (a pass) comes after the refresh.
  static Recepcion Enviar(const Lado& de, Lado& a, std::optional<int> ganador = std::nullopt) {
    const Recepcion r = a.partida->RecibirTurno(Archivo(de, ganador));
    a.despachador.Bombear();
    return r;
  }

  // Shared by both sides and declared before them, so it outlives their games.
  ComputadoraPrueba computadora_;
  AjustesComputadora ajustes_;
  Lado uno, dos;
};

const std::vector<Pieza> Ejercitos = {{21, 1, BAN}, {22, 1, INF}, {23, 1, GEN}, {24, 1, ELE}, {25, 1, CAB},
                                      {5, 2, BAN},  {4, 2, INF},  {3, 2, GEN},  {2, 2, ELE},  {1, 2, CAB}};

// The parameter is the number of moves per turn.
class PartidaEnRed : public DosLados, public ::testing::WithParamInterface<int> {};

// Random games to the end: every turn reaches the other side as its moves,
// and at one move a turn both lists are the same entry for entry. With more,
// a unit that goes and comes back within a turn leaves no trace in the file,
// so the other side may list a different way to the same position.
TEST_P(PartidaEnRed, CadaTurnoLlegaComoSusJugadasYLasListasCoinciden) {
  const int movPorTurno = GetParam();
  // A fixed seed for each parameter, 31, 62 or 93, gives the same random numbers on every run.
  std::mt19937 azar(static_cast<unsigned>(movPorTurno * 31));
  for (int partida = 0; partida < 20; ++partida) {
    Abrir(Ejercitos, movPorTurno);
    Lado* mueve = &uno;
    // Random play need not reach an end, so a game is dropped after 400 rounds and compared as it
    // stands.
    for (int vuelta = 0; vuelta < 400 && !uno.partida->Terminada() && !dos.partida->Terminada(); ++vuelta) {
      SCOPED_TRACE(testing::Message() << "game " << partida << ", turn " << vuelta);
      Lado* espera = mueve == &uno ? &dos : &uno;
      const int jugador = mueve->estado.JugadorActualRed;
      ASSERT_EQ(mueve->estado.JugadorActual, jugador);
      // Both conditions are needed: a normal turn ends when the player changes, but a winning move
      // leaves the turn where it was.
      while (mueve->estado.JugadorActual == jugador && !mueve->partida->Terminada()) {
        std::vector<motor::Jugada> posibles;
        for (int k = 1; k <= 25; ++k)
          if (mueve->partida->PuedeElegir(k))
            for (int d : CasillasPermitidas(mueve->estado, k)) posibles.push_back({k, d});
        // Also protects the remainder below, which would divide by zero with no moves to choose
        // from.
        ASSERT_FALSE(posibles.empty());
        const motor::Jugada j = posibles[azar() % posibles.size()];
        ASSERT_TRUE(mueve->partida->QuiereMover(jugador, j.origen, j.destino));
      }
      // The winner is sent only once the game is over; an empty value tells the receiver to expect
      // a turn without a win.
      const std::optional<int> ganador =
          mueve->partida->Terminada() ? std::optional<int>(mueve->partida->Fin().ganador) : std::nullopt;
      ASSERT_EQ(Enviar(*mueve, *espera, ganador), Recepcion::Jugadas);
      ASSERT_TRUE(MismasUnidades(espera->estado, mueve->estado.Casillas));
      // Comes before the look at the turn, because after a win the turn no longer tells who plays
      // next.
      if (espera->partida->Terminada()) break;
      // Enviar has already run the receiver's queue, so a side that cannot move has passed by now
      // and the turn is not its own. Its file goes back and the same side moves again; otherwise
      // the roles change.
      if (espera->estado.JugadorActual != espera->estado.JugadorActualRed) {
        // It could not move and passed: the pass goes back.
        ASSERT_EQ(Enviar(*espera, *mueve), Recepcion::Jugadas);
      } else {
        mueve = espera;
      }
      if (movPorTurno == 1) {
        ASSERT_EQ(espera->partida->Jugadas(), mueve->partida->Jugadas());
      }
    }
    // With several moves a turn the lists may differ, but the end and the turn number must agree
    // for any parameter.
    EXPECT_EQ(uno.partida->Fin(), dos.partida->Fin());
    EXPECT_EQ(uno.partida->NumeroTurno(), dos.partida->NumeroTurno());
    if (movPorTurno == 1) {
      EXPECT_EQ(uno.partida->Jugadas(), dos.partida->Jugadas());
    }
    const FinJuego& fin = uno.partida->Fin();
    if (fin.desenlace == Desenlace::Victoria) {
      // The losing side learns of the win from the file, so its own game must stay quiet about it,
      // or the player would be told twice.
      const Lado& perdedor = Lado_(Enemigo(fin.ganador));
      for (const std::string& m : perdedor.vista.mensajes) {
        EXPECT_NE(m, TextoVictoria(fin.victoria, fin.ganador)) << "the network player tells the win received";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tabla, PartidaEnRed, ::testing::Values(1, 2, 3));

TEST_F(DosLados, CadaLadoMueveSoloSuEjercito) {
  Abrir(Ejercitos, 1);
  EXPECT_TRUE(uno.partida->PuedeElegir(22));
  EXPECT_FALSE(dos.partida->PuedeElegir(22)) << "player 1's army is the other computer's";
  // The move itself is legal, as the next line shows on player 1's own side; only the seat makes
  // it fail here.
  EXPECT_FALSE(dos.partida->QuiereMover(1, 22, 17));
  ASSERT_TRUE(uno.partida->QuiereMover(1, 22, 17));
  EXPECT_EQ(uno.vista.turnosTerminados, std::vector<int>{1});
  EXPECT_FALSE(uno.partida->PuedeElegir(4)) << "nor player 2's on player 1's computer";
  EXPECT_FALSE(uno.partida->PuedeDeshacer());
}

TEST_F(DosLados, LaJugadaRecibidaSeListaSeMarcaYSeDice) {
  Abrir(Ejercitos, 1);
  ASSERT_TRUE(uno.partida->QuiereMover(1, 23, 18));
  // Emptied after the opening, so the squares, list changes and messages checked below come from
  // the received turn alone.
  dos.vista = {};
  ASSERT_EQ(Enviar(uno, dos), Recepcion::Jugadas);
  ASSERT_EQ(dos.partida->Jugadas().size(), 1u);
  const RegistroJugada& r = dos.partida->Jugadas()[0];
  EXPECT_EQ(r.jugador, 1);
  EXPECT_EQ(r.origen, 23);
  EXPECT_EQ(r.destino, 18);
  EXPECT_EQ(r.tipo, GEN);
  EXPECT_EQ(dos.vista.cambiadas, (std::vector<int>{23, 18}));
  EXPECT_EQ(dos.vista.listaDesde, std::vector<std::size_t>{0});
  EXPECT_GT(dos.vista.estados, 0);
  EXPECT_TRUE(dos.vista.mensajes.empty());
  EXPECT_TRUE(dos.partida->PuedeElegir(4)) << "player 2's turn now";
  // The squares and the turn already match, so nothing is searched for or listed a second time.
  EXPECT_EQ(Enviar(uno, dos), Recepcion::SinCambios) << "the same file again changes nothing";
  EXPECT_EQ(dos.partida->Jugadas().size(), 1u);
}

TEST_F(DosLados, UnaPosicionALaQueNoSeLlegaSeTomaTalCualYSeDice) {
  Abrir(Ejercitos, 1);
  // The general goes from 23 to 13, two rows at once, and player 2's infantry on 4 vanishes. One
  // move cannot do both, so no legal turn leads to this board.
  Principal editado = uno.estado;
  editado.Casillas[13] = editado.Casillas[23];  // a general in the centre, by hand
  editado.Casillas[23].Jugador = editado.Casillas[23].TUnidad = 0;
  editado.Casillas[4].Jugador = editado.Casillas[4].TUnidad = 0;
  editado.JugadorActual = 2;
  ASSERT_EQ(dos.partida->RecibirTurno({editado.Casillas, 5, 2, std::nullopt}), Recepcion::Posicion);
  EXPECT_TRUE(dos.estado.Casillas == editado.Casillas);
  EXPECT_EQ(dos.estado.JugadorActual, 2);
  ASSERT_EQ(dos.partida->Jugadas().size(), 1u);
  EXPECT_TRUE(dos.partida->Jugadas()[0].posicionNueva);
  EXPECT_EQ(TextoEntradaLista(dos.estado, dos.partida->Jugadas()[0]),
            "1. Jugador 1: posición nueva del archivo compartido");
  // The player is told, since the board changed without a move to show, and the last move
  // accordingly has no origin square.
  EXPECT_EQ(dos.vista.mensajes, std::vector<std::string>{TextoPosicionRecibida(1)});
  EXPECT_FALSE(dos.partida->UltimaJugada()->origen);
  ASSERT_TRUE(dos.partida->QuiereMover(2, 3, 8)) << "play goes on from the file's position";

  // A file of another size, a position jumped ahead by a whole turn and a win
  // out of nowhere are taken the same way, told once each unless asked not to.
  const Principal otro = TableroCon(6, {{31, 1, BAN}, {32, 1, GEN}, {6, 2, BAN}, {5, 2, GEN}}, 1);
  // The final argument keeps the message back. The board grows from 5 to 6 squares a side, so the
  // receiver must take over the size along with the squares.
  EXPECT_EQ(uno.partida->RecibirTurno({otro.Casillas, 6, 1, std::nullopt}, true), Recepcion::Posicion);
  EXPECT_EQ(uno.estado.TableroX(), 6);
  EXPECT_TRUE(uno.vista.mensajes.empty());
  // The same squares and turn as before, now with a winner. That alone makes it news, and as no
  // move explains the win, its kind stays Ninguna.
  EXPECT_EQ(uno.partida->RecibirTurno({otro.Casillas, 6, 1, 2}), Recepcion::Posicion);
  EXPECT_EQ(uno.partida->Fin(), (FinJuego{Desenlace::Victoria, 2, Victoria::Ninguna}));
}

// Here a legal move explains the win: 13 to 8 takes the flag. The receiver replays it and so
// reaches the same end as the sender, with PorBandera as its kind, although the file names only
// the winner.
TEST_F(DosLados, LaVictoriaRecibidaTerminaLaPartidaSinMensajePropio) {
  Abrir({{13, 1, GEN}, {21, 1, BAN}, {8, 2, BAN}, {1, 2, INF}}, 1);
  ASSERT_TRUE(uno.partida->QuiereMover(1, 13, 8));
  ASSERT_TRUE(uno.partida->Terminada());
  EXPECT_EQ(uno.vista.mensajes, std::vector<std::string>{TextoVictoria(Victoria::PorBandera, 1)});
  ASSERT_EQ(Enviar(uno, dos, 1), Recepcion::Jugadas);
  EXPECT_EQ(dos.partida->Fin(), uno.partida->Fin());
  EXPECT_EQ(dos.vista.fines.size(), 1u);
  EXPECT_TRUE(dos.vista.mensajes.empty()) << "the network player tells the win received";
  EXPECT_EQ(dos.partida->Jugadas(), uno.partida->Jugadas());
}

// Player 2's infantry on the bottom row is stuck; player 1 moves to and fro.
TEST_F(DosLados, LosPasesSeListanIgualEnLosDosLados) {
  // The infantry on 24 is on the bottom row and player 2's flag cannot move, so each turn given to
  // player 2 can only be passed.
  Abrir({{13, 1, GEN}, {1, 1, BAN}, {24, 2, INF}, {5, 2, BAN}}, 1);
  ASSERT_TRUE(uno.partida->QuiereMover(1, 13, 14));
  ASSERT_EQ(Enviar(uno, dos), Recepcion::Jugadas);
  // Player 2 cannot move: its computer passes once the refresh is over.
  EXPECT_EQ(dos.estado.JugadorActual, 1);
  // Both ends of a turn are reported on player 2's side: the one it received and then its own
  // pass.
  EXPECT_EQ(dos.vista.turnosTerminados, (std::vector<int>{1, 2}));
  EXPECT_EQ(dos.vista.mensajes, std::vector<std::string>{TextoTurnoPasado(2)});
  // The squares are the same as those player 1 sent, and only the player in turn differs. That
  // must be read as a pass and not as SinCambios, or player 1 would wait forever.
  ASSERT_EQ(Enviar(dos, uno), Recepcion::Jugadas) << "nothing moved, the turn came back";
  EXPECT_EQ(uno.estado.JugadorActual, 1);
  EXPECT_EQ(uno.vista.mensajes, std::vector<std::string>{TextoTurnoPasado(2)});
  EXPECT_EQ(uno.partida->Jugadas(), dos.partida->Jugadas());
  // The pass is attached to the move before it on both sides, so the two lists stay equal without
  // an entry for it.
  EXPECT_EQ(uno.partida->Jugadas()[0].bloqueo, Bloqueo::TurnoPasado);
  EXPECT_EQ(uno.partida->NumeroTurno(), dos.partida->NumeroTurno());
  EXPECT_TRUE(uno.partida->PuedeElegir(14));
}

}  // namespace
