#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "juego/partida_en_curso.h"
#include "rules/turnos.h"
#include "tablero_prueba.h"
#include "ui/cuadro_imagen.h"
#include "ui/deslizamiento.h"
#include "ui/frmEnJuego.h"
#include "ui/frmOpciones.h"
#include "ui/lista_movimientos.h"
#include "ui/twips.h"

namespace {

// Where a game window's frame stood each time it was shown in one program.
class VigiaDeApariciones : public QObject {
 public:
  // The filter is installed on the application, so it sees the events of both programs; the area
  // given here is what tells one program's windows from the other's.
  explicit VigiaDeApariciones(QMdiArea* area) : area_(area) {}
  std::vector<QPoint> lugares;

 protected:
  // Runs before the frame handles its own Show event, so the position noted is the one it is shown
  // with, and a later correction would not hide a wrong first place. Returning false lets the
  // event go on to its receiver.
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Show) {
      auto* marco = qobject_cast<QMdiSubWindow*>(objeto);
      if (marco && marco->mdiArea() == area_ && qobject_cast<frmEnJuego*>(marco->widget()))
        lugares.push_back(marco->pos());
    }
    return false;
  }

 private:
  QMdiArea* area_;
};

// Two copies of the program in one process, each with its own state, on one
// shared file: the first plays player 1, the second player 2.
class DosProgramas : public EntornoVentanas {
 protected:
  // Leaves the shared file ready before any window exists, since joining reads it. Cells are
  // numbered row by row from 1, so on this 5x5 board 21, 23 and 24 lie in the bottom row and 2, 3
  // and 5 in the top one.
  void SetUp() override {
    EntornoVentanas::SetUp();
    EscribirConfig("0;0;5;1;\r\n");
    Principal partida;
    DimensionarTablero(partida, 5);
    CalcularPosiciones(partida, TopTableroTwips, LeftTableroTwips);
    for (auto [k, jugador, tipo] : std::vector<std::array<int, 3>>{
             {23, 1, GEN}, {21, 1, BAN}, {24, 1, ELE}, {3, 2, GEN}, {5, 2, BAN}, {2, 2, ELE}}) {
      partida.Casillas[k].Jugador = static_cast<std::uint8_t>(jugador);
      partida.Casillas[k].TUnidad = static_cast<std::uint8_t>(tipo);
    }
    partida.JugadorActual = 1;
    compartido = (carpeta / "partida-red").string();
    ASSERT_TRUE(ReemplazarArchivo(compartido, TextoPartida(partida)));
  }
  // The second window goes first, while what the base fixture set up still stands.
  void TearDown() override {
    segundo.reset();
    EntornoVentanas::TearDown();
  }

  // Opciones, "Jugador de Red", then "Cargar Juego en Red" on the shared file.
  void EntrarEnRed(frmPrincipal& w, DialogoFalso& d, int jugador) {
    // The side is chosen before the click and the fake dialog's answer is queued before it too,
    // because the click itself runs the whole joining.
    w.estado().JugadorActualRed = static_cast<std::uint8_t>(jugador);
    w.mnuOpciones->trigger();
    ASSERT_NE(w.Opciones(), nullptr);
    d.respuestas = {QString::fromStdString(compartido)};
    QTest::mouseClick(w.Opciones()->btnCargarJuegoRed, Qt::LeftButton);
    Procesar();
    ASSERT_TRUE(w.estado().JuegoEnRed);
    ASSERT_NE(w.EnJuego(), nullptr);
  }

  // Any change to the shared file that a test wants both sides to start from must be made before
  // this call. Clearing the second program's notices drops those of its start-up.
  void Empezar() {
    Arrancar();
    segundo = std::make_unique<frmPrincipal>(estado2, avisos2, dialogo2);
    segundo->Form_Load(QString::fromStdString(carpeta.string()));
    avisos2.llamadas.clear();
    EntrarEnRed(*principal, dialogo, 1);
    EntrarEnRed(*segundo, dialogo2, 2);
  }

  // One second on a program's clock, as tmrRed would give it.
  static void Segundo(frmPrincipal& w) {
    // Calls the timer's handler directly, so tests need not wait in real time. A stopped timer
    // gets no tick, just as it would fire none, which lets a program that has left the game stay
    // out of it.
    if (w.tmrRed.isActive()) w.tmrRed_Timer();
    Procesar();
  }

  static void Clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    // Clicks 4 pixels in from the lower right corner; with no point given, QTest would click the
    // centre.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() - 4));
    Procesar();
  }
  // The first click selects the unit, and the second lands on the mark for a permitted
  // destination, so the move goes through the same path as a player's.
  static void Mover(frmPrincipal& w, int origen, int destino) {
    Clic(w.EnJuego()->picUnidad(origen));
    Clic(w.EnJuego()->picMovimientoPermitido(destino));
  }
  // Having the turn is not enough: once the move is sent, TurnoEnviado keeps the side from playing
  // again.
  static bool EnTurno(frmPrincipal& w) {
    const Principal& e = w.estado();
    return e.JuegoEnRed && !e.TurnoEnviado && e.JugadorActual == e.JugadorActualRed;
  }
  // The title belongs to the MDI frame around the board, hence the parent widget.
  static QString Titulo(frmPrincipal& w) { return w.EnJuego()->parentWidget()->windowTitle(); }

  std::string compartido;
  // The second window works on these three objects themselves, so tests read its state and notices
  // here. It is declared after them and is therefore destroyed before them.
  Principal estado2;
  AvisosFalsos avisos2;
  DialogoFalso dialogo2;
  std::unique_ptr<frmPrincipal> segundo;
};

