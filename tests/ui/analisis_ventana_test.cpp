/*
 * Plays short games in the real main window, runs the analysis from its menu and checks what the
 * list of moves, the graph and the labels show. Most checks rest on one small position where the
 * first move is a blunder, so the expected mark is known beforehand. The analysis runs in the
 * background of the game session, so a test starts it, waits for it to be complete and only then
 * reads the results. Stopping it half way, and saving it with the game and loading it back, are
 * tested as well.
 */
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "computadora_prueba.h"
#include "core/disco.h"
#include "en_juego.h"
#include "ui/grafico_ventaja.h"
#include "ui/idioma.h"
#include "ui/lista_movimientos.h"

namespace {

using namespace std::chrono_literals;

// 6x6, player 1 to move: its general may take the flag ahead of it, and must,
// for player 2's general stands beside player 1's flag.
const std::vector<Pieza> Ocasion = {{15, 1, GEN}, {31, 1, BAN}, {9, 2, BAN}, {25, 2, GEN}, {6, 2, INF}};

class AnalisisEnVentana : public EnJuego {
 protected:
  // On 6x6 the general on 15, row 3, column 3, stands right below the flag on 9. Moving it to 16
  // leaves 25 free to take the flag on 31, and with PermitirBanderas "0" that one flag ends the
  // game. ASSERT_TRUE requires a function that returns void.
  void JugarElFallo() {
    Arrancar();
    estado.PermitirBanderas = "0";
    Abrir(6, Ocasion);
    Mover(15, 16);  // the flag left standing
    Mover(25, 31);  // and player 2 takes player 1's
    ASSERT_TRUE(ventana->JuegoTerminado());
  }
  bool EsperarAnalisis() {
    return QTest::qWaitFor(
        [&] {
          // Asked for again on each poll, since the session may not exist yet. Not analysing is
          // not enough either, because a stopped analysis may be partial; hence Completo. The wait
          // gives up after 20 seconds.
          const SesionJuego* s = principal->Sesion();
          return s && !s->Analizando() && s->Analisis() && s->Analisis()->Completo();
        },
        20000);
  }
  // Rows start at 0 while JugadaVista and the graph's points start at 0 for the opening position:
  // row 0 is move 1.
  QString Fila(int k) const { return principal->modeloMovimientos->index(k).data().toString(); }
};

TEST_F(AnalisisEnVentana, MarcaElFalloEnLaListaYElGraficoYSeVaAEl) {
  JugarElFallo();
  EXPECT_TRUE(principal->mnuAnalizarPartida->menuAction()->isVisible());
  principal->mnuAnalizarRapido->trigger();
  EXPECT_TRUE(principal->dockMovimientos->isVisible()) << "the list opens to show what the analysis finds";
  ASSERT_TRUE(EsperarAnalisis());
  Procesar();
  EXPECT_TRUE(Fila(0).endsWith(QStringLiteral(" ??"))) << Fila(0).toStdString();
  // One question mark at the end is enough to fail, so the milder marks that end in one are ruled
  // out too.
  EXPECT_FALSE(Fila(1).endsWith(QStringLiteral("?"))) << "the winning capture is no fault";
  // The symbols mean little when read aloud, so the accessible text has to spell out the verdict
  // and the better move.
  const QString explicado = principal->modeloMovimientos->index(0).data(Qt::AccessibleTextRole).toString();
  EXPECT_TRUE(explicado.contains(QStringLiteral("error grave"))) << explicado.toStdString();
  EXPECT_TRUE(explicado.contains(QStringLiteral("General 15"))) << "the better move is named";
  EXPECT_TRUE(principal->graficoVentaja->isVisible());
  EXPECT_EQ(principal->graficoVentaja->Puntos(), 3) << "the start and after each of two moves";
  EXPECT_TRUE(principal->lblResumenAnalisis->text().startsWith(QStringLiteral("Jugador 1: precisión")));
  EXPECT_TRUE(principal->lblResumenAnalisis->text().contains(QStringLiteral("?? 1")));
  EXPECT_FALSE(principal->btnDetenerAnalisis->isVisible());

  // Pictures on request only. The block changes the move shown and the language, and must undo
  // both: the checks below compare Spanish texts and begin at the live position, which is what End
  // restores.
  if (const char* capturas = std::getenv("VTO_CAPTURAS")) {
    principal->mnuSiguienteMarca->trigger();
    Procesar();
    principal->grab().save(QString::fromUtf8(capturas) + "/analisis.png");
    Traducciones traducciones;
    traducciones.Instalar(Idioma::Ingles);
    Procesar();
    principal->grab().save(QString::fromUtf8(capturas) + "/analisis_en.png");
    traducciones.Instalar(Idioma::Espanol);
    Procesar();
    QTest::keyClick(principal->lstMovimientos, Qt::Key_End);
  }
  // F8 and a click on the graph show the marked move; End comes back.
  EXPECT_FALSE(principal->lblJugadaVista->isVisible()) << "nothing to say of the live position";
  principal->mnuSiguienteMarca->trigger();
  EXPECT_EQ(ventana->JugadaVista(), 1u);
  EXPECT_EQ(principal->graficoVentaja->Actual(), 1);
  // Under the graph, the move shown and the better one, for those who see the board too.
  EXPECT_TRUE(principal->lblJugadaVista->isVisible());
  EXPECT_TRUE(principal->lblJugadaVista->text().contains(QStringLiteral("error grave")));
  EXPECT_TRUE(principal->lblJugadaVista->text().contains(QStringLiteral("General 15")));
  QTest::keyClick(principal->lstMovimientos, Qt::Key_End);
  // No value means the live position, which is different from having chosen the last move.
  EXPECT_EQ(ventana->JugadaVista(), std::nullopt);
  EXPECT_FALSE(principal->lblJugadaVista->isVisible());
  // Punto(1) is where the graph draws the position after move 1, so a click there must lead to the
  // same move as the menu did.
  QTest::mouseClick(principal->graficoVentaja, Qt::LeftButton, {}, principal->graficoVentaja->Punto(1).toPoint());
  EXPECT_EQ(ventana->JugadaVista(), 1u);

  // Exported as text for people.
  const std::string exportado = (carpeta / "analisis.txt").string();
  dialogo.respuestas = {QString::fromStdString(exportado)};
  principal->mnuExportarAnalisis->trigger();
  // A missing file becomes an empty text, so the search below fails instead of the test stopping
  // on an empty optional.
  const std::string texto = LeerArchivo(exportado).value_or("");
  EXPECT_NE(texto.find("??"), std::string::npos) << texto;

  // Kept with the game: saved, closed and loaded again, it is there unasked.
  const std::string guardada = (carpeta / "con-analisis.txt").string();
  dialogo.respuestas = {QString::fromStdString(guardada)};
  principal->mnuGuardarJuego->trigger();
  ASSERT_FALSE(principal->mnuGuardarJuego->isVisible()) << "a finished game is not saved from the menu";
}

TEST_F(AnalisisEnVentana, SeGuardaConLaPartidaYVuelveAlCargarla) {
  Arrancar();
  estado.PermitirBanderas = "0";
  Abrir(6, Ocasion);
  // Only the blunder is played, without the reply that ends the game, because a finished game
  // cannot be saved from the menu.
  Mover(15, 16);
  principal->mnuAnalizarRapido->trigger();
  ASSERT_TRUE(EsperarAnalisis());
  const std::string guardada = (carpeta / "con-analisis.txt").string();
  dialogo.respuestas = {QString::fromStdString(guardada)};
  principal->mnuGuardarJuego->trigger();
  // Answers yes to the question that closing the board may ask.
  avisos.respuestas = {true};
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  Procesar();
  principal->mnuPartidasRecientes->actions().at(0)->trigger();
  Procesar();
  // The window this pointer named has just been closed; it has to point to the new one before
  // anything uses it.
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, nullptr);
  ASSERT_NE(principal->Sesion()->Analisis(), nullptr) << "no need to analyse again";
  EXPECT_FALSE(principal->Sesion()->Analizando());
  EXPECT_TRUE(Fila(0).endsWith(QStringLiteral(" ??"))) << Fila(0).toStdString();
  // The graph sits with the list of moves, so it may be hidden only when that dock is hidden.
  EXPECT_TRUE(principal->graficoVentaja->isVisible() || !principal->dockMovimientos->isVisible());
}

