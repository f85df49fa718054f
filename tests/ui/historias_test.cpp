/*
 * Plays short games against a test computer, then restarts, saves, loads or damages files and
 * checks what comes back from disk. The restart tests run Empezar, JugarContraLaComputadora, Matar
 * and Empezar again: Matar wipes the window and the state in memory, so what the second start
 * shows was read from files. Two things are kept: the game in progress, under one path, and the
 * move list of a saved game, apart from the save and found by the save's contents. Answers to
 * questions and file dialogs are queued in avisos and dialogo before the action that needs them.
 */
#include <QAction>
#include <QMenu>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "computadora_prueba.h"
#include "core/arranque.h"
#include "en_juego.h"
#include "files/partida.h"
#include "juego/almacen_historias.h"
#include "ui/lista_movimientos.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Compared with the whole message, so any change of wording in the program must be made here too.
const QString PreguntaContinuar = QStringLiteral("Hay una partida sin terminar. ¿Continuarla?");

class Historias : public EnJuego {
 protected:
  // The program as it starts, with a computer that answers at once.
  frmPrincipal& Empezar(std::deque<bool> respuestas = {}) {
    // Queued before Form_Load, because the question about an unfinished game comes up while it
    // runs.
    avisos.respuestas = std::move(respuestas);
    principal = std::make_unique<frmPrincipal>(estado, avisos, dialogo);
    // Set before Form_Load as well: a game continued there may already have a computer player.
    principal->FabricaComputadora = [] { return std::make_unique<ComputadoraPrueba>(); };
    principal->ajustesComputadora.pausaEntreJugadas = 0ms;
    principal->Form_Load(QString::fromStdString(carpeta.string()));
    // Null when the start brought no game back; several tests check just that.
    ventana = principal->EnJuego();
    return *principal;
  }
  // The program goes without closing anything, as when it is killed; what
  // was already asked of the disk is on it.
  void Matar() {
    // The window is destroyed without going through CerrarHija, so no closing question is asked
    // and the game in progress stays on disk.
    principal.reset();
    Procesar();
    // A fresh state, so that a board or setting left in memory cannot pass for one that was
    // restored.
    estado = Principal{};
  }
  // A store of the test's own, made anew on each call over the user's data folder. It gives paths
  // to look at on disk without going through the window.
  AlmacenHistorias Almacen() const { return AlmacenHistorias(CarpetaDatosUsuario()); }
  // What the program said, but for the credits box.
  std::vector<AvisosFalsos::Llamada> Dicho() const {
    // avisos outlives the windows, so messages pile up across restarts until a test clears
    // avisos.llamadas.
    std::vector<AvisosFalsos::Llamada> dicho;
    for (const auto& l : avisos.llamadas)
      if (l.titulo != QString::fromStdString(TituloCreditos())) dicho.push_back(l);
    return dicho;
  }
  // The text of each row as the model shows it, top to bottom. Undone moves keep their row: ten
  // moves with the last two undone still give 10 entries.
  std::vector<std::string> Lista() const {
    std::vector<std::string> filas;
    for (int f = 0; f < principal->modeloMovimientos->rowCount(); ++f)
      filas.push_back(principal->modeloMovimientos->index(f).data().toString().toStdString());
    return filas;
  }
  // Five moves of the person, each with the computer's reply.
  void JugarContraLaComputadora() {
    estado.Jugador2Computadora = true;
    // On a board 5 wide, player 1 fills the last row, squares 21 to 25, and player 2 the first, 1
    // to 5.
    Abrir(5, {{21, 1, BAN},
              {22, 1, INF},
              {23, 1, GEN},
              {24, 1, ELE},
              {25, 1, CAB},
              {5, 2, BAN},
              {4, 2, INF},
              {3, 2, GEN},
              {2, 2, ELE},
              {1, 2, CAB}});
    // Subtracting 5 goes up one row, so 23 → 18 → 13 takes the general to the middle row, 11 to
    // 15. There it steps right to 14, back to 13 and to 14 again.
    for (const auto& [o, d] : {std::pair{23, 18}, {18, 13}, {13, 14}, {14, 13}, {13, 14}}) {
      // A move is only made when it is the person's turn and the computer has stopped thinking;
      // five seconds is the limit for each wait.
      ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1 && !ventana->Pensando(); }, 5000));
      Mover(o, d);
    }
    // The last reply has to be in before the caller looks at the game: 5 moves and 5 replies make
    // the 10 that the tests count on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.JugadorActual == 1 && !ventana->Pensando(); }, 5000));
    Procesar();
  }
};

