// Undo, redo, the list of moves, the last move's mark and the rematch, as a
// person uses them: clicks on the board, keys and the Juego menu.
#include <QAccessible>
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "en_juego.h"
#include "files/partida.h"
#include "ui/lista_movimientos.h"

namespace {

using namespace std::chrono_literals;

// Plays scripted games on small boards and compares the board table, the menu actions, the labels
// and the list of moves with copies of the state taken earlier in the same game. The helpers work
// on the shared estado, principal and ventana, so a test first opens a game, mostly through
// AbrirLocal, and only then moves, presses keys or reads the list. Long lists come from two
// generals stepping to and fro, which lets the scroll bar be compared with a plain Qt bar. Other
// tests cover the computer as player 2, network play, a won game with its rematch, and a player
// who cannot move.
class Deshacer : public EnJuego {
 protected:
  // The options go in after Arrancar, because principal is used here, and before Abrir, so that
  // the game opens with them. The computer's pause is zero to keep the tests quick; a test that
  // needs a pause must set it after this call.
  frmEnJuego& AbrirLocal(int lado, const std::vector<Pieza>& piezas, int movPorTurno = 1, bool computadora = false) {
    Arrancar();
    estado.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
    estado.PermitirBanderas = "0";
    estado.Jugador2Computadora = computadora;
    estado.NivelComputadora = 1;
    principal->ajustesComputadora.pausaEntreJugadas = 0ms;
    principal->show();
    principal->activateWindow();
    // Qt matches shortcuts only in the active window, so without this wait a Ctrl+Z sent by Tecla
    // could go unanswered.
    EXPECT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    Abrir(lado, piezas);
    Procesar();
    return *ventana;
  }
  // The keys reach the main window, which holds the menu's shortcuts.
  void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    QTest::keyClick(principal.get(), tecla, modificadores);
    Procesar();
  }
  // Rows count from 0, so the first move is row 0. A row with no font of its own yields a default
  // QFont, which is neither bold nor italic.
  QFont FuenteFila(int i) const {
    return principal->lstMovimientos->model()->index(i, 0).data(Qt::FontRole).value<QFont>();
  }
  // Takes the text from the model, not from what is painted, so it works while the dock is hidden
  // and includes rows scrolled out of view.
  QStringList Lista() const {
    QStringList filas;
    const QAbstractItemModel* modelo = principal->lstMovimientos->model();
    for (int i = 0; i < modelo->rowCount(); ++i) filas << modelo->index(i, 0).data().toString();
    return filas;
  }
  // An 8x8 game of two generals that step to and fro: as long as one likes, never a capture.
  void AbrirGeneralesQueVanYVienen(int jugadas) {
    // Both generals stand in column 4, at 60 (8,4) and 4 (1,4), with the flags beside them in
    // column 5. Each general uses only its home square and the next one towards the middle, so the
    // two never meet.
    AbrirLocal(8, {{60, 1, GEN}, {4, 2, GEN}, {61, 1, BAN}, {5, 2, BAN}});
    principal->mnuListaMovimientos->trigger();
    for (int m = 0; m < jugadas; ++m) PasoDeGeneral();
    Procesar();
  }
  // Chooses the move from the board instead of counting turns, so it stays right after an undo or
  // a redo. Player 1 first finds 60 occupied and goes 60 to 52; on its next turn 60 is empty and
  // it goes 52 to 60. Player 2 does the same between 4 and 12.
  void PasoDeGeneral() {
    const bool uno = estado.JugadorActual == 1;
    const int casa = uno ? 60 : 4, fuera = uno ? 52 : 12;
    const bool enCasa = estado.Casillas[casa].Jugador != 0;
    Mover(enCasa ? casa : fuera, enCasa ? fuera : casa);
  }
  void Capturar(const char* nombre) {
    // Pictures are saved only when the variable is set. The result of save is not looked at, so a
    // folder that cannot be written does not fail the test.
    const char* carpetaCapturas = std::getenv("VTO_CAPTURAS");
    if (carpetaCapturas) principal->grab().save(QString::fromUtf8(carpetaCapturas) + "/" + nombre + ".png");
  }
};

