// What the main window does with the engine: gives its memory back when the
// game window closes, and tells the player once when the endgame tables fail.
#include <QTest>

#include "en_juego.h"

namespace {

// Plays a game against the computer through the real main window and reads back how much memory
// the engine holds and which notices the player got. The fixture fills the shared game state first
// and opens the game window last, with player 2 as the computer and already in turn, so the engine
// starts without a click. The tests then wait for the state to show player 1 in turn, the sign
// that the computer has moved, before they look at the engine.
class MotorDeLaVentana : public EnJuego {
 protected:
  frmEnJuego& ContraLaComputadora(int nivel) {
    if (!principal) Arrancar();
    estado.Jugador2Computadora = true;
    estado.NivelComputadora = static_cast<std::uint8_t>(nivel);
    estado.MovPorTurno = 1;
    estado.JugadorActual = 2;
    principal->ajustesComputadora.pausaEntreJugadas = std::chrono::milliseconds(0);
    return Abrir(5, Partida);
  }
  // Keeps the event loop running while it waits and gives false after five seconds, so callers
  // assert on it.
  bool Esperar(const std::function<bool()>& condicion) { return QTest::qWaitFor(condicion, 5000); }
};

TEST_F(MotorDeLaVentana, CerrarElJuegoDevuelveLaMemoriaDelMotor) {
  ContraLaComputadora(1);
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; }));
  EXPECT_GT(principal->MotorComputadora()->MegasReservados(), 0u);
  // The answer is queued before the close, because the question comes up during it.
  avisos.respuestas.push_back(true);  // "¿Abandonar la partida en curso?": yes
  ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(Marco())->close());
  Procesar();
  EXPECT_EQ(principal->MotorComputadora()->MegasReservados(), 0u);
}

TEST_F(MotorDeLaVentana, AlTerminarLaPartidaDevuelveLaMemoriaYLaRevanchaLaVuelveAPedir) {
  Arrancar();
  estado.Jugador2Computadora = true;
  estado.NivelComputadora = 1;
  estado.MovPorTurno = 1;
  estado.PermitirBanderas = "0";
  estado.JugadorActual = 2;
  principal->ajustesComputadora.pausaEntreJugadas = std::chrono::milliseconds(0);
  // Player 1's general stands next to player 2's flag whatever the computer does first.
  Abrir(5, {{8, 1, GEN}, {23, 1, BAN}, {3, 2, BAN}, {1, 2, GEN}});
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; }));
  EXPECT_GT(principal->MotorComputadora()->MegasReservados(), 0u);

  // Square 8 is row 2, column 3 of the 5x5 board, right below the flag on 3, so this one move ends
  // the game.
  Mover(8, 3);
  ASSERT_TRUE(ventana->Partida().Terminada());
  Procesar();
  EXPECT_EQ(principal->MotorComputadora()->MegasReservados(), 0u) << "a finished game needs no search";

  ASSERT_TRUE(ventana->Partida().Revancha());
  ASSERT_TRUE(Esperar([&] { return estado.JugadorActual == 1; })) << "the computer plays the rematch's first move";
  EXPECT_GT(principal->MotorComputadora()->MegasReservados(), 0u);
}

TEST_F(MotorDeLaVentana, UnFalloDeLasTablasSeDiceUnaVezYElJuegoSigue) {
  Arrancar();
  // The failure is armed before the game window opens, ahead of the preparation it has to spoil.
  principal->FinalesComputadora()->SimularFallo();
  ContraLaComputadora(motor::NivelMaximo);
  principal->FinalesComputadora()->EsperarPreparacion();
  auto avisosDeTablas = [&] {
    int n = 0;
    for (const auto& l : avisos.llamadas) n += l.texto.startsWith("No se pudieron preparar las tablas de finales (");
    return n;
  };
  ASSERT_TRUE(Esperar([&] { return avisosDeTablas() == 1 && estado.JugadorActual == 1; }))
      << avisos.Textos().join("|").toStdString();
  // Asking for the engine and the tables again must not repeat the notice.
  principal->MotorComputadora();
  principal->FinalesComputadora();
  Procesar();
  EXPECT_EQ(avisosDeTablas(), 1);
}

}  // namespace
