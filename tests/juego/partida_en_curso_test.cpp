/*
 * Checks how a running game takes moves back and plays them again, turns down moves it may not
 * make, passes or draws when nobody can move, and works with the computer player. Tests open a
 * game through the fixture, play with QuiereMover and compare snapshots from FotoDe. The fixture's
 * view records what the game reports, and its dispatcher keeps the computer's answers queued until
 * Bombear runs them. That pump lets a test act between an answer being ready and being used.
 */
#include "juego/partida_en_curso.h"

#include <gtest/gtest.h>

#include "ayuda_juego.h"
#include "rules/movimiento.h"

namespace {

// A 5x5 game: player 1's general in the centre, its infantry, flag and
// cavalry at the back; player 2's infantry ahead of the general, its flag,
// general and cavalry on the top row.
const std::vector<Pieza> Partida = {{13, 1, GEN}, {22, 1, INF}, {23, 1, BAN}, {24, 1, CAB},
                                    {8, 2, INF},  {3, 2, BAN},  {1, 2, GEN},  {4, 2, CAB}};

// The first legal move of the player in turn, as a person would click it.
motor::Jugada PrimeraJugada(const Principal& p) {
  // Squares are numbered from 1, row by row: on 5x5, square 13 is row 3, column 3. The scan takes
  // the lowest numbered unit that can go somewhere, so the choice depends on the position alone.
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    if (!PuedeSeleccionarse(p, k)) continue;
    const std::vector<int> destinos = CasillasPermitidas(p, k);
    // front() on an empty vector is undefined, so a unit with no destination is passed over and
    // the scan goes on.
    if (!destinos.empty()) return {k, destinos.front()};
  }
  return {};
}

struct CasoDeshacer {
  // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* nombre;
  std::vector<Pieza> piezas;
  // With 3, the first three entries of `jugadas` are player 1's and the next three player 2's, so
  // undo also stops in the middle of a turn.
  int movPorTurno;
  bool computadora;
  // The person's moves in order; with none, `primeras` first legal moves.
  std::vector<motor::Jugada> jugadas;
  // Counts the person's moves only, the computer's replies come on top. It is read only when
  // `jugadas` is empty.
  int primeras;
  Desenlace alFinal;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const CasoDeshacer& c, std::ostream* os) { *os << c.nombre; }

class DeshacerYRehacer : public ConPartida, public ::testing::WithParamInterface<CasoDeshacer> {};

