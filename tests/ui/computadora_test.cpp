/*
 * Plays whole games through the real game window, with the computer as player 2 or giving hints,
 * and checks the board, title, menus and accessible texts at each stage. A search runs apart from
 * the window; its answer is first shown as a selected unit with markers, and the window's timer
 * then makes the move. Tests therefore copy `estado` before the event loop runs, wait on a
 * condition, and compare the two tables against the rules. Starting the main window has to come
 * before any change to its factory or to the flag setting, and those before the game opens.
 */
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "computadora_prueba.h"
#include "en_juego.h"
#include "files/partida.h"
#include "rules/movimiento.h"
#include "ui/cursor_casilla.h"
#include "ui/frmOpciones.h"

namespace {

using namespace std::chrono_literals;

const QString PreguntaTablas =
    QStringLiteral("La posición se repite o hace 100 movimientos que nadie captura. ¿Terminar el juego en tablas?");
const QString MensajeTablas = QStringLiteral(
    "El juego termina en tablas.\r\n\r\nJuego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la "
    "ventana del Tablero para iniciar otro juego.");

// Base of all the tests here: it opens a game with the computer on or off, waits for it, and
// judges its moves by comparing two copies of the state.
class ContraComputadora : public EnJuego {
 protected:
  // A local game; with a `nivel` the computer plays player 2. It moves at
  // once, and a hint takes a moment.
  frmEnJuego& AbrirPartida(int lado, const std::vector<Pieza>& piezas, int jugadorActual, int nivel = 0,
                           int movPorTurno = 1) {
    // Tests that must change something between the start and the opening of the game call Arrancar
    // themselves; the window is then kept.
    if (!principal) Arrancar();
    estado.Jugador2Computadora = nivel > 0;
    // Level 0 means two people, but the stored level is still 1, so a game that hands player 2 to
    // the computer later has a level to play at.
    estado.NivelComputadora = static_cast<std::uint8_t>(std::max(nivel, 1));
    estado.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
    estado.JugadorActual = static_cast<std::uint8_t>(jugadorActual);
    // Set before the game opens, because with player 2 in turn the computer starts by itself.
    principal->ajustesComputadora.pausaEntreJugadas = 0ms;
    principal->ajustesComputadora.tiempoSugerencia = 30ms;
    return Abrir(lado, piezas);
  }

  // A click on a marker that leaves the events queued, so the moment right
  // after the move can be looked at.
  void ElegirMarcador(int n) { Clic(ventana->picMovimientoPermitido(n)); }

  // Runs the event loop while it waits, which is what lets the search's answer and the timer
  // arrive; gives up after five seconds.
  bool Esperar(const std::function<bool()>& condicion) { return QTest::qWaitFor(condicion, 5000); }

  // The one move of `jugador` that turned table `antes` into `despues`,
  // checked against the rules on `antes`.
  static void EsJugadaLegal(const Principal& antes, const Principal& despues, int jugador) {
    // A move changes exactly two squares, capture or not: the origin empties and the destination
    // takes the unit. More or fewer means two moves, or none. An ASSERT here leaves only this
    // helper, not the test that called it.
    const std::vector<int> cambiadas = CasillasCambiadas(antes.Casillas, despues.Casillas);
    ASSERT_EQ(cambiadas.size(), 2u);
    // The squares come without saying which is which, so the one left empty is taken as the
    // origin. If 9 and 13 changed and 9 is now empty, the move was 9 to 13. If neither is empty,
    // the check on the origin below fails.
    const bool primeraEsOrigen = despues.Casillas[cambiadas[0]].Jugador == 0;
    const int origen = primeraEsOrigen ? cambiadas[0] : cambiadas[1];
    const int destino = primeraEsOrigen ? cambiadas[1] : cambiadas[0];
    EXPECT_EQ(antes.Casillas[origen].Jugador, jugador);
    EXPECT_EQ(despues.Casillas[origen].Jugador, 0);
    EXPECT_EQ(despues.Casillas[destino].Jugador, jugador);
    EXPECT_EQ(despues.Casillas[destino].TUnidad, antes.Casillas[origen].TUnidad);
    // Asked of the table before the move, since afterwards the origin is empty and has no moves to
    // give.
    const std::vector<int> permitidas = CasillasPermitidas(antes, origen);
    EXPECT_NE(std::find(permitidas.begin(), permitidas.end(), destino), permitidas.end())
        << origen << " -> " << destino;
  }

