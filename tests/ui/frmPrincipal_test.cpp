/*
 * Runs the main window through the fixture EntornoVentanas and checks start-up, menus, shortcuts,
 * help, exit and the small message window. Most tests call Arrancar, act on the window through
 * menu entries or simulated keys, and then read widgets and the fixture's shared records: estado
 * for the game's state, avisos for messages and questions, dialogo for file dialogs. Answers to
 * questions have to be placed in avisos.respuestas before the action that asks them. User settings
 * are written before Arrancar where a test needs them at start-up. A separate table test covers
 * the arithmetic that fits a framed window into the free screen area.
 */
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <fstream>

#include "core/arranque.h"
#include "core/tablero.h"
#include "entorno.h"
#include "ui/comodidades.h"
#include "ui/frmMsgBox.h"
#include "ui/frmNuevoJuego.h"
#include "ui/frmOpciones.h"
#include "ui/frmReglas.h"
#include "ui/idioma.h"
#include "ui/twips.h"

namespace {

using Principal_ = EntornoVentanas;

// Expected visibility of the menu entries. sugerir has a default, so a list of five values means
// that Sugerir Movimiento must be hidden.
struct Menus {
  bool nuevo, cargar, guardar, cargarPlantilla, guardarPlantilla;
  bool sugerir = false;
};

// Uses EXPECT rather than ASSERT so that one call reports all the entries that differ. A failure
// is reported at the line in this helper, not at the caller's.
void EsperarMenus(frmPrincipal& w, Menus m) {
  EXPECT_EQ(w.mnuNuevoJuego->isVisible(), m.nuevo);
  EXPECT_EQ(w.mnuCargarJuego->isVisible(), m.cargar);
  EXPECT_EQ(w.mnuGuardarJuego->isVisible(), m.guardar);
  EXPECT_EQ(w.mnuCargarPlantilla->isVisible(), m.cargarPlantilla);
  EXPECT_EQ(w.mnuGuardarPlantilla->isVisible(), m.guardarPlantilla);
  EXPECT_EQ(w.mnuSugerirMovimiento->isVisible(), m.sugerir);
}

// Builds the window by hand instead of through Arrancar, because the hook on avisos has to be in
// place before Form_Load shows the credits.
TEST_F(Principal_, LosCreditosSalenAntesDeLaVentanaYElEstadoQuedaListo) {
  // The third and fourth fields come back below as TiempoRed 30 and MovPorTurno 3.
  EscribirConfig("1;0;30;3;\r\n");
  principal = std::make_unique<frmPrincipal>(estado, avisos, dialogo);
  // Starts as true so that the check below also fails if the hook never runs.
  bool visibleDuranteCreditos = true;
  avisos.alInformar = [&](const QString&) { visibleDuranteCreditos = principal->isVisible(); };
  principal->Form_Load(QString::fromStdString(carpeta.string()));
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_FALSE(visibleDuranteCreditos);
  EXPECT_TRUE(principal->isVisible());
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromStdString(TextoCreditos()));
  EXPECT_EQ(avisos.llamadas[0].titulo, QString::fromStdString(TituloCreditos()));
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Informacion);
  EXPECT_EQ(estado.TiempoRed, 30);
  EXPECT_EQ(estado.MovPorTurno, 3);
  EXPECT_TRUE(std::filesystem::is_directory(carpeta / "plantillas"));
  EXPECT_TRUE(std::filesystem::is_directory(carpeta / "jguardados"));
  EXPECT_EQ(principal->windowTitle(), "Velmora - Tarvon - Ostrenza");
  EXPECT_EQ(principal->pos(), QPoint(0, 0));
  // The size the game gives, cut down only where the screen is smaller.
  const QSize dada = twipsTamano(13000, 11050);
  // frameGeometry() less size() is what the window manager adds around the client area, so the
  // largest client size is the free area minus marco. The expected size is the smaller of that and
  // the game's own, taken separately for width and height.
  const QRect libre = principal->screen()->availableGeometry();
  const QSize marco = principal->frameGeometry().size() - principal->size();
  EXPECT_TRUE(libre.contains(principal->frameGeometry()));
  EXPECT_EQ(principal->width(), std::min(dada.width(), libre.width() - marco.width()));
  EXPECT_EQ(principal->height(), std::min(dada.height(), libre.height() - marco.height()));
  EXPECT_FALSE(principal->windowIcon().isNull());
  EXPECT_FALSE(principal->tmrRed.isActive());
  EXPECT_EQ(principal->tmrRed.interval(), 1000);
}