TEST_F(DosProgramas, JueganUnaPartidaEnteraYElTableroSeReabreEnSuSitioSinParpadeo) {
  Empezar();
  frmPrincipal& uno = *principal;
  frmPrincipal& dos = *segundo;
  // The refreshes alone carry the turns, as on a share whose changes the
  // kernel never reports; vigia_archivo_test.cpp plays with the watch.
  for (frmPrincipal* w : {&uno, &dos}) w->vigiaRed.Detener();
  EXPECT_FALSE(uno.mnuGuardarJuego->isVisible());
  FijarPosicion(dos.EnJuego(), 750, 1500);
  const QPoint lugar = PosicionVentana(dos.EnJuego());
  VigiaDeApariciones vigia(dos.area());
  qApp->installEventFilter(&vigia);

  std::map<frmPrincipal*, std::vector<std::pair<int, int>>> guion = {{&uno, {{23, 19}, {19, 15}, {15, 10}, {10, 5}}},
                                                                     {&dos, {{2, 7}, {7, 2}, {2, 7}}}};
  int reconstrucciones = 0;
  for (int s = 0; s < 200 && (uno.estado().JuegoEnRed || dos.estado().JuegoEnRed); ++s) {
    for (frmPrincipal* w : {&uno, &dos}) {
      if (EnTurno(*w) && !guion[w].empty()) {
        const auto [o, d] = guion[w].front();
        guion[w].erase(guion[w].begin());
        Mover(*w, o, d);
      }
      const frmEnJuego* antes = w->EnJuego();
      Segundo(*w);
      if (w == &dos && dos.EnJuego() != antes && dos.estado().JuegoEnRed) {
        ++reconstrucciones;
        EXPECT_EQ(PosicionVentana(dos.EnJuego()), lugar);
        EXPECT_EQ(Titulo(dos), "Actualizando...");
        EXPECT_EQ(dos.EnJuego()->lblJ1_Estado->text(), QString::fromStdString(EstadoJugador(dos.estado(), 1)));
        EXPECT_TRUE(dos.area()->updatesEnabled());
      }
    }
  }
  qApp->removeEventFilter(&vigia);

  EXPECT_TRUE(guion[&uno].empty());
  EXPECT_GT(reconstrucciones, 3);
  EXPECT_EQ(vigia.lugares.size(), static_cast<std::size_t>(reconstrucciones) + 1) << "+1: the win received";
  for (const QPoint& p : vigia.lugares) EXPECT_EQ(p, lugar) << "a rebuilt window is shown only in its place";
  EXPECT_EQ(dos.EnJuego()->picUnidad(21)->toolTip(), "Cuadro: 21 (5,1)");

  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(uno.estado()) + "11\r\n");
  EXPECT_TRUE(dos.estado().Casillas == uno.estado().Casillas);
  EXPECT_EQ(dos.Sesion()->Partida().Jugadas(), uno.Sesion()->Partida().Jugadas()) << "the same story on both";
  EXPECT_EQ(uno.Sesion()->Partida().Jugadas().size(), 7u);
  EXPECT_EQ(Titulo(uno), "Victoria - Juego finalizado");
  EXPECT_EQ(Titulo(dos), "Derrota - Juego finalizado");
  for (frmPrincipal* w : {&uno, &dos}) {
    EXPECT_EQ(w->EnJuego()->lblJ1_Estado->text(), "Victoria");
    EXPECT_EQ(w->EnJuego()->lblJ2_Estado->text(), "Derrota");
    EXPECT_FALSE(w->estado().JuegoEnRed);
    EXPECT_FALSE(w->tmrRed.isActive());
  }
  ASSERT_FALSE(avisos2.llamadas.empty());
  EXPECT_EQ(avisos2.llamadas.back().texto,
            "JUGADOR -1- HA VENCIDO\r\n\r\nCierre la ventana del Tablero para iniciar otro juego");
  EXPECT_EQ(avisos2.llamadas.back().titulo, "Velmora - Tarvon - OTZ");
  EXPECT_EQ(avisos2.llamadas.back().icono, Avisos::Icono::Informacion);
}