  QString Titulo() const { return Marco()->windowTitle(); }
};

// The game takes its computer from the main window's factory: a scripted one
// plays the first legal moves, and holds its answer while the test says so.
TEST_F(ContraComputadora, LaVentanaJuegaConLaComputadoraQueSeLeDe) {
  // The factory has to be in place before the game opens, so the main window is started on its own
  // first.
  Arrancar();
  ComputadoraPrueba* guion = nullptr;
  // The game owns the engine; `guion` only watches it and is good as long as the game keeps it.
  // The answer is held from the moment of creation, so the thinking state stays put until Soltar.
  principal->FabricaComputadora = [&guion] {
    auto c = std::make_unique<ComputadoraPrueba>();
    guion = c.get();
    guion->Retener();
    return c;
  };
  AbrirPartida(5, Partida, 1, 3);
  ASSERT_NE(guion, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(ventana->lblJ2)->text(QAccessible::Name), "Jugador 2\nComputadora")
      << "the computer named where its side is";
  EXPECT_EQ(ventana->lblJ1->text(), "Jugador 1");
  if (const char* capturas = std::getenv("VTO_CAPTURAS"))
    ventana->grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/contra_la_computadora.png"));
  // Prepared once, and with the level the game was opened at.
  EXPECT_EQ(guion->preparados, std::vector<int>{3});
  Mover(13, 14);
  EXPECT_TRUE(ventana->Pensando());
  EXPECT_EQ(Titulo(), "Pensando...");
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isEnabled());
  EXPECT_FALSE(principal->mnuDeclararRendicion->isEnabled()) << "nobody resigns for the computer";
  // Taken after player 1's move and before the answer is released, so the difference is the
  // computer's move alone.
  const Principal antes = estado;
  guion->Soltar();
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; }));
  EXPECT_TRUE(principal->mnuDeclararRendicion->isEnabled());
  EXPECT_EQ(guion->pedidos, 1);
  EsJugadaLegal(antes, estado, 2);
  const std::optional<RegistroJugada> respuesta = ventana->Partida().UltimaJugada();
  ASSERT_TRUE(respuesta);
  EXPECT_TRUE(respuesta->porComputadora);
  EXPECT_EQ(Titulo(), "En Juego");
  EXPECT_TRUE(principal->mnuSugerirMovimiento->isEnabled());
}

class RespuestaDeLaComputadora : public ContraComputadora, public ::testing::WithParamInterface<int> {};

