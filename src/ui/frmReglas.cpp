/*
 * Builds the rules of the game as one HTML text and shows it in a dialog with a Close button. The
 * constructor first registers a picture for each unit type and player in the browser's document,
 * then has PonerTextos fill in the title, the text and the button. TextoReglas refers to the
 * pictures by name, so NombreImagen is the link between the HTML and the registered resources. A
 * change of language runs PonerTextos again, which composes the whole text anew, while the
 * pictures stay registered.
 */
#include "frmReglas.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "apariencia.h"
#include "core/principal.h"
#include "core/tablero.h"
#include "imagenes.h"
#include "juego/analisis.h"

namespace {

// One row of the units table. The type gives the row its name and also picks its two pictures, one
// per player.
struct Leyenda {
  int tipo;
  // The Spanish source, not yet translated: the array is constant, so the translation is looked up
  // when the row is written. The context must be "frmReglas" both there and in QT_TRANSLATE_NOOP,
  // or the lookup finds nothing and the Spanish shows.
  const char* movimiento;
};

// The order here is the order of the rows. The table and the constructor's picture loop both walk
// this array, so a type added here gets its row and its pictures together.
constexpr Leyenda Leyendas[] = {
    {BAN, QT_TRANSLATE_NOOP("frmReglas",
                            "No se mueve nunca. Quien pierde su bandera (la última, si se permite más de "
                            "una) pierde la partida.")},
    {INF, QT_TRANSLATE_NOOP("frmReglas",
                            "Una casilla hacia adelante, recta o en diagonal; nunca hacia los lados ni hacia atrás. En "
                            "la última fila ya no puede moverse.")},
    {CAB, QT_TRANSLATE_NOOP("frmReglas", "Una casilla en cualquiera de las cuatro diagonales.")},
    {ELE,
     QT_TRANSLATE_NOOP("frmReglas", "Una casilla en línea recta: adelante, atrás, a la izquierda o a la derecha.")},
    {GEN, QT_TRANSLATE_NOOP("frmReglas", "Una casilla en cualquiera de las ocho direcciones.")},
};

// Type 2 of player 1 gives "vto:unidad_2_j1". The table and addResource must both take the name
// from here: spelt differently in one of them, the picture would not be found.
QString NombreImagen(int tipo, int jugador) { return QStringLiteral("vto:unidad_%1_j%2").arg(tipo).arg(jugador); }

// A picture's name as text beside it, too small and clear to be seen: a
// screen reader reads the document's text, in which a picture is a blank.
QString TextoOculto(const QString& texto) {
  // The space at the start keeps the name from running into the picture before it.
  return QStringLiteral("<span style='font-size:1px; color:transparent'> ") + texto + QStringLiteral("</span>");
}

// The text goes in as HTML, unescaped, so the bold marks inside the rules work. Plain text has to
// be escaped by the caller, as is done for the analysis.
QString Parrafo(const QString& texto) { return QStringLiteral("<p>") + texto + QStringLiteral("</p>"); }

}  // namespace