// The other side's move is listed, marked and told on the computer that
// waited, and each side keeps its story across every rebuild of its board.
TEST_F(DosProgramas, LaJugadaDelOtroLadoSeListaSeMarcaYSeDiceYNadaSePierdeAlReconstruir) {
  Empezar();
  frmPrincipal& uno = *principal;
  frmPrincipal& dos = *segundo;
  dos.mnuListaMovimientos->trigger();
  EXPECT_TRUE(dos.mnuListaMovimientos->isVisible()) << "network play lists its moves too";
  EXPECT_FALSE(dos.mnuDeshacer->isVisible());
  Mover(uno, 23, 19);
  for (int s = 0; s < 2 * 6 && !EnTurno(dos); ++s) Segundo(dos);
  ASSERT_TRUE(EnTurno(dos));

  const auto lista = [](frmPrincipal& w) {
    std::vector<std::string> filas;
    for (int f = 0; f < w.modeloMovimientos->rowCount(); ++f)
      filas.push_back(w.modeloMovimientos->index(f).data().toString().toStdString());
    return filas;
  };
  const auto marcada = [](frmPrincipal& w, int origen, int destino) {
    const frmEnJuego* v = w.EnJuego();
    return v->marcaUltimaOrigen->isVisible() && v->marcaUltimaDestino->isVisible() &&
           v->marcaUltimaOrigen->accessibleName().endsWith(QStringLiteral("Cuadro: %1 (5,3)").arg(origen)) &&
           v->marcaUltimaDestino->accessibleName().endsWith(QStringLiteral("Cuadro: %1 (4,4)").arg(destino));
  };
  const std::vector<std::string> unaJugada = {"1. Jugador 1: General 23 (5,3) → 19 (4,4)"};
  EXPECT_EQ(lista(dos), unaJugada);
  EXPECT_TRUE(marcada(dos, 23, 19));
  EXPECT_EQ(dos.EnJuego()->UltimoAnuncio(),
            "Jugador 1 mueve General del cuadro 23 (5,3) al cuadro 19 (4,4). Turno del Jugador 2.");

  // Player 1 waits and rebuilds at each refresh: its own move stays listed and marked.
  const frmEnJuego* antes = uno.EnJuego();
  for (int s = 0; s < 6; ++s) Segundo(uno);
  ASSERT_NE(uno.EnJuego(), antes) << "rebuilt";
  EXPECT_EQ(lista(uno), unaJugada);
  EXPECT_TRUE(marcada(uno, 23, 19));
  EXPECT_EQ(uno.EnJuego()->UltimoAnuncio(), "") << "nothing new to tell";

  // Player 2's reply reaches player 1 the same way.
  Mover(dos, 2, 7);
  for (int s = 0; s < 2 * 6 && !EnTurno(uno); ++s) Segundo(uno);
  ASSERT_TRUE(EnTurno(uno));
  EXPECT_EQ(lista(uno), lista(dos));
  EXPECT_EQ(lista(uno).size(), 2u);
  EXPECT_EQ(uno.EnJuego()->UltimoAnuncio(),
            "Jugador 2 mueve Elefante del cuadro 2 (1,2) al cuadro 7 (2,2). Turno del Jugador 1.");
  if (const char* capturas = std::getenv("VTO_CAPTURAS")) {
    std::filesystem::create_directories(capturas);
    dos.grab().save(QString::fromUtf8(capturas) + "/red_lado2_tras_su_jugada.png");
    uno.mnuListaMovimientos->trigger();
    Procesar();
    uno.grab().save(QString::fromUtf8(capturas) + "/red_lado1_recibe.png");
  }
}

// A file edited by hand: no moves of player 1 lead to it. Player 2 takes it
// as it stands, is told so, and plays on from it.
// The other computer's move slides on this one's board like a move made here.
TEST_F(DosProgramas, LaJugadaDelOtroLadoSeDesliza) {
  Empezar();
  frmPrincipal& uno = *principal;
  frmPrincipal& dos = *segundo;
  std::int64_t ahora = 0;
  // The refresh builds the window again around the turn it brings.
  dos.RelojDeslizamiento = [&] { return ahora; };
  Mover(uno, 23, 19);
  for (int s = 0; s < 2 * 6 && !EnTurno(dos); ++s) Segundo(dos);
  ASSERT_TRUE(EnTurno(dos));
  Deslizamiento* d = dos.EnJuego()->deslizamiento;
  ASSERT_TRUE(d->EnCurso());
  const auto enCasilla = [&](int n) {
    return twips(estado2.Casillas[n].PosYTwips, estado2.Casillas[n].PosXTwips, 930, 930);
  };
  EXPECT_EQ(d->RectanguloActual(), enCasilla(23));
  ASSERT_NE(dos.EnJuego()->picUnidad(19), nullptr);
  EXPECT_EQ(dos.EnJuego()->picUnidad(19)->geometry(), enCasilla(19)) << "the board is at the end at once";
  ahora += Deslizamiento::DuracionMs;
  d->Actualizar();
  EXPECT_FALSE(d->EnCurso());
}

TEST_F(DosProgramas, UnaPosicionALaQueNoLlevanJugadasSeTomaTalCualYSeDice) {
  Empezar();
  frmPrincipal& dos = *segundo;
  for (int s = 0; s < 6; ++s) Segundo(dos);
  ASSERT_TRUE(estado2.TurnoEnviado);
  Principal editada = estado2;
  editada.Casillas[13].Jugador = 1;
  editada.Casillas[13].TUnidad = GEN;
  editada.Casillas[23].Jugador = editada.Casillas[23].TUnidad = 0;
  editada.Casillas[24].Jugador = editada.Casillas[24].TUnidad = 0;
  editada.JugadorActual = 2;
  ASSERT_TRUE(ReemplazarArchivo(compartido, TextoPartida(editada)));
  avisos2.llamadas.clear();
  bool tableroALaVista = false;
  avisos2.alInformar = [&](const QString&) {
    tableroALaVista = dos.EnJuego() && dos.EnJuego()->picUnidad(13) && dos.EnJuego()->isVisible();
  };
  for (int s = 0; s < 6 && !EnTurno(dos); ++s) Segundo(dos);
  ASSERT_TRUE(EnTurno(dos));
  EXPECT_TRUE(estado2.Casillas == editada.Casillas);
  ASSERT_EQ(avisos2.llamadas.size(), 1u);
  EXPECT_EQ(avisos2.llamadas[0].texto, QString::fromStdString(TextoPosicionRecibida(1)));
  EXPECT_TRUE(tableroALaVista) << "the board shows the position before the message tells of it";
  ASSERT_EQ(dos.Sesion()->Partida().Jugadas().size(), 1u);
  EXPECT_TRUE(dos.Sesion()->Partida().Jugadas()[0].posicionNueva);
  EXPECT_FALSE(dos.EnJuego()->marcaUltimaDestino->isVisible());
  Mover(dos, 2, 7);
  EXPECT_TRUE(estado2.TurnoEnviado) << "the turn after it is written as any other";
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(estado2));
}