// With no game open and no configuration window, saving a game or a template has nothing to offer,
// so both entries must be hidden. The list of texts fixes the order as well as the wording.
TEST_F(Principal_, TrasArrancarElMenuOfreceLoQueCorresponde) {
  frmPrincipal& w = Arrancar();
  EsperarMenus(w, {true, true, false, true, false});
  EXPECT_FALSE(w.mnuDeclararRendicion->isEnabled());
  EXPECT_FALSE(w.mnuSeparadorV1->isEnabled());
  EXPECT_TRUE(w.mnuOpciones->isVisible());
  EXPECT_EQ(w.mnuOpciones->menu(), nullptr) << "Opciones acts at once, with no entries under it";
  QStringList textos;
  for (QAction* a : w.mnuJuego->actions()) textos << a->text();
  EXPECT_EQ(textos, (QStringList{"&Nuevo Juego",
                                 "&Cargar Juego",
                                 "Partidas Rec&ientes",
                                 "&Guardar Juego",
                                 "Cargar &Plantilla",
                                 "Guardar P&lantilla",
                                 "Sugerir Movimiento",
                                 "&Deshacer",
                                 "Re&hacer",
                                 "Re&vancha",
                                 "Lista de &Movimientos",
                                 "&Analizar Partida",
                                 "De&tener Análisis",
                                 "&Siguiente Jugada Marcada",
                                 "J&ugada Marcada Anterior",
                                 "E&xportar Análisis",
                                 "Declarar &Rendición",
                                 " ",
                                 "",
                                 "&Salir"}));
  for (QAction* a : w.mnuJuego->actions()) {
    // Stays empty for an entry not named below, so an entry that gains a shortcut fails here until
    // it is added to this list.
    QKeySequence atajo;
    if (a == w.mnuNuevoJuego) atajo = QKeySequence("Ctrl+N");
    if (a == w.mnuCargarJuego) atajo = QKeySequence("Ctrl+O");
    if (a == w.mnuGuardarJuego) atajo = QKeySequence("Ctrl+S");
    if (a == w.mnuSiguienteMarca) atajo = QKeySequence("F8");
    if (a == w.mnuMarcaAnterior) atajo = QKeySequence("Shift+F8");
    if (a == w.mnuSalir) atajo = QKeySequence("Ctrl+Q");
    // shortcut() returns just the first key of an action. Undo and redo are compared below with
    // their full lists, where a missing, extra or reordered key fails.
    if (a == w.mnuDeshacer || a == w.mnuRehacer) continue;
    EXPECT_EQ(a->shortcut(), atajo) << a->text().toStdString();
  }
  EXPECT_EQ(w.mnuDeshacer->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
  EXPECT_EQ(w.mnuRehacer->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                            QKeySequence(QStringLiteral("Ctrl+Y"))}));
  for (QAction* a : {w.mnuDeshacer, w.mnuRehacer, w.mnuRevancha, w.mnuListaMovimientos})
    EXPECT_FALSE(a->isVisible()) << "no game open: " << a->text().toStdString();
}

// The main window's place, without the list, and whether the list was
// shown come back at the next start, from the user's own settings.
TEST_F(Principal_, ElLugarDeLaVentanaYLaListaSeRecuerdanAlVolverAAbrir) {
  frmPrincipal& w = Arrancar();
  // Differs from the starting place in both position and size, (40, 30) against (0, 0) and 60 by
  // 40 pixels smaller, so a window that merely opened at its defaults could not pass.
  const QRect lugar(QPoint(40, 30), w.size() - QSize(60, 40));
  w.setGeometry(lugar);
  DimensionarTablero(estado, 5);
  CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
  w.AbrirEnJuego();
  w.mnuListaMovimientos->trigger();
  ASSERT_TRUE(w.dockMovimientos->isVisible());
  // Opening the list must really have widened the window. Otherwise the stored place would be the
  // same with or without it, and the comparison after the restart would prove nothing.
  ASSERT_GT(w.width(), lugar.width());
  // The yes for the question that Salir asks before closing.
  avisos.respuestas = {true};
  w.mnuSalir->trigger();
  Procesar();
  ASSERT_FALSE(w.isVisible());

  // A second start reads what the first one stored. The checks go through principal from here on,
  // because w refers to the window of the first start.
  Arrancar();
  EXPECT_EQ(principal->geometry(), lugar) << "the place it had without the list";
  EXPECT_FALSE(principal->dockMovimientos->isVisible()) << "no game, no list";
  principal->AbrirEnJuego();
  Procesar();
  EXPECT_TRUE(principal->dockMovimientos->isVisible()) << "shown again with the next game";
  EXPECT_TRUE(principal->mnuListaMovimientos->isChecked());
}