TEST_F(Historias, UnaPartidaInterrumpidaSeContinuaTalCual) {
  Empezar();
  JugarContraLaComputadora();
  ASSERT_TRUE(principal->mnuDeshacer->isEnabled());
  // One undo takes back the person's last move and its reply together, leaving 8 moves made and 2
  // to redo. Stopping the program here checks that the undone part is kept too.
  principal->mnuDeshacer->trigger();
  Procesar();
  const std::vector<std::string> lista = Lista();
  const TablaCasillas casillas = estado.Casillas;
  const HistoriaPartida historia = ventana->Partida().Historia();
  ASSERT_EQ(lista.size(), 10u) << "five moves and their replies, the last two undone";
  Matar();

  Empezar({true});
  // The first run said nothing, so the single message is the question of this second start.
  ASSERT_EQ(Dicho().size(), 1u);
  EXPECT_EQ(Dicho()[0].texto, PreguntaContinuar);
  EXPECT_TRUE(Dicho()[0].pregunta);
  ASSERT_NE(ventana, nullptr) << "Sí: the game is back";
  EXPECT_TRUE(estado.Casillas == casillas);
  EXPECT_EQ(ventana->Partida().Historia(), historia);
  EXPECT_EQ(Lista(), lista);
  EXPECT_TRUE(principal->mnuDeshacer->isEnabled());
  EXPECT_TRUE(principal->mnuRehacer->isEnabled());
  EXPECT_TRUE(ventana->Partida().AsientosActuales().jugador2.computadora);
  principal->mnuRehacer->trigger();
  // Redo brings back the pair that was undone before the stop: 8 + 2 = 10.
  EXPECT_EQ(ventana->Partida().JugadasHechas(), 10u);

  // Closing the game, its question answered, leaves nothing to continue.
  avisos.respuestas = {true};
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  Matar();
  avisos.llamadas.clear();
  Empezar();
  EXPECT_TRUE(Dicho().empty()) << "no question at start-up";
  EXPECT_EQ(principal->EnJuego(), nullptr);
}

TEST_F(Historias, NoLaApartaSinBorrarlaYLaSiguienteOcupaSuLugar) {
  Empezar();
  JugarContraLaComputadora();
  // Taken while the game is open, to compare with the bytes of the file that is set aside after
  // the answer No.
  const std::string primera = TextoHistoria(ventana->Partida().Historia());
  Matar();
  Empezar({false});
  EXPECT_EQ(principal->EnJuego(), nullptr);
  EXPECT_FALSE(fs::exists(Almacen().RutaEnCurso()));
  // With value_or a missing file gives an unequal text and a plain failure, where value() would
  // throw.
  EXPECT_EQ(LeerArchivo(Almacen().RutaApartada()).value_or(""), primera);
  Matar();
  Empezar();
  EXPECT_EQ(principal->EnJuego(), nullptr) << "set aside, it is not asked about again";
}

TEST_F(Historias, ConOtrasOpcionesSigueConLasSuyasYLoDice) {
  // The first field comes back as PermitirBanderas and the fourth as MovPorTurno. The file is
  // written before each start, since the settings are read then.
  EscribirConfig("0;0;10;2;\r\n");
  Empezar();
  JugarContraLaComputadora();
  Matar();
  EscribirConfig("1;0;10;3;\r\n");
  Empezar({true});
  ASSERT_NE(ventana, nullptr);
  // The continued game keeps the 0 and 2 it began with, although the file now says 1 and 3.
  EXPECT_EQ(estado.MovPorTurno, 2);
  EXPECT_EQ(estado.PermitirBanderas, "0");
  // The expected text is 45 characters long, so only the beginning of the message is compared. If
  // the wording changes, the number must change with it.
  EXPECT_EQ(avisos.llamadas.back().texto.left(45), QStringLiteral("La partida se juega con sus propias opciones:"));
  avisos.respuestas = {true};
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  EXPECT_EQ(estado.MovPorTurno, 3) << "the settings again once the game is over";
  EXPECT_EQ(estado.PermitirBanderas, "1");
}