// The parameter is the number of moves per turn. Each computer move must come at its own timer
// tick and be legal on the table the previous one left.
TEST_P(RespuestaDeLaComputadora, TrasElJugador1JuegaSusMovimientosUnoAUnoEnElTablero) {
  const int movPorTurno = GetParam();
  AbrirPartida(5, Partida, 1, 1, movPorTurno);
  Procesar();
  EXPECT_FALSE(ventana->Pensando()) << "player 1 is in turn";
  std::vector<Principal> trasCadaJugada;
  // Qt calls slots in the order they were connected. The window's own slot was there first, so
  // each copy shows the table after that tick's move.
  QObject::connect(&ventana->tmrComputadora, &QTimer::timeout, [&] { trasCadaJugada.push_back(estado); });

  // Player 1 steps between 13 and 14. With three moves per turn the loop plays 13 to 14 and 14 to
  // 13, and the lines below play 13 to 14; with one, the loop is skipped.
  for (int m = 1; m < movPorTurno; ++m) Mover(m % 2 ? 13 : 14, m % 2 ? 14 : 13);
  ClicUnidad(movPorTurno % 2 ? 13 : 14);
  // The last move goes through ElegirMarcador, not Mover, so that the state can be copied before
  // the computer's first tick.
  ElegirMarcador(movPorTurno % 2 ? 14 : 13);
  ASSERT_EQ(estado.JugadorActual, 2);
  const Principal trasElJugador1 = estado;
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; }));

  ASSERT_EQ(trasCadaJugada.size(), static_cast<std::size_t>(movPorTurno)) << "one move at each tick";
  for (int m = 0; m < movPorTurno; ++m) {
    SCOPED_TRACE(testing::Message() << "movimiento " << m + 1);
    EsJugadaLegal(m == 0 ? trasElJugador1 : trasCadaJugada[static_cast<std::size_t>(m - 1)],
                  trasCadaJugada[static_cast<std::size_t>(m)], 2);
  }
  TableroComoLaTabla();
  // A screen reader hears the computer's last move, and whose turn it is now.
  EXPECT_TRUE(ventana->UltimoAnuncio().startsWith("Jugador 2 (computadora) mueve "))
      << ventana->UltimoAnuncio().toStdString();
  EXPECT_TRUE(ventana->UltimoAnuncio().endsWith(" Turno del Jugador 1.")) << ventana->UltimoAnuncio().toStdString();
  EXPECT_EQ(ventana->picTablero->accessibleDescription(), ventana->UltimoAnuncio());
  EXPECT_EQ(Titulo(), "En Juego");
  EXPECT_EQ(ventana->lblJ1_Estado->text(), "En Turno");
  EXPECT_EQ(ventana->lblJ2_Estado->text(), "En Espera");
  EXPECT_TRUE(principal->mnuSugerirMovimiento->isEnabled());
  // The computer's reply is not known beforehand and may have captured or blocked a unit, so the
  // first one of player 1 that can still move is looked for.
  for (int n = 1; n <= 25; ++n) {
    if (estado.Casillas[n].Jugador != 1 || CasillasPermitidas(estado, n).empty()) continue;
    ClicUnidad(n);
    EXPECT_EQ(Seleccionada(), n) << "the person plays on";
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(MovPorTurno, RespuestaDeLaComputadora, ::testing::Values(1, 3));

// Stops the computer between showing its move and making it, to check that the person can see the
// choice but not interfere with it.
TEST_F(ContraComputadora, PiensaAparteYMuestraSuJugadaAntesDeHacerla) {
  AbrirPartida(5, Partida, 1, 1);
  // An hour keeps the timer from firing during the test, so the shown move stays on the board for
  // as long as the checks need.
  principal->ajustesComputadora.pausaEntreJugadas = std::chrono::hours(1);
  Procesar();
  ClicUnidad(13);
  ElegirMarcador(14);
  EXPECT_TRUE(ventana->Pensando());
  EXPECT_EQ(Titulo(), "Pensando...");
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isEnabled());
  const Principal trasElJugador1 = estado;

  // The timer runs only once the search has answered, so an active timer marks the stage where the
  // move is shown and still pending.
  ASSERT_TRUE(Esperar([&] { return ventana->tmrComputadora.isActive(); }));
  EXPECT_EQ(Titulo(), "En Juego");
  const std::optional<int> elegida = ventana->UnidadSeleccionada();
  ASSERT_TRUE(elegida);
  EXPECT_EQ(estado.Casillas[*elegida].Jugador, 2);
  const Casillas marcadores = Marcadores();
  ASSERT_FALSE(marcadores.empty());
  EXPECT_TRUE(estado.Casillas == trasElJugador1.Casillas) << "shown, not made yet";
  // A screen reader is offered no button to press on them, and finds the unit by its state.
  for (int n : marcadores) {
    QAccessibleInterface* marcador = QAccessible::queryAccessibleInterface(ventana->picMovimientoPermitido(n));
    EXPECT_NE(marcador->role(), QAccessible::Button) << n;
    EXPECT_TRUE(marcador->actionInterface()->actionNames().isEmpty()) << n;
  }
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(ventana->picUnidad(*elegida))->state().selected);

  // Neither the computer's markers nor its other units are the person's.
  Clic(ventana->picMovimientoPermitido(marcadores.front()));
  Procesar();
  EXPECT_TRUE(estado.Casillas == trasElJugador1.Casillas);
  for (int n : {1, 4, 8}) {
    // A click on the unit already selected would prove nothing, so it is left out.
    if (n == *elegida) continue;
    ClicUnidad(n);
    EXPECT_EQ(ventana->UnidadSeleccionada(), elegida) << n;
  }
  principal->mnuSugerirMovimiento->trigger();
  EXPECT_FALSE(ventana->Pensando()) << "no hint during the computer's turn";

  // Restarting with zero replaces the hour's wait and lets the pending move be made at once.
  ventana->tmrComputadora.start(0);
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; }));
  EsJugadaLegal(trasElJugador1, estado, 2);
  EXPECT_EQ(estado.Casillas[*elegida].Jugador, 0) << "the unit shown is the one that moved";
}