// Player 2's infantry stands on the bottom row and cannot move: its computer
// passes once player 1's move is in, and each side lists the pass as a local
// game does. Messages let events run, as a real message box does.
TEST_F(DosProgramas, UnPaseSeEscribeYSeListaIgualEnLosDosLados) {
  Principal casi = TableroCon(5, {{13, 1, GEN}, {21, 1, BAN}, {24, 2, INF}, {5, 2, BAN}}, 1);
  ASSERT_TRUE(ReemplazarArchivo(compartido, TextoPartida(casi)));
  Empezar();
  for (AvisosFalsos* a : {&avisos, &avisos2}) a->alInformar = [](const QString&) { Procesar(); };
  Mover(*principal, 13, 14);
  for (int s = 0; s < 2 * 6 && !(EnTurno(*principal) && estado2.TurnoEnviado); ++s) {
    Segundo(*segundo);
    Segundo(*principal);
  }
  ASSERT_TRUE(EnTurno(*principal));
  ASSERT_TRUE(estado2.TurnoEnviado);
  const std::string pase = "1. Jugador 1: General 13 (3,3) → 14 (3,4)\n2. Jugador 2: pasa, no puede mover";
  for (frmPrincipal* w : {principal.get(), segundo.get()}) {
    ASSERT_EQ(w->modeloMovimientos->rowCount(), 1);
    EXPECT_EQ(w->modeloMovimientos->index(0).data().toString().toStdString(), pase);
  }
  EXPECT_TRUE(avisos.Textos().contains(QString::fromStdString(TextoTurnoPasado(2))));
  EXPECT_TRUE(avisos2.Textos().contains(QString::fromStdString(TextoTurnoPasado(2))));
  Mover(*principal, 14, 9);
  EXPECT_TRUE(estado.TurnoEnviado) << "player 1 plays on";
}

// Player 2 resigns in its turn: its computer writes player 1's win as a
// captured flag is written, and player 1's computer shows its win as it
// shows a win received.
TEST_F(DosProgramas, RendirseEscribeLaVictoriaDelOtroLadoYEsteLaMuestra) {
  Empezar();
  frmPrincipal& uno = *principal;
  frmPrincipal& dos = *segundo;
  EXPECT_TRUE(uno.mnuDeclararRendicion->isEnabled());
  EXPECT_FALSE(dos.mnuDeclararRendicion->isEnabled()) << "not in its turn";
  Mover(uno, 23, 19);
  for (int s = 0; s < 12 && !EnTurno(dos); ++s) Segundo(dos);
  ASSERT_TRUE(EnTurno(dos));
  EXPECT_FALSE(uno.mnuDeclararRendicion->isEnabled());
  ASSERT_TRUE(dos.mnuDeclararRendicion->isEnabled());

  avisos2.llamadas.clear();
  avisos2.respuestas = {true};
  dos.mnuDeclararRendicion->trigger();
  Procesar();
  ASSERT_GE(avisos2.llamadas.size(), 2u);
  EXPECT_TRUE(avisos2.llamadas[0].pregunta);
  EXPECT_EQ(avisos2.llamadas[1].texto.toStdString(), TextoRendicion(2));
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(dos.estado()) + "11\r\n")
      << "the final position with player 1's win line";
  EXPECT_FALSE(dos.estado().JuegoEnRed);
  EXPECT_EQ(Titulo(dos), "Derrota - Juego finalizado");

  for (int s = 0; s < 12 && uno.estado().JuegoEnRed; ++s) Segundo(uno);
  EXPECT_FALSE(uno.estado().JuegoEnRed);
  EXPECT_FALSE(uno.tmrRed.isActive());
  EXPECT_EQ(Titulo(uno), "Victoria - Juego finalizado");
  EXPECT_TRUE(uno.estado().Casillas == dos.estado().Casillas);
  EXPECT_EQ(uno.Sesion()->Partida().Jugadas(), dos.Sesion()->Partida().Jugadas()) << "no position taken as new";
  for (frmPrincipal* w : {&uno, &dos}) {
    EXPECT_EQ(w->EnJuego()->lblJ1_Estado->text(), "Victoria");
    EXPECT_EQ(w->EnJuego()->lblJ2_Estado->text(), "Derrota");
    EXPECT_FALSE(w->mnuDeclararRendicion->isEnabled());
  }
  ASSERT_FALSE(avisos.llamadas.empty());
  EXPECT_EQ(avisos.llamadas.back().texto,
            "JUGADOR -1- HA VENCIDO\r\n\r\nCierre la ventana del Tablero para iniciar otro juego");
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(dos.estado()) + "11\r\n") << "nobody writes again";
}

// The same with a position after which player 2 cannot move: told of the
// position while events run, player 2's computer still passes and writes it.
TEST_F(DosProgramas, TrasUnaPosicionSinJugadasElPaseTambienSeEscribe) {
  Empezar();
  for (int s = 0; s < 6; ++s) Segundo(*segundo);
  ASSERT_TRUE(estado2.TurnoEnviado);
  avisos2.alInformar = [](const QString&) { Procesar(); };
  const Principal atascada = TableroCon(5, {{13, 1, GEN}, {21, 1, BAN}, {24, 2, INF}, {5, 2, BAN}}, 2);
  ASSERT_TRUE(ReemplazarArchivo(compartido, TextoPartida(atascada)));
  for (int s = 0; s < 6; ++s) Segundo(*segundo);
  Procesar();
  EXPECT_TRUE(estado2.TurnoEnviado);
  EXPECT_EQ(estado2.JugadorActual, 1);
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(estado2)) << "the pass is in the shared file";
  EXPECT_TRUE(avisos2.Textos().contains(QString::fromStdString(TextoTurnoPasado(2))));
}