// The side the list stands on is kept in the user's settings under the
// dock's own name: a layout saved by an earlier version, with the list moved
// to the left, still puts it on the left.
TEST_F(Principal_, LaListaVuelveAlLadoQueGuardaronLosAjustesDeAntes) {
  // A bare QMainWindow produces the stored layout. Qt's saveState identifies a dock by its
  // objectName, and restoring matches on that name, so renaming the dock in the main window would
  // lose the side players had chosen and fail this test.
  QMainWindow antes;
  antes.setCentralWidget(new QWidget(&antes));
  auto* lista = new QDockWidget(&antes);
  lista->setObjectName("dockJugadas");
  antes.addDockWidget(Qt::LeftDockWidgetArea, lista);
  DisposicionVentana d;
  d.docks = antes.saveState();
  // Stored apart from the dock bytes. The bytes carry the side, while this flag asks for the list
  // to be shown when a game opens.
  d.listaVisible = true;
  GuardarDisposicion(*AjustesDelUsuario(), d);

  frmPrincipal& w = Arrancar();
  DimensionarTablero(estado, 5);
  CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
  w.AbrirEnJuego();
  Procesar();
  ASSERT_TRUE(w.dockMovimientos->isVisible());
  EXPECT_EQ(w.dockWidgetArea(w.dockMovimientos), Qt::LeftDockWidgetArea);
}

// Each stored value is of the wrong kind for its key. Start-up must fall back to the defaults:
// position (0, 0), list hidden, and Perdedor for who starts a rematch.
TEST_F(Principal_, UnosAjustesDelUsuarioEstropeadosSeIgnoranSinTocarNada) {
  const auto ajustes = carpeta / "config" / "velmora-tarvon-ostrenza" / "ajustes.ini";
  // An ofstream does not create missing folders. The one below is a temporary, so the file is
  // flushed and closed at the end of its statement, before Arrancar reads it.
  std::filesystem::create_directories(ajustes.parent_path());
  std::ofstream(ajustes) << "[ventana]\nlugar=basura\ndocks=@ByteArray(xx)\nlistaVisible=quizas\n"
                            "[comodidades]\nempiezaRevancha=nadie\n";
  frmPrincipal& w = Arrancar();
  EXPECT_EQ(w.pos(), QPoint(0, 0)) << "the place the game gives";
  EXPECT_FALSE(w.dockMovimientos->isVisible());
  EXPECT_EQ(LeerInicioRevancha(*AjustesDelUsuario()), InicioRevancha::Perdedor);
}

// One row of the shortcut table. entrada is a pointer to member because the rows are built when
// the tests are registered, before a window exists; the test applies it to its own window.
struct Atajo {
  const char* nombre;
  QAction* frmPrincipal::*entrada;
  Qt::Key tecla;
  bool mostrada;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Atajo& a, std::ostream* os) { *os << a.nombre; }

class Atajos : public Principal_, public ::testing::WithParamInterface<Atajo> {};

// Qt ignores the shortcut of an invisible action, so hiding an entry also has to switch its key
// off. Each row sets one entry's visibility and counts how often its action fires.
TEST_P(Atajos, CadaAtajoActuaSoloDondeSeMuestraSuEntrada) {
  const Atajo& c = GetParam();
  frmPrincipal& w = Arrancar();
  w.activateWindow();
  // Shortcuts are delivered to the active window. Without this wait a key could be lost, and the
  // rows for hidden entries would pass for the wrong reason.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Every entry shown but the one under test, which is shown or hidden.
  w.MostrarMenus({.nuevoJuego = true, .cargarJuego = true, .guardarJuego = true, .cargarPlantilla = true});
  (w.*c.entrada)->setVisible(c.mostrada);
  QSignalSpy disparos(w.*c.entrada, &QAction::triggered);
  QTest::keyClick(&w, c.tecla, Qt::ControlModifier);
  // Exactly one when shown: a key handled twice would also fail.
  EXPECT_EQ(disparos.count(), c.mostrada ? 1 : 0);
}