TEST_F(ContraComputadora, EmpiezaSolaSiElJuegoAbreConElJugador2EnTurno) {
  AbrirPartida(5, Partida, 2, 1);
  // This copy must be older than the computer's move; otherwise EsJugadaLegal would find no
  // changed squares.
  const Principal alAbrir = estado;
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; }));
  EsJugadaLegal(alAbrir, estado, 2);
  TableroComoLaTabla();
}

TEST_F(ContraComputadora, ElNivel6PreparaLosFinalesDel5x5EnSegundoPlano) {
  AbrirPartida(5, Partida, 1, 6);
  // Looked at right after opening, while the work is still under way; the click that follows shows
  // that the window's thread is not held up by it.
  ASSERT_TRUE(principal->FinalesComputadora()->Preparando()) << "the window opened without waiting for the tables";
  ClicUnidad(13);
  EXPECT_EQ(Seleccionada(), 13) << "the person plays while the tables are made";
}

struct CasoCierre {
  const char* nombre;
  int nivel;
  bool respuestaEnCamino;  // the search has answered before the window closes
};

// GoogleTest finds this overload by the type and prints the case's name; otherwise it would print
// the struct's bytes.
void PrintTo(const CasoCierre& c, std::ostream* os) { *os << c.nombre; }

class CerrarMientrasPiensa : public ContraComputadora, public ::testing::WithParamInterface<CasoCierre> {};

