// The program started from a folder whose name is Latin-1, not UTF-8: its
// pictures, its settings file and its saved games work as from any folder.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "ui/cuadro_imagen.h"
#include "ui/dialogo_archivos.h"
#include "ui/frmNuevoJuego.h"

namespace {

namespace fs = std::filesystem;

// A lone \xE9 byte is not valid UTF-8, so a name holding it is shown with this character in its
// place; the tests build the expected visible names with it.
const QString R(QChar::ReplacementCharacter);

class CarpetaLatin1 : public EntornoVentanas {
 protected:
  // The base SetUp goes first because it supplies `carpeta`. The reassignment goes last: until
  // then `carpeta` is the parent folder, so the data folder lands beside the game's folder and not
  // inside it.
  void SetUp() override {
    EntornoVentanas::SetUp();
    const fs::path juego = carpeta / "juego-\xE9";
    fs::create_directory(juego);
    for (const char* sub : {"img", "ico"})
      fs::create_directory_symlink(fs::path(VTO_CARPETA_PROGRAMA) / sub, juego / sub);
    // Set as raw bytes, since a trip through QString text could lose the \xE9.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((carpeta / "datos-\xE9").string()));
    carpeta = juego;
  }

  std::string Guardados(const std::string& nombre) const { return estado.RutaJuegosGuardados + "/" + nombre; }

  // A 6x6 game with player 2 in turn.
  void PrepararPartida() {
    DimensionarTablero(estado, 6);
    CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
    estado.Casillas[31] = {1, GEN, 0, 0, 0, 0};
    estado.Casillas[6] = {2, GEN, 0, 0, 0, 0};
    estado.Casillas[4] = {2, BAN, 0, 0, 0, 0};
    estado.JugadorActual = 2;
  }

  // The main window with the game's own file dialog, for a person to answer.
  frmPrincipal& ArrancarConDialogoReal() {
    principal = std::make_unique<frmPrincipal>(estado, avisos, dialogoReal);
    principal->Form_Load(RutaQt(carpeta.string()));
    principal->CarpetaFinales = carpeta / "finales";
    // Drops whatever was recorded while starting, so a later check for no notices speaks only of
    // the test's own steps.
    avisos.llamadas.clear();
    return *principal;
  }

  // Answers the next file dialog as a player does: picks `entrada` in its
  // list and presses its button. Returns the folder the dialog showed.
  std::shared_ptr<std::string> ElegirEnElDialogo(const QString& entrada) {
    // Shared because the timer fills it in after this function has returned; the caller reads it
    // once the dialog has closed.
    auto mostrada = std::make_shared<std::string>();
    // A modal dialog blocks the call that opens it, so the answer must be armed beforehand: this
    // timer looks every 10 ms until the dialog is the active modal window.
    auto* espera = new QTimer(principal.get());
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, [espera, mostrada, entrada] {
      auto* d = qobject_cast<frmDialogoArchivos*>(QApplication::activeModalWidget());
      if (!d) return;
      // Retired before answering, so it answers one dialog only; deleteLater because the timer is
      // still inside its own signal.
      espera->deleteLater();
      espera->stop();
      *mostrada = d->Carpeta();
      const auto items = d->lstArchivos->findItems(entrada, Qt::MatchExactly);
      if (items.isEmpty()) {
        // Without the entry the dialog is dismissed, so the test fails on its expectations instead
        // of waiting in the dialog for good.
        d->reject();
        return;
      }
      d->lstArchivos->setCurrentItem(items.first());
      QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
    });
    espera->start();
    return mostrada;
  }

  DialogoArchivosQt dialogoReal;
};

