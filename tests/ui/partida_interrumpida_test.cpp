// The real program killed with SIGKILL at random moments of a game against
// the computer: the game in progress comes back with every move whose write
// had finished, never half-written, and is played on from there.
#include <signal.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <random>

#include "core/arranque.h"
#include "en_juego.h"
#include "juego/almacen_historias.h"
#include "partida_interminable.h"
#include "ui/lista_movimientos.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The driver on the test's program folder, with the test's settings and data
// folders; killed when it goes, whatever the test got to.
class Conductor {
 public:
  explicit Conductor(const fs::path& carpeta) {
    proceso_.setProgram(QStringLiteral(VTO_PARTIDA_INTERRUMPIDA));
    proceso_.setArguments({QString::fromStdString(carpeta.string())});
    proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso_.start();
  }
  ~Conductor() { Matar(); }
  Conductor(const Conductor&) = delete;
  Conductor& operator=(const Conductor&) = delete;

  // Reads what it prints until the deadline; false when it ended first.
  bool LeerHasta(QDeadlineTimer hasta, bool bastaUnaLinea) {
    if (!proceso_.waitForStarted(10000)) return false;
    while (!hasta.hasExpired()) {
      if (bastaUnaLinea && UltimaEnDisco()) return true;
      if (!proceso_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, hasta.remainingTime()))) &&
          proceso_.state() != QProcess::Running)
        return false;
      salida_ += proceso_.readAllStandardOutput();
    }
    return proceso_.state() == QProcess::Running && (!bastaUnaLinea || UltimaEnDisco());
  }
  // SIGKILL, and what it printed before it; true when the signal ended it.
  bool Matar() {
    if (proceso_.state() == QProcess::NotRunning) return false;
    ::kill(static_cast<pid_t>(proceso_.processId()), SIGKILL);
    proceso_.waitForFinished(10000);
    salida_ += proceso_.readAllStandardOutput();
    return proceso_.exitStatus() == QProcess::CrashExit;
  }
  // The moves in effect of the last whole line.
  std::optional<std::size_t> UltimaEnDisco() const {
    const qsizetype fin = salida_.lastIndexOf('\n');
    if (fin < 0) return std::nullopt;
    const QByteArray linea = salida_.left(fin).split('\n').back();
    bool bien = false;
    const qulonglong n = linea.startsWith("en disco ") ? linea.mid(9).toULongLong(&bien) : 0;
    if (!bien) return std::nullopt;
    return static_cast<std::size_t>(n);
  }

 private:
  QProcess proceso_;
  QByteArray salida_;
};

class PartidaInterrumpida : public EnJuego {
 protected:
  void SetUp() override {
    EnJuego::SetUp();
    EscribirConfig(ConfigInterminable);
  }
  fs::path CarpetaDatos() const { return CarpetaDatosUsuario(); }

  // The autosave after the kill: whole, valid, and every move as the driver made it.
  void ComprobarAutoguardado(std::size_t enDisco, std::size_t& enArchivo) {
    const std::string ruta = AlmacenHistorias(CarpetaDatosUsuario()).RutaEnCurso();
    const LecturaHistoria l = AlmacenHistorias(CarpetaDatosUsuario()).Leer(ruta);
    ASSERT_FALSE(l.falta) << "no autosave after " << enDisco << " moves on disk";
    ASSERT_TRUE(l.historia) << l.error;
    EXPECT_EQ(LeerArchivo(ruta, nullptr, TamanoMaximoHistoria).value_or(""), TextoHistoria(*l.historia))
        << "only bytes the program writes";
    std::string motivo;
    EXPECT_TRUE(PartidaEnCurso::HistoriaValida(*l.historia, Principal{}, &motivo)) << motivo;
    enArchivo = l.historia->hechas;
    // Lost, at most, the person's next move and the reply being written.
    EXPECT_GE(enArchivo, enDisco);
    EXPECT_LE(enArchivo, enDisco + 2);
    ASSERT_EQ(l.historia->pasos.size(), enArchivo) << "nothing was undone";
    for (std::size_t k = 0; k < enArchivo; ++k) {
      const RegistroJugada& r = l.historia->pasos[k].jugada;
      ASSERT_EQ((JugadaEsperada{r.jugador, r.origen, r.destino}), JugadaInterminable(k)) << "move " << k;
    }
  }

  // The program started again, Sí answered: the game, its list and undo are back.
  void Continuar(std::size_t enArchivo) {
    avisos.llamadas.clear();
    avisos.respuestas = {true};
    principal = std::make_unique<frmPrincipal>(estado, avisos, dialogo);
    ComputadoraInmediata(*principal);
    principal->Form_Load(QString::fromStdString(carpeta.string()));
    EXPECT_EQ(avisos.Textos().count(QStringLiteral("Hay una partida sin terminar. ¿Continuarla?")), 1);
    ventana = principal->EnJuego();
    ASSERT_NE(ventana, nullptr);
    // A move written without its reply gets the reply now.
    const std::size_t esperadas = enArchivo + enArchivo % 2;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return ventana->Partida().JugadasHechas() == esperadas && estado.JugadorActual == 1 && !ventana->Pensando();
        },
        10000));
    Procesar();
    EXPECT_EQ(Unidades(), UnidadesInterminables(esperadas));
    EXPECT_EQ(principal->modeloMovimientos->rowCount(), static_cast<int>(esperadas));
    ASSERT_TRUE(principal->mnuDeshacer->isEnabled());
    principal->mnuDeshacer->trigger();
    Procesar();
    EXPECT_EQ(ventana->Partida().JugadasHechas(), esperadas - 2) << "the person's move with the computer's reply";
    EXPECT_EQ(Unidades(), UnidadesInterminables(esperadas - 2));
    EXPECT_TRUE(principal->mnuRehacer->isEnabled());
  }

  void Cerrar() {
    principal.reset();
    Procesar();
    estado = Principal{};
    ventana = nullptr;
  }
};

TEST_F(PartidaInterrumpida, MuertoAlAzarVuelveConCadaJugadaEscrita) {
  std::mt19937 azar(20240611);
  std::uniform_int_distribution<int> demora(50, 500);
  for (int ronda = 0; ronda < 20; ++ronda) {
    const int espera = demora(azar);
    SCOPED_TRACE("round " + std::to_string(ronda) + ", killed " + std::to_string(espera) + " ms after the first move");
    fs::remove_all(CarpetaDatos());
    std::size_t enDisco = 0;
    {
      Conductor conductor(carpeta);
      // Timed from the first move on disk: start-up is slow under the sanitizers.
      ASSERT_TRUE(conductor.LeerHasta(QDeadlineTimer(60s), true)) << "the driver did not make its first move";
      ASSERT_TRUE(conductor.LeerHasta(QDeadlineTimer(std::chrono::milliseconds(espera)), false))
          << "the driver stopped before it was killed";
      ASSERT_TRUE(conductor.Matar());
      enDisco = conductor.UltimaEnDisco().value();
    }
    std::size_t enArchivo = 0;
    ComprobarAutoguardado(enDisco, enArchivo);
    if (HasFatalFailure()) return;
    Continuar(enArchivo);
    if (HasFatalFailure()) return;
    Cerrar();
  }
}

}  // namespace