// Closes the window at two awkward moments: with the search still running, and with its answer
// ready but not delivered. In both the table must stay as player 1 left it.
TEST_P(CerrarMientrasPiensa, NoLlegaNingunaJugadaYNoSeCuelga) {
  // 8x8 with many units: the top level thinks for its full three seconds.
  std::vector<Pieza> piezas;
  // Each side fills its two nearest rows, 1 to 16 and 49 to 64, with four unit codes in rotation
  // from INF. Squares 4 and 60 take the flag instead. Square 52 is a multiple of 4 and so holds
  // INF, which moves one row up to 44 below.
  for (int k = 1; k <= 16; ++k) piezas.push_back({k, 2, k == 4 ? BAN : INF + k % 4});
  for (int k = 49; k <= 64; ++k) piezas.push_back({k, 1, k == 60 ? BAN : INF + k % 4});
  AbrirPartida(8, piezas, 1, GetParam().nivel);
  Procesar();
  ClicUnidad(52);
  ElegirMarcador(44);
  const TablaCasillas trasElJugador1 = estado.Casillas;
  ASSERT_TRUE(ventana->Pensando());
  EXPECT_EQ(Titulo(), "Pensando...");
  // A plain sleep, not qWait: it runs no events, so the level 1 answer arrives in the meantime and
  // stays queued, undelivered, when the window closes.
  if (GetParam().respuestaEnCamino) std::this_thread::sleep_for(200ms);

  // Abandoned on purpose: the move made is not saved.
  avisos.respuestas = {true};
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  ASSERT_EQ(avisos.Textos(), QStringList{"¿Abandonar la partida en curso?"});
  // The principal's pointer and this one: the search has returned and let
  // go of the engine by the time the window has closed.
  EXPECT_EQ(principal->MotorComputadora().use_count(), 2);
  Procesar();
  EXPECT_EQ(principal->EnJuego(), nullptr);
  // Runs the event loop a while longer, so that a late answer or tick would have its chance to
  // alter the table before it is compared.
  QTest::qWait(100);
  Procesar();
  EXPECT_TRUE(estado.Casillas == trasElJugador1);
  EXPECT_EQ(estado.JugadorActual, 1) << "closed as any local game";
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Tabla, CerrarMientrasPiensa,
                         ::testing::Values(CasoCierre{"PensandoAunNivel6", 6, false},
                                           CasoCierre{"RespuestaYaEnCaminoNivel1", 1, true}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(ContraComputadora, NuncaJuegaEnRed) {
  Arrancar();
  estado.JuegoEnRed = true;
  // This machine is player 1 and the turn is player 2's. With the computer also switched on,
  // everything but JuegoEnRed would call for it to play.
  estado.JugadorActualRed = 1;
  estado.Jugador2Computadora = true;
  estado.JugadorActual = 2;
  Abrir(5, Partida);
  const TablaCasillas alAbrir = estado.Casillas;
  QTest::qWait(50);
  EXPECT_FALSE(ventana->Pensando());
  EXPECT_TRUE(estado.Casillas == alAbrir);
  EXPECT_EQ(Titulo(), "Actualizando...");
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isVisible());
}

TEST_F(ContraComputadora, UnJuegoCargadoParaJugarEnRedNoLoJuegaLaComputadora) {
  // The load opens the game window before network play is switched on.
  const Principal juego = TableroCon(5, Partida, 2);
  const auto compartido = carpeta / "compartido.txt";
  // GuardarPartida returns a value only when it fails.
  ASSERT_FALSE(GuardarPartida(juego, compartido.string()).has_value());
  EscribirConfig("0;0;10;1;1;1;\r\n");
  Arrancar();
  principal->mnuOpciones->trigger();
  dialogo.respuestas = {QString::fromStdString(compartido.string())};
  QTest::mouseClick(principal->Opciones()->btnCargarJuegoRed, Qt::LeftButton);
  ASSERT_TRUE(estado.JuegoEnRed);
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, nullptr);
  // Gives anything queued while the window opened the time to run; by then JuegoEnRed is set and
  // must hold the computer back.
  QTest::qWait(50);
  Procesar();
  EXPECT_FALSE(ventana->Pensando());
  EXPECT_TRUE(estado.Casillas == juego.Casillas);
  EXPECT_FALSE(principal->mnuSugerirMovimiento->isVisible());
}

// The check box acts on the open game as soon as it is clicked. Player 2 is in turn with a unit
// already selected by a person, and the computer must take over from there.
TEST_F(ContraComputadora, MarcarLaCasillaEnMitadDelJuegoLeDaElTurnoALaComputadora) {
  AbrirPartida(5, Partida, 2);
  Procesar();
  ClicUnidad(8);
  ASSERT_EQ(Seleccionada(), 8) << "two people so far";
  const Principal antes = estado;
  principal->mnuOpciones->trigger();
  QTest::mouseClick(principal->Opciones()->chkJugador2Computadora, Qt::LeftButton);
  EXPECT_TRUE(estado.Jugador2Computadora);
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; }));
  EsJugadaLegal(antes, estado, 2);
}