TEST_F(CarpetaLatin1, ImagenesAjustesYPartidasComoDesdeCualquierOtra) {
  // Written before Arrancar, which reads it: the third field comes back as TiempoRed and the
  // fourth as MovPorTurno.
  EscribirConfig("1;0;30;3;\r\n");
  frmPrincipal& w = Arrancar();
  EXPECT_EQ(estado.CarpetaPrograma, carpeta.string());
  EXPECT_EQ(estado.RutaConfiguracion, (carpeta / "VelmoraTarvonOTZ.cfg").string());
  EXPECT_EQ(estado.TiempoRed, 30) << "the folder's own settings file was read";
  EXPECT_EQ(estado.MovPorTurno, 3);
  EXPECT_FALSE(w.windowIcon().isNull());

  w.mnuNuevoJuego_Click();
  frmNuevoJuego* f = w.NuevoJuego();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->picTablero->pixmap().isNull()) << "the board";
  for (CuadroImagen* c : {f->picINF, f->picCAB, f->picELE, f->picGEN, f->picBAN})
    EXPECT_FALSE(c->pixmap().isNull()) << c->objectName().toStdString();
  EXPECT_TRUE(avisos.llamadas.empty());
  if (const char* capturas = std::getenv("VTO_CAPTURAS")) w.grab().save(QString(capturas) + "/carpeta_latin1.png");

  PrepararPartida();
  // The answer carries no extension, yet the file is looked for as .txt below, so the extension
  // must be added on the way without touching the \xE9.
  dialogo.respuestas = {RutaQt(Guardados("partida-\xE9"))};
  w.mnuGuardarJuego_Click();
  ASSERT_EQ(dialogo.llamadas.size(), 1u);
  EXPECT_EQ(RutaNativa(dialogo.llamadas[0].peticion.carpeta), (carpeta / "jguardados").string());
  EXPECT_EQ(LeerArchivo(Guardados("partida-\xE9.txt")), TextoPartida(estado)) << "saved in the folder, by its bytes";
  EXPECT_TRUE(avisos.llamadas.empty());
}

TEST_F(CarpetaLatin1, UnaPartidaConNombreLatin1SeEligeYSeCarga) {
  frmPrincipal& w = ArrancarConDialogoReal();
  PrepararPartida();
  const std::string ruta = Guardados("partida-\xE9.txt");
  ASSERT_TRUE(ReemplazarArchivo(ruta, TextoPartida(estado)));
  // The board in memory is made 5x5, so finding 6 columns and the general on 31 afterwards proves
  // that the file was loaded.
  DimensionarTablero(estado, 5);

  const auto mostrada = ElegirEnElDialogo("partida-" + R + ".txt");
  w.mnuCargarJuego_Click();
  EXPECT_EQ(*mostrada, (carpeta / "jguardados").string());
  EXPECT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join('\n').toStdString();
  EXPECT_FALSE(estado.CargaCancelada);
  EXPECT_EQ(estado.RutaJuegoRed, ruta);
  EXPECT_EQ(estado.TableroX(), 6);
  EXPECT_EQ(estado.Casillas[31].TUnidad, GEN);
  EXPECT_NE(w.EnJuego(), nullptr);

  // The recent games keep the name's bytes: another start offers it, shown
  // with what cannot be shown replaced, and opens it.
  principal.reset();
  // Lets the first window's deferred deletions finish before a second window is built on the same
  // `estado`.
  Procesar();
  DimensionarTablero(estado, 5);
  frmPrincipal& otra = ArrancarConDialogoReal();
  const QList<QAction*> recientes = otra.mnuPartidasRecientes->actions();
  ASSERT_EQ(recientes.size(), 1);
  // The label holds the replacement character and could not lead back to the file; triggering the
  // entry must still give the original bytes in RutaJuegoRed.
  EXPECT_EQ(recientes[0]->text(), "&1 partida-" + R + ".txt");
  EXPECT_EQ(recientes[0]->toolTip(), RutaVisible(RutaQt(ruta)));
  recientes[0]->trigger();
  EXPECT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join('\n').toStdString();
  EXPECT_EQ(estado.RutaJuegoRed, ruta);
  EXPECT_EQ(estado.TableroX(), 6);
}

}  // namespace