// A side whose program went (killed, or closed) joins the same game again
// and takes its list back; the shared file stays the record of the game.
TEST_F(DosProgramas, UnLadoQueVuelveAUnirseRecuperaSuLista) {
  Empezar();
  Mover(*principal, 23, 19);
  for (int s = 0; s < 2 * 6 && !EnTurno(*segundo); ++s) Segundo(*segundo);
  ASSERT_TRUE(EnTurno(*segundo));
  Mover(*segundo, 2, 7);
  const std::vector<RegistroJugada> lista = segundo->Sesion()->Partida().Jugadas();
  ASSERT_EQ(lista.size(), 2u);
  Procesar();
  segundo->EsperarHistorias();
  segundo.reset();
  estado2 = Principal{};
  segundo = std::make_unique<frmPrincipal>(estado2, avisos2, dialogo2);
  segundo->Form_Load(QString::fromStdString(carpeta.string()));
  EntrarEnRed(*segundo, dialogo2, 2);
  EXPECT_EQ(segundo->Sesion()->Partida().Jugadas(), lista);
  EXPECT_TRUE(segundo->EnJuego()->marcaUltimaDestino->isVisible());
  // Player 1's turn still reaches it as a move.
  for (int s = 0; s < 2 * 6 && !EnTurno(*principal); ++s) Segundo(*principal);
  ASSERT_TRUE(EnTurno(*principal));
  Mover(*principal, 19, 13);
  for (int s = 0; s < 3 * 6 && !EnTurno(*segundo); ++s) {
    Segundo(*segundo);
    Segundo(*principal);
  }
  ASSERT_TRUE(EnTurno(*segundo));
  EXPECT_EQ(segundo->Sesion()->Partida().Jugadas(), principal->Sesion()->Partida().Jugadas());
}

// Five ticks count down from 5 to 1, the sixth refreshes and the seventh starts again at 5. A full
// cycle is thus six ticks, which is why other tests give a program six to make it read the file.
TEST_F(DosProgramas, LaCuentaAtrasSeVeEnElTituloDelTablero) {
  Empezar();
  std::vector<QString> titulos;
  for (int s = 0; s < 7; ++s) {
    Segundo(*principal);
    titulos.push_back(Titulo(*principal));
  }
  EXPECT_EQ(titulos, (std::vector<QString>{
                         "Jugador -1- Actualización en: -5- segundos", "Jugador -1- Actualización en: -4- segundos",
                         "Jugador -1- Actualización en: -3- segundos", "Jugador -1- Actualización en: -2- segundos",
                         "Jugador -1- Actualización en: -1- segundos", "Actualizando...",
                         "Jugador -1- Actualización en: -5- segundos"}));
}

TEST_F(DosProgramas, CerrarElTableroTerminaLaRedSoloEnEsePrograma) {
  Empezar();
  ASSERT_TRUE(frmPrincipal::CerrarHija(principal->EnJuego()));
  Procesar();
  EXPECT_FALSE(estado.JuegoEnRed);
  EXPECT_FALSE(principal->tmrRed.isActive());
  EXPECT_TRUE(principal->mnuCargarJuego->isVisible());
  EXPECT_EQ(estado.JugadorActual, 1);

  const frmEnJuego* antes = segundo->EnJuego();
  // Twelve ticks are two full cycles, enough for the remaining side to refresh without its rival.
  for (int s = 0; s < 12; ++s) Segundo(*segundo);
  EXPECT_TRUE(estado2.JuegoEnRed);
  EXPECT_TRUE(segundo->tmrRed.isActive());
  EXPECT_NE(segundo->EnJuego(), antes) << "the other side goes on rebuilding";
  EXPECT_EQ(principal->EnJuego(), nullptr);
}

// The first program gets no tick between its move and the checks, so the written file can only
// come from the move itself. Six ticks then take the second program to its refresh, where it
// receives the board and the turn.
TEST_F(DosProgramas, UnaJugadaQueTerminaElTurnoEscribeElArchivoEnElActo) {
  Empezar();
  const std::string antes = LeerArchivo(compartido).value_or("");
  Mover(*principal, 23, 19);
  EXPECT_TRUE(estado.TurnoEnviado) << "written with no refresh in between";
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(estado));
  EXPECT_NE(LeerArchivo(compartido).value_or(""), antes);
  for (int s = 0; s < 6; ++s) Segundo(*segundo);
  EXPECT_TRUE(EnTurno(*segundo));
  EXPECT_TRUE(estado2.Casillas == estado.Casillas);
}

