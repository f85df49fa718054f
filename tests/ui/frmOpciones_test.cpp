/*
 * Drives the options window through simulated clicks, keys, focus changes and close requests, then
 * compares what its controls show with the shared estado, the settings file on disk and the
 * messages caught by the fake avisos. Most tests first write a settings line, because opening the
 * window reads it, then open the window through the menu and act on it. The line holds flags, row
 * limit, seconds, moves per turn, computer player and level, separated by semicolons. Typing and
 * ticking rewrite it at once, while the ranges are checked on leaving a box, on closing and on
 * loading a network game.
 */
#include "ui/frmOpciones.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "core/arranque.h"
#include "core/disco.h"
#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "limite_tamano.h"
#include "ui/comodidades.h"
#include "ui/deslizamiento.h"
#include "ui/frmMsgBox.h"
#include "ui/frmNuevoJuego.h"
#include "ui/idioma.h"
#include "ui/twips.h"

namespace {

// The two refusal messages are decoded from UTF-8 once, so that they can be compared directly with
// the QStringList that avisos.Textos() gives.
const QString Segundos = QString::fromUtf8(MensajeSegundos);
const QString Movimientos = QString::fromUtf8(MensajeMovimientos);

// Common ground for the tests below: it opens the window, reads the settings file back and types
// as a user would. The main window, estado, avisos, dialogo and carpeta used throughout come from
// the base class.
class Opciones_ : public EntornoVentanas {
 protected:
  // Opens the window from the menu, with the main window active so that
  // focus changes reach the controls.
  frmOpciones* Abrir() {
    // Start-up runs once, so Abrir can be called again after a close to get a fresh window on the
    // same state, and a test may call Arrancar itself to prepare things between start-up and
    // opening.
    if (!principal) Arrancar();
    principal->mnuOpciones->trigger();
    QApplication::setActiveWindow(principal.get());
    principal->activateWindow();
    Procesar();
    // Messages raised while opening are dropped here. A test that has to see them must trigger the
    // menu itself, as the one for unreadable files does.
    avisos.llamadas.clear();
    return principal->Opciones();
  }

  std::string Archivo() const {
    // When LeerArchivo gives no value the marker text stands in, so a comparison with a settings
    // line fails showing a readable reason.
    return LeerArchivo((carpeta / "VelmoraTarvonOTZ.cfg").string()).value_or("<sin archivo>");
  }

  // Puts the focus into a control as the user's click would.
  static void Enfocar(QWidget* w, Qt::FocusReason razon = Qt::MouseFocusReason) {
    w->setFocus(razon);
    Procesar();
  }

  // Erases key by key rather than with clear(), so each shorter text passes through the window's
  // handling of edits: "30" becomes "3" and then empty. End must come first, because Backspace
  // removes what is left of the cursor and the loop would not finish with the cursor at the start.
  static void Vaciar(QLineEdit* caja) {
    Enfocar(caja);
    QTest::keyClick(caja, Qt::Key_End);
    while (!caja->text().isEmpty()) QTest::keyClick(caja, Qt::Key_Backspace);
  }