struct CasoSugerencia {
  const char* nombre;
  std::vector<Pieza> piezas;
  int jugador;
  motor::Jugada ganadora;
};

void PrintTo(const CasoSugerencia& c, std::ostream* os) { *os << c.nombre; }

class Sugerencia : public ContraComputadora, public ::testing::WithParamInterface<CasoSugerencia> {};

// 6x6, two people, "0": the flag in reach wins, and the hint must see it.
TEST_P(Sugerencia, MarcaLaMejorJugadaSinJugarla) {
  // The hint must find the winning move, outline its two squares, let clicks and the keyboard's
  // cursor through, and vanish at the next click, all without changing the game.
  const CasoSugerencia& caso = GetParam();
  Arrancar();
  // Set before the game opens, so the search works under this rule from the start.
  estado.PermitirBanderas = "0";
  AbrirPartida(6, caso.piezas, caso.jugador);
  Procesar();
  EXPECT_TRUE(principal->mnuSugerirMovimiento->isVisible());
  const Principal antes = estado;
  principal->mnuSugerirMovimiento->trigger();
  EXPECT_EQ(Titulo(), "Pensando...");
  ASSERT_TRUE(Esperar([&] { return ventana->SugerenciaMostrada().has_value(); }));
  EXPECT_EQ(*ventana->SugerenciaMostrada(), caso.ganadora);
  EXPECT_TRUE(estado.Casillas == antes.Casillas) << "marked, not played";
  EXPECT_EQ(estado.JugadorActual, antes.JugadorActual);
  EXPECT_EQ(estado.MovRealizados, antes.MovRealizados);
  EXPECT_EQ(Titulo(), "En Juego");
  EXPECT_TRUE(avisos.llamadas.empty());

  const struct {
    const char* nombre;
    int casilla;
  } marcas[] = {{"marcoSugerenciaOrigen", caso.ganadora.origen}, {"marcoSugerenciaDestino", caso.ganadora.destino}};
  for (const auto& m : marcas) {
    auto* marco = ventana->findChild<QWidget*>(m.nombre);
    ASSERT_NE(marco, nullptr) << m.nombre;
    EXPECT_TRUE(marco->isVisible()) << m.nombre;
    EXPECT_TRUE(marco->geometry().contains(EnCasilla(m.casilla, 930))) << m.nombre;
    // childAt passes over widgets that are transparent to the mouse. Getting the unit here, and
    // not the outline lying on it, shows that the outline takes no clicks.
    EXPECT_EQ(ventana->childAt(EnCasilla(m.casilla, 930).center()), ventana->picUnidad(m.casilla))
        << "clicks go through the outline";
  }
  // The keyboard's cursor on the hint's origin is drawn over the outline.
  ventana->picTablero->setFocus();
  const int origen = caso.ganadora.origen;
  // First the row, then the column: squares are numbered along the rows, so once the row is right
  // the smaller number lies to the left. From 25 to 9 on a 6x6 board, three Ups give 7 and two
  // Rights give 9.
  while (FilaDeCasilla(estado, ventana->CasillaCursor()) != FilaDeCasilla(estado, origen))
    QTest::keyClick(ventana->picTablero, FilaDeCasilla(estado, ventana->CasillaCursor()) < FilaDeCasilla(estado, origen)
                                             ? Qt::Key_Down
                                             : Qt::Key_Up);
  while (ventana->CasillaCursor() != origen)
    QTest::keyClick(ventana->picTablero, ventana->CasillaCursor() < origen ? Qt::Key_Right : Qt::Key_Left);
  ASSERT_TRUE(ventana->cursorTablero->isVisible());
  const QImage vista = ventana->grab().toImage();
  if (const char* capturas = std::getenv("VTO_CAPTURAS"))
    vista.save(QString::fromLocal8Bit(capturas) + QStringLiteral("/sugerencia_bajo_el_cursor_%1.png").arg(caso.nombre));
  const QRect cursor = ventana->cursorTablero->geometry();
  // Samples the cursor's left edge, five pixels wide at half its height, where the outline would
  // show if it were drawn on top.
  for (int x = cursor.left(); x <= cursor.left() + 4; ++x)
    EXPECT_NE(QColor(vista.pixel(x, cursor.center().y())), QColor(255, 140, 0))
        << "the hint's orange over the cursor at " << x;

  ClicUnidad(caso.ganadora.origen);
  EXPECT_FALSE(ventana->SugerenciaMostrada());
  // The outlines are hidden, not destroyed, so they can still be found by name after the hint has
  // gone.
  EXPECT_FALSE(ventana->findChild<QWidget*>("marcoSugerenciaOrigen")->isVisible());
  EXPECT_EQ(Seleccionada(), caso.ganadora.origen);
}