// What a file of this program's own must survive at start-up: told once,
// set aside, and the program starts as if it were not there.
struct CasoDanado {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* nombre;
  // Receives the path of a good file, written by a real game, and spoils it in its own way.
  std::function<void(const std::string& ruta)> preparar;
};

// Found by the test library through the argument's type; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const CasoDanado& c, std::ostream* os) { *os << c.nombre; }

class AutoguardadoDanado : public Historias, public ::testing::WithParamInterface<CasoDanado> {};

TEST_P(AutoguardadoDanado, SeApartaConUnMensajeYElProgramaArranca) {
  Empezar();
  JugarContraLaComputadora();
  const std::string ruta = Almacen().RutaEnCurso();
  Matar();
  // Done between the two runs: the first has finished writing and the second has not read yet.
  GetParam().preparar(ruta);
  avisos.llamadas.clear();
  // The queued Yes would continue the game if the question came, so a null EnJuego shows that the
  // file was turned down first.
  Empezar({true});
  EXPECT_EQ(principal->EnJuego(), nullptr);
  ASSERT_EQ(Dicho().size(), 1u) << "told once, and not asked";
  EXPECT_EQ(Dicho()[0].icono, Avisos::Icono::Exclamacion);
  EXPECT_TRUE(Dicho()[0].texto.startsWith(QStringLiteral("No se puede leer la partida guardada en")))
      << Dicho()[0].texto.toStdString();
  EXPECT_TRUE(principal->mnuNuevoJuego->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, AutoguardadoDanado,
    ::testing::Values(
        CasoDanado{"basura", [](const std::string& r) { ASSERT_TRUE(ReemplazarArchivo(r, "\x01\x02 no es nada")); }},
        CasoDanado{"cortado",
                   [](const std::string& r) {
                     // The size limit is passed explicitly when reading a story back, here and in
                     // the cases below.
                     const std::string x = LeerArchivo(r, nullptr, TamanoMaximoHistoria).value();
                     ASSERT_TRUE(ReemplazarArchivo(r, x.substr(0, x.size() / 2)));
                   }},
        CasoDanado{"otra_version",
                   [](const std::string& r) {
                     std::string x = LeerArchivo(r, nullptr, TamanoMaximoHistoria).value();
                     // The header "VTO-HISTORIA;1;" is 15 characters long, so only its version
                     // number changes and the rest of the file stays good.
                     x.replace(0, 15, "VTO-HISTORIA;9;");
                     ASSERT_TRUE(ReemplazarArchivo(r, x));
                   }},
        CasoDanado{"enorme",
                   [](const std::string& r) {
                     // Appended to a good file: the limit plus one in spaces is over the limit
                     // whatever the file's length was.
                     std::ofstream(r, std::ios::app) << std::string(TamanoMaximoHistoria + 1, ' ');
                   }},
        CasoDanado{"tuberia",
                   [](const std::string& r) {
                     // mkfifo fails if the path exists. Opening a pipe to read waits for a writer,
                     // and here there is none, so a start that simply opened it would hang.
                     fs::remove(r);
                     ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0);
                   }},
        CasoDanado{"carpeta",
                   [](const std::string& r) {
                     fs::remove(r);
                     fs::create_directory(r);
                   }},
        CasoDanado{"jugada_ilegal",
                   [](const std::string& r) {
                     std::string x = LeerArchivo(r, nullptr, TamanoMaximoHistoria).value();
                     // The person's first move, 23 to 18. If the story format changes, the check
                     // below fails instead of the case quietly testing a good file.
                     const std::size_t p = x.find("\r\nj;1;1;23;18;");
                     ASSERT_NE(p, std::string::npos);
                     // The 14 characters replaced include the line break. The line is still well
                     // formed, but 23 to 8 jumps three rows, so only checking the move itself can
                     // reject it.
                     x.replace(p, 14, "\r\nj;1;1;23;8;");
                     ASSERT_TRUE(ReemplazarArchivo(r, x));
                   }}),
    [](const auto& fila) { return std::string(fila.param.nombre); });