TEST_F(AnalisisEnVentana, DetenerYCerrarMientrasAnalizaEsSeguro) {
  Arrancar();
  // The test player and the zero pause are set before the board opens, so the replies come quickly
  // and without a real engine.
  principal->FabricaComputadora = [] { return std::make_unique<ComputadoraPrueba>(); };
  principal->ajustesComputadora.pausaEntreJugadas = 0ms;
  estado.Jugador2Computadora = true;
  std::vector<Pieza> ejercitos;
  // Fills 32 squares of 8x8: rows 1 and 2 for player 2, rows 8 and 7 for player 1. Flags go on 4
  // and 61, infantry on the rest of the outer rows; in the inner rows odd columns hold generals
  // and even ones elephants.
  for (int c = 1; c <= 8; ++c) {
    ejercitos.push_back({c, 2, c == 4 ? BAN : INF});
    ejercitos.push_back({56 + c, 1, c == 5 ? BAN : INF});
    ejercitos.push_back({8 + c, 2, c % 2 ? GEN : ELE});
    ejercitos.push_back({48 + c, 1, c % 2 ? GEN : ELE});
  }
  Abrir(8, ejercitos);
  for (const auto& [o, d] : {std::pair{49, 41}, {41, 33}, {51, 43}}) {
    // A move is made only when it is player 1's turn and the computer has finished thinking. The
    // same wait after the loop lets the last reply arrive before the analysis begins.
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1 && !ventana->Pensando(); }, 5000));
    Mover(o, d);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1 && !ventana->Pensando(); }, 5000));
  principal->mnuAnalizarAFondo->trigger();
  ASSERT_TRUE(principal->Sesion()->Analizando());
  EXPECT_TRUE(principal->btnDetenerAnalisis->isVisible());
  EXPECT_TRUE(principal->lblAnalisis->text().startsWith(QStringLiteral("Analizando: jugada")));
  EXPECT_TRUE(principal->mnuDetenerAnalisis->isVisible());
  QTest::mouseClick(principal->btnDetenerAnalisis, Qt::LeftButton);
  // No event processing or waiting in between: the session must report the stop as soon as the
  // click returns.
  EXPECT_FALSE(principal->Sesion()->Analizando());
  // Started again, then the board closed in the middle of it.
  principal->mnuAnalizarAFondo->trigger();
  ASSERT_TRUE(principal->Sesion()->Analizando());
  avisos.respuestas = {true};
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  Procesar();
  // Closing the board during an analysis must end the session with it, and the graph must go too.
  EXPECT_EQ(principal->Sesion(), nullptr);
  EXPECT_FALSE(principal->graficoVentaja->isVisible());
}

}  // namespace