// Plays the case through, undoes all of it and redoes all of it against the snapshots taken on the
// way. antes[i] is the game before the person's move i + 1, with the reply to the previous move
// already played, so one undo or redo covers a person's move together with the reply to it.
TEST_P(DeshacerYRehacer, DevuelvenCadaCampoExactamente) {
  const CasoDeshacer& caso = GetParam();
  Abrir(5, caso.piezas, 1, caso.movPorTurno, caso.computadora);
  std::vector<motor::Jugada> jugadas = caso.jugadas;
  const int total = jugadas.empty() ? caso.primeras : static_cast<int>(jugadas.size());
  std::vector<Foto> antes;
  for (int i = 0; i < total; ++i) {
    // The first legal move has to be looked up inside the loop, because it depends on the board
    // that the earlier moves and replies left.
    const motor::Jugada j = jugadas.empty() ? PrimeraJugada(estado) : jugadas[static_cast<std::size_t>(i)];
    antes.push_back(FotoDe(estado, *partida));
    ASSERT_TRUE(partida->QuiereMover(estado.JugadorActual, j.origen, j.destino)) << "jugada " << i + 1;
    // The reply must be on the board before the next snapshot; otherwise the person's next move
    // could come while the computer is in turn.
    DejarJugarALaComputadora();
  }
  const Foto alFinal = FotoDe(estado, *partida);
  EXPECT_EQ(partida->Fin().desenlace, caso.alFinal);
  // Noted before anything is undone: the requests to the computer must not grow by redoing, nor
  // the list shrink by undoing.
  const int pedidos = computadora_.pedidos;
  const std::size_t enLaLista = partida->Jugadas().size();

  // Runs backwards to meet the snapshots in order: with three moves the undos must give antes[2],
  // antes[1] and antes[0].
  for (int i = total - 1; i >= 0; --i) {
    SCOPED_TRACE(testing::Message() << "deshacer hasta antes de la jugada " << i + 1);
    ASSERT_TRUE(partida->Deshacer());
    EXPECT_EQ(FotoDe(estado, *partida), antes[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(partida->Terminada()) << "undo reopens the game";
  }
  EXPECT_FALSE(partida->PuedeDeshacer());
  EXPECT_FALSE(partida->Deshacer());
  EXPECT_EQ(partida->JugadasHechas(), 0u);
  EXPECT_EQ(partida->Jugadas().size(), enLaLista) << "undone moves stay listed until replaced";

  // The messages are kept and the view emptied, so the checks after the loop see only what redoing
  // reported.
  const std::vector<std::string> mensajesAlFinal = vista.mensajes;
  vista.fines.clear();
  vista.mensajes.clear();
  for (int i = 1; i <= total; ++i) {
    SCOPED_TRACE(testing::Message() << "rehacer la jugada " << i);
    ASSERT_TRUE(partida->Rehacer());
    // After redo i the game stands before move i + 1. With three moves the redos give antes[1],
    // antes[2] and then alFinal, which has no entry in antes.
    EXPECT_EQ(FotoDe(estado, *partida), i == total ? alFinal : antes[static_cast<std::size_t>(i)]);
  }
  EXPECT_FALSE(partida->PuedeRehacer());
  // A redone end is told as when it was played.
  if (caso.alFinal == Desenlace::EnCurso) {
    EXPECT_TRUE(vista.fines.empty());
  } else {
    // Comparing with a one-element vector also proves that the end is reported once, not again for
    // other redone moves.
    EXPECT_EQ(vista.fines, std::vector<FinJuego>{partida->Fin()});
    ASSERT_FALSE(vista.mensajes.empty());
    EXPECT_EQ(vista.mensajes.back(), mensajesAlFinal.back());
  }
  EXPECT_EQ(computadora_.pedidos, pedidos) << "redo replays the computer's moves, it does not think again";
  EXPECT_FALSE(partida->Pensando());
}

// The captures and the win are built from few moves. In TrasUnaCaptura the general takes the
// infantry on 8 and the cavalry from 4 takes it back there, so undo must bring two units back to
// life. In TrasLaJugadaGanadora the infantry goes 13, 8, 3 and takes the flag on 3. The computer
// cases give no moves, since the replies decide what is legal next.
INSTANTIATE_TEST_SUITE_P(
    Tabla, DeshacerYRehacer,
    ::testing::Values(
        CasoDeshacer{"DentroDeUnTurnoDeTres",
                     Partida,
                     3,
                     false,
                     {{13, 14}, {14, 13}, {22, 17}, {1, 6}, {6, 1}, {8, 12}},
                     0,
                     Desenlace::EnCurso},
        CasoDeshacer{"CambioDeTurno", Partida, 1, false, {{13, 14}, {1, 6}, {14, 13}, {6, 1}}, 0, Desenlace::EnCurso},
        CasoDeshacer{"TrasUnaCaptura", Partida, 1, false, {{13, 8}, {4, 8}, {22, 17}, {8, 12}}, 0, Desenlace::EnCurso},
        CasoDeshacer{"TrasLaJugadaGanadora",
                     {{13, 1, INF}, {23, 1, BAN}, {3, 2, BAN}, {1, 2, GEN}, {5, 2, INF}},
                     1,
                     false,
                     {{13, 8}, {1, 6}, {8, 3}},
                     0,
                     Desenlace::Victoria},
        CasoDeshacer{"ContraLaComputadora", Partida, 1, true, {}, 3, Desenlace::EnCurso},
        CasoDeshacer{"ContraLaComputadoraTurnosDeDos", Partida, 2, true, {}, 4, Desenlace::EnCurso}),
    [](const auto& fila) { return std::string(fila.param.nombre); });

// At one move a turn the history holds two entries, the person's move and the reply. A single undo
// must remove both, or the computer would be in turn again and simply answer anew.
TEST_F(ConPartida, ContraLaComputadoraDeshacerVuelveALaUltimaJugadaDeLaPersona) {
  Abrir(5, Partida, 1, 1, true);
  const Foto inicio = FotoDe(estado, *partida);
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  DejarJugarALaComputadora();
  ASSERT_EQ(partida->JugadasHechas(), 2u);
  EXPECT_TRUE(partida->Jugadas()[1].porComputadora);
  ASSERT_TRUE(partida->Deshacer());
  EXPECT_EQ(FotoDe(estado, *partida), inicio) << "the computer's reply goes with the person's move";
  EXPECT_EQ(partida->JugadasHechas(), 0u);
  EXPECT_FALSE(partida->Pensando()) << "the person is in turn again";
}

// Retener keeps the answer back, so undo arrives while the search is still running. Once it is
// released and the queue pumped, no move may be announced for the board that was taken back.
TEST_F(ConPartida, DeshacerDetieneLaBusquedaEnCurso) {
  Abrir(5, Partida, 1, 1, true);
  computadora_.Retener();
  const Foto inicio = FotoDe(estado, *partida);
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  ASSERT_TRUE(partida->Pensando());
  ASSERT_TRUE(partida->Deshacer());
  EXPECT_FALSE(partida->Pensando());
  EXPECT_EQ(FotoDe(estado, *partida), inicio);
  computadora_.Soltar();
  despachador.Bombear();
  EXPECT_TRUE(vista.anunciadas.empty());
}

// Both undone moves are still listed when 22 to 17 is played. The new move takes index 0 and drops
// the rest, so the view is told that the list changed from 0 and there is nothing left to redo.
TEST_F(ConPartida, UnaJugadaNuevaTrasDeshacerReemplazaLoDeshecho) {
  Abrir(5, Partida);
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  ASSERT_TRUE(partida->QuiereMover(2, 1, 6));
  ASSERT_TRUE(partida->Deshacer());
  ASSERT_TRUE(partida->Deshacer());
  vista.listaDesde.clear();
  ASSERT_TRUE(partida->QuiereMover(1, 22, 17));
  ASSERT_EQ(partida->Jugadas().size(), 1u);
  EXPECT_EQ(partida->Jugadas()[0].origen, 22);
  EXPECT_EQ(vista.listaDesde, std::vector<std::size_t>{0});
  EXPECT_FALSE(partida->PuedeRehacer());
}

struct CasoRechazo {
  const char* nombre;
  bool computadora;
  // `jugador` is the side that asks for the move, which need not be the side in turn nor the owner
  // of the unit on `origen`.
  int jugador, origen, destino;
};

void PrintTo(const CasoRechazo& c, std::ostream* os) { *os << c.nombre; }

class JugadaRechazada : public ConPartida, public ::testing::WithParamInterface<CasoRechazo> {};

// Player 2 is in turn from the start. The computer is held before the pump and the snapshot, so in
// the case where it plays that side the board stays still while the move is tried. The view is
// emptied last, so a changed square could only come from the refused call.
TEST_P(JugadaRechazada, NoCambiaNada) {
  const CasoRechazo& caso = GetParam();
  Abrir(5, Partida, 2, 1, caso.computadora);
  computadora_.Retener();
  despachador.Bombear();
  const Foto antes = FotoDe(estado, *partida);
  vista = VistaPrueba();
  EXPECT_FALSE(partida->QuiereMover(caso.jugador, caso.origen, caso.destino));
  EXPECT_EQ(FotoDe(estado, *partida), antes);
  EXPECT_TRUE(vista.cambiadas.empty());
  EXPECT_TRUE(partida->Jugadas().empty());
}

// Each move breaks one thing. 13 to 14 is legal for player 1 but not in turn, and player 2 may not
// move that general either. 1 to 13 jumps two rows and two columns, and 0 and 99 lie outside 1 to
// 25. 1 to 6 is a legal move of player 2, refused only because the computer holds that seat.
INSTANTIATE_TEST_SUITE_P(Tabla, JugadaRechazada,
                         ::testing::Values(CasoRechazo{"ElLadoQueNoTieneElTurno", false, 1, 13, 14},
                                           CasoRechazo{"UnaUnidadDelOtroLado", false, 2, 13, 14},
                                           CasoRechazo{"FueraDeLasReglas", false, 2, 1, 13},
                                           CasoRechazo{"LaBandera", false, 2, 3, 2},
                                           CasoRechazo{"FueraDelTablero", false, 2, 0, 99},
                                           CasoRechazo{"ElLadoDeLaComputadora", true, 2, 1, 6}),
                         [](const auto& fila) { return std::string(fila.param.nombre); });

// Taking the infantry on 8 leaves player 2 with only its flag, which ends the game by elimination.
// Afterwards both sides are tried with each move, since the turn stays with the winner and either
// could otherwise slip through.
TEST_F(ConPartida, TrasElFinNoSeJuegaMas) {
  Abrir(5, {{13, 1, INF}, {23, 1, BAN}, {3, 2, BAN}, {8, 2, INF}});
  ASSERT_TRUE(partida->QuiereMover(1, 13, 8));
  ASSERT_EQ(partida->Fin(), (FinJuego{Desenlace::Victoria, 1, Victoria::PorEliminacion}));
  ASSERT_EQ(vista.mensajes, std::vector<std::string>{TextoFinLocal(TextoVictoria(Victoria::PorEliminacion, 1))});
  ASSERT_EQ(vista.fines.size(), 1u);
  const Foto final = FotoDe(estado, *partida);
  for (const motor::Jugada j : {motor::Jugada{8, 3}, motor::Jugada{3, 2}, motor::Jugada{23, 18}}) {
    EXPECT_FALSE(partida->QuiereMover(1, j.origen, j.destino));
    EXPECT_FALSE(partida->QuiereMover(2, j.origen, j.destino));
  }
  EXPECT_FALSE(partida->PuedeElegir(8));
  EXPECT_FALSE(partida->PedirSugerencia());
  EXPECT_EQ(FotoDe(estado, *partida), final);
  EXPECT_EQ(estado.JugadorActual, 1) << "a winning move is not counted";
  EXPECT_TRUE(partida->PuedeRevancha());
}

// A rematch starts a new history: the starting snapshot returns, the list is empty, nothing can be
// undone or redone, and the position counts as saved. The same winning move is then accepted
// again.
TEST_F(ConPartida, LaRevanchaVuelveALaDisposicionDelPrincipio) {
  Abrir(5, {{13, 1, INF}, {23, 1, BAN}, {3, 2, BAN}, {8, 2, INF}});
  const Foto inicio = FotoDe(estado, *partida);
  EXPECT_FALSE(partida->Revancha()) << "only once the game is over";
  ASSERT_TRUE(partida->QuiereMover(1, 13, 8));
  ASSERT_TRUE(partida->Revancha());
  EXPECT_EQ(FotoDe(estado, *partida), inicio);
  EXPECT_TRUE(partida->Jugadas().empty());
  EXPECT_FALSE(partida->PuedeDeshacer());
  EXPECT_FALSE(partida->PuedeRehacer());
  EXPECT_FALSE(partida->CambiosSinGuardar());
  EXPECT_TRUE(partida->QuiereMover(1, 13, 8));
}

struct CasoRespuestaVieja {
  const char* nombre;
  // The game comes as a reference to its unique_ptr so that an action can destroy it; the state is
  // passed apart because it outlives the game.
  std::function<void(ConPartida&, std::unique_ptr<PartidaEnCurso>&, Principal&)> accion;
};

void PrintTo(const CasoRespuestaVieja& c, std::ostream* os) { *os << c.nombre; }

class RespuestaVieja : public ConPartida, public ::testing::WithParamInterface<CasoRespuestaVieja> {};

// The computer's answer is already waiting on the queue when the board changes under it.
TEST_P(RespuestaVieja, SeDescarta) {
  Abrir(5, Partida, 1, 1, true);
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  // Waits until the answer is queued but does not run it, so the action below always comes between
  // the two.
  ASSERT_TRUE(despachador.EsperarPublicacion());
  GetParam().accion(*this, partida, estado);
  // The squares and the turn are copied straight from the state, because FotoDe needs a game and
  // AlCerrar has already destroyed it.
  const TablaCasillas antes = estado.Casillas;
  const int jugador = estado.JugadorActual;
  despachador.Bombear();
  EXPECT_TRUE(vista.anunciadas.empty());
  EXPECT_TRUE(estado.Casillas == antes);
  EXPECT_EQ(estado.JugadorActual, jugador);
}

// Three ways for a queued answer to lose its meaning: the board went back, the game is gone, or a
// person took over the seat. In the last one the person's move stays and player 2 remains in turn.
INSTANTIATE_TEST_SUITE_P(
    Tabla, RespuestaVieja,
    ::testing::Values(CasoRespuestaVieja{"TrasDeshacer",
                                         [](ConPartida&, auto& p, Principal&) { ASSERT_TRUE(p->Deshacer()); }},
                      CasoRespuestaVieja{"AlCerrar", [](ConPartida&, auto& p, Principal&) { p.reset(); }},
                      CasoRespuestaVieja{"AlDejarDeJugarLaComputadora",
                                         [](ConPartida&, auto& p, Principal& e) {
                                           // The state has to change first, because the new seats
                                           // are read from it on the next line.
                                           e.Jugador2Computadora = false;
                                           p->FijarAsientos(Asientos::DePrincipal(e));
                                           EXPECT_FALSE(p->Pensando());
                                         }}),
    [](const auto& fila) { return std::string(fila.param.nombre); });

// An answer is first announced and only played by HacerJugadaComputadora, which leaves the view
// time to show it. With two moves a turn, playing the first announces the second at once, with no
// further pump.
TEST_F(ConPartida, LaComputadoraAnunciaCadaJugadaAntesDeHacerla) {
  Abrir(5, Partida, 1, 2, true);
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  ASSERT_TRUE(partida->QuiereMover(1, 14, 13));
  ASSERT_TRUE(despachador.EsperarPublicacion());
  despachador.Bombear();
  ASSERT_EQ(vista.anunciadas.size(), 1u);
  const TablaCasillas anunciada = estado.Casillas;
  EXPECT_EQ(partida->JugadaAnunciada(), vista.anunciadas[0]);
  partida->HacerJugadaComputadora();
  EXPECT_FALSE(estado.Casillas == anunciada);
  ASSERT_EQ(vista.anunciadas.size(), 2u) << "the second move of its turn";
  partida->HacerJugadaComputadora();
  EXPECT_EQ(estado.JugadorActual, 1);
  EXPECT_FALSE(partida->JugadaAnunciada());
  // With nothing announced the call does nothing: two moves of the person and two of the computer
  // still make 4.
  partida->HacerJugadaComputadora();
  EXPECT_EQ(partida->JugadasHechas(), 4u) << "nothing more to play";
}

// The level is prepared on opening, 2 here, and again when the seats are set after a change, so
// the list grows from {2} to {2, 6}.
TEST_F(ConPartida, LaComputadoraPreparaSuNivel) {
  Abrir(5, Partida, 1, 1, true);
  EXPECT_EQ(computadora_.preparados, std::vector<int>{2});
  estado.NivelComputadora = 6;
  partida->FijarAsientos(Asientos::DePrincipal(estado));
  EXPECT_EQ(computadora_.preparados, (std::vector<int>{2, 6}));
}

// Player 1's infantry on the top row can never move again; on 5x5 so can
// player 2's on the bottom row.
struct CasoBloqueo {
  const char* nombre;
  std::vector<Pieza> piezas;
  std::vector<motor::Jugada> jugadas;
  // The complete list of messages in order, so an extra or repeated one fails the case.
  std::vector<std::string> mensajes;
  int jugadorAlFinal;
  Desenlace desenlace;
};

void PrintTo(const CasoBloqueo& c, std::ostream* os) { *os << c.nombre; }

class SinJugadas : public ConPartida, public ::testing::WithParamInterface<CasoBloqueo> {};

// The check for a side without moves runs on opening as well as after each move, which is why some
// cases play nothing. MovRealizados must be 0 at the end, as a pass hands over a fresh turn.
TEST_P(SinJugadas, PasaElTurnoOTerminaEnTablas) {
  const CasoBloqueo& caso = GetParam();
  Abrir(5, caso.piezas);
  for (const motor::Jugada j : caso.jugadas)
    ASSERT_TRUE(partida->QuiereMover(estado.JugadorActual, j.origen, j.destino));
  EXPECT_EQ(vista.mensajes, caso.mensajes);
  EXPECT_EQ(estado.JugadorActual, caso.jugadorAlFinal);
  EXPECT_EQ(estado.MovRealizados, 0);
  EXPECT_EQ(partida->Fin().desenlace, caso.desenlace);
}

// In TrasUnaJugadaNadiePuede, 8 to 3 and 18 to 23 put both infantries on their last rows, and the
// flags cannot move, so the game is drawn with player 1 in turn. In the last case player 1 has
// only a flag and passes three times, on opening and after each move of the general, yet the
// message appears once.
INSTANTIATE_TEST_SUITE_P(Tabla, SinJugadas,
                         ::testing::Values(CasoBloqueo{"AlAbrirPasa",
                                                       {{3, 1, INF}, {21, 1, BAN}, {13, 2, GEN}},
                                                       {},
                                                       {TextoTurnoPasado(1)},
                                                       2,
                                                       Desenlace::EnCurso},
                                           CasoBloqueo{"AlAbrirNadiePuede",
                                                       {{3, 1, INF}, {23, 2, INF}},
                                                       {},
                                                       {TextoFinLocal(TextoTablasSinMovimiento())},
                                                       1,
                                                       Desenlace::TablasSinMovimiento},
                                           CasoBloqueo{"TrasUnaJugadaNadiePuede",
                                                       {{8, 1, INF}, {21, 1, BAN}, {18, 2, INF}, {25, 2, BAN}},
                                                       {{8, 3}, {18, 23}},
                                                       {TextoFinLocal(TextoTablasSinMovimiento())},
                                                       1,
                                                       Desenlace::TablasSinMovimiento},
                                           CasoBloqueo{"SoloBanderasPasaCadaVezYSeDiceUnaVez",
                                                       {{21, 1, BAN}, {13, 2, GEN}, {5, 2, BAN}},
                                                       {{13, 14}, {14, 13}},
                                                       {TextoTurnoPasado(1)},
                                                       2,
                                                       Desenlace::EnCurso}),
                         [](const auto& fila) { return std::string(fila.param.nombre); });

// The pass has no entry of its own: it is stored as `bloqueo` in the move that caused it, so one
// undo takes back both. The list text still gives it a separate number, 3 after move 2.
TEST_F(ConPartida, DeshacerDevuelveElTurnoQueSePaso) {
  Abrir(5, {{8, 1, INF}, {21, 1, BAN}, {13, 2, GEN}, {5, 2, BAN}});
  const Foto antes = FotoDe(estado, *partida);
  ASSERT_TRUE(partida->QuiereMover(1, 8, 3));
  const Foto trasLaPrimera = FotoDe(estado, *partida);
  ASSERT_TRUE(partida->QuiereMover(2, 13, 14));
  EXPECT_EQ(partida->Jugadas()[1].bloqueo, Bloqueo::TurnoPasado);
  EXPECT_EQ(estado.JugadorActual, 2) << "player 1 cannot move and passes";
  EXPECT_EQ(TextoEntradaLista(estado, partida->Jugadas()[1]),
            "2. Jugador 2: General 13 (3,3) → 14 (3,4)\n3. Jugador 1: pasa, no puede mover");
  ASSERT_TRUE(partida->Deshacer());
  EXPECT_EQ(FotoDe(estado, *partida), trasLaPrimera);
  ASSERT_TRUE(partida->Deshacer());
  EXPECT_EQ(FotoDe(estado, *partida), antes);
  EXPECT_EQ(vista.turnosTerminados, (std::vector<int>{1, 2, 1})) << "each end of a turn, none for undo";
}

// The texts are read after all three moves, when the cavalry named in the second is already
// captured, so an entry must carry its own unit type. The last capture leaves player 2 only its
// flag, hence the mark for a win.
TEST_F(ConPartida, LaListaDiceCadaJugadaEnClaro) {
  Abrir(5, {{13, 1, GEN}, {16, 1, INF}, {23, 1, BAN}, {8, 2, CAB}, {3, 2, BAN}, {11, 2, INF}});
  ASSERT_TRUE(partida->QuiereMover(1, 16, 11));
  ASSERT_TRUE(partida->QuiereMover(2, 8, 14));
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  const auto& j = partida->Jugadas();
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(TextoEntradaLista(estado, j[0]), "1. Jugador 1: Infantería 16 (4,1) → 11 (3,1) × Infantería");
  EXPECT_EQ(TextoEntradaLista(estado, j[1]), "2. Jugador 2: Caballería 8 (2,3) → 14 (3,4)");
  EXPECT_EQ(TextoEntradaLista(estado, j[2]), "3. Jugador 1: General 13 (3,3) → 14 (3,4) × Caballería — gana");
}

// After two of three moves one is left, which needs the singular form. The ends are passed in by
// hand, because the text depends only on the state and the end it is given.
TEST_F(ConPartida, LaSituacionDiceLoQueQuedaDelTurnoYElFin) {
  Abrir(5, Partida, 1, 3);
  EXPECT_EQ(TextoSituacion(estado, partida->Fin()), "Quedan 3 de 3 movimientos");
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  ASSERT_TRUE(partida->QuiereMover(1, 14, 13));
  EXPECT_EQ(TextoSituacion(estado, partida->Fin()), "Queda 1 de 3 movimientos");
  estado.MovPorTurno = 1;
  EXPECT_EQ(TextoSituacion(estado, partida->Fin()), "") << "one move a turn needs no count";
  EXPECT_EQ(TextoSituacion(estado, {Desenlace::Victoria, 2, Victoria::PorBandera}), "Gana el Jugador 2");
  EXPECT_EQ(TextoSituacion(estado, {Desenlace::TablasSinMovimiento, 0, Victoria::Ninguna}), "Tablas");
}

// What counts is whether the current position is the one saved, not whether moves were made: after
// saving at move 1, undo makes the game unsaved and redo makes it saved again.
TEST_F(ConPartida, CambiosSinGuardarSigueLaPosicionGuardada) {
  Abrir(5, Partida);
  EXPECT_FALSE(partida->CambiosSinGuardar());
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  EXPECT_TRUE(partida->CambiosSinGuardar());
  partida->MarcarGuardada();
  EXPECT_FALSE(partida->CambiosSinGuardar());
  ASSERT_TRUE(partida->Deshacer());
  EXPECT_TRUE(partida->CambiosSinGuardar());
  ASSERT_TRUE(partida->Rehacer());
  EXPECT_FALSE(partida->CambiosSinGuardar());
  ASSERT_TRUE(partida->Deshacer());
  // Another move from the start replaces the saved one, so no undo or redo can reach the saved
  // position any more.
  ASSERT_TRUE(partida->QuiereMover(1, 13, 12));
  ASSERT_TRUE(partida->Deshacer());
  EXPECT_TRUE(partida->CambiosSinGuardar()) << "the saved position is gone from the history";
}

// The state still names a computer player, but the network seats take precedence: after the move
// it does not think for player 2. Undo is refused too, since the move has already ended the turn.
TEST_F(ConPartida, EnRedNoSeDeshaceNiJuegaLaComputadora) {
  Abrir(5, Partida, 1, 1, true);
  estado.JuegoEnRed = true;
  estado.JugadorActualRed = 1;
  partida->FijarAsientos(Asientos::DePrincipal(estado));
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  EXPECT_FALSE(partida->PuedeDeshacer());
  EXPECT_FALSE(partida->Deshacer());
  EXPECT_FALSE(partida->Pensando());
  EXPECT_EQ(vista.turnosTerminados, std::vector<int>{1});
  EXPECT_FALSE(partida->PedirSugerencia());
}

// A hint uses the same search and queue as the computer's turn but ends in the view's
// `sugerencias`, leaving the game as it was.
TEST_F(ConPartida, LaSugerenciaSeMuestraYNoSeJuega) {
  Abrir(5, Partida);
  const Foto antes = FotoDe(estado, *partida);
  ASSERT_TRUE(partida->PedirSugerencia());
  EXPECT_TRUE(partida->PensandoSugerencia());
  ASSERT_TRUE(despachador.EsperarPublicacion());
  despachador.Bombear();
  ASSERT_EQ(vista.sugerencias.size(), 1u);
  EXPECT_FALSE(partida->Pensando());
  EXPECT_EQ(FotoDe(estado, *partida), antes);

  // The second hint is held back while the person moves, so its answer belongs to an old board.
  // The count must stay at the 1 from the first hint.
  computadora_.Retener();
  ASSERT_TRUE(partida->PedirSugerencia());
  ASSERT_TRUE(partida->QuiereMover(1, 13, 14));
  EXPECT_FALSE(partida->Pensando()) << "a move drops the hint for the board before it";
  computadora_.Soltar();
  despachador.Bombear();
  EXPECT_EQ(vista.sugerencias.size(), 1u);
}

}  // namespace