TEST_F(Historias, UnaCarpetaDeDatosInutilizableSeDiceUnaVezYElJuegoSigue) {
  // Where the data folder should be, a file: nothing can be written there.
  const fs::path datos = carpeta / "datos";
  fs::create_directories(datos);
  std::ofstream(datos / "velmora-tarvon-ostrenza") << "x";
  Empezar();
  JugarContraLaComputadora();
  int avisosDeFallo = 0;
  for (const auto& l : avisos.llamadas)
    avisosDeFallo += l.texto.startsWith(QStringLiteral("No se puede guardar la partida en curso"));
  // Ten moves were played with no place to write them, yet the person is told once.
  EXPECT_EQ(avisosDeFallo, 1);
  EXPECT_EQ(ventana->Partida().JugadasHechas(), 10u) << "the game goes on";
}

TEST_F(Historias, UnaPartidaGuardadaYCargadaConservaSuListaYSuDeshacer) {
  Empezar();
  JugarContraLaComputadora();
  const std::vector<std::string> lista = Lista();
  const std::string ruta = (carpeta / "guardada.txt").string();
  dialogo.respuestas = {QString::fromStdString(ruta)};
  principal->mnuGuardarJuego->trigger();
  const std::string bytes = LeerArchivo(ruta).value();
  // The move list is not in the saved file; it is kept elsewhere, so the file's format is
  // unchanged.
  EXPECT_EQ(bytes, TextoPartida(estado)) << "the file as the game has always written it";
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  Procesar();

  dialogo.respuestas = {QString::fromStdString(ruta)};
  principal->mnuCargarJuego->trigger();
  Procesar();
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, nullptr);
  EXPECT_EQ(Lista(), lista);
  EXPECT_FALSE(ventana->PreguntaAlCerrar()) << "just loaded, nothing unsaved";
  ASSERT_TRUE(principal->mnuDeshacer->isEnabled()) << "undo past the load";
  principal->mnuDeshacer->trigger();
  // 10 − 2: the move and its reply, both made before the save, are undone together.
  EXPECT_EQ(ventana->Partida().JugadasHechas(), 8u);
  EXPECT_EQ(LeerArchivo(ruta).value(), bytes);

  // Recent games: the file is there, and brings the same story back.
  avisos.respuestas = {true};
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  QList<QAction*> recientes = principal->mnuPartidasRecientes->actions();
  // The game was both saved and loaded under this path, and it is listed once.
  ASSERT_EQ(recientes.size(), 1);
  EXPECT_EQ(recientes[0]->text(), QStringLiteral("&1 guardada.txt"));
  recientes[0]->trigger();
  Procesar();
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, nullptr);
  EXPECT_EQ(Lista(), lista);

  // Edited elsewhere: the file loads as it is, with an empty list.
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  std::string editado = bytes;
  // Same length, different contents. Since the story is looked up by the file's contents, the
  // edited file no longer matches one and the list starts empty.
  editado.replace(editado.find("1;5;"), 4, "1;4;");
  ASSERT_TRUE(ReemplazarArchivo(ruta, editado));
  principal->mnuPartidasRecientes->actions()[0]->trigger();
  Procesar();
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(Lista().empty());
  EXPECT_FALSE(principal->mnuDeshacer->isEnabled());

  // Gone: taken off the list, with a message.
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  fs::remove(ruta);
  avisos.llamadas.clear();
  principal->mnuPartidasRecientes->actions()[0]->trigger();
  EXPECT_EQ(principal->EnJuego(), nullptr);
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains(QStringLiteral("ya no está")));
  EXPECT_TRUE(principal->mnuPartidasRecientes->actions().isEmpty());
}