TEST_F(Deshacer, CtrlZYCtrlYDeshacenYRehacenConElTablero) {
  AbrirLocal(5, Partida);
  // Full copies of the state, one per position, against which each undo and redo is compared
  // square by square.
  const Principal inicio = estado;
  // The general takes the infantry on 8 and is then taken there by the cavalry from 4. Undoing
  // must therefore bring back captured units as well as move the others.
  Mover(13, 8);
  const Principal trasCaptura = estado;
  Mover(4, 8);
  const Principal trasRespuesta = estado;

  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(estado.Casillas == trasCaptura.Casillas);
  EXPECT_EQ(estado.JugadorActual, 2);
  TableroComoLaTabla();
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(estado.Casillas == inicio.Casillas);
  EXPECT_EQ(estado.JugadorActual, 1);
  EXPECT_EQ(estado.MovRealizados, 0);
  TableroComoLaTabla();
  EXPECT_FALSE(principal->mnuDeshacer->isEnabled()) << "nothing left to undo";
  EXPECT_TRUE(principal->mnuRehacer->isEnabled());
  EXPECT_EQ(ventana->lblJ1_Estado->text(), "En Turno");

  Tecla(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(estado.Casillas == trasCaptura.Casillas);
  TableroComoLaTabla();
  // Ctrl+Shift+Z is a second shortcut for redo, beside Ctrl+Y.
  Tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(estado.Casillas == trasRespuesta.Casillas);
  EXPECT_EQ(estado.JugadorActual, trasRespuesta.JugadorActual);
  TableroComoLaTabla();
  EXPECT_FALSE(principal->mnuRehacer->isEnabled());

  // A game saved after an undo saves that position.
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  const auto ruta = carpeta / "deshecho.txt";
  dialogo.respuestas = {QString::fromStdString(ruta.string())};
  // The flag must be set before saving and cleared after it; checking both sides shows that the
  // save itself cleared it.
  EXPECT_TRUE(ventana->Partida().CambiosSinGuardar());
  principal->mnuGuardarJuego->trigger();
  EXPECT_FALSE(ventana->Partida().CambiosSinGuardar());
  const CargaPartida carga = CargarPartida(ruta.string(), estado);
  ASSERT_TRUE(carga.Aceptada());
  // One of the two moves is undone at this point, so the file must hold the board after the first
  // capture with player 2 in turn, and nothing of the undone reply.
  EXPECT_TRUE(carga.Casillas == trasCaptura.Casillas);
  EXPECT_EQ(carga.JugadorActual, 2);
}

// Undo takes back one move, not the whole turn. With 2 of 3 moves made, one undo leaves
// MovRealizados at 1, the general back on 14 and 3 - 1 = 2 moves to go, all still in player 1's
// turn.
TEST_F(Deshacer, UnaJugadaDentroDeUnTurnoDeVarias) {
  AbrirLocal(5, Partida, 3);
  EXPECT_EQ(ventana->lblSituacion->text(), "Quedan 3 de 3 movimientos");
  Mover(13, 14);
  Mover(14, 13);
  // The verb follows the number: "Queda 1", but "Quedan 2" and "Quedan 3".
  EXPECT_EQ(ventana->lblSituacion->text(), "Queda 1 de 3 movimientos");
  Capturar("situacion-queda-uno");
  EXPECT_EQ(ventana->lblJ1_Estado->text(), "En Turno") << "the labels keep the game's words";
  principal->mnuDeshacer->trigger();
  EXPECT_EQ(estado.MovRealizados, 1);
  EXPECT_EQ(estado.Casillas[14].TUnidad, GEN);
  EXPECT_EQ(ventana->lblSituacion->text(), "Quedan 2 de 3 movimientos");
}

struct CasoMenus {
  const char* nombre;
  bool enRed;
  bool computadora;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// CasoMenus. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const CasoMenus& c, std::ostream* os) { *os << c.nombre; }

class MenusDeDeshacer : public Deshacer, public ::testing::WithParamInterface<CasoMenus> {};

// Visible and enabled are checked apart: in a local game undo is shown from the start but enabled
// only after a move, while in network play it stays hidden and disabled even then.
TEST_P(MenusDeDeshacer, SeVenSoloEnUnJuegoLocal) {
  const CasoMenus& caso = GetParam();
  Arrancar();
  estado.Jugador2Computadora = caso.computadora;
  principal->ajustesComputadora.pausaEntreJugadas = 0ms;
  if (caso.enRed)
    AbrirEnRed(5, Partida, 1, 1);
  else
    Abrir(5, Partida);
  Procesar();
  EXPECT_EQ(principal->mnuDeshacer->isVisible(), !caso.enRed);
  EXPECT_EQ(principal->mnuRehacer->isVisible(), !caso.enRed);
  EXPECT_TRUE(principal->mnuListaMovimientos->isVisible()) << "network play lists its moves too";
  EXPECT_FALSE(principal->mnuDeshacer->isEnabled());
  EXPECT_FALSE(principal->mnuRehacer->isEnabled());
  EXPECT_FALSE(principal->mnuRevancha->isVisible());
  Mover(13, 14);
  if (caso.computadora) {
    // The computer answers after Mover has returned. The turn coming back to player 1 tells that
    // its reply is on the board; the test gives up after 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1; }, 5000));
  }
  EXPECT_EQ(principal->mnuDeshacer->isEnabled(), !caso.enRed);
  EXPECT_EQ(principal->mnuDeshacer->isVisible(), !caso.enRed);
  const TablaCasillas antes = estado.Casillas;
  // Triggered in network play too, where the action is hidden and disabled, to check that reaching
  // it by another way still leaves the board as it was.
  principal->mnuDeshacer->trigger();
  Procesar();
  if (caso.enRed) {
    EXPECT_TRUE(estado.Casillas == antes) << "network play never takes a move back";
  }
  // With the game window closed the three actions must disappear. ventana is not used after this.
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  for (QAction* a : {principal->mnuDeshacer, principal->mnuRehacer, principal->mnuListaMovimientos}) {
    EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
  }
}

// The last argument names each case by its nombre, giving test names that end in "/EnRed" rather
// than "/2". GoogleTest accepts only letters, digits and underscores there, and each name must be
// unique.
INSTANTIATE_TEST_SUITE_P(Tabla, MenusDeDeshacer,
                         ::testing::Values(CasoMenus{"DosPersonas", false, false},
                                           CasoMenus{"ContraLaComputadora", false, true},
                                           CasoMenus{"EnRed", true, false}),
                         [](const auto& fila) { return std::string(fila.param.nombre); });

// Against the computer one undo takes back two moves, its reply and the person's, so that the
// person is in turn again. Undoing the reply alone would hand the turn to the computer.
TEST_F(Deshacer, ContraLaComputadoraVuelveALaJugadaDeLaPersona) {
  AbrirLocal(5, Partida, 1, true);
  const Principal inicio = estado;
  Mover(13, 14);
  ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1; }, 5000));
  EXPECT_EQ(Lista().size(), 2);
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(estado.Casillas == inicio.Casillas) << "the computer's reply goes too";
  EXPECT_EQ(estado.JugadorActual, 1);
  TableroComoLaTabla();
  // Gives a computer wrongly set to work by the undo time to show itself, before the board is
  // compared once more.
  QTest::qWait(50);
  EXPECT_FALSE(ventana->Pensando());
  EXPECT_TRUE(estado.Casillas == inicio.Casillas);
  ClicUnidad(13);
  EXPECT_EQ(Seleccionada(), 13) << "the person plays again";
}