// Needs no window, since tr is static. Figures and keys are written out in the sentences, not read
// from the options or the menus, so a rule or shortcut changed elsewhere must be changed here by
// hand. Each Spanish sentence is also the key to its translation: editing one leaves it
// untranslated until the translations follow.
QString TextoReglas() {
  QString html = QStringLiteral("<h2>") + frmReglas::tr("Reglas del juego") + QStringLiteral("</h2>");
  html += Parrafo(frmReglas::tr("%1 es un juego de captura de la bandera para dos jugadores, en un tablero de "
                                "5x5, 6x6, 7x7 u 8x8 casillas. El Jugador 1 (azul) juega desde abajo hacia arriba y "
                                "el Jugador 2 (rojo), desde arriba hacia abajo. Los dos ejércitos se ven siempre "
                                "enteros: nada queda oculto.")
                      .arg(QString::fromUtf8(TituloVentanaPrincipal)));
  html += Parrafo(
      frmReglas::tr("En <b>Nuevo Juego</b> se coloca el ejército del Jugador 1, unidad a unidad. Cada unidad colocada "
                    "se repite al momento para el Jugador 2 en la casilla simétrica, así que los dos ejércitos son "
                    "iguales. Salvo que las opciones lo permitan, las unidades van en las dos filas de abajo y hay "
                    "una sola bandera. El botón derecho quita una unidad y su gemela."));
  html += Parrafo(
      frmReglas::tr("Después los jugadores se turnan. En cada turno se hacen tantos movimientos como diga la opción "
                    "«movimientos por Turno» (de 1 a 5), con cualquiera de las propias unidades. Cada unidad avanza "
                    "una sola casilla por movimiento, sin saltar sobre otras."));
  html += Parrafo(
      frmReglas::tr("La unidad que entra en una casilla enemiga captura la unidad que la ocupa, sea del tipo que sea. "
                    "Gana quien captura la bandera enemiga (la última, si se permite más de una bandera) o la última "
                    "unidad enemiga que no sea una bandera."));
  html += Parrafo(
      frmReglas::tr("En el juego en red, las dos computadoras deben usar las mismas opciones: los mismos movimientos "
                    "por turno y la misma opción de banderas."));
  html += QStringLiteral("<h3>") + frmReglas::tr("El curso de la partida") + QStringLiteral("</h3>");
  html += Parrafo(
      frmReglas::tr("Un jugador que no puede mover ninguna unidad pasa: el turno va al otro jugador, y un aviso lo "
                    "dice. Si ninguno de los dos puede mover, el juego termina en tablas."));
  html += Parrafo(frmReglas::tr(
      "Contra la computadora, cuando la posición se repite tres veces o pasan 100 movimientos sin que nadie capture, "
      "la computadora ofrece tablas. Si se aceptan, el juego termina en tablas; si no, sigue, y la oferta vuelve "
      "solo cuando se cumpla de nuevo la condición."));
  html += Parrafo(frmReglas::tr(
      "<b>Deshacer</b> (Ctrl+Z) quita el último movimiento y <b>Rehacer</b> (Ctrl+Y o Ctrl+Mayús+Z) lo vuelve a "
      "hacer; contra la computadora, su respuesta se deshace junto con el movimiento anterior. <b>Sugerir "
      "Movimiento</b> marca en naranja el mejor movimiento que encuentra la computadora para el jugador en turno, "
      "sin hacerlo. Al terminar un juego, <b>Revancha</b> vuelve a empezarlo con las mismas unidades. En el juego "
      "en red no hay deshacer ni revancha."));
  html += Parrafo(frmReglas::tr(
      "<b>Declarar Rendición</b> está disponible para una persona en su turno, con el juego en curso. El juego "
      "pregunta antes (la respuesta propuesta es No) y, si se confirma, gana el otro jugador. En el juego en red "
      "la rendición viaja por el archivo compartido y la otra computadora muestra su victoria."));
  html += Parrafo(frmReglas::tr(
      "Cada unidad que se mueve se desliza a su casilla, y la unidad capturada se desvanece; la opción "
      "«Animar los movimientos» de Opciones lo quita. Una tecla o un movimiento nuevo acaba el deslizamiento al "
      "momento."));
  // The example fits a 5x5 board counted row by row from 1: (4 - 1) * 5 + 1 = 16.
  html += Parrafo(frmReglas::tr(
      "Junto al tablero, los números de fila (a la derecha) y de columna (debajo) son los que la Lista de "
      "Movimientos da entre paréntesis: «16 (4,1)» es la casilla 16, en la fila 4 y la columna 1."));
  html += QStringLiteral("<h3>") + frmReglas::tr("Las unidades") + QStringLiteral("</h3>");
  // Four headings for the four cells of each row below. The table stays open until after the loop.
  html += QStringLiteral(
              "<table cellspacing='4' cellpadding='4'><tr><th>%1</th><th>%2</th><th align='left'>%3</th>"
              "<th align='left'>%4</th></tr>")
              .arg(frmReglas::tr("Jugador 1"), frmReglas::tr("Jugador 2"), frmReglas::tr("Unidad"),
                   frmReglas::tr("Cómo se mueve"));
  for (const Leyenda& l : Leyendas) {
    const QString nombre = NombreTipo(l.tipo);
    // One call of arg fills all eight places in a single pass, so a percent sign inside a
    // translated text is not taken for a place. The name of each picture goes in twice, as its alt
    // text and as the hidden text after it.
    html += QStringLiteral(
                "<tr><td><img src='%1' width='62' height='62' alt='%3'>%7</td>"
                "<td><img src='%2' width='62' height='62' alt='%4'>%8</td>"
                "<td valign='middle'><b>%5</b></td><td valign='middle'>%6</td></tr>")
                .arg(NombreImagen(l.tipo, 1), NombreImagen(l.tipo, 2),
                     frmReglas::tr("%1 del Jugador %2").arg(nombre).arg(1),
                     frmReglas::tr("%1 del Jugador %2").arg(nombre).arg(2), nombre,
                     QCoreApplication::translate("frmReglas", l.movimiento),
                     TextoOculto(frmReglas::tr("%1 del Jugador %2").arg(nombre).arg(1)),
                     TextoOculto(frmReglas::tr("%1 del Jugador %2").arg(nombre).arg(2)));
  }
  html += QStringLiteral("</table><h3>") + frmReglas::tr("Con el teclado") + QStringLiteral("</h3>");
  // The keys run from Infantería to Bandera, which is not the order of Leyendas, where the flag
  // comes first.
  html += Parrafo(
      frmReglas::tr("Ctrl+N abre Nuevo Juego, Ctrl+O carga un juego y Ctrl+S lo guarda. En Nuevo Juego, las teclas 1 "
                    "a 5 eligen la unidad (de arriba abajo: Infantería, Caballería, Elefante, General, Bandera), las "
                    "flechas mueven el cursor del tablero, Espacio o Intro colocan la unidad elegida y Supr quita la "
                    "unidad bajo el cursor y su gemela. El tabulador recorre la lista de tamaños, las unidades y los "
                    "botones."));
  html += Parrafo(
      frmReglas::tr("En el Tablero, las flechas mueven el cursor. Espacio o Intro sobre una unidad propia la eligen, "
                    "y sobre una casilla marcada hacen el movimiento. Escape quita la elección; mientras se ve una "
                    "jugada pasada, Escape o Fin vuelven a la partida."));
  html += Parrafo(frmReglas::tr(
      "Ctrl+Z deshace y Ctrl+Y (o Ctrl+Mayús+Z) rehace. F1 abre estas reglas. Escape cierra las Opciones. "
      "Ctrl+Q (Salir, al final del menú Juego) cierra el programa, con la misma pregunta que su ventana."));
  html += Parrafo(frmReglas::tr(
      "En la Lista de Movimientos (Ctrl+L), las flechas, Inicio, Fin, Re Pág y Av Pág muestran en el Tablero la "
      "posición de cada jugada; Fin vuelve a la partida. F8 y Mayús+F8 van a la jugada marcada siguiente y a la "
      "anterior."));
  html += Parrafo(frmReglas::tr(
      "Ctrl+W o Ctrl+F4 cierran la ventana activa: Nuevo Juego, el Tablero, las Opciones o estas reglas."));
  // The explanation is plain text with blank lines between paragraphs. It is escaped before the
  // line breaks are put in; the other way round, the break tags would be escaped too and show as
  // text.
  html += QStringLiteral("<h3>") + frmReglas::tr("El análisis de la partida") + QStringLiteral("</h3>");
  // Each paragraph of the explanation as the game layer writes it.
  for (const QString& p : QString::fromStdString(TextoExplicacionAnalisis()).split(QStringLiteral("\r\n\r\n")))
    html += Parrafo(p.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  return html;
}

// Neither reference is kept here: the pictures are chosen from the state as it is when the dialog
// is built.
frmReglas::frmReglas(const Principal& estado, Imagenes& imagenes, QWidget* padre) : QDialog(padre) {
  setObjectName("frmReglas");
  txtReglas = new QTextBrowser(this);
  txtReglas->setObjectName("txtReglas");
  // A click on a link must not make the browser load another page in place of the rules.
  txtReglas->setOpenLinks(false);
  // A caret the arrows move: a screen reader reads the text line by line and
  // all through from it, as it does a document.
  txtReglas->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  // The pictures come from the game's own cache, so a screen of twice the
  // density shows the ones drawn at twice the size.
  for (const Leyenda& l : Leyendas)
    for (int jugador = 1; jugador <= 2; ++jugador)
      txtReglas->document()->addResource(QTextDocument::ImageResource, QUrl(NombreImagen(l.tipo, jugador)),
                                         imagenes.Imagen(RutaImagenUnidad(estado, l.tipo, jugador)));

  auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
  btnCerrar_ = botones->button(QDialogButtonBox::Close);
  btnCerrar_->setObjectName("btnCerrar");
  // The Close button has the reject role, so pressing it arrives as rejected.
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);
  // Closed by the keys that close the game's other windows.
  auto* cerrar = new QShortcut(this);
  cerrar->setKeys({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
  connect(cerrar, &QShortcut::activated, this, &QDialog::close);
  // Only now, because it uses both txtReglas and btnCerrar_, which must exist by then.
  PonerTextos();

  auto* capas = new QVBoxLayout(this);
  capas->addWidget(txtReglas);
  capas->addWidget(botones);

  // As large as reads well, never larger than the screen.
  QSize tamano(640, 600);
  // The parent's screen is preferred, as this dialog has not been shown yet. Each side is limited
  // on its own, with 40 and 60 pixels left free: with 1024x600 available the limit is 984x540, so
  // the dialog opens at 640x540. With no screen it stays 640x600.
  if (const QScreen* pantalla = padre ? padre->screen() : screen())
    tamano = tamano.boundedTo(pantalla->availableGeometry().size() - QSize(40, 60));
  resize(tamano);
}

// Every text that depends on the language is set here, so that the constructor and a change of
// language give the same result. A new text in the dialog belongs here too.
void frmReglas::PonerTextos() {
  setWindowTitle(tr("Reglas del juego"));
  txtReglas->setAccessibleName(tr("Reglas del juego"));
  // Replaces the whole document text, so reading starts again from the top. Picture names hold no
  // language, so the resources registered once serve every new text.
  txtReglas->setHtml(TextoReglas());
  // Replaces the standard label Qt gives the button, so it follows the game's own translations.
  btnCerrar_->setText(tr("Cerrar"));
}

void frmReglas::changeEvent(QEvent* evento) {
  // Qt sends this event when a translator is installed or removed, so an open dialog changes
  // language without being reopened.
  if (evento->type() == QEvent::LanguageChange) PonerTextos();
  QDialog::changeEvent(evento);
}
