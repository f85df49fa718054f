// Whatever language the windows speak, what the game writes is the same:
// another computer, or another player's copy of the game, reads these files.
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "core/disco.h"
#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "network/red.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"
#include "ui/frmOpciones.h"
#include "ui/idioma.h"

namespace {

// All that one run of the game wrote or proposed, gathered so that the runs in two languages can
// be compared field by field.
struct Escrito {
  std::string juego;
  std::string plantilla;
  std::string configuracion;
  std::string turnoEnRed;  // the shared file after player 1's move
  std::string copiaConflicto;
  QString tituloDelTablero;       // shows which language the windows spoke
  QStringList nombresPropuestos;  // without the date and time, which differ between runs
  QStringList patronesFiltros;    // what the dialog lists, without the caption
};

class MismosArchivos : public EntornoVentanas {
 protected:
  std::string Ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }

  // Plays the same session in the given language: saves a game and a template, changes an option
  // and makes a network move. sufijo keeps the files of the two runs apart in one folder. If a
  // window or a square is missing it returns an empty Escrito, and the checks of the caller then
  // fail instead of a null pointer being used.
  Escrito EscribirTodoEn(Idioma idioma, const std::string& sufijo) {
    Traducciones traducciones;
    EXPECT_TRUE(traducciones.Instalar(idioma));
    // The window of the previous run goes first and the settings are written anew, so both runs
    // start from the same point.
    principal.reset();
    EscribirConfig("0;0;10;1;\r\n");
    frmPrincipal& w = Arrancar();

    DimensionarTablero(estado, 6);
    CalcularPosiciones(estado, 240, 1200);
    // Each assignment replaces the whole square, its last four fields with zeros, which is why
    // CalcularPosiciones runs again after them.
    estado.Casillas[31] = {1, GEN, 0, 0, 0, 0};
    estado.Casillas[6] = {2, GEN, 0, 0, 0, 0};
    estado.Casillas[33] = {1, BAN, 0, 0, 0, 0};
    estado.Casillas[4] = {2, BAN, 0, 0, 0, 0};
    CalcularPosiciones(estado, 240, 1200);
    // Player 2 rather than 1, so that the turn written as the last line of the saved game is not
    // simply the first player.
    estado.JugadorActual = 2;

    dialogo.llamadas.clear();
    // Answers are used in order: first the game, then the template. They carry no extension, yet
    // the files are read back below with .txt, so saving must add it.
    dialogo.respuestas = {QString::fromStdString(Ruta("juego-" + sufijo)),
                          QString::fromStdString(Ruta("plantilla-" + sufijo))};
    w.mnuGuardarJuego_Click();
    w.mnuGuardarPlantilla_Click();

    w.mnuOpciones->trigger();
    Procesar();
    frmOpciones* opciones = w.Opciones();
    EXPECT_NE(opciones, nullptr);
    if (!opciones) return {};
    // Changes the first value of the settings from the 0 written above to the 1 expected in the
    // file.
    opciones->chkPermitirBanderas->click();
    Procesar();

    // A network turn: player 1 moves its general, and the shared file is written at once.
    const std::string compartido = Ruta("red-" + sufijo);
    // A separate state, so the shared file can be prepared without touching the one the window is
    // using.
    Principal inicio;
    DimensionarTablero(inicio, 5);
    CalcularPosiciones(inicio, 240, 1200);
    inicio.Casillas[23] = {1, GEN, 0, 0, 0, 0};
    inicio.Casillas[21] = {1, BAN, 0, 0, 0, 0};
    inicio.Casillas[3] = {2, GEN, 0, 0, 0, 0};
    inicio.Casillas[5] = {2, BAN, 0, 0, 0, 0};
    CalcularPosiciones(inicio, 240, 1200);
    inicio.JugadorActual = 1;
    EXPECT_TRUE(ReemplazarArchivo(compartido, TextoPartida(inicio)));
    // Makes this computer play as player 1, whose turn it is in the shared file.
    estado.JugadorActualRed = 1;
    dialogo.respuestas = {QString::fromStdString(compartido)};
    opciones->btnCargarJuegoRed->click();
    Procesar();
    frmEnJuego* juego = w.EnJuego();
    EXPECT_NE(juego, nullptr);
    if (!juego) return {};
    // The marker appears once the unit is chosen.
    for (const auto cuadro : {&frmEnJuego::picUnidad, &frmEnJuego::picMovimientoPermitido}) {
      // First the general on 23, then the marker on 18. The board is 5 squares wide, so 23 - 5 =
      // 18 is the square one row up.
      CuadroImagen* pulsado = (juego->*cuadro)(cuadro == &frmEnJuego::picUnidad ? 23 : 18);
      EXPECT_NE(pulsado, nullptr);
      if (!pulsado) return {};
      QTest::mouseClick(pulsado, Qt::LeftButton, {}, QPoint(pulsado->width() - 4, pulsado->height() - 4));
      Procesar();
    }

    Escrito e;
    // A visible text stands for a missing file, so a failure message does not look like an empty
    // file.
    e.juego = LeerArchivo(Ruta("juego-" + sufijo + ".txt")).value_or("<sin archivo>");
    e.plantilla = LeerArchivo(Ruta("plantilla-" + sufijo + ".txt")).value_or("<sin archivo>");
    e.configuracion = LeerArchivo(Ruta("VelmoraTarvonOTZ.cfg")).value_or("<sin archivo>");
    // Read before the timer function is called, so this is what the move itself wrote.
    e.turnoEnRed = LeerArchivo(compartido).value_or("<sin archivo>");
    // Called directly instead of waiting for a second to pass; the title with the countdown is
    // read after it.
    w.tmrRed_Timer();
    Procesar();
    if (w.EnJuego()) e.tituloDelTablero = w.EnJuego()->windowTitle();
    // tm_year counts from 1900 and tm_mon from 0, so 124, month 0 and day 1 give 01-01-2024 at
    // midnight.
    std::tm momento{};
    momento.tm_year = 124;
    momento.tm_mday = 1;
    e.copiaConflicto = NombreCopiaConflicto("partida.txt", momento);
    // Takes what stands in the parentheses at the end of a filter: "Texto (*.txt)" gives "*.txt".
    // The caption before them is translated and must not be compared.
    const QRegularExpression patron(QStringLiteral("\\(([^)]*)\\)$"));
    for (const auto& llamada : dialogo.llamadas) {
      // A date and time such as 01-01-2024-00-00-00 has 19 characters, and they are cut from the
      // end. The minimum matters because chopped() must not be asked for more characters than the
      // name has.
      if (llamada.guardar)
        e.nombresPropuestos << llamada.peticion.nombre.chopped(std::min<qsizetype>(19, llamada.peticion.nombre.size()));
      for (const QString& filtro : llamada.peticion.filtros) e.patronesFiltros << patron.match(filtro).captured(1);
    }
    EXPECT_TRUE(avisos.llamadas.empty()) << avisos.Textos().join("\n").toStdString();
    // Destroys the window while its translations are still installed; traducciones goes at the end
    // of the function.
    principal.reset();
    return e;
  }
};