TEST_F(Deshacer, DeshacerRetiraLaJugadaQueLaComputadoraEstabaMostrando) {
  AbrirLocal(5, Partida, 1, true);
  // Set after AbrirLocal, which makes the pause zero. With an hour to wait, the computer stays
  // between showing its unit and moving it, and the undo reliably arrives in that gap.
  principal->ajustesComputadora.pausaEntreJugadas = std::chrono::hours(1);
  const Principal inicio = estado;
  Mover(13, 14);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ventana->tmrComputadora.isActive(); }, 5000));
  ASSERT_TRUE(Seleccionada().has_value()) << "the computer's unit is shown";
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(ventana->tmrComputadora.isActive());
  EXPECT_EQ(Seleccionada(), std::nullopt);
  EXPECT_TRUE(Marcadores().empty());
  EXPECT_TRUE(estado.Casillas == inicio.Casillas);
  EXPECT_EQ(estado.JugadorActual, 1);
  // The computer's move was shown but never made, so it leaves no row. Compare the two rows in the
  // test above, where the reply had been played.
  EXPECT_EQ(Lista().size(), 1) << "the person's move, undone";
}

// An undone move keeps its row, in italics and with "(deshecha)" added, as long as it can be
// redone. The next new move removes it: the general's 1 to 2 takes over row number 2 from the
// cavalry's capture.
TEST_F(Deshacer, LaListaTrasUnaCapturaYTrasDeshacer) {
  AbrirLocal(5, Partida);
  principal->mnuListaMovimientos->trigger();
  EXPECT_TRUE(principal->dockMovimientos->isVisible());
  Mover(13, 8);
  Mover(4, 8);
  EXPECT_EQ(Lista(), (QStringList{"1. Jugador 1: General 13 (3,3) → 8 (2,3) × Infantería",
                                  "2. Jugador 2: Caballería 4 (1,4) → 8 (2,3) × General"}));
  Capturar("lista-de-movimientos");
  // A screen reader reads the same rows.
  QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(principal->lstMovimientos);
  ASSERT_NE(accesible, nullptr);
  EXPECT_EQ(accesible->role(), QAccessible::List);
  ASSERT_EQ(accesible->childCount(), 2);
  EXPECT_EQ(accesible->child(1)->text(QAccessible::Name), "2. Jugador 2: Caballería 4 (1,4) → 8 (2,3) × General");
  EXPECT_EQ(accesible->child(1)->role(), QAccessible::ListItem);
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lista(), (QStringList{"1. Jugador 1: General 13 (3,3) → 8 (2,3) × Infantería",
                                  "2. Jugador 2: Caballería 4 (1,4) → 8 (2,3) × General (deshecha)"}));
  EXPECT_TRUE(FuenteFila(1).italic());
  EXPECT_FALSE(FuenteFila(0).italic());
  Capturar("lista-con-deshecha");
  Mover(1, 2);
  EXPECT_EQ(Lista(), (QStringList{"1. Jugador 1: General 13 (3,3) → 8 (2,3) × Infantería",
                                  "2. Jugador 2: General 1 (1,1) → 2 (1,2)"}))
      << "a new move replaces what was undone";
  // The same action opens and closes the list, so this second trigger hides the dock.
  principal->mnuListaMovimientos->trigger();
  EXPECT_FALSE(principal->dockMovimientos->isVisible());
}