// The last argument turns nombre into part of the test's name, so names must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tabla, Atajos,
                         ::testing::Values(Atajo{"nuevo_mostrado", &frmPrincipal::mnuNuevoJuego, Qt::Key_N, true},
                                           Atajo{"nuevo_oculto", &frmPrincipal::mnuNuevoJuego, Qt::Key_N, false},
                                           Atajo{"cargar_mostrado", &frmPrincipal::mnuCargarJuego, Qt::Key_O, true},
                                           Atajo{"cargar_oculto", &frmPrincipal::mnuCargarJuego, Qt::Key_O, false},
                                           Atajo{"guardar_mostrado", &frmPrincipal::mnuGuardarJuego, Qt::Key_S, true},
                                           Atajo{"guardar_oculto", &frmPrincipal::mnuGuardarJuego, Qt::Key_S, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Principal_, ConLaVentanaDeConfiguracionAbiertaCtrlNNoHaceNadaYCtrlSNoGuarda) {
  frmPrincipal& w = Arrancar();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
  ASSERT_NE(w.NuevoJuego(), nullptr) << "Ctrl+N opens Nuevo Juego";
  // Created after the first Ctrl+N, so it counts just the presses made while the configuration
  // window is open. Those go to the focused widget, as a player's typing would.
  QSignalSpy nuevo(w.mnuNuevoJuego, &QAction::triggered);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(nuevo.count(), 0);
  EXPECT_TRUE(dialogo.llamadas.empty()) << "no save dialog while Guardar Juego is hidden";
  // Also a control for the two checks above: Cargar Juego is still shown, and its key opening a
  // load dialog proves that keys sent this way reach the main window's shortcuts.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogo.llamadas.size(), 1u);
  EXPECT_FALSE(dialogo.llamadas[0].guardar);
}

// cliente and esperado are client rectangles without the frame; marco holds the frame's width on
// each side.
struct CasoCabe {
  const char* nombre;
  QRect cliente;
  QMargins marco;
  QRect esperado;
};

// The main window and its frame inside the free area of a 1280x720 screen
// whose panel takes the top 24 rows.
TEST(GeometriaQueCabe, EncogeYLuegoMueveSoloLoNecesario) {
  const QRect disponible(0, 24, 1280, 696);
  const QMargins titulo(1, 30, 1, 1);
  // With the title margins the client may use x from 1 to 1278 and y from 54 to 718, that is 1278
  // by 665 (696 - 30 - 1). So a height of 696 shrinks to 665. A window 800 wide at x 700 would end
  // at 1500, so it moves left to 479, where 479 + 800 + 1 reaches 1280 exactly. At y 0 it moves
  // down to 24 + 30 = 54.
  const CasoCabe casos[] = {
      {"cabe y queda como esta", QRect(100, 100, 800, 500), titulo, QRect(100, 100, 800, 500)},
      {"la barra de titulo bajo el panel", QRect(1, 54, 867, 696), titulo, QRect(1, 54, 867, 665)},
      {"la lista la ensancha mas que la pantalla", QRect(1, 54, 1400, 600), titulo, QRect(1, 54, 1278, 600)},
      {"asoma por la derecha", QRect(700, 100, 800, 500), titulo, QRect(479, 100, 800, 500)},
      {"por encima del panel", QRect(10, 0, 800, 500), titulo, QRect(10, 54, 800, 500)},
      {"sin marco, toda la pantalla", QRect(0, 0, 1280, 737), QMargins(), QRect(0, 24, 1280, 696)},
  };
  for (const CasoCabe& c : casos) {
    const QRect r = GeometriaQueCabe(c.cliente, c.marco, disponible);
    EXPECT_EQ(r, c.esperado) << c.nombre;
    // Checks the rule itself, apart from the values worked out by hand: client plus frame must lie
    // inside the free area.
    EXPECT_TRUE(disponible.contains(r.marginsAdded(c.marco))) << c.nombre;
  }
}

// A key added to the main window without a word in the rules is a key no
// player finds: every shortcut of its menus and its own must be named there,
// in both languages.
TEST_F(Principal_, LasReglasNombranCadaTeclaDeLaVentanaPrincipal) {
  frmPrincipal& w = Arrancar();
  QStringList teclas;
  for (QAction* a : w.findChildren<QAction*>())
    for (const QKeySequence& k : a->shortcuts()) teclas << k.toString(QKeySequence::PortableText);
  for (QShortcut* s : w.findChildren<QShortcut*>())
    for (const QKeySequence& k : s->keys()) teclas << k.toString(QKeySequence::PortableText);
  teclas.removeDuplicates();
  // An empty or short collection would let the loops below pass without checking much.
  ASSERT_GE(teclas.size(), 8);
  for (const auto& [idioma, mayus] : {std::pair{Idioma::Espanol, "Mayús"}, std::pair{Idioma::Ingles, "Shift"}}) {
    Traducciones traducciones;
    ASSERT_TRUE(traducciones.Instalar(idioma));
    // Reduced to plain text so that markup inside a key's name cannot break the search.
    const QString reglas = QTextDocumentFragment::fromHtml(TextoReglas()).toPlainText();
    for (QString t : teclas) {
      // PortableText writes the English key names, so in Spanish Ctrl+Shift+Z is looked up as
      // Ctrl+Mayús+Z. The replacement changes nothing in English.
      t.replace(QStringLiteral("Shift"), QString::fromUtf8(mayus));
      EXPECT_TRUE(reglas.contains(t)) << t.toStdString() << " is not in the rules, " << mayus;
    }
    // Required by name, whether or not the window's own collection contained them.
    for (const char* parte : {"Ctrl+Q", "Escape", "F1"})
      EXPECT_TRUE(reglas.contains(QString::fromUtf8(parte))) << parte;
  }
}

TEST_F(Principal_, AyudaMuestraLasReglasConF1YLosCreditos) {
  frmPrincipal& w = Arrancar();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_NE(w.mnuAyuda, nullptr);
  EXPECT_EQ(w.menuBar()->actions().last(), w.mnuAyuda->menuAction()) << "Ayuda comes last";
  QStringList textos;
  for (QAction* a : w.mnuAyuda->actions()) textos << a->text();
  EXPECT_EQ(textos, (QStringList{"&Reglas del juego", "&Acerca de"}));

  QTest::keyClick(&w, Qt::Key_F1);
  frmReglas* reglas = w.Reglas();
  ASSERT_NE(reglas, nullptr);
  EXPECT_TRUE(reglas->isVisible());
  EXPECT_EQ(reglas->windowTitle(), "Reglas del juego");
  const QString texto = reglas->txtReglas->toPlainText();
  for (const char* parte :
       {"Bandera", "Infantería", "Caballería", "Elefante", "General", "ocho direcciones", "cuatro diagonales",
        "mismas opciones", "movimientos por turno", "banderas", "Supr quita", "Escape quita la elección"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
  // The legend shows each picture of both armies, the same ones the board uses.
  const QString html = reglas->txtReglas->toHtml();
  // Counts uses of the pictures in the page, while the pixmap check proves that each name resolves
  // to an image. Five kinds of unit for two players give the total of 10.
  int imagenes = 0;
  for (int tipo = BAN; tipo <= GEN; ++tipo)
    for (int jugador = 1; jugador <= 2; ++jugador) {
      const QUrl nombre(QStringLiteral("vto:unidad_%1_j%2").arg(tipo).arg(jugador));
      const QVariant imagen = reglas->txtReglas->document()->resource(QTextDocument::ImageResource, nombre);
      EXPECT_FALSE(imagen.value<QPixmap>().isNull()) << tipo << "/" << jugador;
      imagenes += static_cast<int>(html.count(nombre.toString()));
    }
  EXPECT_EQ(imagenes, 10);
  QTest::keyClick(&w, Qt::Key_F1);
  EXPECT_EQ(w.Reglas(), reglas) << "one window, brought to the front";
  // After closing and Procesar the window no longer counts as open, and the pointer reglas must
  // not be used again.
  reglas->close();
  Procesar();
  EXPECT_EQ(w.Reglas(), nullptr);

  w.mnuAcercaDe->trigger();
  // One message, although start-up shows the credits too: Arrancar hands over the window with an
  // empty record, so index 0 is what the test itself caused.
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, QString::fromStdString(TextoCreditos()));
  EXPECT_EQ(avisos.llamadas[0].titulo, QString::fromStdString(TituloCreditos()));
}

TEST_F(Principal_, LaVentanaDeConfiguracionCambiaElMenuAlAbrirYCerrar) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  ASSERT_NE(w.NuevoJuego(), nullptr);
  EsperarMenus(w, {false, true, false, true, true});
  // Closing the child has to undo the menu change, which is why the last state expected equals the
  // one after start-up.
  ASSERT_TRUE(frmPrincipal::CerrarHija(w.NuevoJuego()));
  EXPECT_EQ(w.NuevoJuego(), nullptr);
  EsperarMenus(w, {true, true, false, true, false});
}

TEST_F(Principal_, SalirConNoDejaTodoComoEstaba) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  avisos.respuestas = {false};
  // close() returns false when the window refuses to close. The question has to come before any
  // child is closed, or a no would already have lost the configuration window.
  EXPECT_FALSE(w.close());
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].texto, "¿Está seguro de salir y cerrar todo?");
  EXPECT_EQ(avisos.llamadas[0].titulo, "Velmora - Tarvon - OTZ");
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Exclamacion);
  EXPECT_TRUE(avisos.llamadas[0].pregunta);
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(w.NuevoJuego(), nullptr);
}