// "Cargar Juego en Red" with a board still open on another game, finished or
// not: the board is built afresh from the shared file, and the side in turn
// can play it.
TEST_F(DosProgramas, UnirseConUnTableroAbiertoLoReconstruyeDesdeElArchivo) {
  Arrancar();
  Principal otra;
  DimensionarTablero(otra, 6);
  CalcularPosiciones(otra, TopTableroTwips, LeftTableroTwips);
  // Cell 31 is row 6, column 1 of a 6x6 board, since 5*6+1 = 31. The computed positions are copied
  // back in because the assignment replaces the whole cell, so CalcularPosiciones has to run
  // first.
  otra.Casillas[31] = {1, GEN, otra.Casillas[31].PosXTwips, otra.Casillas[31].PosYTwips, 6, 1};
  otra.Casillas[6] = {2, BAN, otra.Casillas[6].PosXTwips, otra.Casillas[6].PosYTwips, 1, 6};
  otra.JugadorActual = 2;
  const std::string local = (carpeta / "local.txt").string();
  ASSERT_TRUE(ReemplazarArchivo(local, TextoPartida(otra)));
  dialogo.respuestas = {QString::fromStdString(local)};
  principal->mnuCargarJuego->trigger();
  Procesar();
  const frmEnJuego* viejo = principal->EnJuego();
  ASSERT_NE(viejo, nullptr);
  ASSERT_NE(viejo->picUnidad(31), nullptr);

  EntrarEnRed(*principal, dialogo, 1);
  frmEnJuego* nuevo = principal->EnJuego();
  EXPECT_NE(nuevo, viejo);
  EXPECT_EQ(estado.TableroX(), 5);
  EXPECT_EQ(estado.JugadorActual, 1);
  // A 5x5 board ends at cell 25, so a picture for 31 could only be left over from the old game.
  EXPECT_EQ(nuevo->picUnidad(31), nullptr);
  ASSERT_NE(nuevo->picUnidad(23), nullptr);
  EXPECT_EQ(nuevo->lblJ1_Estado->text(), QString::fromStdString(EstadoJugador(estado, 1)));
  Mover(*principal, 23, 19);
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(estado)) << "the side in turn plays on";
}

// The winner's write fails (a folder stands where the file was) and the
// winner closes the board: the timer goes on, the winner is warned, and the
// win is written once the file is back.
TEST_F(DosProgramas, UnaVictoriaSinEscribirSigueIntentandoseTrasCerrarElTablero) {
  Principal casi;
  DimensionarTablero(casi, 5);
  CalcularPosiciones(casi, TopTableroTwips, LeftTableroTwips);
  // Player 1's general on 10 stands right below the flag on 5, so a single move wins.
  for (auto [k, jugador, tipo] :
       std::vector<std::array<int, 3>>{{10, 1, GEN}, {21, 1, BAN}, {3, 2, GEN}, {5, 2, BAN}}) {
    casi.Casillas[k].Jugador = static_cast<std::uint8_t>(jugador);
    casi.Casillas[k].TUnidad = static_cast<std::uint8_t>(tipo);
  }
  casi.JugadorActual = 1;
  const std::string antes = TextoPartida(casi);
  ASSERT_TRUE(ReemplazarArchivo(compartido, antes));
  Empezar();

  std::filesystem::remove(compartido);
  // A folder with the file's own name makes the replacement fail. It stays empty, so the plain
  // remove further down can take it away.
  std::filesystem::create_directory(compartido);
  Mover(*principal, 10, 5);
  EXPECT_EQ(Titulo(*principal), "Victoria - Juego finalizado");
  // Cleared so that the single notice expected next is the one raised by closing the board.
  avisos.llamadas.clear();
  ASSERT_TRUE(frmPrincipal::CerrarHija(principal->EnJuego()));
  Procesar();
  EXPECT_TRUE(principal->tmrRed.isActive());
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromStdString(TextoVictoriaSinEscribir(compartido)));
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Exclamacion);

  for (int s = 0; s < 8; ++s) Segundo(*principal);
  std::filesystem::remove(compartido);
  // The file returns as it was before the winning move, so the win found in it afterwards must
  // come from a new attempt.
  ASSERT_TRUE(ReemplazarArchivo(compartido, antes));
  for (int s = 0; s < 6 && principal->tmrRed.isActive(); ++s) Segundo(*principal);
  EXPECT_FALSE(principal->tmrRed.isActive());
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), TextoPartida(estado) + "11\r\n");
  EXPECT_EQ(avisos.llamadas.back().texto, QString::fromStdString(TextoVictoriaEscrita(compartido)));
  // The second program has had no tick until now, so it never met the folder and learns of its
  // defeat from the finished file.
  for (int s = 0; s < 6; ++s) Segundo(*segundo);
  EXPECT_EQ(Titulo(*segundo), "Derrota - Juego finalizado");
}

// A person who leaves every box up. A box that waits for OK holds its
// program inside it for a while, as exec() does, with both clocks and the
// world going on; one that does not wait stays up to the end of the test.
// Each test watches one side for what network play must do meanwhile, and
// notes whether a box of that side opened before it was done stood open then.
class CajasSinCerrar : public DosProgramas {
 protected:
  static constexpr int SegundosConLaCaja = 20;

  void Empezar() {
    DosProgramas::Empezar();
    avisos.alInformar = [this](const QString&) { Abierta(1, avisos); };
    avisos2.alInformar = [this](const QString&) { Abierta(2, avisos2); };
  }

  // Until `hecho` holds on side `lado`, or the time is up.
  void Esperar(int lado, std::function<bool()> hecho, int segundos = 90) {
    vigilado_ = lado;
    hecho_ = std::move(hecho);
    visto_ = conCaja_ = false;
    abiertas_ = {};
    for (int s = 0; s < segundos && !visto_; ++s) Paso();
  }

  void Paso() {
    Segundo(*principal);
    Mirar();
    Segundo(*segundo);
    Mirar();
    ++reloj;
    if (mundo) mundo();
  }

