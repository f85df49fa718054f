// The watch on the shared file, on the real kernel: one signal for each
// burst of changes, whichever way the file changed, and a watch that
// outlives a rename onto the file. Then two programs in one process, the
// second seeing the first one's turn with no refresh of its own.
#include "ui/vigia_archivo.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/disco.h"
#include "en_juego.h"
#include "files/partida.h"
#include "rules/turnos.h"
#include "tablero_prueba.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"

namespace fs = std::filesystem;

namespace {

void EnSuSitio(const std::string& ruta, const std::string& texto) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << texto;
}
// As a sync service does it: a temporary beside the file renamed onto it.
void RenombradoEncima(const std::string& ruta, const std::string& texto) {
  const std::string temporal = (fs::path(ruta).parent_path() / ".syncthing.partida.tmp").string();
  EnSuSitio(temporal, texto);
  ASSERT_EQ(std::rename(temporal.c_str(), ruta.c_str()), 0);
}

// Long enough for a second signal to show, were there one.
constexpr int SinMasSenalesMs = 3 * VigiaArchivo::EsperaMs;

struct Cambio {
  const char* nombre;
  // May leave the old file open in `abierto`, as a reader in the middle of
  // its read would.
  std::function<void(const std::string& ruta, std::ifstream& abierto)> hacer;
};
void PrintTo(const Cambio& c, std::ostream* os) { *os << c.nombre; }

class Vigilancia : public ::testing::Test {
 protected:
  void SetUp() override { EnSuSitio(ruta, "uno\r\n"); }

  CarpetaDePrueba carpeta_{"vto-vigia"};
  std::string ruta = carpeta_ / "partida";
  VigiaArchivo vigia;
  QSignalSpy senales{&vigia, &VigiaArchivo::Cambiado};
  std::ifstream abierto;
};

class VigiaDeArchivo : public Vigilancia, public ::testing::WithParamInterface<Cambio> {};