// In both cases a unit stands next to the enemy flag, one row of six away: player 1 goes up from 9
// to 3, player 2 goes down from 27 to 33.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Sugerencia,
    ::testing::Values(CasoSugerencia{"Jugador1",
                                     {{9, 1, INF}, {3, 2, BAN}, {1, 2, GEN}, {6, 2, INF}, {33, 1, BAN}, {31, 1, GEN}},
                                     1,
                                     {9, 3}},
                      CasoSugerencia{"Jugador2",
                                     {{27, 2, INF}, {33, 1, BAN}, {20, 1, GEN}, {4, 2, BAN}, {6, 2, GEN}, {36, 1, INF}},
                                     2,
                                     {27, 33}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(ContraComputadora, UnClicDescartaLaSugerenciaPendiente) {
  AbrirPartida(5, Partida, 1);
  // Long enough for the search to be still running when the move is made; with the fixture's 30 ms
  // the hint could already have been shown.
  principal->ajustesComputadora.tiempoSugerencia = 2000ms;
  Procesar();
  principal->mnuSugerirMovimiento->trigger();
  ASSERT_TRUE(ventana->Pensando());
  Mover(13, 14);
  EXPECT_FALSE(ventana->Pensando());
  EXPECT_EQ(Titulo(), "En Juego");
  // Time for the dropped search's answer to turn up, if it were still to be delivered.
  QTest::qWait(50);
  EXPECT_FALSE(ventana->SugerenciaMostrada()) << "a hint for the board before the move never shows";
}

// Player 2's elephant can only go 1 <-> 6, boxed in by its own flags; player
// 1's general steps 25 <-> 24. After eight moves the opening position stands
// there for the third time.
const std::vector<Pieza> Vaiven = {{1, 2, ELE}, {2, 2, BAN}, {7, 2, BAN}, {11, 2, BAN}, {25, 1, GEN}, {21, 1, BAN}};

struct CasoTablas {
  const char* nombre;
  bool contraComputadora;
  bool aceptar;
};

void PrintTo(const CasoTablas& c, std::ostream* os) { *os << c.nombre; }

// Repeats a fixed dance until positions recur, with player 2 moved by the computer or by clicks
// according to the case.
class OfertaDeTablas : public ContraComputadora, public ::testing::WithParamInterface<CasoTablas> {
 protected:
  // Player 1 steps to and fro; player 2 answers, by the computer or by a click.
  void IdaYVuelta(int veces) {
    for (int k = 0; k < veces && !ventana->JuegoTerminado(); ++k) {
      // The direction is read from where the general stands, so separate calls carry on from one
      // another. Each pass is one move per player, and two passes bring the board back.
      const bool ida = estado.Casillas[25].Jugador == 1;
      Mover(ida ? 25 : 24, ida ? 24 : 25);
      if (GetParam().contraComputadora) {
        // An accepted draw ends the game here, so waiting for player 1's turn alone might not be
        // enough.
        ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1 || ventana->JuegoTerminado(); }));
      } else {
        Mover(ida ? 1 : 6, ida ? 6 : 1);
      }
    }
  }
};

