/*
 * Drives the save and load commands of the main window, for games and for board templates, with
 * the file dialog and the message boxes replaced by recorders that give prepared answers. Each
 * test sets up the shared state, queues a path, runs a command and then compares the file, the
 * windows and the state. A load has three outcomes kept apart here: accepted, cancelled, and
 * refused with a reason. For the last two the tests compare the state with a copy taken
 * beforehand, or with known values, since nothing on the board may change.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <functional>

#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "ui/cuadro_imagen.h"
#include "ui/cursor_casilla.h"
#include "ui/frmEnJuego.h"
#include "ui/frmNuevoJuego.h"
#include "ui/twips.h"

namespace {

class ComandosDeArchivo : public EntornoVentanas {
 protected:
  std::string Ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }

  // A 6x6 game with a few units and player 2 in turn.
  void PrepararPartida6x6() {
    DimensionarTablero(estado, 6);
    CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
    // A record is player, unit, PosXTwips, PosYTwips, row and column. The zeros wipe the last
    // four, which is why CalcularPosiciones runs a second time after the units are in place.
    estado.Casillas[31] = {1, GEN, 0, 0, 0, 0};
    estado.Casillas[6] = {2, GEN, 0, 0, 0, 0};
    estado.Casillas[33] = {1, BAN, 0, 0, 0, 0};
    estado.Casillas[4] = {2, BAN, 0, 0, 0, 0};
    CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
    estado.JugadorActual = 2;
  }
};

TEST_F(ComandosDeArchivo, GuardarJuegoPideNombreConFechaYEscribeElArchivo) {
  frmPrincipal& w = Arrancar();
  PrepararPartida6x6();
  // Answers are used up in order, one per dialog. With none queued the dialog counts as cancelled.
  dialogo.respuestas = {QString::fromStdString(Ruta("partida"))};
  w.mnuGuardarJuego_Click();
  ASSERT_EQ(dialogo.llamadas.size(), 1u);
  const auto& p = dialogo.llamadas[0].peticion;
  EXPECT_TRUE(dialogo.llamadas[0].guardar);
  EXPECT_EQ(p.titulo, "Guardar Juego");
  EXPECT_EQ(p.carpeta.toStdString(), estado.RutaJuegosGuardados);
  EXPECT_TRUE(p.nombre.startsWith("JuegoGuardado-"));
  // Only the length is compared, so the test does not depend on the clock, but a day or hour
  // without its leading zero would fail.
  EXPECT_EQ(p.nombre.size(), QString("JuegoGuardado-03-02-2021-21-05-07").size());
  EXPECT_EQ(p.filtros, FiltrosArchivosDeTexto());
  // The name given had no extension: ".txt" is added, so the load dialog's
  // first filter lists the game.
  EXPECT_FALSE(std::filesystem::exists(Ruta("partida")));
  EXPECT_EQ(LeerArchivo(Ruta("partida.txt")), TextoPartida(estado));
  EXPECT_TRUE(avisos.llamadas.empty());

  // A name with an extension of its own keeps it.
  dialogo.respuestas = {QString::fromStdString(Ruta("partida.juego"))};
  w.mnuGuardarJuego_Click();
  EXPECT_EQ(LeerArchivo(Ruta("partida.juego")), TextoPartida(estado));
  EXPECT_FALSE(std::filesystem::exists(Ruta("partida.juego.txt")));

  // A name typed to the 255-byte limit is saved as typed.
  const std::string largo(255, 'l');
  dialogo.respuestas = {QString::fromStdString(Ruta(largo))};
  w.mnuGuardarJuego_Click();
  EXPECT_EQ(LeerArchivo(Ruta(largo)), TextoPartida(estado));
  EXPECT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join("\n").toStdString();
}

TEST_F(ComandosDeArchivo, GuardarCanceladoNoEscribeNada) {
  frmPrincipal& w = Arrancar();
  // No answer was queued, so both commands open their dialog, get nothing back and must stop
  // before touching the disk or showing a message.
  w.mnuGuardarJuego_Click();
  w.mnuGuardarPlantilla_Click();
  EXPECT_EQ(dialogo.llamadas.size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(carpeta / "jguardados"));
  EXPECT_TRUE(avisos.llamadas.empty());
}

TEST_F(ComandosDeArchivo, UnGuardadoFallidoLoDiceYConservaElArchivo) {
  frmPrincipal& w = Arrancar();
  PrepararPartida6x6();
  // The folder does not exist, so the file cannot be created.
  dialogo.respuestas = {QString::fromStdString(Ruta("no-hay/partida"))};
  w.mnuGuardarJuego_Click();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("no-hay/partida"));
}

TEST_F(ComandosDeArchivo, CargarDesdeLaConfiguracionLaCambiaPorLaVentanaDeJuego) {
  frmPrincipal& w = Arrancar();
  PrepararPartida6x6();
  ASSERT_TRUE(ReemplazarArchivo(Ruta("partida.txt"), TextoPartida(estado)));
  // Kept before the setup window opens, because opening it resets the shared table to a new 5x5
  // board.
  const TablaCasillas guardada = estado.Casillas;
  w.mnuNuevoJuego->trigger();
  ASSERT_NE(w.NuevoJuego(), nullptr);
  EXPECT_EQ(estado.TableroX(), 5);
  // Set to 1 so that the 2 expected after loading can only have come from the file.
  estado.JugadorActual = 1;

  dialogo.respuestas = {QString::fromStdString(Ruta("partida.txt"))};
  w.mnuCargarJuego_Click();
  Procesar();
  EXPECT_EQ(dialogo.llamadas.back().peticion.titulo, "Cargar Juego");
  EXPECT_TRUE(dialogo.llamadas.back().peticion.nombre.isEmpty());
  EXPECT_EQ(w.NuevoJuego(), nullptr);
  ASSERT_NE(w.EnJuego(), nullptr);
  EXPECT_EQ(estado.TableroX(), 6);
  EXPECT_EQ(estado.JugadorActual, 2) << "player 2 in turn, with a full set of moves";
  // The moves already made in the turn start again at 0 after a load.
  EXPECT_EQ(estado.MovRealizados, 0);
  for (int k = 1; k <= 36; ++k) EXPECT_EQ(estado.Casillas[k], guardada[k]) << k;
  EXPECT_EQ(estado.RutaJuegoRed, Ruta("partida.txt"));
  EXPECT_FALSE(estado.CargaCancelada);
  EXPECT_TRUE(w.UltimaCargaAceptada());
}

TEST_F(ComandosDeArchivo, CargaCanceladaDejaTodoComoEstaba) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  // A marker value: if cancelling overwrote the last path, even with an empty text, the check
  // below would see it.
  estado.RutaJuegoRed = "anterior";
  w.mnuCargarJuego_Click();
  EXPECT_TRUE(estado.CargaCancelada);
  EXPECT_FALSE(w.UltimaCargaAceptada());
  EXPECT_EQ(estado.RutaJuegoRed, "anterior");
  EXPECT_NE(w.NuevoJuego(), nullptr);
  EXPECT_EQ(w.EnJuego(), nullptr);
}

TEST_F(ComandosDeArchivo, UnArchivoRechazadoLoDiceYNoCambiaNada) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  const TablaCasillas antes = estado.Casillas;
  ASSERT_TRUE(ReemplazarArchivo(Ruta("malo.txt"), "0;0;380;1340;1;1;\r\n3;2;380;2520;1;2;\r\n1\r\n"));
  dialogo.respuestas = {QString::fromStdString(Ruta("malo.txt")), QString::fromStdString(Ruta("no-existe.txt"))};
  w.mnuCargarJuego_Click();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("malo.txt"));
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("línea 2"));
  w.mnuCargarJuego_Click();
  ASSERT_EQ(avisos.llamadas.size(), 2u);
  EXPECT_TRUE(avisos.llamadas[1].texto.contains("no-existe.txt"));
  EXPECT_FALSE(w.UltimaCargaAceptada());
  // A refused file is not a cancelled dialog: neither flag is set, and a caller that looks only at
  // CargaCancelada would take this for a load.
  EXPECT_FALSE(estado.CargaCancelada);
  EXPECT_EQ(estado.Casillas, antes);
  EXPECT_NE(w.NuevoJuego(), nullptr);
  EXPECT_EQ(w.EnJuego(), nullptr);
  EXPECT_TRUE(w.mnuGuardarPlantilla->isVisible());
}

TEST_F(ComandosDeArchivo, PlantillaDe8x8VuelveAUnaVentanaDeConfiguracionNueva) {
  frmPrincipal& w = Arrancar();
  DimensionarTablero(estado, 8);
  CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
  // The positions were worked out just above and are copied back, because assigning the whole
  // record would otherwise lose them. Square 57 is (8 - 1) * 8 + 1, row 8, column 1.
  estado.Casillas[57] = {1, GEN, estado.Casillas[57].PosXTwips, estado.Casillas[57].PosYTwips, 8, 1};
  estado.Casillas[8] = {2, GEN, estado.Casillas[8].PosXTwips, estado.Casillas[8].PosYTwips, 1, 8};
  const TablaCasillas guardada = estado.Casillas;
  w.mnuNuevoJuego->trigger();  // the open setup window's own units are discarded by the load
  // The file is written from a separate Principal: by now the setup window has put its own 5x5
  // board in estado. The side has to be set as well as the table, since it decides how many
  // squares are written.
  ASSERT_TRUE(ReemplazarArchivo(Ruta("plantilla"), TextoPartida([&] {
                                  Principal copia;
                                  copia.FijarLadoTablero(8);
                                  copia.Casillas = guardada;
                                  return copia;
                                }())));
  dialogo.respuestas = {QString::fromStdString(Ruta("plantilla"))};
  w.mnuCargarPlantilla_Click();
  Procesar();
  EXPECT_EQ(dialogo.llamadas.back().peticion.titulo, "Cargar Plantilla");
  EXPECT_EQ(dialogo.llamadas.back().peticion.carpeta.toStdString(), estado.RutaPlantillas);
  frmNuevoJuego* v = w.NuevoJuego();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(estado.TableroX(), 8);
  EXPECT_EQ(estado.Casillas[57].Jugador, 1);
  auto* lista = v->findChild<QComboBox*>("comTablero");
  ASSERT_NE(lista, nullptr);
  // The window is built anew for the loaded size, so the list must not stay at its usual first
  // choice.
  EXPECT_EQ(lista->currentText(), "8x8") << "the size list follows the template's board";
  // The cursor stands on row 8, column 1 of the new board, and Right takes it one column on.
  EXPECT_EQ(v->CasillaCursor(), 57);
  QTest::keyClick(v->picTablero, Qt::Key_Right);
  EXPECT_EQ(v->CasillaCursor(), 58);
  // RectanguloEnTablero measures from the inside of the board picture, so the frame's offset is
  // added before comparing with the cursor's place in the widget.
  EXPECT_EQ(v->cursorTablero->geometry().center(),
            RectanguloEnTablero(estado, 58).translated(v->picTablero->contentsRect().topLeft()).center());
  auto* unidad = v->findChild<CuadroImagen*>("picUnidad_57");
  ASSERT_NE(unidad, nullptr);
  // The axes are crossed: PosYTwips is the distance from the left and PosXTwips the distance from
  // the top.
  EXPECT_EQ(unidad->pos(), QPoint(twips(estado.Casillas[57].PosYTwips), twips(estado.Casillas[57].PosXTwips)));
  EXPECT_NE(v->findChild<CuadroImagen*>("picUnidad_8"), nullptr);
  auto* tablero = v->findChild<CuadroImagen*>("picTablero");
  ASSERT_NE(tablero, nullptr);
  // The window's height is the board's top margin, the board itself and 600 twips below it; the
  // width is that of its parent.
  EsperarTamanoConBandas(v, QSize(v->parentWidget()->width(), twips(TopTableroTwips) + tablero->height() + twips(600)));
}

TEST_F(ComandosDeArchivo, PlantillaRechazadaDejaLaVentanaAbiertaComoEstaba) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  frmNuevoJuego* antes = w.NuevoJuego();
  // A unit on the open board, so that a table cleared or reloaded by mistake would differ from the
  // copy.
  estado.Casillas[16] = {1, INF, estado.Casillas[16].PosXTwips, estado.Casillas[16].PosYTwips, 4, 1};
  const TablaCasillas tabla = estado.Casillas;
  std::string texto;
  // One square more than the 64 of the largest board, 8x8.
  for (int k = 1; k <= 65; ++k) texto += "0;0;380;1340;1;1;\r\n";
  ASSERT_TRUE(ReemplazarArchivo(Ruta("grande"), texto));
  dialogo.respuestas = {QString::fromStdString(Ruta("grande"))};
  w.mnuCargarPlantilla_Click();
  Procesar();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("grande"));
  // The same pointer: a refused template must not close the setup window and open another.
  EXPECT_EQ(w.NuevoJuego(), antes);
  EXPECT_EQ(estado.Casillas, tabla);
}

TEST_F(ComandosDeArchivo, GuardarPlantillaAntesDeCualquierJuegoCierraConCero) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  dialogo.respuestas = {QString::fromStdString(Ruta("p"))};
  w.mnuGuardarPlantilla_Click();
  const auto& p = dialogo.llamadas.back().peticion;
  EXPECT_EQ(p.titulo, "Guardar Plantilla");
  EXPECT_TRUE(p.nombre.startsWith("Plantilla-"));
  const std::string texto = LeerArchivo(Ruta("p.txt")).value_or("");
  // 25 squares and the closing line. That line holds the player in turn, which is 0 while no game
  // has begun.
  EXPECT_EQ(DividirLineas(texto).size(), 26u);
  EXPECT_TRUE(texto.starts_with("0;0;380;1340;1;1;\r\n"));
  EXPECT_TRUE(texto.ends_with(";\r\n0\r\n"));
}

// The local load path against odd and hostile files. Each case gives the
// path the dialog answers; an accepted file must load as the 6x6 game it
// holds, a refused one must say why, with the warning icon, and change nothing.
struct ArchivoHostil {
  const char* nombre;
  // Receives the test's folder and the text of a valid 6x6 game, and returns the path for the
  // dialog to give. It may also make the disk reads fail, so it must run just before the load.
  std::function<std::string(const std::filesystem::path& carpeta, const std::string& juego)> preparar;
  const char* motivo;  // nullptr: the game loads
};

void PrintTo(const ArchivoHostil& c, std::ostream* os) { *os << c.nombre; }

// Stands in for read(). At offset 0 it hands over at most 40 bytes, a little over two lines; after
// that it fails with EIO. A loader that ignored the error would be left with the start of a game
// and take it for a short file.
ssize_t LecturaQueFallaTrasElPrimerBloque(int fd, void* destino, std::size_t largo) {
  if (::lseek(fd, 0, SEEK_CUR) == 0) return ::read(fd, destino, std::min<std::size_t>(largo, 40));
  errno = EIO;
  return -1;
}

std::string Cambiar(std::string texto, const std::string& de, const std::string& a) {
  // Moves on past the inserted text, so a replacement that contains the searched text is not
  // replaced again. The searched text must not be empty, or the loop would not end.
  for (std::size_t i = 0; (i = texto.find(de, i)) != std::string::npos; i += a.size()) texto.replace(i, de.size(), a);
  return texto;
}

std::string Escribir(const std::filesystem::path& carpeta, const char* nombre, const std::string& texto) {
  const std::string ruta = (carpeta / nombre).string();
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_TRUE(ReemplazarArchivo(ruta, texto));
  return ruta;
}

// ComandosDeArchivo is already a fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CargaHostil : public ComandosDeArchivo, public ::testing::WithParamInterface<ArchivoHostil> {
 protected:
  void TearDown() override {
    // Also needed when an ASSERT leaves the test early: the read function is global and would go
    // on failing in the tests that follow.
    FijarLecturaDiscoParaPruebas(nullptr);
    ComandosDeArchivo::TearDown();
  }
};

TEST_P(CargaHostil, SeCargaEnteroOSeRechazaSinCambiarNada) {
  const ArchivoHostil& caso = GetParam();
  frmPrincipal& w = Arrancar();
  PrepararPartida6x6();
  const std::string juego = TextoPartida(estado);
  // The expected result is copied now, because the setup window opened next replaces the board.
  const Principal guardado = estado;
  // What stands before the load: a fresh 5x5 setup window with player 1.
  w.mnuNuevoJuego->trigger();
  estado.JugadorActual = 1;
  const Principal antes = estado;

  // Runs after the windows are up, so that a failing read function meets the load and not their
  // start.
  const std::string ruta = caso.preparar(carpeta, juego);
  dialogo.respuestas = {QString::fromStdString(ruta)};
  w.mnuCargarJuego_Click();
  // Real reads are restored at once, before pending events are handled or anything else reads from
  // the disk.
  FijarLecturaDiscoParaPruebas(nullptr);
  Procesar();

  if (!caso.motivo) {
    EXPECT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join("\n").toStdString();
    ASSERT_NE(w.EnJuego(), nullptr);
    EXPECT_EQ(estado.TableroX(), 6);
    // If the blank last line of the file were read as the player's line, the 2 before it would be
    // lost.
    EXPECT_EQ(estado.JugadorActual, 2) << "an empty last line is no player line";
    for (int k = 1; k <= 36; ++k) EXPECT_EQ(estado.Casillas[k], guardado.Casillas[k]) << k;
    return;
  }
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  const auto& aviso = avisos.llamadas[0];
  EXPECT_EQ(aviso.icono, Avisos::Icono::Exclamacion);
  EXPECT_TRUE(aviso.texto.contains(QString::fromStdString(ruta))) << aviso.texto.toStdString();
  EXPECT_TRUE(aviso.texto.contains(QString::fromUtf8(caso.motivo))) << aviso.texto.toStdString();
  // The system's own wording for a missing file starts like this, so it must have been replaced by
  // the program's.
  EXPECT_FALSE(aviso.texto.contains(QStringLiteral("No such"))) << "the reason is in Spanish";
  EXPECT_EQ(w.EnJuego(), nullptr);
  EXPECT_NE(w.NuevoJuego(), nullptr);
  EXPECT_EQ(estado.Casillas, antes.Casillas);
  EXPECT_EQ(estado.TableroX(), 5);
  EXPECT_EQ(estado.JugadorActual, 1);
  EXPECT_FALSE(w.UltimaCargaAceptada());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, CargaHostil,
    ::testing::Values(
        ArchivoHostil{"CRLF", [](const auto& c, const auto& j) { return Escribir(c, "crlf.txt", j); }, nullptr},
        ArchivoHostil{"SoloLF",
                      [](const auto& c, const auto& j) { return Escribir(c, "lf.txt", Cambiar(j, "\r\n", "\n")); },
                      nullptr},
        // Lines ended by a lone CR: every square is read, not square 1 alone.
        ArchivoHostil{"SoloCR",
                      [](const auto& c, const auto& j) { return Escribir(c, "cr.txt", Cambiar(j, "\r\n", "\r")); },
                      nullptr},
        ArchivoHostil{"MarcaDeOrden",
                      [](const auto& c, const auto& j) { return Escribir(c, "bom.txt", "\xEF\xBB\xBF" + j); }, nullptr},
        ArchivoHostil{"LineaVaciaAlFinal",
                      [](const auto& c, const auto& j) { return Escribir(c, "vacia.txt", j + "\r\n"); }, nullptr},
        ArchivoHostil{"Enlace",
                      [](const auto& c, const auto& j) {
                        Escribir(c, "de-verdad.txt", j);
                        // The target is relative, so it is resolved from the link's own folder,
                        // where the real file is.
                        std::filesystem::create_symlink("de-verdad.txt", c / "enlace.txt");
                        return (c / "enlace.txt").string();
                      },
                      nullptr},
        ArchivoHostil{"Tuberia",
                      [](const auto& c, const auto&) {
                        ::mkfifo((c / "tuberia").c_str(), 0644);
                        // Nobody writes to this pipe. An ordinary open for reading would wait for
                        // a writer and hang the program, so its kind has to be found out first.
                        return (c / "tuberia").string();
                      },
                      "tubería con nombre"},
        ArchivoHostil{"Carpeta", [](const auto& c, const auto&) { return (c / "jguardados").string(); },
                      "es una carpeta"},
        ArchivoHostil{"DevZero", [](const auto&, const auto&) { return std::string("/dev/zero"); }, "dispositivo"},
        ArchivoHostil{"ProcSelfMem", [](const auto&, const auto&) { return std::string("/proc/self/mem"); },
                      "es un archivo del sistema, no un archivo de datos"},
        ArchivoHostil{"DemasiadoGrande",
                      [](const auto& c, const auto&) {
                        const std::string ruta = (c / "enorme.txt").string();
                        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT, 0644);
                        // Sets the length to 1 GiB without writing data, so the file takes hardly
                        // any room where sparse files are supported. The size alone must be enough
                        // to refuse it.
                        EXPECT_EQ(::ftruncate(fd, 1 << 30), 0);
                        ::close(fd);
                        return ruta;
                      },
                      "demasiado grande"},
        ArchivoHostil{"ErrorDeLecturaALaMitad",
                      [](const auto& c, const auto& j) {
                        const std::string ruta = Escribir(c, "roto.txt", j);
                        // Installed after the file is written, so only the load meets the failure.
                        FijarLecturaDiscoParaPruebas(LecturaQueFallaTrasElPrimerBloque);
                        return ruta;
                      },
                      "error de entrada o salida"},
        ArchivoHostil{"NoExiste", [](const auto& c, const auto&) { return (c / "no-existe.txt").string(); },
                      "no existe"}),
    [](const auto& prueba) { return std::string(prueba.param.nombre); });

TEST_F(ComandosDeArchivo, UnaPlantillaDeLineasImparesColocaTodasSusUnidades) {
  frmPrincipal& w = Arrancar();
  // 29 square lines and the closing line: no board has that many, so the
  // board stays 5x5, but the units of lines 26 to 29 are placed too.
  std::string texto;
  for (int k = 1; k <= 29; ++k)
    texto += k == 3 || k == 27 ? "1;5;380;" + std::to_string(1340 + 100 * k) + ";1;1;\r\n" : "0;0;380;1340;1;1;\r\n";
  texto += "0\r\n";
  ASSERT_TRUE(ReemplazarArchivo(Ruta("impar.txt"), texto));
  dialogo.respuestas = {QString::fromStdString(Ruta("impar.txt"))};
  w.mnuCargarPlantilla_Click();
  Procesar();
  EXPECT_TRUE(avisos.llamadas.empty());
  frmNuevoJuego* v = w.NuevoJuego();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(estado.TableroX(), 5);
  // A unit inside the board is checked too, so the extra lines are not gained at the expense of
  // the ordinary ones.
  EXPECT_NE(v->findChild<CuadroImagen*>("picUnidad_3"), nullptr);
  auto* lejana = v->findChild<CuadroImagen*>("picUnidad_27");
  ASSERT_NE(lejana, nullptr) << "a unit beyond line 25 is placed";
  EXPECT_EQ(lejana->pos(), QPoint(twips(1340 + 2700), twips(380)));
}

TEST_F(ComandosDeArchivo, UnGuardadoQueFallaSeAvisaConElIconoDeAdvertencia) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  const std::string ruta = Ruta("protegida.txt");
  ASSERT_TRUE(ReemplazarArchivo(ruta, "0\r\n"));
  // Read-only for its owner, in a folder that can still be written. Renaming a new file over it
  // depends on the folder's permissions, so a save done that way has to look at the file's own.
  std::filesystem::permissions(ruta, std::filesystem::perms::owner_read);
  dialogo.respuestas = {QString::fromStdString(ruta)};
  w.mnuGuardarPlantilla_Click();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Exclamacion);
  // The whole sentence is compared, the path in quotes and the reason in brackets included.
  EXPECT_EQ(avisos.llamadas[0].texto.toStdString(),
            "No se puede guardar el archivo \"" + ruta + "\" (el archivo está protegido contra escritura).");
  // The old content must survive a refused save, not be cut short by an attempt to open it for
  // writing.
  EXPECT_EQ(LeerArchivo(ruta), "0\r\n");
}

}  // namespace