  bool visto_ = false;
  bool conCaja_ = false;  // a box opened before it was done stood open when it was seen
  int reloj = 0;
  std::function<void()> mundo;

 private:
  void Abierta(int lado, AvisosFalsos& a) {
    Mirar();
    const bool cuenta = !visto_;
    if (cuenta) ++abiertas_[lado];
    if (!a.llamadas.back().espera) return;
    for (int s = 0; s < SegundosConLaCaja; ++s) Paso();
    if (cuenta) --abiertas_[lado];
  }
  void Mirar() {
    if (visto_ || !hecho_ || !hecho_()) return;
    visto_ = true;
    conCaja_ = abiertas_[vigilado_] > 0;
  }

  std::map<int, int> abiertas_;
  int vigilado_ = 0;
  std::function<bool()> hecho_;
};

// Garbage keeps landing in the shared file and then stays: both sides warn,
// player 1, who wrote last, puts its turn back, and player 2 takes it with
// its warning still up.
TEST_F(CajasSinCerrar, ConElAvisoAbiertoElOtroLadoRecibeLaReparacion) {
  Empezar();
  Mover(*principal, 23, 19);
  ASSERT_TRUE(estado.TurnoEnviado);
  const std::string turno = TextoPartida(estado);
  mundo = [this] {
    if (reloj < 30) {
      ASSERT_TRUE(ReemplazarArchivo(compartido, "basura " + std::to_string(reloj) + "\r\n"));
    }
  };
  Esperar(2, [&] { return EnTurno(*segundo) && estado2.Casillas == estado.Casillas; });
  EXPECT_TRUE(visto_);
  EXPECT_TRUE(conCaja_) << "player 2 went on refreshing behind its box";
  EXPECT_EQ(LeerArchivo(compartido).value_or(""), turno);
  for (AvisosFalsos* a : {&avisos, &avisos2}) {
    ASSERT_FALSE(a->llamadas.empty());
    EXPECT_TRUE(a->llamadas[0].texto.startsWith("No se puede usar el archivo compartido"))
        << a->llamadas[0].texto.toStdString();
    EXPECT_EQ(a->llamadas[0].icono, Avisos::Icono::Exclamacion);
    for (const auto& l : a->llamadas) EXPECT_FALSE(l.espera) << l.texto.toStdString();
  }
  EXPECT_TRUE(avisos2.Textos().contains(QString::fromStdString(TextoArchivoRecuperado(compartido))));
}

// Player 1's turn cannot be written (a folder stands where the file was);
// once the file is back the turn goes out with the warning still up.
TEST_F(CajasSinCerrar, ConElAvisoAbiertoElTurnoTerminadoSeEscribe) {
  Empezar();
  const std::string antes = LeerArchivo(compartido).value();
  std::filesystem::remove(compartido);
  std::filesystem::create_directory(compartido);
  Mover(*principal, 23, 19);
  ASSERT_FALSE(estado.TurnoEnviado);
  mundo = [&] {
    if (std::filesystem::is_directory(compartido) && avisos.llamadas.size() >= 1) {
      std::filesystem::remove(compartido);
      ASSERT_TRUE(ReemplazarArchivo(compartido, antes));
    }
  };
  Esperar(1, [&] { return estado.TurnoEnviado && LeerArchivo(compartido).value_or("") == TextoPartida(estado); });
  EXPECT_TRUE(visto_);
  EXPECT_TRUE(conCaja_) << "player 1 went on refreshing behind its box";
  ASSERT_FALSE(avisos.llamadas.empty());
  EXPECT_TRUE(avisos.llamadas[0].texto.startsWith("No se puede usar el archivo compartido"));
  EXPECT_FALSE(avisos.llamadas[0].espera);
  Esperar(2, [&] { return EnTurno(*segundo); });
  EXPECT_TRUE(estado2.Casillas == estado.Casillas) << "player 2 has the turn";
}

// Player 1's win cannot be written; it is retried with the boxes up, and the
// winner is told it is written, not that the game goes on.
TEST_F(CajasSinCerrar, ConLosAvisosAbiertosLaVictoriaSeReintenta) {
  const Principal casi = TableroCon(5, {{10, 1, GEN}, {21, 1, BAN}, {3, 2, GEN}, {5, 2, BAN}}, 1);
  const std::string antes = TextoPartida(casi);
  ASSERT_TRUE(ReemplazarArchivo(compartido, antes));
  Empezar();
  std::filesystem::remove(compartido);
  std::filesystem::create_directory(compartido);
  const QString aviso = QString::fromStdString(TextoArchivoInutilizable(compartido, "x")).section(':', 0, 0);
  mundo = [&] {
    if (std::filesystem::is_directory(compartido) && avisos.Textos().filter(aviso).size() == 1) {
      std::filesystem::remove(compartido);
      ASSERT_TRUE(ReemplazarArchivo(compartido, antes));
    }
  };
  Mover(*principal, 10, 5);
  EXPECT_EQ(Titulo(*principal), "Victoria - Juego finalizado");
  const std::string victoria = TextoPartida(estado) + "11\r\n";
  Esperar(1, [&] { return LeerArchivo(compartido).value_or("") == victoria; });
  EXPECT_TRUE(visto_);
  EXPECT_TRUE(conCaja_) << "the win was retried behind the winner's boxes";
  Procesar();
  for (const auto& l : avisos.llamadas) EXPECT_FALSE(l.espera) << l.texto.toStdString();
  EXPECT_EQ(avisos.llamadas.back().texto, QString::fromStdString(TextoVictoriaEscrita(compartido)));
  EXPECT_FALSE(avisos.Textos().contains(QString::fromStdString(TextoArchivoRecuperado(compartido))));
  EXPECT_FALSE(principal->tmrRed.isActive());
  Esperar(2, [&] { return Titulo(*segundo) == "Derrota - Juego finalizado"; });
  EXPECT_TRUE(visto_);
}