TEST_F(Principal_, SalirConSiCierraLasHijasYMuestraLosCreditos) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  avisos.respuestas = {true};
  bool visibleDuranteCreditos = true;
  avisos.alInformar = [&](const QString&) { visibleDuranteCreditos = w.isVisible(); };
  EXPECT_TRUE(w.close());
  EXPECT_EQ(w.NuevoJuego(), nullptr);
  // The question is entry 0 and the credits entry 1. By the time the credits appear the main
  // window must be hidden.
  ASSERT_EQ(avisos.llamadas.size(), 2u);
  EXPECT_EQ(avisos.llamadas[1].texto, QString::fromStdString(TextoCreditos()));
  EXPECT_FALSE(visibleDuranteCreditos);
}

TEST_F(Principal_, OpcionesNoHaceNadaEnJuegoEnRed) {
  frmPrincipal& w = Arrancar();
  estado.JuegoEnRed = true;
  w.mnuOpciones->trigger();
  EXPECT_EQ(w.Opciones(), nullptr);
  // The same entry works once the flag is cleared, so the null above came from the network game
  // and not from a broken menu entry.
  estado.JuegoEnRed = false;
  w.mnuOpciones->trigger();
  EXPECT_NE(w.Opciones(), nullptr);
}

TEST_F(Principal_, LaVentanaDeMensajesMuestraElTextoYLoVacia) {
  Arrancar();
  // Two lines that both end in a line break, so splitting the shown text gives three pieces, the
  // last one empty. The 400 letters make a line far too long for the window, which matters because
  // wrapping is off.
  estado.Mensaje = "\t\tlínea 1\t\t\r\n\t\tlínea 2 " + std::string(400, 'x') + "\t\t\r\n";
  {
    frmMsgBox v(estado, nullptr);
    EXPECT_EQ(v.windowTitle(), "Velmora - Tarvon");
    EXPECT_TRUE(v.isModal());
    EXPECT_EQ(v.Text1->toPlainText().split('\n').size(), 3);
    EXPECT_TRUE(v.Text1->toPlainText().startsWith("\t\tlínea 1"));
    EXPECT_EQ(v.Text1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(v.Text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(v.Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Already empty while the first window is still open: the constructor takes the text and
    // clears it, without waiting for the window to close.
    EXPECT_EQ(estado.Mensaje, "");
  }
  frmMsgBox otra(estado, nullptr);
  EXPECT_EQ(otra.Text1->toPlainText(), "") << "opened twice without a new text: empty the second time";
}

}  // namespace