  // Sends the characters one at a time after emptying the box, so a refused character is simply
  // absent from the result. The focus stays in the box afterwards, which the tests that leave it
  // depend on.
  static void Teclear(QLineEdit* caja, const QString& texto) {
    Vaciar(caja);
    QTest::keyClicks(caja, texto);
  }
};

TEST_F(Opciones_, LaComputadoraYSuNivelReescribenElArchivo) {
  EscribirConfig("1;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  QTest::mouseClick(v->lblJugador2Computadora, Qt::LeftButton);
  EXPECT_TRUE(v->chkJugador2Computadora->isChecked());
  EXPECT_TRUE(estado.Jugador2Computadora);
  // Opening had already extended the four fields to 1;0;30;3;0;3; so the click changes just the
  // fifth field, from 0 to 1.
  EXPECT_EQ(Archivo(), "1;0;30;3;1;3;\r\n");

  Enfocar(v->comNivel, Qt::TabFocusReason);
  // End selects the last entry of the list, level 6, and the sixth field follows it from 3 to 6.
  QTest::keyClick(v->comNivel, Qt::Key_End);
  EXPECT_EQ(v->comNivel->currentText(), "6 · Perfecto en finales");
  EXPECT_EQ(estado.NivelComputadora, 6);
  EXPECT_EQ(Archivo(), "1;0;30;3;1;6;\r\n");

  // Its box writes the settings, as the other boxes do, not the text being typed.
  Teclear(v->txtMovPorTurno, "2.5");
  QTest::mouseClick(v->chkJugador2Computadora, Qt::LeftButton);
  EXPECT_FALSE(estado.Jugador2Computadora);
  EXPECT_FALSE(v->comNivel->isEnabled());
  // The 2.5 typed above had set MovPorTurno to 2, and that 2 is what the click writes. The level
  // stays 6 in the file although its list is now greyed, so turning the computer off does not lose
  // the choice.
  EXPECT_EQ(Archivo(), "1;0;30;2;0;6;\r\n");

  ASSERT_TRUE(frmPrincipal::CerrarHija(v));
  Procesar();
  // The pointer is taken again because the earlier window has been closed; the values checked next
  // have to survive outside the widgets.
  v = Abrir();
  EXPECT_FALSE(v->chkJugador2Computadora->isChecked());
  EXPECT_EQ(v->comNivel->currentText(), "6 · Perfecto en finales");
}

// Who starts a rematch is the player's own comfort: kept in the user's
// settings, never in the settings line the other computer shares.
TEST_F(Opciones_, QuienEmpiezaLaRevanchaSeGuardaParaElUsuario) {
  EscribirConfig("1;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  EXPECT_EQ(v->comRevancha->currentText(), "empieza quien perdió") << "the default";
  Enfocar(v->comRevancha, Qt::TabFocusReason);
  QTest::keyClick(v->comRevancha, Qt::Key_End);
  // The stored choice is read straight from the user's settings instead of from the window, while
  // the settings line must be just what opening made of the four fields.
  EXPECT_EQ(LeerInicioRevancha(*AjustesDelUsuario()), InicioRevancha::ElOtro);
  EXPECT_EQ(Archivo(), "1;0;30;3;0;3;\r\n");

  // Escape closes the window as its close box does.
  QTest::keyClick(v->comRevancha, Qt::Key_Escape);
  Procesar();
  EXPECT_EQ(principal->Opciones(), nullptr);
  v = Abrir();
  EXPECT_EQ(v->comRevancha->currentText(), "empieza el otro jugador");
}

TEST_F(Opciones_, EscapeNoCierraConUnValorFueraDeRango) {
  frmOpciones* v = Abrir();
  // Moves per turn are accepted from 1 to 5, so 9 blocks the close. Typing it raises no message by
  // itself.
  Teclear(v->txtMovPorTurno, "9");
  QTest::keyClick(v->txtMovPorTurno, Qt::Key_Escape);
  Procesar();
  EXPECT_EQ(principal->Opciones(), v) << "the value is refused first, as the close box would have it";
  EXPECT_TRUE(avisos.Textos().contains(Movimientos));
}

// The settings line as the window shows it on opening, and what opening
// leaves in the game's state and in the file.
struct Apertura {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* nombre;
  const char* linea;
  // The state before: a preset that the file must win over.
  bool conPreajuste;
  bool banderas, limiteFilas;
  const char *tiempo, *movidas;
  bool computadora;
  const char* nivel;
  // These two settings are kept as text, just as they stand in their fields: "10" stays "10"
  // though it leaves the box unticked, and an empty field stays empty.
  const char *permitirBanderas, *limiteFilasEstado;
  int tiempoRed, movPorTurno, nivelComputadora;
  // The whole file expected after opening, before the user has touched anything.
  const char* archivo;
  const char* porQueElArchivo;
};

// Joins the fixture with the table of cases, so that each row runs as a test of its own with a new
// environment.
class AbrirConLaLinea : public Opciones_, public ::testing::WithParamInterface<Apertura> {};

TEST_P(AbrirConLaLinea, MuestraElArchivoYLoDejaEscrito) {
  const Apertura& caso = GetParam();
  // Start-up comes before the line is written, so the values checked below must have been read
  // when the window opened.
  Arrancar();
  EscribirConfig(caso.linea);
  // Plants stale values that opening has to replace. In the row that uses them, PermitirBanderas
  // must end as the file's "10", and network player 9, which is not in the list of 1 and 2, must
  // end as 1.
  if (caso.conPreajuste) {
    estado.PermitirBanderas = "1";
    estado.JugadorActualRed = 9;
  } else {
    EXPECT_EQ(estado.JugadorActualRed, 0) << "0 before the window opened, the shown number after";
  }
  frmOpciones* v = Abrir();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->chkPermitirBanderas->isChecked(), caso.banderas);
  EXPECT_EQ(v->chkLimiteFilas->isChecked(), caso.limiteFilas);
  EXPECT_EQ(v->txtTiempoRed->text(), caso.tiempo);
  EXPECT_EQ(v->txtMovPorTurno->text(), caso.movidas);
  EXPECT_EQ(v->comJugadorActualRed->count(), 2);
  EXPECT_EQ(v->comJugadorActualRed->itemText(0), "1");
  EXPECT_EQ(v->comJugadorActualRed->itemText(1), "2");
  EXPECT_EQ(v->comJugadorActualRed->currentText(), "1");
  EXPECT_EQ(estado.JugadorActualRed, 1);
  EXPECT_EQ(v->chkJugador2Computadora->isChecked(), caso.computadora);
  // The texts are gathered and compared as one list, so a missing, extra or misplaced level fails
  // with both lists shown.
  QStringList niveles;
  for (int i = 0; i < v->comNivel->count(); ++i) niveles << v->comNivel->itemText(i);
  EXPECT_EQ(niveles, (QStringList{"1 · Principiante", "2 · Aficionado", "3 · Intermedio", "4 · Avanzado", "5 · Experto",
                                  "6 · Perfecto en finales"}));
  EXPECT_EQ(v->comNivel->currentText(), caso.nivel);
  EXPECT_EQ(v->comNivel->isEnabled(), caso.computadora) << "no computer, no level to choose";
  EXPECT_EQ(estado.PermitirBanderas, caso.permitirBanderas) << "an unticked preset is no change";
  EXPECT_EQ(estado.LimiteFilas, caso.limiteFilasEstado);
  EXPECT_EQ(estado.TiempoRed, caso.tiempoRed);
  EXPECT_EQ(estado.MovPorTurno, caso.movPorTurno);
  EXPECT_EQ(estado.Jugador2Computadora, caso.computadora);
  EXPECT_EQ(estado.NivelComputadora, caso.nivelComputadora);
  EXPECT_EQ(Archivo(), caso.archivo) << caso.porQueElArchivo;
  EXPECT_TRUE(avisos.llamadas.empty());
}

// Trace of the last row: the first field is 10, not 1, so the box is unticked while the state
// keeps "10"; the second is empty and stays so; 7.5 seconds rounds to 8 in the box, the state and
// the file; the two absent fields become 0 and 3, no computer and level 3.
INSTANTIATE_TEST_SUITE_P(Tabla, AbrirConLaLinea,
                         ::testing::Values(Apertura{"cuatro_campos", "1;0;30;3;\r\n", false, true, false, "30", "3",
                                                    false, "3 · Intermedio", "1", "0", 30, 3, 3, "1;0;30;3;0;3;\r\n",
                                                    "a line of four fields gains the computer's two"},
                                           Apertura{"con_la_computadora", "1;0;30;3;1;5;\r\n", false, true, false, "30",
                                                    "3", true, "5 · Experto", "1", "0", 30, 3, 5, "1;0;30;3;1;5;\r\n",
                                                    "six fields stay as they are"},
                                           // Only "1" ticks a box; the boxes take their numbers as they show them.
                                           Apertura{"marca_solo_el_uno", "10;;7.5;2;\r\n", true, false, false, "8", "2",
                                                    false, "3 · Intermedio", "10", "", 8, 2, 3, "10;;8;2;0;3;\r\n",
                                                    "the box presets write the line like any change"}),
                         [](const ::testing::TestParamInfo<Apertura>& fila) { return std::string(fila.param.nombre); });

TEST_F(Opciones_, VentanaColoresFuentesYOrdenDelTeclado) {
  frmOpciones* v = Abrir();
  // The window lives inside an MDI frame, which is its parent. Title, icon, buttons and fixed size
  // belong to that frame, while colours and client size belong to the window itself.
  auto* marco = qobject_cast<QMdiSubWindow*>(v->parentWidget());
  ASSERT_NE(marco, nullptr);
  EXPECT_EQ(marco->windowTitle(), "Opciones de Configuración");
  EXPECT_FALSE(marco->windowIcon().isNull());
  EXPECT_FALSE(marco->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(v->size(), twipsTamano(4275, 6270))
      << "the client area, with the computer's section, the language, the rematch and the slide below";
  EXPECT_EQ(marco->minimumSize(), marco->maximumSize()) << "a fixed border";
  // The corner is mapped from the frame's coordinates to those of the frame's parent, where
  // geometry() is measured. If the frame were smaller than the client area, the lowest controls
  // would be cut off.
  EXPECT_TRUE(marco->geometry().contains(marco->mapToParent(v->geometry().bottomRight())));
  EXPECT_EQ(v->palette().color(QPalette::Window), QColor(192, 192, 255));
  EXPECT_EQ(v->chkPermitirBanderas->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(v->chkLimiteFilas->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(v->btnCargarJuegoRed->palette().color(QPalette::Button), QColor(128, 255, 128));
  EXPECT_TRUE(v->lblBandera->font().bold());
  EXPECT_DOUBLE_EQ(v->lblBandera->font().pointSizeF(), 9.75);
  EXPECT_TRUE(v->txtTiempoRed->font().bold());
  EXPECT_DOUBLE_EQ(v->lblRed->font().pointSizeF(), 12);
  EXPECT_DOUBLE_EQ(v->lblComputadora->font().pointSizeF(), 12);
  EXPECT_EQ(v->chkJugador2Computadora->palette().color(QPalette::Window), QColor(Qt::white));

  EXPECT_EQ(QApplication::focusWidget(), v->chkPermitirBanderas) << "the first in keyboard order";
  QStringList orden;
  // Each name is noted before Tab is sent from the control that has the focus, so ten presses list
  // the ten stops and the last one must lead back to the first.
  for (int i = 0; i < 10; ++i) {
    orden << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // The level is greyed, and passed over, while the computer does not play.
  EXPECT_EQ(orden, (QStringList{"chkPermitirBanderas", "chkLimiteFilas", "btnCargarJuegoRed", "txtTiempoRed",
                                "comJugadorActualRed", "txtMovPorTurno", "chkJugador2Computadora", "comIdioma",
                                "comRevancha", "chkAnimarMovimientos"}));
  EXPECT_EQ(QApplication::focusWidget(), v->chkPermitirBanderas) << "Tab goes round";
}

// Expected place of one control, with position and size in twips; twips() converts them to the
// rectangle that geometry() is compared with.
struct Control {
  const char* nombre;
  int left, top, ancho, alto;
  const char* texto;  // nullptr for a control without one
};

TEST_F(Opciones_, CadaControlEnSuLugarConSuTexto) {
  frmOpciones* v = Abrir();
  const Control controles[] = {
      {"chkPermitirBanderas", 240, 240, 195, 190, nullptr},
      {"lblBandera", 480, 220, 2760, 240, "Permitir más de 1 Bandera"},
      {"chkLimiteFilas", 240, 600, 195, 190, nullptr},
      {"lblLimiteFilas", 480, 580, 3585, 240, "Permitir Unidades en cualquier fila"},
      {"Label1", 240, 1005, 810, 240, "Permitir"},
      {"txtMovPorTurno", 1080, 960, 495, 360, nullptr},
      {"Label3", 1680, 1005, 2385, 240, "movimientos por Turno"},
      {"lblRed", 1200, 1680, 1635, 300, "Jugar en Red"},
      {"btnCargarJuegoRed", 240, 2040, 3450, 375, "Cargar Juego en Red"},
      {"lblJugadorActualRed", 240, 2595, 1695, 240, "Jugador de Red"},
      {"comJugadorActualRed", 2040, 2520, 810, 360, nullptr},
      {"lblActualizacion", 240, 2925, 2835, 240, "Segundos de Actualización"},
      {"txtTiempoRed", 3120, 2880, 495, 360, nullptr},
      {"lblComputadora", 240, 3600, 3795, 300, "Jugar contra la Computadora"},
      {"chkJugador2Computadora", 240, 3990, 195, 190, nullptr},
      {"lblJugador2Computadora", 480, 3970, 3585, 240, "El Jugador 2 es la computadora"},
      {"lblNivel", 240, 4395, 810, 240, "Nivel"},
      {"comNivel", 1080, 4320, 2700, 360, nullptr},
      {"lblIdioma", 240, 4875, 810, 240, "Idioma"},
      {"comIdioma", 1080, 4800, 1800, 360, nullptr},
      {"lblRevancha", 240, 5355, 1170, 240, "Revancha"},
      {"comRevancha", 1440, 5280, 2400, 360, nullptr},
      {"chkAnimarMovimientos", 240, 5810, 195, 190, nullptr},
      {"lblAnimarMovimientos", 480, 5790, 3585, 240, "Animar los movimientos"},
  };
  for (const Control& c : controles) {
    SCOPED_TRACE(c.nombre);
    // The lookup goes by object name, so renaming a control's object breaks this table even if the
    // window looks the same.
    auto* w = v->findChild<QWidget*>(c.nombre);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), twips(c.left, c.top, c.ancho, c.alto));
    if (!c.texto) continue;
    const QString texto = QString::fromUtf8(c.texto);
    // QWidget has no text of its own, so the cast picks the class whose text() can be read: the
    // labels and the one button in the table.
    if (auto* l = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(l->text(), texto);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      EXPECT_EQ(b->text(), texto);
    }
  }
}

// The slide of the moves is a comfort of this user's, not a setting of the
// game: the settings line stays byte for byte, and the choice outlives the window.
TEST_F(Opciones_, AnimarLosMovimientosVaALosAjustesDelUsuarioNoAlArchivo) {
  // Level 4 differs from the default 3, so a line rebuilt from defaults would be noticed. With all
  // six fields present, opening has nothing to add either.
  EscribirConfig("1;0;30;3;0;4;\r\n");
  frmOpciones* v = Abrir();
  EXPECT_TRUE(v->chkAnimarMovimientos->isChecked()) << "on for a new user";
  EXPECT_TRUE(LeerAnimarMovimientos());
  QTest::mouseClick(v->lblAnimarMovimientos, Qt::LeftButton);
  EXPECT_FALSE(v->chkAnimarMovimientos->isChecked()) << "the label's click toggles it, as the others do";
  EXPECT_FALSE(LeerAnimarMovimientos());
  EXPECT_EQ(Archivo(), "1;0;30;3;0;4;\r\n");
  ASSERT_TRUE(CerrarHija(v));
  Procesar();
  v = Abrir();
  EXPECT_FALSE(v->chkAnimarMovimientos->isChecked()) << "read back when the window opens again";
  QTest::mouseClick(v->chkAnimarMovimientos, Qt::LeftButton);
  EXPECT_TRUE(LeerAnimarMovimientos());
  EXPECT_EQ(Archivo(), "1;0;30;3;0;4;\r\n");
}

TEST_F(Opciones_, TeclearCuarentaYCincoReescribeElArchivoEnCadaTecla) {
  EscribirConfig("1;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  Vaciar(v->txtTiempoRed);
  EXPECT_EQ(Archivo(), "1;0;;3;0;3;\r\n") << "written as it stands, even empty";
  // The digits are sent apart so that the file can be read between them. The lone 4 is below the 5
  // seconds accepted on leaving, yet it reaches both the file and the state, since a number such
  // as 45 has to pass through it.
  QTest::keyClick(v->txtTiempoRed, Qt::Key_4);
  EXPECT_EQ(Archivo(), "1;0;4;3;0;3;\r\n");
  EXPECT_EQ(estado.TiempoRed, 4);
  QTest::keyClick(v->txtTiempoRed, Qt::Key_5);
  EXPECT_EQ(Archivo(), "1;0;45;3;0;3;\r\n");
  EXPECT_EQ(estado.TiempoRed, 45);
  EXPECT_TRUE(avisos.llamadas.empty()) << "typing is never checked";
}

TEST_F(Opciones_, LasCajasRechazanTodoLoQueNoSeaCifraOPunto) {
  EscribirConfig("1;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  for (QLineEdit* caja : {v->txtTiempoRed, v->txtMovPorTurno}) {
    SCOPED_TRACE(caja->objectName().toStdString());
    const QString antes = caja->text();
    Enfocar(caja);
    QTest::keyClick(caja, Qt::Key_End);
    // The semicolon matters most, because it separates the fields of the settings line and one
    // typed into a box would shift all those after it. Return must change nothing either.
    QTest::keyClicks(caja, ";,-+ a");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(caja->text(), antes);
    EXPECT_EQ(Archivo(), "1;0;30;3;0;3;\r\n");
  }
  Teclear(v->txtMovPorTurno, "2.5.");
  EXPECT_EQ(v->txtMovPorTurno->text(), "2.5") << "one decimal point at most";
  // The file takes the text as typed, 2.5, while the state takes the rounded number, 2.
  EXPECT_EQ(Archivo(), "1;0;30;2.5;0;3;\r\n");
  EXPECT_EQ(estado.MovPorTurno, 2) << "halves go to the even neighbour";
}

TEST_F(Opciones_, LasMovidasSoloCambianConUnNumeroEntero) {
  EscribirConfig("1;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  Teclear(v->txtMovPorTurno, "4");
  EXPECT_EQ(estado.MovPorTurno, 4);
  Vaciar(v->txtMovPorTurno);
  EXPECT_EQ(estado.MovPorTurno, 4) << "an empty box is no number";
  // The keys give 2, then 25, then 256. The first two are taken, and the third exceeds 255, so the
  // state stays at the last number that fitted.
  QTest::keyClicks(v->txtMovPorTurno, "256");
  EXPECT_EQ(estado.MovPorTurno, 25) << "256 does not fit a byte";
  // Here 4, 40, 400 and 4000 are taken in turn and 40000 is not, as a signed 16-bit number ends at
  // 32767.
  Teclear(v->txtTiempoRed, "40000");
  EXPECT_EQ(estado.TiempoRed, 4000) << "40000 does not fit 16 bits";
  // Typing writes the texts of both boxes, so the file holds 40000 and 256 while the state holds
  // 4000 and 25.
  EXPECT_EQ(Archivo(), "1;0;40000;256;0;3;\r\n");
}

// One attempt to leave a box: the object name of the box, the text typed into it and whether the
// window must refuse it.
struct Salida {
  const char* caja;
  const char* texto;
  bool rechazada;
};

// GoogleTest finds this overload because it shares the namespace of its type, and uses it to
// describe the case. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Salida& s, std::ostream* os) { *os << s.caja << " \"" << s.texto << "\""; }

class SalirDeUnaCaja : public Opciones_, public ::testing::WithParamInterface<Salida> {};

// Leaving by a click on a check box: a refused leave keeps the focus and
// drops the click, an accepted one lets it tick the box.
TEST_P(SalirDeUnaCaja, CompruebaElValorYDevuelveElFoco) {
  // The row limit starts unticked, so a tick found at the end can only come from the click that
  // leaves the box.
  EscribirConfig("0;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  auto* caja = v->findChild<QLineEdit*>(GetParam().caja);
  Teclear(caja, GetParam().texto);
  ASSERT_EQ(QApplication::focusWidget(), caja);
  avisos.llamadas.clear();
  QTest::mouseClick(v->chkLimiteFilas, Qt::LeftButton);
  Procesar();
  const QString mensaje = caja == v->txtTiempoRed ? Segundos : Movimientos;
  if (GetParam().rechazada) {
    // An ASSERT is needed here, because the lines after it index the first recorded message and
    // must not run on an empty list.
    ASSERT_EQ(avisos.Textos(), QStringList{mensaje});
    EXPECT_EQ(avisos.llamadas[0].titulo, "Velmora - Tarvon - OTZ");
    EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Informacion);
    EXPECT_FALSE(avisos.llamadas[0].pregunta);
    EXPECT_EQ(QApplication::focusWidget(), caja);
    EXPECT_FALSE(v->chkLimiteFilas->isChecked());
  } else {
    EXPECT_TRUE(avisos.llamadas.empty());
    EXPECT_EQ(QApplication::focusWidget(), v->chkLimiteFilas);
    EXPECT_TRUE(v->chkLimiteFilas->isChecked());
  }
}

// Seconds run from 5 to 300 and moves from 1 to 5, both ends included. The check looks at the
// number as typed, not as rounded: 4.9 and 0.9 are refused although they would round to 5 and 1,
// and 300.2 is refused although it would round to 300. A fraction inside the range, such as 2.5,
// passes, and an empty box does not.
INSTANTIATE_TEST_SUITE_P(Tabla, SalirDeUnaCaja,
                         ::testing::Values(Salida{"txtTiempoRed", "4", true}, Salida{"txtTiempoRed", "4.9", true},
                                           Salida{"txtTiempoRed", "5", false}, Salida{"txtTiempoRed", "300", false},
                                           Salida{"txtTiempoRed", "300.2", true}, Salida{"txtTiempoRed", "", true},
                                           Salida{"txtMovPorTurno", "0", true}, Salida{"txtMovPorTurno", "6", true},
                                           Salida{"txtMovPorTurno", "2.5", false}, Salida{"txtMovPorTurno", "5", false},
                                           Salida{"txtMovPorTurno", "0.9", true}));

TEST_F(Opciones_, SalirConElTabuladorTambienCompruebaYNoHayVaivenEntreCajas) {
  frmOpciones* v = Abrir();
  Teclear(v->txtTiempoRed, "4");
  QTest::keyClick(v->txtTiempoRed, Qt::Key_Tab);
  EXPECT_EQ(avisos.Textos(), QStringList{Segundos});
  EXPECT_EQ(QApplication::focusWidget(), v->txtTiempoRed);

  // Both boxes wrong: a click from one into the other gives one message, not
  // an endless exchange of messages.
  v->txtMovPorTurno->setText("9");
  avisos.llamadas.clear();
  Enfocar(v->txtMovPorTurno);
  EXPECT_EQ(avisos.Textos(), QStringList{Segundos});
  EXPECT_EQ(QApplication::focusWidget(), v->txtTiempoRed);
}

// One thing to click and what it must change: the clicked control, which is a label or the box
// itself, the check box that has to toggle, the setting behind it and the file after the first
// click.
struct ClicCasilla {
  const char* pulsado;
  const char* casilla;
  // A pointer to member lets the same test body read a different setting of estado in each row.
  std::string Principal::*ajuste;
  const char* lineaTrasUno;
};

void PrintTo(const ClicCasilla& c, std::ostream* os) { *os << c.pulsado; }

class ClicEnCasilla : public Opciones_, public ::testing::WithParamInterface<ClicCasilla> {};

TEST_P(ClicEnCasilla, DosClicsDejanCasillaYAjusteComoEstabanYEscribenDosVeces) {
  EscribirConfig("1;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  auto* pulsado = v->findChild<QWidget*>(GetParam().pulsado);
  auto* casilla = v->findChild<QCheckBox*>(GetParam().casilla);
  const bool antes = casilla->isChecked();
  // Copied by value, because the clicks change the field itself and the copy is what the second
  // click is measured against.
  const std::string ajuste = estado.*GetParam().ajuste;

  // Foreign text replaces the file before each click, so the expected line can be there only if
  // that click wrote all of it. It also shows that the click writes the settings held in memory
  // without reading the file again.
  EscribirConfig("otra cosa\r\n");
  QTest::mouseClick(pulsado, Qt::LeftButton);
  EXPECT_NE(casilla->isChecked(), antes);
  EXPECT_EQ(Archivo(), GetParam().lineaTrasUno);

  EscribirConfig("otra cosa\r\n");
  QTest::mouseClick(pulsado, Qt::LeftButton);
  EXPECT_EQ(casilla->isChecked(), antes);
  EXPECT_EQ(estado.*GetParam().ajuste, ajuste);
  EXPECT_EQ(Archivo(), "1;0;30;3;0;3;\r\n");
}

// Each expected line differs from 1;0;30;3;0;3; in one field: the row limit goes from 0 to 1, or
// the flags go from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ClicEnCasilla,
    ::testing::Values(ClicCasilla{"lblLimiteFilas", "chkLimiteFilas", &Principal::LimiteFilas, "1;1;30;3;0;3;\r\n"},
                      ClicCasilla{"lblBandera", "chkPermitirBanderas", &Principal::PermitirBanderas,
                                  "0;0;30;3;0;3;\r\n"},
                      ClicCasilla{"chkLimiteFilas", "chkLimiteFilas", &Principal::LimiteFilas, "1;1;30;3;0;3;\r\n"}));

TEST_F(Opciones_, LaCasillaEscribeLosAjustesNoElTextoDeLasCajas) {
  EscribirConfig("1;0;30;3;\r\n");
  frmOpciones* v = Abrir();
  Teclear(v->txtMovPorTurno, "2.5");
  QTest::mouseClick(v->lblLimiteFilas, Qt::LeftButton);
  // Typing had left 2.5 in the file; the click replaces it with MovPorTurno, which is 2.
  EXPECT_EQ(Archivo(), "1;1;30;2;0;3;\r\n");
}

struct Boton {
  const char* segundos;
  const char* movimientos;
  const char* mensaje;  // nullptr: the checks pass and the load dialog opens
};

void PrintTo(const Boton& b, std::ostream* os) {
  *os << "segundos " << b.segundos << ", movimientos " << b.movimientos;
}

class CargarJuegoEnRed : public Opciones_, public ::testing::WithParamInterface<Boton> {};

TEST_P(CargarJuegoEnRed, CompruebaSegundosLuegoMovimientosConUnSoloMensaje) {
  frmOpciones* v = Abrir();
  // The values are set while the focus is on the first check box, so no box is being left and any
  // message has to come from the button's own checks.
  v->txtTiempoRed->setText(GetParam().segundos);
  v->txtMovPorTurno->setText(GetParam().movimientos);
  avisos.llamadas.clear();
  QTest::mouseClick(v->btnCargarJuegoRed, Qt::LeftButton);
  Procesar();
  if (GetParam().mensaje) {
    EXPECT_EQ(avisos.Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    // A refused value must stop the load before the file dialog is asked for.
    EXPECT_TRUE(dialogo.llamadas.empty());
  } else {
    EXPECT_TRUE(avisos.llamadas.empty());
    ASSERT_EQ(dialogo.llamadas.size(), 1u) << "cancelled by the fake";
    EXPECT_EQ(dialogo.llamadas[0].peticion.titulo, "Cargar Juego");
    EXPECT_TRUE(estado.CargaCancelada);
    EXPECT_FALSE(estado.JuegoEnRed);
    EXPECT_FALSE(principal->tmrRed.isActive());
    EXPECT_EQ(principal->Opciones(), v) << "still open after a cancel";
  }
}

// The first row has both values wrong and expects the seconds message alone, which fixes the order
// of the checks. The last two rows sit on the limits, 5 and 1, then 300 and 5, and must reach the
// dialog.
INSTANTIATE_TEST_SUITE_P(Tabla, CargarJuegoEnRed,
                         ::testing::Values(Boton{"301", "9", MensajeSegundos}, Boton{"4", "3", MensajeSegundos},
                                           Boton{"300", "9", MensajeMovimientos}, Boton{"5", "0.5", MensajeMovimientos},
                                           Boton{"5", "1", nullptr}, Boton{"300", "5", nullptr}));

TEST_F(Opciones_, UnArchivoRechazadoNoIniciaElJuegoEnRed) {
  frmOpciones* v = Abrir();
  const auto malo = carpeta / "malo.txt";
  ASSERT_TRUE(ReemplazarArchivo(malo.string(), "9;9;9;9;9;9;\r\n1\r\n"));
  // The fake dialog answers with this path, so the load is not cancelled but refused for its
  // content. That is why CargaCancelada alone cannot decide whether the network game starts.
  dialogo.respuestas = {QString::fromStdString(malo.string())};
  QTest::mouseClick(v->btnCargarJuegoRed, Qt::LeftButton);
  Procesar();
  EXPECT_FALSE(estado.CargaCancelada);
  EXPECT_FALSE(principal->UltimaCargaAceptada());
  ASSERT_EQ(avisos.llamadas.size(), 1u) << "the load's own refusal";
  EXPECT_FALSE(estado.JuegoEnRed);
  EXPECT_FALSE(principal->tmrRed.isActive());
  EXPECT_EQ(principal->Opciones(), v) << "a message box of the program is no other window";
}

TEST_F(Opciones_, UnaCargaAceptadaAbreElJuegoYCierraLasOpciones) {
  Principal juego;
  // The order matters: the board is sized first, then the positions are calculated, and the two
  // squares filled below copy those positions back in.
  DimensionarTablero(juego, 5);
  CalcularPosiciones(juego, TopTableroTwips, LeftTableroTwips);
  // The last two values agree with the index on a board of side 5: (1 - 1) * 5 + 3 is 3 here, and
  // (5 - 1) * 5 + 3 is 23 in the next line.
  juego.Casillas[3] = {2, BAN, juego.Casillas[3].PosXTwips, juego.Casillas[3].PosYTwips, 1, 3};
  juego.Casillas[23] = {1, BAN, juego.Casillas[23].PosXTwips, juego.Casillas[23].PosYTwips, 5, 3};
  juego.JugadorActual = 2;
  const auto compartido = carpeta / "compartido.txt";
  // GuardarPartida reports a failure through its optional result, so an empty one means that the
  // shared file was written.
  ASSERT_FALSE(GuardarPartida(juego, compartido.string()).has_value());

  Abrir();
  // The fake's answer has to be in place before the click, which opens the dialog.
  dialogo.respuestas = {QString::fromStdString(compartido.string())};
  QTest::mouseClick(principal->Opciones()->btnCargarJuegoRed, Qt::LeftButton);
  Procesar();
  EXPECT_TRUE(principal->UltimaCargaAceptada());
  EXPECT_TRUE(estado.JuegoEnRed);
  EXPECT_TRUE(principal->tmrRed.isActive());
  EXPECT_EQ(estado.RutaJuegoRed, compartido.string());
  EXPECT_NE(principal->EnJuego(), nullptr);
  EXPECT_EQ(principal->Opciones(), nullptr) << "the game window took the activation";
}

TEST_F(Opciones_, ElJugadorDeRedElegidoSeRecuerdaAlReabrir) {
  frmOpciones* v = Abrir();
  EXPECT_EQ(estado.JugadorActualRed, 1);
  Enfocar(v->comJugadorActualRed, Qt::TabFocusReason);
  QTest::keyClick(v->comJugadorActualRed, Qt::Key_Down);
  EXPECT_EQ(v->comJugadorActualRed->currentText(), "2");
  EXPECT_EQ(estado.JugadorActualRed, 2);
  ASSERT_TRUE(frmPrincipal::CerrarHija(v));
  Procesar();
  EXPECT_EQ(principal->Opciones(), nullptr);
  // The network player has no field in the settings line, so the reopened window must take the 2
  // from estado.
  v = Abrir();
  EXPECT_EQ(v->comJugadorActualRed->currentText(), "2");
  EXPECT_EQ(estado.JugadorActualRed, 2);
}

// The two values in the boxes when the close is requested, and the refusal they must cause, if
// any.
struct Cierre {
  const char* segundos;
  const char* movimientos;
  const char* mensaje;  // nullptr: the window closes
};

void PrintTo(const Cierre& c, std::ostream* os) {
  *os << "segundos " << c.segundos << ", movimientos " << c.movimientos;
}

class PedirElCierre : public Opciones_, public ::testing::WithParamInterface<Cierre> {};

TEST_P(PedirElCierre, SeNiegaMientrasUnValorEsteFuera) {
  frmOpciones* v = Abrir();
  v->txtTiempoRed->setText(GetParam().segundos);
  v->txtMovPorTurno->setText(GetParam().movimientos);
  avisos.llamadas.clear();
  // CerrarHija reports whether the window agreed to close. The result is checked together with
  // Opciones(), which keeps the window after a refusal and is nullptr after a close.
  const bool cerrada = frmPrincipal::CerrarHija(v);
  Procesar();
  if (GetParam().mensaje) {
    EXPECT_FALSE(cerrada);
    EXPECT_EQ(avisos.Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(principal->Opciones(), v);
    EXPECT_TRUE(v->isVisible());
  } else {
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(avisos.llamadas.empty());
    EXPECT_EQ(principal->Opciones(), nullptr);
  }
}

// In the first row both values are out of range and the seconds message alone is expected, the
// same order as for the load button.
INSTANTIATE_TEST_SUITE_P(Tabla, PedirElCierre,
                         ::testing::Values(Cierre{"2", "0", MensajeSegundos}, Cierre{"10", "7", MensajeMovimientos},
                                           Cierre{"10", "1", nullptr}));

TEST_F(Opciones_, SalirConSiYUnValorFueraDejaElProgramaAbierto) {
  frmOpciones* v = Abrir();
  Teclear(v->txtMovPorTurno, "6");
  avisos.llamadas.clear();
  // The exit question gets a yes, so the program stays open because the options window refuses its
  // own close, and not because the user changed their mind.
  avisos.respuestas = {true};
  EXPECT_FALSE(principal->close());
  Procesar();
  EXPECT_EQ(avisos.Textos(), (QStringList{"¿Está seguro de salir y cerrar todo?", Movimientos}))
      << "no credits box: the program does not end";
  EXPECT_TRUE(principal->isVisible());
  EXPECT_EQ(principal->Opciones(), v);
  EXPECT_EQ(QApplication::focusWidget(), v->txtMovPorTurno);
}

TEST_F(Opciones_, OtraVentanaHijaActivaCierraLasOpciones) {
  Abrir();
  // The new game window takes the activation, and the options window closes itself on losing it.
  // No message is expected, as the values shown are in range.
  principal->mnuNuevoJuego->trigger();
  Procesar();
  EXPECT_NE(principal->NuevoJuego(), nullptr);
  EXPECT_EQ(principal->Opciones(), nullptr);
  EXPECT_TRUE(avisos.llamadas.empty());
}

TEST_F(Opciones_, OtraVentanaActivaConUnValorFueraDevuelveElFocoALaCaja) {
  frmOpciones* v = Abrir();
  Teclear(v->txtTiempoRed, "4");
  avisos.llamadas.clear();
  // The same step as in the test before, but the 4 now prevents the close. The options window has
  // to take the activation back from the new game window, not merely stay open behind it.
  principal->mnuNuevoJuego->trigger();
  Procesar();
  EXPECT_EQ(avisos.Textos(), QStringList{Segundos});
  ASSERT_EQ(principal->Opciones(), v);
  EXPECT_EQ(principal->area()->activeSubWindow(), v->parentWidget());
  EXPECT_EQ(QApplication::focusWidget(), v->txtTiempoRed);
}

TEST_F(Opciones_, LaVentanaDeMensajesCierraLasOpcionesPeroSuPropioAvisoNo) {
  frmOpciones* v = Abrir();
  // Its own message takes the activation from the main window for a while.
  avisos.alInformar = [&](const QString& texto) {
    QMessageBox caja(QMessageBox::Information, "Velmora - Tarvon - OTZ", texto, QMessageBox::Ok, v);
    caja.show();
    caja.activateWindow();
    Procesar();
  };
  Teclear(v->txtTiempoRed, "4");
  QTest::keyClick(v->txtTiempoRed, Qt::Key_Tab);
  Procesar();
  EXPECT_EQ(avisos.Textos(), QStringList{Segundos});
  EXPECT_EQ(principal->Opciones(), v);
  // Removed so that later messages do not open a real box again.
  avisos.alInformar = nullptr;

  // 20 is within range, so nothing holds the window back once the message window takes the
  // activation.
  Teclear(v->txtTiempoRed, "20");
  frmMsgBox mensajes(estado, principal.get());
  mensajes.show();
  mensajes.activateWindow();
  Procesar();
  EXPECT_EQ(principal->Opciones(), nullptr);
}

TEST_F(Opciones_, SinPoderEscribirElArchivoLosAjustesCambianYSeAvisaUnaVez) {
  const auto archivo = carpeta / "VelmoraTarvonOTZ.cfg";
  frmOpciones* v = Abrir();
  {
    const LimiteDeTamano lleno(0);  // as a full disk would, for root too
    ASSERT_TRUE(lleno.puesto());
    // Every change of text tries to write the file, and so does the click, so several writes fail
    // in this block while a single message is expected after it.
    Teclear(v->txtTiempoRed, "45");
    QTest::mouseClick(v->lblBandera, Qt::LeftButton);
  }
  EXPECT_EQ(estado.TiempoRed, 45);
  EXPECT_EQ(estado.PermitirBanderas, "1");
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Exclamacion);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains(QString::fromStdString(archivo.string())));
  EXPECT_TRUE(avisos.llamadas[0].texto.contains(QStringLiteral("el archivo pasa del tamaño permitido")));
}

// A settings file that is there but cannot be read (here a folder, a pipe, or
// one too large to be settings) may hold what the player set: it is never
// replaced, and the player is told once, when the window opens.
TEST_F(Opciones_, UnArchivoIlegibleSeAvisaYNuncaSeReemplaza) {
  const auto archivo = carpeta / "VelmoraTarvonOTZ.cfg";
  for (const char* clase : {"carpeta", "tuberia", "enorme"}) {
    SCOPED_TRACE(clase);
    // remove_all clears whatever the round before left, be it a folder or a pipe, so each kind
    // starts from an empty place.
    std::filesystem::remove_all(archivo);
    const std::string_view c = clase;
    if (c == "carpeta") std::filesystem::create_directory(archivo);
    // Opening a pipe for reading normally waits until someone writes to it, so the window must
    // recognise it without waiting or the test would hang here.
    if (c == "tuberia") {
      ASSERT_EQ(::mkfifo(archivo.c_str(), 0644), 0);
    }
    if (c == "enorme") {
      EscribirConfig("1;1;30;3;\r\n");
      // The file starts with a good settings line and is then stretched to ten times the size
      // limit, so its size is what makes it unacceptable.
      std::filesystem::resize_file(archivo, 10 * TamanoMaximoArchivo);
    }
    // The type is noted now and compared after the edits, so a folder or pipe replaced by an
    // ordinary file is caught. symlink_status looks without opening, which a pipe would not allow
    // without waiting.
    const auto tipo = std::filesystem::symlink_status(archivo).type();

    if (!principal) Arrancar();
    // The menu is triggered directly because Abrir clears the messages raised on opening, and here
    // that message is what is being checked.
    principal->mnuOpciones->trigger();
    Procesar();
    frmOpciones* v = principal->Opciones();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(avisos.llamadas.size(), 1u);
    EXPECT_EQ(avisos.llamadas[0].icono, Avisos::Icono::Exclamacion);
    EXPECT_TRUE(avisos.llamadas[0].texto.contains(QString::fromStdString(archivo.string())));
    EXPECT_TRUE(avisos.llamadas[0].texto.contains(QStringLiteral("no se reemplaza")));
    EXPECT_EQ(v->txtTiempoRed->text(), "10") << "the defaults stand";
    avisos.llamadas.clear();

    Teclear(v->txtTiempoRed, "45");
    QTest::mouseClick(v->lblBandera, Qt::LeftButton);
    EXPECT_EQ(estado.TiempoRed, 45) << "the change holds for this run";
    EXPECT_TRUE(avisos.llamadas.empty()) << "told once is enough";
    EXPECT_EQ(std::filesystem::symlink_status(archivo).type(), tipo) << "the file was replaced";
    ASSERT_TRUE(frmPrincipal::CerrarHija(v));
    Procesar();
    avisos.llamadas.clear();
  }
}

// An installed game: the program folder is read-only, so the user has a
// settings file of their own only after a first change; until then the
// installed file stands, for start-up and the options window alike.
TEST_F(Opciones_, ElJuegoInstaladoConservaSusAjustesInstalados) {
  EscribirConfig("1;0;30;2;1;5;\r\n");  // the installed file, in the program folder
  const auto usuario = carpeta / "usuario" / "velmora-tarvon-ostrenza";
  Arrancar();
  // As start-up does when the program folder cannot be written to.
  IniciarPrincipal(estado, carpeta.string(), false, usuario.string());
  // The path already names the user's file, although it is not written until the first change; the
  // values come from the installed one.
  ASSERT_EQ(estado.RutaConfiguracion, (usuario / "VelmoraTarvonOTZ.cfg").string());
  EXPECT_EQ(estado.LimiteFilas, "0");

  // Two rounds, because opening and closing without a change must not leave a user file of
  // defaults that the second opening would then read.
  for (int vez = 0; vez < 2; ++vez) {
    frmOpciones* v = Abrir();
    EXPECT_TRUE(v->chkPermitirBanderas->isChecked());
    EXPECT_FALSE(v->chkLimiteFilas->isChecked()) << "a unit on row 1 must stay refused";
    EXPECT_EQ(v->txtTiempoRed->text(), "30");
    EXPECT_EQ(v->txtMovPorTurno->text(), "2");
    EXPECT_TRUE(v->chkJugador2Computadora->isChecked());
    EXPECT_EQ(v->comNivel->currentText(), "5 · Experto");
    EXPECT_EQ(estado.LimiteFilas, "0");
    EXPECT_EQ(estado.MovPorTurno, 2);
    EXPECT_TRUE(avisos.llamadas.empty());
    ASSERT_TRUE(frmPrincipal::CerrarHija(v));
    Procesar();
  }
  // The first change writes the installed settings with it, not blank defaults.
  frmOpciones* v = Abrir();
  QTest::mouseClick(v->lblJugador2Computadora, Qt::LeftButton);
  // Only the fifth field differs from the installed line, 1 becoming 0; the other five are carried
  // over.
  EXPECT_EQ(LeerArchivo((usuario / "VelmoraTarvonOTZ.cfg").string()), "1;0;30;2;0;5;\r\n");
  // Archivo reads from carpeta, which plays the program folder in this test, so this is a
  // different file from the one checked above.
  EXPECT_EQ(Archivo(), "1;0;30;2;1;5;\r\n") << "the installed file stays as installed";
}

}  // namespace