// The opening position counts as the first time. Four moves bring it back a second time and eight
// a third, which is when the question is due against the computer; two people are never asked.
TEST_P(OfertaDeTablas, LaPosicionRepetidaTresVeces) {
  const CasoTablas& caso = GetParam();
  Arrancar();
  estado.PermitirBanderas = "1";
  AbrirPartida(5, Vaiven, 1, caso.contraComputadora ? 1 : 0);
  avisos.respuestas = {caso.aceptar};
  // The question and the message stop the game while they are open, so the board must already show
  // the last move when either appears.
  avisos.alPreguntar = [&](const QString&) { EXPECT_TRUE(AlDia()) << "the draw question"; };
  avisos.alInformar = [&](const QString&) { EXPECT_TRUE(AlDia()) << "the draw's message"; };
  // Three passes are six moves, so the opening position has stood twice; the fourth pass makes it
  // three times.
  IdaYVuelta(3);
  EXPECT_TRUE(avisos.llamadas.empty()) << "twice is not enough";
  IdaYVuelta(1);

  if (!caso.contraComputadora) {
    EXPECT_TRUE(avisos.llamadas.empty()) << "two people are never interrupted";
    // Eight passes in all, sixteen moves: the opening position has now stood five times and still
    // nobody is asked.
    IdaYVuelta(4);
    EXPECT_TRUE(avisos.llamadas.empty());
    EXPECT_FALSE(ventana->JuegoTerminado());
    return;
  }
  // Checked with ASSERT because the lines below index the list.
  ASSERT_GE(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, PreguntaTablas);
  EXPECT_TRUE(avisos.llamadas[0].pregunta);
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Informacion);
  EXPECT_EQ(avisos.llamadas[0].titulo, "Velmora - Tarvon - OTZ");
  if (caso.aceptar) {
    // The question first and then the message, with nothing else between or after them.
    ASSERT_EQ(avisos.llamadas.size(), 2u);
    EXPECT_EQ(avisos.llamadas[1].texto, MensajeTablas);
    EXPECT_FALSE(avisos.llamadas[1].pregunta);
    EXPECT_TRUE(ventana->JuegoTerminado());
    for (int n : Unidades()) EXPECT_FALSE(ventana->picUnidad(n)->isEnabled()) << n;
    EXPECT_FALSE(principal->mnuGuardarJuego->isVisible());
    EXPECT_FALSE(principal->mnuSugerirMovimiento->isVisible());
    const TablaCasillas final = estado.Casillas;
    // Time for a computer move to happen, if one were still pending after the draw.
    QTest::qWait(50);
    EXPECT_TRUE(estado.Casillas == final) << "the computer plays no more";
    EXPECT_EQ(principal->EnJuego(), ventana) << "the window stays open on the final position";
  } else {
    EXPECT_EQ(avisos.llamadas.size(), 1u);
    EXPECT_FALSE(ventana->JuegoTerminado());
    // The positions of this pass also stand for the third time, after moves 1, 5 and 9 and after
    // 2, 6 and 10. The refusal must therefore cover them too, and not only the position that was
    // asked about.
    IdaYVuelta(1);
    EXPECT_EQ(avisos.llamadas.size(), 1u) << "not asked again at once";
    // The general is on 25 or 24 depending on the passes played; it must still be usable, since
    // the game goes on.
    EXPECT_TRUE(ventana->picUnidad(estado.Casillas[25].Jugador == 1 ? 25 : 24)->isEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Tabla, OfertaDeTablas,
                         ::testing::Values(CasoTablas{"SiTerminaEnTablas", true, true},
                                           CasoTablas{"NoSigueElJuego", true, false},
                                           CasoTablas{"DosPersonasSinPregunta", false, false}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

}  // namespace
