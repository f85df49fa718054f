#include "frmReglas.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/principal.h"
#include "core/tablero.h"
#include "imagenes.h"

namespace {

struct Leyenda {
  int tipo;
  const char* movimiento;
};

constexpr Leyenda Leyendas[] = {
    {BAN, "No se mueve nunca. Quien pierde su bandera (la última, si se permite más de una) pierde la partida."},
    {INF,
     "Una casilla hacia adelante, recta o en diagonal; nunca hacia los lados ni hacia atrás. En la última "
     "fila ya no puede moverse."},
    {CAB, "Una casilla en cualquiera de las cuatro diagonales."},
    {ELE, "Una casilla en línea recta: adelante, atrás, a la izquierda o a la derecha."},
    {GEN, "Una casilla en cualquiera de las ocho direcciones."},
};

QString NombreImagen(int tipo, int jugador) { return QStringLiteral("vto:unidad_%1_j%2").arg(tipo).arg(jugador); }

}  // namespace

QString TextoReglas() {
  QString html = QStringLiteral(
      "<h2>Reglas del juego</h2>"
      "<p>Velmora - Tarvon - Ostrenza es un juego de captura de la bandera para dos jugadores, en un tablero de "
      "5x5, 6x6, 7x7 u 8x8 casillas. El Jugador 1 (azul) juega desde abajo hacia arriba y el Jugador 2 (rojo), "
      "desde arriba hacia abajo. Los dos ejércitos se ven siempre enteros: nada queda oculto.</p>"
      "<p>En <b>Nuevo Juego</b> se coloca el ejército del Jugador 1, unidad a unidad. Cada unidad colocada se "
      "repite al momento para el Jugador 2 en la casilla simétrica, así que los dos ejércitos son iguales. Salvo "
      "que las opciones lo permitan, las unidades van en las dos filas de abajo y hay una sola bandera. El botón "
      "derecho quita una unidad y su gemela.</p>"
      "<p>Después los jugadores se turnan. En cada turno se hacen tantos movimientos como diga la opción "
      "«movimientos por Turno» (de 1 a 5), con cualquiera de las propias unidades. Cada unidad avanza una sola "
      "casilla por movimiento, sin saltar sobre otras.</p>"
      "<p>La unidad que entra en una casilla enemiga captura la unidad que la ocupa, sea del tipo que sea. Gana "
      "quien captura la bandera enemiga (la última, si se permite más de una bandera) o la última unidad enemiga "
      "que no sea una bandera.</p>"
      "<p>En el juego en red, las dos computadoras deben usar las mismas opciones: los mismos movimientos por "
      "turno y la misma opción de banderas.</p>"
      "<h3>Las unidades</h3>"
      "<table cellspacing='4' cellpadding='4'>"
      "<tr><th>Jugador 1</th><th>Jugador 2</th><th align='left'>Unidad</th><th align='left'>Cómo se mueve</th></tr>");
  for (const Leyenda& l : Leyendas) {
    const QString nombre = QString::fromStdString(NombreTipoUnidad(l.tipo));
    html += QStringLiteral(
                "<tr><td><img src='%1' width='62' height='62' alt='%3 del Jugador 1'></td>"
                "<td><img src='%2' width='62' height='62' alt='%3 del Jugador 2'></td>"
                "<td valign='middle'><b>%3</b></td><td valign='middle'>%4</td></tr>")
                .arg(NombreImagen(l.tipo, 1), NombreImagen(l.tipo, 2), nombre, QString::fromUtf8(l.movimiento));
  }
  html += QStringLiteral(
      "</table>"
      "<h3>Con el teclado</h3>"
      "<p>Ctrl+N abre Nuevo Juego, Ctrl+O carga un juego y Ctrl+S lo guarda. En Nuevo Juego, las teclas 1 a 5 "
      "eligen la unidad (de arriba abajo: Infantería, Caballería, Elefante, General, Bandera), las flechas mueven "
      "el cursor del tablero, Espacio o Intro colocan la unidad elegida y Supr quita la unidad bajo el cursor y su "
      "gemela. El tabulador recorre la lista de tamaños, las unidades y los botones.</p>");
  return html;
}

frmReglas::frmReglas(const Principal& estado, Imagenes& imagenes, QWidget* padre) : QDialog(padre) {
  setObjectName("frmReglas");
  setWindowTitle(QStringLiteral("Reglas del juego"));
  txtReglas = new QTextBrowser(this);
  txtReglas->setObjectName("txtReglas");
  txtReglas->setAccessibleName(QStringLiteral("Reglas del juego"));
  txtReglas->setOpenLinks(false);
  // The pictures come from the game's own cache, so a screen of twice the
  // density shows the ones drawn at twice the size.
  for (const Leyenda& l : Leyendas)
    for (int jugador = 1; jugador <= 2; ++jugador)
      txtReglas->document()->addResource(QTextDocument::ImageResource, QUrl(NombreImagen(l.tipo, jugador)),
                                         imagenes.Imagen(RutaImagenUnidad(estado, l.tipo, jugador)));
  txtReglas->setHtml(TextoReglas());

  auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
  botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
  botones->button(QDialogButtonBox::Close)->setObjectName("btnCerrar");
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* capas = new QVBoxLayout(this);
  capas->addWidget(txtReglas);
  capas->addWidget(botones);

  // As large as reads well, never larger than the screen.
  QSize tamano(640, 600);
  if (const QScreen* pantalla = padre ? padre->screen() : screen())
    tamano = tamano.boundedTo(pantalla->availableGeometry().size() - QSize(40, 60));
  resize(tamano);
}