TEST_F(Deshacer, LaListaNoCambiaElTamanoDeLaVentanaDelJuego) {
  AbrirLocal(8, {{60, 1, GEN}, {4, 2, GEN}, {61, 1, BAN}, {5, 2, BAN}});
  // Measured before the list opens. The dock takes room from the area that holds the game window,
  // which must neither shrink nor end up partly outside the smaller viewport.
  const QSize tamano = Marco()->size();
  const QRect dentro = principal->area()->viewport()->rect();
  ASSERT_TRUE(dentro.contains(Marco()->geometry()));
  principal->mnuListaMovimientos->trigger();
  Procesar();
  EXPECT_EQ(Marco()->size(), tamano);
  EXPECT_TRUE(principal->area()->viewport()->rect().contains(Marco()->geometry()))
      << "the game window stays whole beside the list";
  EXPECT_GE(principal->dockMovimientos->width(), twips(3000));

  // A long game: the list follows the last move.
  for (int m = 0; m < 30; ++m) {
    const bool uno = estado.JugadorActual == 1;
    const int casa = uno ? 60 : 4, fuera = uno ? 52 : 12;
    const bool enCasa = estado.Casillas[casa].Jugador != 0;
    Mover(enCasa ? casa : fuera, enCasa ? fuera : casa);
  }
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  // The undone move still has its row, so 30 moves leave 30 rows and the last one is number 29.
  EXPECT_EQ(principal->lstMovimientos->model()->rowCount(), 30);
  const QRect ultima = principal->lstMovimientos->RectanguloFila(29);
  EXPECT_TRUE(principal->lstMovimientos->viewport()->rect().contains(ultima.topLeft())) << "the last moves are in view";
  Capturar("lista-larga");
}

// Counts the paintings of one widget.
class Pinturas : public QObject {
 public:
  explicit Pinturas(QWidget* w) { w->installEventFilter(this); }
  int veces = 0;
  // Returning false passes the event on, so the watched widget still paints itself and only the
  // count is added.
  bool eventFilter(QObject*, QEvent* e) override {
    veces += e->type() == QEvent::Paint;
    return false;
  }
};

