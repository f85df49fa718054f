/*
 * Plays games through the real game object, takes their history and checks how each move is
 * judged, from the search down to the text shown and stored. PartidaParaAnalizar replays a history
 * and refuses one that does not fit; Analizar then judges its moves, and Analizador does the same
 * in the background and delivers through the dispatcher. The fixed seeds make the random games
 * repeatable, so whole analyses can be compared for equality. The later tests judge, count, write
 * and read small hand-made analyses without any search.
 */
#include "juego/analisis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "ayuda_juego.h"
#include "carpeta_prueba.h"
#include "core/disco.h"
#include "engine/evaluacion.h"
#include "juego/almacen_historias.h"
#include "rules/movimiento.h"

namespace {

// Three units at most: the tables a test can afford to make.
std::shared_ptr<motor::TablaFinales> Finales() {
  // Static, so that the tables are made once and shared by the tests that ask for them.
  static const auto tabla = std::make_shared<motor::TablaFinales>(std::filesystem::path{}, 3);
  return tabla;
}

// A small budget where the test is about the machinery, not the judgement.
OpcionesAnalisis Ligeras(int hilos) {
  // Sets the budget explicitly, which also lets a test raise its nodes afterwards through
  // o.presupuesto. No ending tables are given.
  OpcionesAnalisis o;
  o.hilos = hilos;
  o.presupuesto = PresupuestoAnalisis{20'000, 1};
  return o;
}

// Turns lists of moves into histories by playing them through QuiereMover, so that the analysis
// gets what a real game records. The analysis itself goes through Analizada, which needs nothing
// from the open game.
class Analisis : public ConPartida {
 protected:
  // The game from these units, with these moves made as a person makes them.
  HistoriaPartida Partida(int lado, const std::vector<Pieza>& piezas, int jugadorActual,
                          const std::vector<motor::Jugada>& jugadas, int movPorTurno = 1) {
    Abrir(lado, piezas, jugadorActual, movPorTurno);
    for (const motor::Jugada& j : jugadas) {
      // The move is made for whoever is in turn, so the list names no players and must follow the
      // real order of turns.
      EXPECT_TRUE(partida->QuiereMover(estado.JugadorActual, j.origen, j.destino)) << j.origen << "->" << j.destino;
      // Runs what the move has posted before the next one reads the player in turn from the state.
      despachador.Bombear();
    }
    return partida->Historia();
  }

  // A game of seeded random moves, captures first half the time.
  HistoriaPartida AlAzar(unsigned semilla, int jugadas) {
    Abrir(6,
          {{33, 1, BAN},
           {31, 1, GEN},
           {27, 1, INF},
           {28, 1, INF},
           {29, 1, CAB},
           {35, 1, ELE},
           {4, 2, BAN},
           {6, 2, GEN},
           {10, 2, INF},
           {9, 2, INF},
           {8, 2, CAB},
           {2, 2, ELE}},
          1, 2);
    std::mt19937 azar(semilla);
    for (int n = 0; n < jugadas && !partida->Terminada(); ++n) {
      std::vector<motor::Jugada> todas, capturas;
      for (int k = 1; k <= 36; ++k)
        if (partida->PuedeElegir(k))
          for (int d : CasillasPermitidas(estado, k)) {
            todas.push_back({k, d});
            // Taking the flag does not count among the captures, so that the preference for them
            // does not cut games short; such a move can still be drawn from the full list.
            if (estado.Casillas[d].Jugador != 0 && estado.Casillas[d].TUnidad != BAN) capturas.push_back({k, d});
          }
      if (todas.empty()) break;
      // The coin is tossed only when there is a capture to prefer. Adding or removing a draw here
      // changes the rest of the game for the same seed, and so what the tests below compare.
      const auto& de = !capturas.empty() && azar() % 2 ? capturas : todas;
      const motor::Jugada j = de[azar() % de.size()];
      EXPECT_TRUE(partida->QuiereMover(estado.JugadorActual, j.origen, j.destino));
      despachador.Bombear();
    }
    return partida->Historia();
  }

  static AnalisisPartida Analizada(const HistoriaPartida& h, const OpcionesAnalisis& o) {
    std::string motivo;
    const std::optional<PartidaAnalizable> a = PartidaParaAnalizar(h, &motivo);
    // EXPECT goes on after a failure, so a refused history must give an empty analysis here
    // instead of dereferencing an empty optional.
    EXPECT_TRUE(a) << motivo;
    return a ? Analizar(*a, o) : AnalisisPartida{};
  }
};

// The index of the mistake counts from 0 in the order played, both players together: 1 is the
// second move of the list.
struct CasoFallo {
  const char* nombre;
  std::vector<Pieza> piezas;
  int jugadorActual;
  std::vector<motor::Jugada> jugadas;
  std::optional<std::size_t> fallo;  // the one move that must be "??"
};

void PrintTo(const CasoFallo& c, std::ostream* os) { *os << c.nombre; }

// Uses WithParamInterface, not TestWithParam, because Analisis already brings in the gtest fixture
// base.
class AnalisisFallos : public Analisis, public ::testing::WithParamInterface<CasoFallo> {};

// The game's first move is the player's only mistake and no other move earns
// "?" or worse; every mark shown names the best move.
TEST_P(AnalisisFallos, MarcaSoloElFallo) {
  const CasoFallo& c = GetParam();
  // Keeps the default budget, since here the judgement itself is tested, and adds the tables for
  // endings of up to three units.
  OpcionesAnalisis o;
  o.hilos = 2;
  o.finales = Finales();
  const HistoriaPartida h = Partida(5, c.piezas, c.jugadorActual, c.jugadas);
  const AnalisisPartida a = Analizada(h, o);
  ASSERT_TRUE(a.Completo());
  ASSERT_EQ(a.jugadas.size(), c.jugadas.size());
  for (const AnalisisJugada& j : a.jugadas) {
    SCOPED_TRACE(TextoAnalisisLegible(h, a));
    if (c.fallo && j.indice == *c.fallo) {
      EXPECT_EQ(j.marca, Marca::ErrorGrave) << "jugada " << j.indice + 1;
      ASSERT_TRUE(j.mejor);
      // A grave mistake must come with a better move, and that cannot be the one played.
      EXPECT_FALSE(j.mejor->origen == j.origen && j.mejor->destino == j.destino);
    } else {
      // The marks are ordered by gravity, so this allows no mark or an imprecision.
      EXPECT_LT(j.marca, Marca::Error) << "jugada " << j.indice + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tabla, AnalisisFallos,
                         ::testing::Values(
                             // Player 1 can take the flag at 3 and steps beside it; player 2 then
                             // takes player 1's flag. Player 2's first move loses whatever it is.
                             CasoFallo{"bandera_sin_capturar",
                                       {{23, 1, BAN}, {8, 1, INF}, {3, 2, BAN}, {13, 2, INF}},
                                       2,
                                       {{13, 18}, {8, 4}, {18, 23}},
                                       1},
                             // The general at 22 covers both squares from which the infantry at
                             // 12 would reach the flag; walked away, it lets it through.
                             CasoFallo{"general_abandona_su_bandera",
                                       {{23, 1, BAN}, {22, 1, GEN}, {25, 1, ELE}, {1, 2, BAN}, {12, 2, INF}},
                                       1,
                                       {{22, 21}, {12, 18}, {21, 16}, {18, 23}},
                                       0},
                             // Infantry against cavalry and flag, won by the tables: the step to
                             // 14 can no longer reach the flag in time, and the ending is drawn.
                             CasoFallo{"final_ganado_a_tablas",
                                       {{1, 2, BAN}, {18, 1, INF}, {19, 2, CAB}},
                                       2,
                                       {{19, 25}, {18, 14}, {25, 19}, {14, 9}},
                                       1},
                             // The enemy general steps beside player 1's, whose one move is then
                             // into its reach: a win, which a forced move's shallow score once
                             // made look thrown away.
                             CasoFallo{"jugada_forzada",
                                       {{1, 1, GEN}, {2, 1, INF}, {6, 1, INF}, {4, 2, GEN}},
                                       2,
                                       {{4, 3}, {1, 7}, {3, 7}, {6, 1}, {7, 2}},
                                       std::nullopt}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Each side plays the tables' move: the winner the fastest win, the loser
// the longest defence. No move is marked, and every result is exact.
TEST_F(Analisis, UnFinalJugadoALaPerfeccionNoTieneMarcas) {
  const std::vector<std::vector<Pieza>> finales = {
      {{1, 2, BAN}, {18, 1, INF}, {25, 2, CAB}},
      {{3, 2, BAN}, {22, 1, GEN}, {9, 2, CAB}},
      {{21, 1, BAN}, {12, 2, INF}, {24, 1, CAB}},
  };
  OpcionesAnalisis o;
  o.finales = Finales();
  for (const auto& piezas : finales) {
    Abrir(5, piezas, 1);
    // Forty moves at most, so that a drawn ending cannot keep the loop going.
    for (int n = 0; n < 40 && !partida->Terminada(); ++n) {
      const motor::Posicion pos = motor::Posicion::DesdePrincipal(estado);
      motor::ListaJugadas lista;
      pos.GenerarJugadas(lista);
      ASSERT_GT(lista.cuenta, 0);
      std::optional<motor::Jugada> elegida;
      int mejor = std::numeric_limits<int>::min();
      for (const motor::Jugada& j : lista) {
        // Higher than any value made from the tables below, which stay around 1000, so a move that
        // wins at once is preferred.
        int valor = 100000;  // an immediate win
        if (pos.Gana(j) == Victoria::Ninguna) {
          motor::Posicion hijo = pos;
          hijo.Hacer(j);
          const auto v = Finales()->Resolver(hijo);
          ASSERT_TRUE(v);
          // The tables speak for the player in turn after the move, who may or may not be the one
          // who moved. If the turn has passed, a loss for that player is a win for the mover;
          // comparing both flags covers the two cases.
          const bool mio = hijo.JugadorEnTurno() == pos.JugadorEnTurno();
          const bool gano =
              v->resultado != motor::ResultadoFinal::Tablas && (v->resultado == motor::ResultadoFinal::Gana) == mio;
          // A win in 3 is worth 997 and one in 9 is worth 991, so the quicker is chosen; a loss in
          // 3 is worth -997 and one in 9 is worth -991, so the longer defence is chosen. A draw,
          // 0, lies between.
          valor = v->resultado == motor::ResultadoFinal::Tablas ? 0 : gano ? 1000 - v->distancia : v->distancia - 1000;
        }
        // Strictly greater, so the first of several equal moves is kept and the game comes out the
        // same each time. The list is known not to be empty, so a move is set before it is used.
        if (valor > mejor) {
          mejor = valor;
          elegida = j;
        }
      }
      ASSERT_TRUE(partida->QuiereMover(estado.JugadorActual, elegida->origen, elegida->destino));
      despachador.Bombear();
    }
    const HistoriaPartida h = partida->Historia();
    const AnalisisPartida a = Analizada(h, o);
    SCOPED_TRACE(TextoAnalisisLegible(h, a));
    ASSERT_TRUE(a.Completo());
    // Guards against an ending that stops at once and would leave the loop below with next to
    // nothing to check.
    ASSERT_GE(a.jugadas.size(), 3u);
    for (const AnalisisJugada& j : a.jugadas) {
      EXPECT_EQ(j.marca, Marca::Ninguna) << "jugada " << j.indice + 1;
      EXPECT_TRUE(Exacta(j.antes) || Ganada(j.antes)) << "jugada " << j.indice + 1;
    }
  }
}

// The network's position taken as it stood is no move: the analysis goes on
// from the board it brought, and judges the next move on it.
TEST_F(Analisis, UnaPosicionDelArchivoCompartidoNoSeJuzga) {
  HistoriaPartida h = Partida(5, {{23, 1, BAN}, {17, 1, GEN}, {3, 2, BAN}, {1, 2, GEN}}, 1, {{17, 12}, {1, 2}});
  // The moves were played locally; the story is made a network one afterwards, because it is about
  // to get a position taken from the shared file.
  h.asientos = Asientos::EnRed(1);
  h.jugadorActualRed = 1;
  // The file brings player 2's infantry beside player 1's flag, and player 1's
  // general beside player 2's: player 1 must take the flag at once.
  TableroHistoria salto = h.inicio;
  std::fill(salto.jugador.begin(), salto.jugador.end(), 0);
  std::fill(salto.tipo.begin(), salto.tipo.end(), 0);
  for (const Pieza& u : std::vector<Pieza>{{23, 1, BAN}, {8, 1, GEN}, {3, 2, BAN}, {18, 2, INF}}) {
    // The squares count from 1 and the board's vectors from 0.
    salto.jugador[static_cast<std::size_t>(u.casilla - 1)] = static_cast<std::uint8_t>(u.jugador);
    salto.tipo[static_cast<std::size_t>(u.casilla - 1)] = static_cast<std::uint8_t>(u.tipo);
  }
  PasoHistoria paso;
  paso.jugada.turno = 3;
  paso.jugada.jugador = 2;
  paso.jugada.posicionNueva = true;
  // Leaves player 1 to move on turn 4, which is where the next step, {4, 1, ...}, begins.
  paso.despues = {1, 0, 4, {}};
  paso.tablero = salto;
  h.pasos.push_back(paso);
  PasoHistoria sigue;
  sigue.jugada = {4, 1, 8, 9, GEN, 0};
  sigue.despues = {2, 0, 5, {}};
  h.pasos.push_back(sigue);
  // Steps beyond this count are undone ones, so it must grow with the two added by hand.
  h.hechas = h.pasos.size();
  std::string motivo;
  // Checks the hand-made story first, so that a mistake in building it does not pass for a fault
  // of the analysis.
  ASSERT_TRUE(PartidaEnCurso::HistoriaValida(h, Principal{}, &motivo)) << motivo;
  const AnalisisPartida a = Analizada(h, Ligeras(1));
  // The position step counts in the total but not among the moves to judge: 4 steps, 3 judged, and
  // nothing at index 2.
  EXPECT_EQ(a.total, 4u);
  EXPECT_EQ(a.juzgables, 3u);
  ASSERT_TRUE(a.Completo());
  EXPECT_EQ(a.DeJugada(2), nullptr);
  const AnalisisJugada* j = a.DeJugada(3);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->marca, Marca::ErrorGrave);
  // The general on 8 could take the flag on 3 and went to 9 instead, with enemy infantry on 18
  // beside its own flag on 23.
  EXPECT_EQ(j->mejor, (MejorJugada{8, 3, GEN, BAN}));
}

TEST_F(Analisis, DaLoMismoOtraVezYEnCuatroHilos) {
  const HistoriaPartida h = AlAzar(11, 30);
  const AnalisisPartida uno = Analizada(h, Ligeras(1));
  ASSERT_TRUE(uno.Completo());
  ASSERT_GE(uno.jugadas.size(), 20u);
  int marcadas = 0;
  for (const AnalisisJugada& j : uno.jugadas) marcadas += j.marca != Marca::Ninguna;
  // Without some marks the comparisons below could pass on analyses that found nothing.
  EXPECT_GT(marcadas, 3) << "random moves err";
  EXPECT_EQ(Analizada(h, Ligeras(1)), uno);
  // Four threads finish moves in another order, and neither the scores nor the order of the result
  // may show it.
  EXPECT_EQ(Analizada(h, Ligeras(4)), uno);
}

TEST_F(Analisis, ParadoDevuelveLoHechoTalCual) {
  const HistoriaPartida h = AlAzar(12, 40);
  OpcionesAnalisis o = Ligeras(4);
  // Ten times the light budget, so that the game is still being analysed when the third move asks
  // it to stop.
  o.presupuesto->nodos = 200'000;
  const AnalisisPartida entero = Analizada(h, o);
  ASSERT_TRUE(entero.Completo());
  std::stop_source parar;
  std::vector<AnalisisJugada> avisadas;
  // Keeps the moves in the order announced. The list has no lock of its own, so the test relies on
  // the notices coming one at a time.
  const AvisoJugada aviso = [&](const AnalisisJugada& j, std::size_t hechas, std::size_t total) {
    avisadas.push_back(j);
    EXPECT_EQ(hechas, avisadas.size());
    EXPECT_EQ(total, entero.juzgables);
    if (hechas == 3) parar.request_stop();
  };
  const AnalisisPartida parcial = Analizar(*PartidaParaAnalizar(h), o, parar.get_token(), aviso);
  // At least three, not exactly three: other threads may finish the move they are on after the
  // stop is asked for.
  ASSERT_GE(parcial.jugadas.size(), 3u);
  EXPECT_LT(parcial.jugadas.size(), entero.jugadas.size());
  EXPECT_EQ(parcial.jugadas.size(), avisadas.size());
  for (const AnalisisJugada& j : parcial.jugadas) {
    // Looked up by index, since a stopped run may leave gaps between the moves it finished.
    ASSERT_NE(entero.DeJugada(j.indice), nullptr);
    EXPECT_EQ(j, *entero.DeJugada(j.indice)) << "jugada " << j.indice + 1;
  }
}

TEST_F(Analisis, ElAnalizadorEntregaPorElDespachador) {
  const HistoriaPartida h = AlAzar(13, 20);
  const AnalisisPartida esperado = Analizada(h, Ligeras(2));
  Analizador analizador(despachador);
  std::vector<std::size_t> avances;
  std::optional<AnalisisPartida> terminado;
  ASSERT_TRUE(analizador.Empezar(
      h, Ligeras(2), [&](const AnalisisJugada& j) { avances.push_back(j.indice); },
      [&](const AnalisisPartida& a) { terminado = a; }));
  EXPECT_TRUE(analizador.Analizando());
  EXPECT_EQ(analizador.Total(), esperado.juzgables);
  // The callbacks run inside Bombear, on this thread, so the final one can set the variable that
  // ends the loop without a lock.
  while (!terminado) {
    ASSERT_TRUE(despachador.EsperarPublicacion());
    despachador.Bombear();
  }
  EXPECT_FALSE(analizador.Analizando());
  EXPECT_EQ(*terminado, esperado);
  EXPECT_EQ(analizador.Resultado(), esperado);
  EXPECT_EQ(avances.size(), esperado.jugadas.size());
  EXPECT_EQ(analizador.Hechas(), analizador.Total());
}

TEST_F(Analisis, DetenerGuardaLoHechoYNadaLlegaDespues) {
  const HistoriaPartida h = AlAzar(14, 60);
  OpcionesAnalisis o = Ligeras(2);
  // A large budget, so that the analysis is far from its end when it is stopped.
  o.presupuesto->nodos = 1'000'000;
  int llegadas = 0;
  {
    Analizador analizador(despachador);
    ASSERT_TRUE(analizador.Empezar(h, o, [&](const AnalisisJugada&) { ++llegadas; }, {}));
    // Waits for something to be published but does not pump it, so a finished move is still on its
    // way when Detener is called.
    ASSERT_TRUE(despachador.EsperarPublicacion());
    analizador.Detener();
    EXPECT_FALSE(analizador.Analizando());
    // At least one move is counted although no callback has run: Detener itself gathers what was
    // waiting in the queue.
    const std::size_t hechas = analizador.Hechas();
    EXPECT_GE(hechas, 1u);
    EXPECT_LT(hechas, analizador.Total());
    EXPECT_EQ(analizador.Resultado().jugadas.size(), hechas) << "what was on its way is kept";
    despachador.Bombear();
    EXPECT_EQ(llegadas, 0);
    // Started again and gone while it runs.
    ASSERT_TRUE(analizador.Empezar(h, o, [&](const AnalisisJugada&) { ++llegadas; }, {}));
  }
  // The analyser no longer exists. What it had posted may still be in the queue, and pumping it
  // must not call back.
  despachador.Bombear();
  EXPECT_EQ(llegadas, 0);
}

TEST_F(Analisis, UnaHistoriaQueNoSeReproduceSeRechaza) {
  HistoriaPartida h = Partida(5, {{23, 1, BAN}, {17, 1, GEN}, {3, 2, BAN}, {1, 2, GEN}}, 1, {{17, 12}});
  // The recorded destination no longer fits the game, so replaying it fails and the analysis must
  // not begin.
  h.pasos[0].jugada.destino = 7;
  std::string motivo;
  EXPECT_FALSE(PartidaParaAnalizar(h, &motivo));
  EXPECT_FALSE(motivo.empty());
  Analizador analizador(despachador);
  EXPECT_FALSE(analizador.Empezar(h, Ligeras(1), {}, {}, &motivo));
  EXPECT_FALSE(analizador.Analizando());
}

// The flag tells whether the move played is also the best one found, in which case no drop in
// score earns a mark.
struct CasoJuicio {
  const char* nombre;
  Valoracion antes, despues;
  bool laMejor;
  Marca marca;
};

void PrintTo(const CasoJuicio& c, std::ostream* os) { *os << c.nombre; }

// The score that gives this chance of winning on the documented curve.
int PuntosPara(double p) {
  // Solves p = 1 / (1 + 3^(-v / PuntosTresDeCuatro)) for v. With p = 0.75, 1 / p - 1 is a third
  // and the result is PuntosTresDeCuatro itself; with 0.5 it is 0. p must lie strictly between 0
  // and 1. The rounding to whole points shifts the chance slightly, so the cases keep a little
  // away from the limits.
  return static_cast<int>(std::lround(-PuntosTresDeCuatro * std::log(1 / p - 1) / std::log(3.0)));
}
Valoracion Puntos(int v) { return {Valoracion::Clase::Puntos, v}; }
Valoracion Gana(int d) { return {Valoracion::Clase::Gana, d}; }
Valoracion Pierde(int d) { return {Valoracion::Clase::Pierde, d}; }
const Valoracion Tablas{Valoracion::Clase::Tablas, 0};

class Juicio : public ::testing::TestWithParam<CasoJuicio> {};

TEST_P(Juicio, MarcaComoDiceLaExplicacion) {
  const CasoJuicio& c = GetParam();
  AnalisisJugada j;
  j.jugador = 1;
  j.origen = 16;
  j.destino = 11;
  j.antes = c.antes;
  j.despues = c.despues;
  // The other best move starts from a different square, so it cannot be taken for the one played,
  // 16 to 11.
  j.mejor = c.laMejor ? MejorJugada{16, 11, INF, 0} : MejorJugada{17, 12, INF, 0};
  Juzgar(j);
  EXPECT_EQ(j.marca, c.marca);
}

// From an even position, 0.5, the pairs close in on each limit: falling to 0.405 has no mark and
// to 0.395 is an imprecision; 0.295 is an error, and so is 0.205; 0.195 is a grave one. Sure
// results have rules of their own: a win kept has no mark however much longer it takes, and a win
// found by the search and let go is grave even at 0.97.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Juicio,
    ::testing::Values(CasoJuicio{"la_del_motor_no_pierde", Puntos(300), Puntos(-300), true, Marca::Ninguna},
                      CasoJuicio{"victoria_de_las_tablas_mantenida", Gana(3), Gana(9), false, Marca::Ninguna},
                      CasoJuicio{"victoria_encontrada_mantenida", Puntos(motor::GanarEn - 3),
                                 Puntos(motor::GanarEn - 11), false, Marca::Ninguna},
                      CasoJuicio{"final_ganado_a_tablas", Gana(5), Tablas, false, Marca::ErrorGrave},
                      CasoJuicio{"tablas_a_perdida", Tablas, Pierde(4), false, Marca::ErrorGrave},
                      CasoJuicio{"victoria_encontrada_dejada", Puntos(motor::GanarEn - 1), Puntos(PuntosPara(0.97)),
                                 false, Marca::ErrorGrave},
                      // The tables' win against a score the search gives: only the chance lost counts.
                      CasoJuicio{"ganada_por_tablas_y_buena_por_busqueda", Gana(3), Puntos(PuntosPara(0.95)), false,
                                 Marca::Ninguna},
                      CasoJuicio{"perdida_sigue_perdida", Pierde(6), Pierde(2), false, Marca::Ninguna},
                      CasoJuicio{"mejor_que_la_del_motor", Puntos(0), Puntos(200), false, Marca::Ninguna},
                      CasoJuicio{"casi_imprecision", Puntos(0), Puntos(PuntosPara(0.405)), false, Marca::Ninguna},
                      CasoJuicio{"imprecision", Puntos(0), Puntos(PuntosPara(0.395)), false, Marca::Imprecision},
                      CasoJuicio{"error", Puntos(0), Puntos(PuntosPara(0.295)), false, Marca::Error},
                      CasoJuicio{"casi_error_grave", Puntos(0), Puntos(PuntosPara(0.205)), false, Marca::Error},
                      CasoJuicio{"error_grave", Puntos(0), Puntos(PuntosPara(0.195)), false, Marca::ErrorGrave}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(AnalisisCurva, LaVentajaCalibradaGanaTresDeCuatro) {
  EXPECT_DOUBLE_EQ(ProbabilidadDeGanar(Puntos(PuntosTresDeCuatro)), 0.75);
  EXPECT_DOUBLE_EQ(ProbabilidadDeGanar(Puntos(-PuntosTresDeCuatro)), 0.25);
  EXPECT_DOUBLE_EQ(ProbabilidadDeGanar(Puntos(0)), 0.5);
}

// Three moves of player 1 and one of player 2, one of player 1's not analysed.
AnalisisPartida Pequena() {
  // Index 3 is missing on purpose, so that gaps are counted, written and read too. The marks come
  // from Juzgar: an error for the first move, a grave one for player 2, none for the third, whose
  // best move is the one played, and none for the last, which has no best move.
  AnalisisPartida a;
  a.huella = "0123456789abcdef";
  a.total = 5;
  a.juzgables = 5;
  const auto jugada = [](std::size_t indice, int jugador, Valoracion antes, Valoracion despues,
                         std::optional<MejorJugada> mejor) {
    AnalisisJugada j{indice, jugador, 16, 11, antes, despues, mejor};
    Juzgar(j);
    return j;
  };
  a.jugadas = {jugada(0, 1, Puntos(0), Puntos(PuntosPara(0.3)), MejorJugada{17, 12, INF, 0}),
               jugada(1, 2, Gana(7), Tablas, MejorJugada{6, 1, GEN, BAN}),
               jugada(2, 1, Puntos(-40), Puntos(-40), MejorJugada{16, 11, INF, 0}),
               jugada(4, 1, Puntos(motor::GanarEn - 1), Puntos(motor::GanarEn - 1), std::nullopt)};
  return a;
}

TEST(AnalisisResumen, CuentaMarcasYPrecisionPorJugador) {
  const AnalisisPartida a = Pequena();
  const ResumenJugador uno = a.Resumen(1);
  EXPECT_EQ(uno.jugadas, 3);
  EXPECT_EQ(uno.marcas, (std::array<int, NumeroMarcas>{2, 0, 1, 0}));
  // Each move is worth 100 * exp(-loss / 0.25) and the precision is their mean. The first move
  // loses 0.2 and is worth about 44.9; the other two lose nothing, so the mean is about 81.6.
  EXPECT_NEAR(uno.precision, (100 * std::exp(-0.2 / 0.25) + 100 + 100) / 3, 0.1);
  const ResumenJugador dos = a.Resumen(2);
  EXPECT_EQ(dos.marcas, (std::array<int, NumeroMarcas>{0, 0, 0, 1}));
  // From a win, 1, to a draw, 0.5, half a point of chance is lost, which gives about 13.5.
  EXPECT_NEAR(dos.precision, 100 * std::exp(-0.5 / 0.25), 0.01);
  const std::vector<std::optional<double>> v = a.Ventaja();
  // One entry for each of the 5 moves, not for the 4 analysed; the one left out stays empty.
  ASSERT_EQ(v.size(), 5u);
  EXPECT_NEAR(v[0].value_or(-1), 0.3, 0.002);
  EXPECT_DOUBLE_EQ(v[1].value_or(-1), 0.5);
  EXPECT_FALSE(v[3]);
  EXPECT_DOUBLE_EQ(v[4].value_or(-1), 1.0);
}

TEST_F(Analisis, EscritoYLeidoEsElMismo) {
  const AnalisisPartida real = Analizada(AlAzar(15, 24), Ligeras(2));
  AnalisisPartida parcial = real;
  parcial.jugadas.clear();
  for (const AnalisisJugada& j : real.jugadas)
    if (j.indice % 3 != 1) parcial.jugadas.push_back(j);
  for (const AnalisisPartida& a : {real, parcial, Pequena()}) {
    const std::string texto = TextoAnalisis(a);
    std::string motivo;
    const std::optional<AnalisisPartida> leido = LeerAnalisis(texto, &motivo);
    ASSERT_TRUE(leido) << motivo << "\n" << texto;
    EXPECT_EQ(*leido, a);
    // Writing what was read must give the same bytes, so nothing is lost or reworded on the way.
    EXPECT_EQ(TextoAnalisis(*leido), texto);
  }
}

TEST(AnalisisArchivo, CadaPrefijoEstrictoSeRechaza) {
  // The text has its own end line, which lets the reader tell a cut file from a short analysis.
  const std::string texto = TextoAnalisis(Pequena());
  for (std::size_t n = 0; n < texto.size(); ++n)
    ASSERT_FALSE(LeerAnalisis(texto.substr(0, n))) << "the first " << n << " bytes";
}

struct CasoRechazo {
  const char* nombre;
  std::string buscar, poner;
  std::string motivo;
};

void PrintTo(const CasoRechazo& c, std::ostream* os) { *os << c.nombre; }

class AnalisisRechazo : public ::testing::TestWithParam<CasoRechazo> {};

TEST_P(AnalisisRechazo, DiceElMotivo) {
  const CasoRechazo& c = GetParam();
  std::string texto = TextoAnalisis(Pequena());
  const std::size_t p = texto.find(c.buscar);
  // If the text to spoil is not there, nothing would be replaced and the case would test an intact
  // file.
  ASSERT_NE(p, std::string::npos) << texto;
  texto.replace(p, c.buscar.size(), c.poner);
  std::string motivo;
  EXPECT_FALSE(LeerAnalisis(texto, &motivo));
  EXPECT_EQ(motivo, c.motivo);
}

// Each case changes the first match in the small analysis, which holds 4 of 5 moves. Announcing 6
// goes over the 5 that can be judged, so the number itself is refused; announcing 3 is a valid
// number, but then a fourth move stands where the end should be. Turning index 2 into 0 breaks the
// rising order, and a draw may carry no distance.
INSTANTIATE_TEST_SUITE_P(
    Tabla, AnalisisRechazo,
    ::testing::Values(
        CasoRechazo{"otra_cabecera", "VTO-ANALISIS;1;", "VTO-HISTORIA;1;", "no es un análisis de este programa"},
        CasoRechazo{"otra_version", "VTO-ANALISIS;1;", "VTO-ANALISIS;2;", "es de otra versión del programa"},
        CasoRechazo{"fin_de_linea_sin_cr", "jugadas;4;\r\n", "jugadas;4;\n",
                    "falta una línea, o a una le falta o le sobra algo"},
        CasoRechazo{"clave_en_mayusculas", "0123456789abcdef", "0123456789ABCDEF", "la clave de la partida no vale"},
        CasoRechazo{"cero_a_la_izquierda", "j;1;2;", "j;01;2;", "un número está fuera de su campo"},
        CasoRechazo{"jugadas_desordenadas", "j;2;1;", "j;0;1;", "un número está fuera de su campo"},
        CasoRechazo{"tablas_con_distancia", ";2;0;6;1;", ";2;3;6;1;", "un número está fuera de su campo"},
        CasoRechazo{"casilla_fuera_del_tablero", "j;0;1;16;11;", "j;0;1;26;11;", "un número está fuera de su campo"},
        CasoRechazo{"mas_jugadas_de_las_juzgables", "jugadas;4;", "jugadas;6;", "un número está fuera de su campo"},
        CasoRechazo{"falta_una_jugada", "jugadas;4;", "jugadas;3;",
                    "falta una línea, o a una le falta o le sobra algo"},
        CasoRechazo{"sigue_tras_el_fin", "fin;\r\n", "fin;\r\nfin;\r\n", "sigue después del final"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Analisis, SeGuardaTrasLaHistoriaYSeLeeConElla) {
  CarpetaDePrueba carpeta("vto-analisis");
  AlmacenHistorias almacen(carpeta.Ruta().string());
  const HistoriaPartida h = AlAzar(16, 12);
  const AnalisisPartida a = Analizada(h, Ligeras(1));
  const std::string ruta = almacen.RutaEnCurso();

  // The analysis follows the story in the same file, one text after the other.
  ASSERT_TRUE(ReemplazarArchivo(ruta, TextoHistoria(h) + TextoAnalisis(a)));
  LecturaHistoria l = almacen.Leer(ruta);
  ASSERT_TRUE(l.historia) << l.error;
  EXPECT_EQ(*l.historia, h);
  EXPECT_EQ(l.analisis, a);
  EXPECT_EQ(l.errorAnalisis, "");

  ASSERT_TRUE(ReemplazarArchivo(ruta, TextoHistoria(h)));
  l = almacen.Leer(ruta);
  EXPECT_EQ(l.historia, h) << "a story without analysis reads as ever";
  EXPECT_FALSE(l.analisis);
  EXPECT_EQ(l.errorAnalisis, "");

  const std::string texto = TextoAnalisis(a);
  // Takes away the last three bytes, the semicolon and CRLF of the end line.
  ASSERT_TRUE(ReemplazarArchivo(ruta, TextoHistoria(h) + texto.substr(0, texto.size() - 3)));
  l = almacen.Leer(ruta);
  EXPECT_EQ(l.historia, h) << "a damaged analysis leaves the story alone";
  EXPECT_FALSE(l.analisis);
  EXPECT_EQ(l.errorAnalisis, "No se puede leer el análisis guardado en \"" + ruta + "\": termina antes de tiempo.");

  const HistoriaPartida otra = AlAzar(17, 12);
  // Both parts are well formed, but the analysis belongs to the first game. The story must still
  // be read, and only the analysis dropped.
  ASSERT_TRUE(ReemplazarArchivo(ruta, TextoHistoria(otra) + texto));
  l = almacen.Leer(ruta);
  EXPECT_EQ(l.historia, otra);
  EXPECT_FALSE(l.analisis);
  EXPECT_EQ(l.errorAnalisis, "No se puede leer el análisis guardado en \"" + ruta + "\": no es de esta partida.");
}

TEST_F(Analisis, UnAnalisisSirveALaPartidaQueSigue) {
  const HistoriaPartida larga = AlAzar(18, 16);
  HistoriaPartida corta = larga;
  // The long game must have at least ten steps, since resize would pad a shorter one with empty
  // ones.
  corta.pasos.resize(10);
  corta.hechas = 10;
  corta.guardadaEn.reset();
  const AnalisisPartida a = Analizada(corta, Ligeras(1));
  EXPECT_TRUE(AnalisisDe(a, corta));
  EXPECT_TRUE(AnalisisDe(a, larga)) << "its first ten moves are those analysed";
  HistoriaPartida deshecha = larga;
  // The steps are still there, but only nine count as played, fewer than the ten analysed.
  deshecha.hechas = 9;
  EXPECT_FALSE(AnalisisDe(a, deshecha)) << "one of them undone";
  HistoriaPartida otra = AlAzar(19, 16);
  EXPECT_FALSE(AnalisisDe(a, otra));
}

TEST_F(Analisis, TextosDeLaBanderaSinCapturar) {
  const HistoriaPartida h =
      Partida(5, {{23, 1, BAN}, {8, 1, INF}, {3, 2, BAN}, {13, 2, INF}}, 2, {{13, 18}, {8, 4}, {18, 23}});
  const AnalisisPartida a = Analizada(h, OpcionesAnalisis{});
  ASSERT_TRUE(a.Completo());
  // The text numbers moves from 1, so index 0 is "Jugada 1". The chance is that of player 1, even
  // after a move of player 2.
  EXPECT_EQ(TextoAccesibleJugada(a, a.jugadas[0]), "Jugada 1, sin marca. Probabilidad de ganar del Jugador 1: 100 %.");
  EXPECT_EQ(TextoAccesibleJugada(a, a.jugadas[1]),
            "Jugada 2, error grave: mejor era Infantería 8 (2,3) → 3 (1,3) × Bandera. Probabilidad de ganar del "
            "Jugador 1: 0 %.");
  // A file that cannot be read gives an empty text, so the comparison fails instead of
  // dereferencing an empty optional.
  const std::string esperado = LeerArchivo(VTO_DATOS_JUEGO "/analisis-bandera-sin-capturar.txt").value_or("");
  EXPECT_EQ(TextoAnalisisLegible(h, a), esperado);
}

TEST(AnalisisTextos, ValoracionesComoLasLeeUnaPersona) {
  // Points are shown in hundredths with one decimal and a comma: 134 gives +1,3, -5 rounds away
  // from zero to −0,1, and 4 rounds to 0,0 and loses its sign. Scores close to GanarEn are shown
  // as the distance to the win, so GanarEn - 3 is a win in 3.
  EXPECT_EQ(TextoValoracion(Puntos(134)), "+1,3");
  EXPECT_EQ(TextoValoracion(Puntos(-5)), "−0,1");
  EXPECT_EQ(TextoValoracion(Puntos(4)), "0,0");
  EXPECT_EQ(TextoValoracion(Puntos(motor::GanarEn - 3)), "gana en 3");
  EXPECT_EQ(TextoValoracion(Puntos(-(motor::GanarEn - 2))), "pierde en 2");
  EXPECT_EQ(TextoValoracion(Gana(0)), "ganada");
  EXPECT_EQ(TextoValoracion(Tablas), "tablas");
}

}  // namespace