TEST_F(MismosArchivos, PartidaPlantillaAjustesTurnoEnRedYNombresSonLosMismosEnIngles) {
  const Escrito espanol = EscribirTodoEn(Idioma::Espanol, "es");
  const Escrito ingles = EscribirTodoEn(Idioma::Ingles, "en");

  // A board of 6 by 6 and then player 2 in turn close the file. Checking the Spanish text against
  // fixed values matters, since two equally wrong files would still be equal.
  EXPECT_TRUE(espanol.juego.ends_with("6;6;\r\n2\r\n")) << espanol.juego;
  EXPECT_EQ(ingles.juego, espanol.juego);
  EXPECT_EQ(ingles.plantilla, espanol.plantilla);
  EXPECT_EQ(espanol.configuracion, "1;0;10;1;0;3;\r\n");
  EXPECT_EQ(ingles.configuracion, espanol.configuracion);
  EXPECT_NE(espanol.turnoEnRed.find("0;0;"), std::string::npos) << espanol.turnoEnRed;
  EXPECT_TRUE(espanol.turnoEnRed.ends_with("\r\n2\r\n")) << "player 2 in turn after the move";
  EXPECT_EQ(ingles.turnoEnRed, espanol.turnoEnRed);
  // The one field that has to differ. Without it, an English run that silently stayed in Spanish
  // would pass all the comparisons.
  EXPECT_EQ(espanol.tituloDelTablero, "Jugador -1- Actualización en: -10- segundos");
  EXPECT_EQ(ingles.tituloDelTablero, "Player -1- Update in: -10- seconds");
  EXPECT_EQ(espanol.copiaConflicto, "partida.txt-conflicto-01-01-2024-00-00-00");
  EXPECT_EQ(ingles.copiaConflicto, espanol.copiaConflicto);
  EXPECT_EQ(espanol.nombresPropuestos, (QStringList{"JuegoGuardado-", "Plantilla-"}));
  EXPECT_EQ(ingles.nombresPropuestos, espanol.nombresPropuestos);
  // Three dialogs, two for saving and one for loading the network game, with two filters each make
  // six patterns.
  EXPECT_EQ(espanol.patronesFiltros, (QStringList{"*.txt", "*", "*.txt", "*", "*.txt", "*"}));
  EXPECT_EQ(ingles.patronesFiltros, espanol.patronesFiltros);
}

}  // namespace