// Looks at both sides of saving paint work: 20 moves that leave the handle in place may cause
// fewer than 5 paintings, yet a handle that really moves must be painted. A bar that never
// repainted would pass the first check and fail the second.
TEST_F(Deshacer, LaBarraDeUnaListaLargaSeDibujaSoloSiCambia) {
  AbrirGeneralesQueVanYVienen(600);
  QScrollBar* barra = principal->lstMovimientos->verticalScrollBar();
  ASSERT_TRUE(barra->isVisible());
  Pinturas pinturas(barra);
  // Each move adds a row at the end: the handle, as small as it gets, stays at the bottom.
  for (int m = 0; m < 20; ++m) {
    PasoDeGeneral();
    Procesar();
  }
  EXPECT_LT(pinturas.veces, 5) << "the bar was drawn again for moves that left it as it was";
  EXPECT_EQ(barra->value(), barra->maximum()) << "the list follows the last move";
  const int antes = pinturas.veces;
  barra->setValue(0);
  Procesar();
  Procesar();
  EXPECT_GT(pinturas.veces, antes) << "a handle that moves is drawn where it is";
}

// What Qt's own bar with the same style, palette, size, range and value looks like.
QImage BarraDeQt(const QScrollBar& barra) {
  QScrollBar suya(Qt::Vertical);
  suya.setStyle(barra.style());
  suya.setPalette(barra.palette());
  suya.resize(barra.size());
  // The range must come before the value, since setValue clamps to the current range. A new bar
  // goes from 0 to 99, so a value of 250 set first would end up as 99.
  suya.setRange(barra.minimum(), barra.maximum());
  suya.setPageStep(barra.pageStep());
  suya.setValue(barra.value());
  return suya.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bar paints itself from pictures it keeps of its groove and of its
// recent looks: at the top, in the middle and at the bottom it must look
// exactly as Qt's own bar with the same range, value and size.
TEST_F(Deshacer, LaBarraDeLaListaSeVeComoLaDeQt) {
  AbrirGeneralesQueVanYVienen(120);
  QScrollBar* barra = principal->lstMovimientos->verticalScrollBar();
  ASSERT_TRUE(barra->isVisible());
  // With an empty range the three values below would all be the same, and the test would compare
  // one look three times.
  ASSERT_GT(barra->maximum(), 0);
  for (const int valor : {barra->minimum(), barra->maximum() / 2, barra->maximum()}) {
    barra->setValue(valor);
    Procesar();
    Procesar();
    EXPECT_EQ(barra->grab().toImage().convertToFormat(QImage::Format_RGB32), BarraDeQt(*barra)) << "value " << valor;
  }
  Capturar("lista-larga");
}

// The bar is painted again only in the rows whose look changed, from
// pictures it keeps of itself: after moves, undos and redos what the screen
// shows of it must still be Qt's own bar, pixel for pixel, and the dock
// under it is not painted again for it.
TEST_F(Deshacer, LaBarraEnPantallaEsLaDeQtTrasJugarYDeshacer) {
  AbrirGeneralesQueVanYVienen(300);
  QScrollBar* barra = principal->lstMovimientos->verticalScrollBar();
  ASSERT_TRUE(barra->isVisible());
  // Offscreen, a scaled window is grabbed by its size in points: a quarter of it at twice the scale.
  if (barra->devicePixelRatioF() != 1) GTEST_SKIP() << "the screen is grabbed whole only at scale 1";
  // Reads the pixels the screen holds instead of asking the bar to paint itself, so strips left
  // over from an earlier look show up. The bar's place is given in points and used to cut in
  // pixels, which agree only at scale 1.
  auto enPantalla = [&] {
    const QRect r(barra->mapTo(principal.get(), QPoint()), barra->size());
    return principal->screen()->grabWindow(principal->winId()).toImage().copy(r).convertToFormat(QImage::Format_RGB32);
  };
  // Installed once the list is open and filled, so the paintings of opening it are not counted and
  // the final count can be required to be zero.
  Pinturas pinturasDock(principal->dockMovimientos);
  // The order matters, as each step starts from what the one before left. From 300 rows the first
  // move makes 301; the undos and the redo keep 301; the move after the second undo replaces the
  // undone row, still 301; the last two moves make 303. The two scrolling steps come before a move
  // so that it has to bring the list back to the bottom.
  const std::vector<std::pair<const char*, std::function<void()>>> pasos = {
      {"a move", [&] { PasoDeGeneral(); }},
      {"an undo", [&] { Tecla(Qt::Key_Z, Qt::ControlModifier); }},
      {"a redo", [&] { Tecla(Qt::Key_Y, Qt::ControlModifier); }},
      {"an undo", [&] { Tecla(Qt::Key_Z, Qt::ControlModifier); }},
      {"a move in place of the undone one", [&] { PasoDeGeneral(); }},
      {"the list at its top", [&] { barra->setValue(0); }},
      {"the list halfway", [&] { barra->setValue(barra->maximum() / 2); }},
      {"a move, back at the bottom", [&] { PasoDeGeneral(); }},
      {"another move", [&] { PasoDeGeneral(); }},
  };
  // Compared after each step, not just at the end, so that a wrong strip is reported at the step
  // that left it. The reference bar is built anew each time from the current range and value.
  for (const auto& [paso, hacer] : pasos) {
    hacer();
    Procesar();
    Procesar();
    EXPECT_EQ(enPantalla(), BarraDeQt(*barra)) << "after " << paso;
  }
  EXPECT_EQ(barra->value(), barra->maximum()) << "the list follows the last move";
  EXPECT_EQ(pinturasDock.veces, 0) << "the dock was painted again under the bar";
  // The window as the screen shows it, not painted anew as a grab would.
  if (const char* carpetaCapturas = std::getenv("VTO_CAPTURAS"))
    principal->screen()
        ->grabWindow(principal->winId())
        .save(QString::fromUtf8(carpetaCapturas) + "/lista-larga-en-pantalla.png");
}

TEST_F(Deshacer, LaUltimaJugadaQuedaMarcadaSinTaparNada) {
  AbrirLocal(5, Partida);
  QWidget* origen = ventana->marcaUltimaOrigen;
  QWidget* destino = ventana->marcaUltimaDestino;
  EXPECT_FALSE(origen->isVisible()) << "no move yet";
  const QImage antes = ventana->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  Mover(13, 14);
  ASSERT_TRUE(origen->isVisible());
  ASSERT_TRUE(destino->isVisible());
  EXPECT_TRUE(origen->geometry().contains(EnCasilla(13, 930)));
  EXPECT_TRUE(destino->geometry().contains(EnCasilla(14, 930)));
  EXPECT_EQ(origen->accessibleName(), "Último movimiento desde Cuadro: 13 (3,3)");
  EXPECT_EQ(destino->accessibleName(), "Último movimiento hasta Cuadro: 14 (3,4)");

  // Seen on a grey screen: the empty origin square is darker than before.
  const QImage despues = ventana->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  const QRect cuadro = EnCasilla(13, 930);
  // A pixel counts when its grey level changes by more than 60 out of 255, in either direction.
  // More than a twentieth of the square must change: for 40 by 40 pixels, over 80 of them.
  int cambiados = 0;
  for (int y = cuadro.top(); y <= cuadro.bottom(); ++y)
    for (int x = cuadro.left(); x <= cuadro.right(); ++x)
      cambiados += std::abs(qGray(antes.pixel(x, y)) - qGray(despues.pixel(x, y))) > 60;
  EXPECT_GT(cambiados, cuadro.width() * cuadro.height() / 20);

  // In front of it: the unit that moved, the markers and the hint.
  EXPECT_EQ(ventana->childAt(EnCasilla(14, 930).center()), ventana->picUnidad(14));
  // Puts a unit of player 2 on 13, within reach of the general on 14. The last move now ends on
  // 13, so the marker for an allowed move and the mark lie over the same square.
  Mover(8, 13);
  ClicUnidad(14);
  ASSERT_NE(ventana->picMovimientoPermitido(13), nullptr);
  EXPECT_EQ(ventana->childAt(ventana->picMovimientoPermitido(13)->geometry().center()),
            ventana->picMovimientoPermitido(13));
  // Qt paints sibling widgets in the order of this list, so a later index means in front, and it
  // can be checked without a hint on screen. A frame that was not found gives index -1 and fails
  // the check.
  const QObjectList hijos = ventana->children();
  for (const char* nombre : {"marcoSugerenciaOrigen", "marcoSugerenciaDestino"})
    EXPECT_LT(hijos.indexOf(ventana->marcaUltimaDestino), hijos.indexOf(ventana->findChild<QWidget*>(nombre)))
        << nombre << " is painted after the mark";
  Capturar("ultima-jugada");

  // Takes back 8 to 13, so the mark returns to the move before, 13 to 14. The next undo leaves no
  // move to mark, and both marks hide.
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(origen->geometry().contains(EnCasilla(13, 930))) << "undo marks the move before";
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(origen->isVisible());
  EXPECT_FALSE(destino->isVisible());
}

TEST_F(Deshacer, DeshacerLaJugadaGanadoraReabreElJuegoYLaRevanchaEmpiezaOtro) {
  // Player 1's infantry on 13 is two steps below the flag on 3: 13 to 8, a move by player 2, then
  // 8 to 3 takes the flag. The winning move is the third, row 2 of the list.
  const std::vector<Pieza> piezas = {{13, 1, INF}, {23, 1, BAN}, {3, 2, BAN}, {1, 2, GEN}, {5, 2, INF}};
  AbrirLocal(5, piezas);
  const Principal inicio = estado;
  Mover(13, 8);
  Mover(1, 6);
  Mover(8, 3);
  ASSERT_TRUE(ventana->JuegoTerminado());
  EXPECT_EQ(ventana->lblSituacion->text(), "Gana el Jugador 1");
  Capturar("situacion-gana");
  EXPECT_EQ(ventana->lblJ1_Estado->text(), "En Turno");
  EXPECT_TRUE(principal->mnuRevancha->isVisible());
  EXPECT_FALSE(principal->mnuGuardarJuego->isVisible());
  EXPECT_TRUE(FuenteFila(2).bold()) << "the winning move is marked";
  EXPECT_TRUE(Lista().back().endsWith(" — gana"));

  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(ventana->JuegoTerminado());
  for (int n : Unidades()) EXPECT_TRUE(ventana->picUnidad(n)->isEnabled()) << n;
  EXPECT_TRUE(principal->mnuGuardarJuego->isVisible());
  EXPECT_FALSE(principal->mnuRevancha->isVisible());
  // This game has one move per turn, so there are no remaining moves to tell and the label goes
  // empty once the win is undone.
  EXPECT_EQ(ventana->lblSituacion->text(), "");
  Mover(8, 3);
  ASSERT_TRUE(ventana->JuegoTerminado()) << "won again";
  // The same victory message is expected twice: once for the first win and once for the win made
  // again after the undo.
  EXPECT_EQ(avisos.Textos().count(QString::fromStdString(TextoFinLocal(TextoVictoria(Victoria::PorBandera, 1)))), 2);

  principal->mnuRevancha->trigger();
  Procesar();
  EXPECT_FALSE(ventana->JuegoTerminado());
  // Only the squares are compared with the start, because the turn differs: player 1 opened the
  // first game, and player 2, who lost, opens this one.
  EXPECT_TRUE(estado.Casillas == inicio.Casillas);
  EXPECT_EQ(estado.JugadorActual, 2) << "the loser starts the rematch, unless Opciones says otherwise";
  TableroComoLaTabla();
  for (int n : Unidades()) EXPECT_TRUE(ventana->picUnidad(n)->isEnabled()) << n;
  EXPECT_TRUE(Lista().isEmpty());
  EXPECT_FALSE(ventana->marcaUltimaOrigen->isVisible());
  EXPECT_FALSE(principal->mnuRevancha->isVisible());
  // The rematch starts a new history, so undo cannot lead back into the game that was won.
  EXPECT_FALSE(principal->mnuDeshacer->isEnabled());
  EXPECT_EQ(principal->NuevoJuego(), nullptr) << "no setup window";
  Mover(1, 6);
  EXPECT_EQ(estado.Casillas[6].Jugador, 2);
}

// The whole round a person makes against the computer: a bad move taken
// back, the list and the computer's move on the board, a win, the win taken
// back and made again, and a rematch.
TEST_F(Deshacer, ContraLaComputadoraDePrincipioAFin) {
  // The general on 8 stands right below the flag on 3, so player 1 can win at once. Moving to 9
  // instead is the bad move that gets taken back.
  const std::vector<Pieza> piezas = {{8, 1, GEN}, {21, 1, BAN}, {3, 2, BAN}, {25, 2, GEN}};
  AbrirLocal(5, piezas, 1, true);
  principal->mnuListaMovimientos->trigger();
  const Principal inicio = estado;
  Mover(8, 9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1; }, 5000));
  ASSERT_EQ(Lista().size(), 2);
  EXPECT_TRUE(Lista()[1].startsWith("2. Jugador 2: General 25 (5,5) → "));
  // The computer chooses its own destination, so the test looks for its only general on the board.
  // 0 is no square and stands for not found.
  int destinoComputadora = 0;
  for (int n = 1; n <= 25; ++n)
    if (n != 25 && estado.Casillas[n].Jugador == 2 && estado.Casillas[n].TUnidad == GEN) destinoComputadora = n;
  ASSERT_NE(destinoComputadora, 0);
  EXPECT_TRUE(ventana->marcaUltimaDestino->geometry().contains(EnCasilla(destinoComputadora, 930)))
      << "the computer's move is marked";
  EXPECT_TRUE(ventana->marcaUltimaOrigen->geometry().contains(EnCasilla(25, 930)));

  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(estado.Casillas == inicio.Casillas);
  Mover(8, 3);
  ASSERT_TRUE(ventana->JuegoTerminado());
  EXPECT_TRUE(avisos.Textos().contains(QString::fromStdString(TextoFinLocal(TextoVictoria(Victoria::PorBandera, 1)))));
  // Both rows, the person's move and the computer's reply, had been undone; the new move drops the
  // two and leaves a single row.
  EXPECT_EQ(Lista().size(), 1) << "the winning move replaced what was undone";
  Tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(ventana->JuegoTerminado());
  EXPECT_TRUE(principal->mnuGuardarJuego->isVisible());
  // The win ended the game before any reply, so this undo took back just one move and the person
  // is in turn. The wait would reveal a computer that moved all the same.
  QTest::qWait(50);
  EXPECT_TRUE(estado.Casillas == inicio.Casillas) << "the person is in turn: the computer waits";
  Mover(8, 3);
  ASSERT_TRUE(ventana->JuegoTerminado());
  principal->mnuRevancha->trigger();
  Procesar();
  EXPECT_TRUE(estado.Casillas == inicio.Casillas);
  EXPECT_FALSE(ventana->JuegoTerminado());
  TableroComoLaTabla();
}