// The real box network play shows: it stands beside the game, does not
// block it, and goes with OK. Boxes that wait (the credits) stay scripted.
TEST_F(DosProgramas, ElAvisoRealNoBloqueaYSeVaConAceptar) {
  struct AnunciosReales : AvisosFalsos {
    void Anunciar(QWidget* padre, const QString& texto, const QString& titulo, Icono icono) override {
      AvisosFalsos::Anunciar(padre, texto, titulo, icono);
      reales.Anunciar(padre, texto, titulo, icono);
    }
    AvisosQt reales;
  } anuncios;
  Arrancar();
  segundo = std::make_unique<frmPrincipal>(estado2, anuncios, dialogo2);
  segundo->Form_Load(QString::fromStdString(carpeta.string()));
  segundo->show();
  EntrarEnRed(*principal, dialogo, 1);
  EntrarEnRed(*segundo, dialogo2, 2);
  anuncios.llamadas.clear();
  ASSERT_TRUE(ReemplazarArchivo(compartido, "basura\r\n"));
  for (int s = 0; s < 3 * 6 && anuncios.llamadas.empty(); ++s) Segundo(*segundo);
  QPointer<QMessageBox> caja = segundo->findChild<QMessageBox*>("cajaAnuncio");
  ASSERT_NE(caja, nullptr);
  EXPECT_TRUE(caja->isVisible());
  EXPECT_FALSE(caja->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(caja->icon(), QMessageBox::Warning);
  EXPECT_EQ(caja->text(), anuncios.llamadas[0].texto);
  EXPECT_EQ(caja->windowTitle(), "Velmora - Tarvon - OTZ");
  if (const char* capturas = std::getenv("VTO_CAPTURAS")) {
    std::filesystem::create_directories(capturas);
    segundo->grab().save(QString::fromUtf8(capturas) + "/red_aviso_ventana.png");
    caja->grab().save(QString::fromUtf8(capturas) + "/red_aviso_caja.png");
    // The whole screen, where one shows: the box beside the game it does not block.
    QTest::qWait(200);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(capturas) + "/red_aviso_pantalla.png");
  }
  const QString titulo = Titulo(*segundo);
  Segundo(*segundo);
  EXPECT_NE(Titulo(*segundo), titulo) << "the countdown goes on behind the box";
  ASSERT_TRUE(ReemplazarArchivo(compartido, TextoPartida(estado)));
  for (int s = 0; s < 6 && anuncios.llamadas.size() < 2; ++s) Segundo(*segundo);
  ASSERT_EQ(anuncios.llamadas.size(), 2u);
  EXPECT_EQ(anuncios.llamadas[1].texto, QString::fromStdString(TextoArchivoRecuperado(compartido)));
  EXPECT_TRUE(caja) << "a rebuild of the board leaves the box up";
  QTest::mouseClick(caja->button(QMessageBox::Ok), Qt::LeftButton);
  Procesar();
  EXPECT_TRUE(caja.isNull()) << "closed and gone";
  segundo.reset();
}

// A file that could never carry a turn is refused when joining, with the
// warning icon, and nothing changes.
TEST_F(DosProgramas, UnArchivoQueNoPuedeSeguirNoSeUne) {
  Arrancar();
  // The added line marks the game as already won by player 2.
  ASSERT_TRUE(ReemplazarArchivo(compartido, LeerArchivo(compartido).value() + "12\r\n"));
  // The steps are spelled out here because EntrarEnRed asserts that joining succeeds.
  principal->mnuOpciones->trigger();
  dialogo.respuestas = {QString::fromStdString(compartido)};
  QTest::mouseClick(principal->Opciones()->btnCargarJuegoRed, Qt::LeftButton);
  Procesar();
  EXPECT_FALSE(estado.JuegoEnRed);
  EXPECT_EQ(principal->EnJuego(), nullptr);
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromStdString("No se puede jugar en red con el archivo \"" + compartido +
                                                             "\": esa partida ya terminó: ganó el jugador 2."));
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Exclamacion);
}

// What a write killed half-way left in the program's folders goes at start-up,
// once it is old enough not to be a write going on.
TEST_F(DosProgramas, ElArranqueQuitaLosTemporalesViejosDelJuego) {
  namespace fs = std::filesystem;
  fs::create_directory(carpeta / "jguardados");
  const auto viejo = carpeta / "jguardados" / ".JuegoGuardado-1.tmp123456";
  const auto nuevo = carpeta / "jguardados" / ".JuegoGuardado-2.tmp654321";
  const auto ajeno = carpeta / "jguardados" / "mio.tmp1";
  // The ages are set after writing, as writing renews a file's time. Of the two old files only the
  // one named like the game's own temporaries goes: "mio.tmp1" shows that age alone is not enough,
  // and the fresh one that the name alone is not either.
  for (const auto& f : {viejo, nuevo, ajeno}) std::ofstream(f) << "x";
  fs::last_write_time(viejo, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  fs::last_write_time(ajeno, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  Arrancar();
  EXPECT_FALSE(fs::exists(viejo));
  EXPECT_TRUE(fs::exists(nuevo));
  EXPECT_TRUE(fs::exists(ajeno));
}

}  // namespace