TEST_F(Historias, UnaListaDanadaDeUnaPartidaGuardadaSeApartaYLaPartidaSeCargaSinElla) {
  Empezar();
  JugarContraLaComputadora();
  const std::string ruta = (carpeta / "guardada.txt").string();
  dialogo.respuestas = {QString::fromStdString(ruta)};
  principal->mnuGuardarJuego->trigger();
  // Waits for the story's writing to end, so that it cannot land on top of the damaged text put
  // there next.
  principal->EsperarHistorias();
  const std::string historia = Almacen().RutaDeArchivo(LeerArchivo(ruta).value());
  // The header is good and the line after it is not, so reading fails past the version check.
  ASSERT_TRUE(ReemplazarArchivo(historia, "VTO-HISTORIA;1;\r\nbasura;\r\n"));
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  avisos.llamadas.clear();
  dialogo.respuestas = {QString::fromStdString(ruta)};
  principal->mnuCargarJuego->trigger();
  Procesar();
  ventana = principal->EnJuego();
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(Lista().empty());
  ASSERT_EQ(Dicho().size(), 1u);
  EXPECT_TRUE(Dicho()[0].texto.startsWith(QStringLiteral("La lista de movimientos de esta partida no se pudo")));
  EXPECT_FALSE(fs::exists(historia));
  EXPECT_TRUE(fs::exists(historia + ".danada")) << "set aside, not deleted";
}

// What a write killed half-way left in the data folder goes at start-up,
// once it is old enough not to be a write going on.
TEST_F(Historias, ElArranqueQuitaLosTemporalesViejosDeLaCarpetaDeDatos) {
  const fs::path datos = carpeta / "datos" / "velmora-tarvon-ostrenza";
  fs::create_directories(datos / "historias");
  const fs::path viejo = datos / ".partida-en-curso.txt.tmp123456";
  const fs::path viejoHistoria = datos / "historias" / ".0123456789abcdef.txt.tmp42";
  const fs::path nuevo = datos / ".partida-en-curso.txt.tmp654321";
  // All three hold the same text; the two old ones are then dated five minutes back, so age alone
  // decides which are removed.
  for (const fs::path& f : {viejo, viejoHistoria, nuevo}) std::ofstream(f) << "x";
  for (const fs::path& f : {viejo, viejoHistoria})
    fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  Empezar();
  EXPECT_FALSE(fs::exists(viejo));
  EXPECT_FALSE(fs::exists(viejoHistoria));
  EXPECT_TRUE(fs::exists(nuevo)) << "a write that may be going on";
}

TEST_F(Historias, LasRecientesSonCincoLaUltimaPrimeroYNoSeVenEnRed) {
  Empezar();
  Abrir(5, {{21, 1, BAN}, {23, 1, GEN}, {5, 2, BAN}, {3, 2, GEN}});
  // Seven saves of one unchanged game under different names. The list holds five, newest first, so
  // p7 to p3 remain and p1 and p2 drop out.
  for (int k = 1; k <= 7; ++k) {
    dialogo.respuestas = {QString::fromStdString((carpeta / ("p" + std::to_string(k) + ".txt")).string())};
    principal->mnuGuardarJuego->trigger();
  }
  ASSERT_TRUE(frmPrincipal::CerrarHija(ventana));
  QStringList nombres;
  for (QAction* a : principal->mnuPartidasRecientes->actions()) nombres << a->text();
  EXPECT_EQ(nombres, (QStringList{"&1 p7.txt", "&2 p6.txt", "&3 p5.txt", "&4 p4.txt", "&5 p3.txt"}));
  // The menu's own entry is asked, because a QMenu counts as visible only while it is popped up.
  EXPECT_TRUE(principal->mnuPartidasRecientes->menuAction()->isVisible());
  AbrirEnRed(5, {{21, 1, BAN}, {23, 1, GEN}, {5, 2, BAN}, {3, 2, GEN}}, 1, 1);
  EXPECT_FALSE(principal->mnuPartidasRecientes->menuAction()->isVisible());
  EXPECT_FALSE(principal->mnuCargarJuego->isVisible());
}

}  // namespace