TEST_F(Deshacer, QuienNoPuedeMoverPasaConUnMensaje) {
  Arrancar();
  // Must be in place before Abrir, because the pass happens as the game opens, before anyone has
  // moved. The check runs while the message is being given.
  avisos.alInformar = [&](const QString&) { EXPECT_TRUE(AlDia()) << "the pass's message"; };
  // Player 1's infantry already stands in the top row, on 3 (1,3), and its only other unit is the
  // flag, so it has no move from the first turn on.
  Abrir(5, {{3, 1, INF}, {21, 1, BAN}, {13, 2, GEN}, {5, 2, BAN}});
  Procesar();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, "El Jugador 1 no puede mover ninguna unidad.\r\n\r\nEl turno pasa al Jugador 2.");
  EXPECT_EQ(estado.JugadorActual, 2);
  EXPECT_EQ(ventana->lblJ2_Estado->text(), "En Turno");
  ClicUnidad(13);
  EXPECT_EQ(Seleccionada(), 13);

  ClicUnidad(13);
  // Still stuck after each move of the other: the player knows already.
  for (const auto& [origen, destino] : {std::pair{13, 14}, std::pair{14, 13}, std::pair{13, 14}}) {
    Mover(origen, destino);
    // Player 1 passes again after each move, so the turn is back with player 2 every time.
    EXPECT_EQ(estado.JugadorActual, 2);
  }
  EXPECT_EQ(avisos.llamadas.size(), 1u) << "a pass is told once, not after every move of the other player";
  // Every turn has its numbered line, the passes too.
  principal->mnuListaMovimientos->trigger();
  Procesar();
  Capturar("lista-con-pases");
  const VistaMovimientos* lista = principal->lstMovimientos;
  // A row stands for one move together with the passes around it. Row 1 has two lines, the move
  // and the pass after it; row 0 has three, as the opening pass has no earlier move to join.
  EXPECT_GE(lista->RectanguloFila(1).height(), 2 * lista->fontMetrics().height()) << "a move and its pass, a line each";
  EXPECT_GT(lista->RectanguloFila(0).height(), lista->RectanguloFila(1).height())
      << "the first pass heads the first row";
  // Line numbers count turns, not rows: one opening pass and three moves, each followed by a pass,
  // give 1 + 3 × 2 = 7 numbered lines in three rows.
  EXPECT_EQ(Lista(), (QStringList{"1. Jugador 1: pasa, no puede mover\n2. Jugador 2: General 13 (3,3) → 14 (3,4)\n"
                                  "3. Jugador 1: pasa, no puede mover",
                                  "4. Jugador 2: General 14 (3,4) → 13 (3,3)\n5. Jugador 1: pasa, no puede mover",
                                  "6. Jugador 2: General 13 (3,3) → 14 (3,4)\n7. Jugador 1: pasa, no puede mover"}));
}

}  // namespace