// Each change gives one signal, and each of two writes in place after it
// another: the file's own watch is back on whatever file now stands there.
TEST_P(VigiaDeArchivo, UnaSenalPorCambioYLaVigilanciaSigueTrasEl) {
  vigia.Vigilar(QString::fromStdString(ruta));
  GetParam().hacer(ruta, abierto);
  for (int cambios = 1; cambios <= 3; ++cambios) {
    if (cambios > 1) EnSuSitio(ruta, std::to_string(cambios) + "\r\n");
    ASSERT_TRUE(senales.wait(5000)) << "change " << cambios << " was not seen";
    EXPECT_FALSE(senales.wait(SinMasSenalesMs));
    EXPECT_EQ(senales.count(), cambios);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, VigiaDeArchivo,
    ::testing::Values(
        Cambio{"escrito_en_su_sitio", [](const std::string& r, std::ifstream&) { EnSuSitio(r, "1\r\n"); }},
        Cambio{"renombrado_encima", [](const std::string& r, std::ifstream&) { RenombradoEncima(r, "1\r\n"); }},
        // The old file lives on while it is open: only the folder tells.
        Cambio{"renombrado_encima_del_viejo_abierto",
               [](const std::string& r, std::ifstream& abierto) {
                 abierto.open(r);
                 RenombradoEncima(r, "1\r\n");
               }},
        Cambio{"reemplazado_por_el_juego",
               [](const std::string& r, std::ifstream&) { ASSERT_TRUE(ReemplazarArchivo(r, "1\r\n")); }},
        Cambio{"quitado_y_vuelto",
               [](const std::string& r, std::ifstream&) {
                 fs::remove(r);
                 EnSuSitio(r, "1\r\n");
               }},
        // Made again only by the next change, seen by the folder alone.
        Cambio{"quitado", [](const std::string& r, std::ifstream&) { fs::remove(r); }}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Writes and renames seen one by one, all within the wait, make one signal.
TEST_F(Vigilancia, UnaRafagaDaUnaSola) {
  vigia.Vigilar(QString::fromStdString(ruta));
  QElapsedTimer reloj;
  reloj.start();
  for (int i = 0; i < 6; ++i) {
    const std::string texto = std::to_string(i) + "\r\n";
    if (i % 2)
      RenombradoEncima(ruta, texto);
    else
      EnSuSitio(ruta, texto);
    QCoreApplication::processEvents();
  }
  if (reloj.elapsed() >= VigiaArchivo::EsperaMs) GTEST_SKIP() << "the machine stalled for the whole wait";
  ASSERT_TRUE(senales.wait(5000));
  EXPECT_FALSE(senales.wait(SinMasSenalesMs));
  EXPECT_EQ(senales.count(), 1);
}

TEST_F(Vigilancia, DetenidaNoAvisaMas) {
  vigia.Vigilar(QString::fromStdString(ruta));
  EXPECT_TRUE(vigia.Vigilando());
  vigia.Detener();
  EXPECT_FALSE(vigia.Vigilando());
  EnSuSitio(ruta, "dos\r\n");
  RenombradoEncima(ruta, "tres\r\n");
  EXPECT_FALSE(senales.wait(SinMasSenalesMs));
}

// Two programs in one process on one shared file, their clocks stopped: only
// the watch can bring the other side's turn.
class VigiaEnDosProgramas : public EnJuego {
 protected:
  void SetUp() override {
    EnJuego::SetUp();
    EscribirConfig("0;0;5;1;\r\n");
    compartido = (carpeta / "partida-red").string();
    ASSERT_TRUE(ReemplazarArchivo(
        compartido, TextoPartida(TableroCon(
                        5, {{23, 1, GEN}, {21, 1, BAN}, {24, 1, ELE}, {3, 2, GEN}, {5, 2, BAN}, {2, 2, ELE}}, 1))));
    Arrancar();
    otro_ = std::make_unique<frmPrincipal>(estadoOtro_, avisosOtro_, dialogoOtro_);
    otro_->Form_Load(QString::fromStdString(carpeta.string()));
    avisosOtro_.llamadas.clear();
    Unirse(*principal, dialogo, 1);
    Unirse(*otro_, dialogoOtro_, 2);
  }
  void TearDown() override {
    otro_.reset();
    EnJuego::TearDown();
  }

  void Unirse(frmPrincipal& w, DialogoFalso& d, int jugador) {
    w.estado().JugadorActualRed = static_cast<std::uint8_t>(jugador);
    d.respuestas = {QString::fromStdString(compartido)};
    w.CargarJuegoEnRed();
    Procesar();
    ASSERT_TRUE(w.estado().JuegoEnRed);
    w.tmrRed.stop();
  }
  // By clicks; the clock is stopped again once a rebuild has restarted it.
  static void Jugar(frmPrincipal& w, int origen, int destino) {
    Clic(w.EnJuego()->picUnidad(origen));
    Clic(w.EnJuego()->picMovimientoPermitido(destino));
    Procesar();
    w.tmrRed.stop();
  }
  // With the event loop running and the clock kept still.
  static bool EsperarTurno(frmPrincipal& w) {
    const Principal& e = w.estado();
    return QTest::qWaitFor(
        [&] {
          w.tmrRed.stop();
          return e.JuegoEnRed && !e.TurnoEnviado && e.JugadorActual == e.JugadorActualRed;
        },
        5000);
  }

  std::string compartido;
  Principal estadoOtro_;
  AvisosFalsos avisosOtro_;
  DialogoFalso dialogoOtro_;
  std::unique_ptr<frmPrincipal> otro_;
};

TEST_F(VigiaEnDosProgramas, CadaUnoVeElTurnoDelOtroSinEsperarSuRefresco) {
  frmPrincipal& uno = *principal;
  frmPrincipal& dos = *otro_;
  FijarPosicion(dos.EnJuego(), 750, 1500);
  const QPoint lugar = PosicionVentana(dos.EnJuego());

  Jugar(uno, 23, 19);
  ASSERT_TRUE(estado.TurnoEnviado);
  ASSERT_TRUE(EsperarTurno(dos));
  EXPECT_TRUE(estadoOtro_.Casillas == estado.Casillas);
  EXPECT_EQ(estadoOtro_.CuentaAtrasRed, 5) << "the countdown never moved";
  frmEnJuego* tablero = dos.EnJuego();
  ASSERT_NE(tablero, nullptr);
  EXPECT_NE(tablero->picUnidad(19), nullptr);
  EXPECT_EQ(tablero->picUnidad(23), nullptr);
  EXPECT_EQ(tablero->lblJ2_Estado->text(), QString::fromStdString(EstadoJugador(estadoOtro_, 2)));
  EXPECT_EQ(PosicionVentana(tablero), lugar) << "rebuilt in its place";
  EXPECT_EQ(tablero->parentWidget()->windowTitle(), "Actualizando...");

  Jugar(dos, 2, 7);
  ASSERT_TRUE(EsperarTurno(uno));
  EXPECT_TRUE(estado.Casillas == estadoOtro_.Casillas);
  EXPECT_TRUE(avisos.llamadas.empty() && avisosOtro_.llamadas.empty());

  // The rebuilds kept the watch; a closed board ends it.
  Procesar();
  EXPECT_TRUE(uno.vigiaRed.Vigilando() && dos.vigiaRed.Vigilando());
  ASSERT_TRUE(frmPrincipal::CerrarHija(uno.EnJuego()));
  Procesar();
  EXPECT_FALSE(uno.vigiaRed.Vigilando());
  EXPECT_TRUE(dos.vigiaRed.Vigilando());
}

}  // namespace
