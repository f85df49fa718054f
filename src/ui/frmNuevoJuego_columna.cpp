// The column left of the New Game board: the size list, the palette and the
// three buttons, laid out in the height the game gives the window.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "apariencia.h"
#include "coordenadas.h"
#include "cuadro_imagen.h"
#include "frmNuevoJuego.h"
#include "marco_principal.h"
#include "twips.h"

namespace {

// The column left of the board, in twips.
constexpr double TopPaleta = 560;
constexpr double LadoPaleta = LadoUnidadTwips;
constexpr double PasoPaleta = 1080;
constexpr double HuecoPaletaMinimo = 45;
constexpr double HuecoPaletaBotones = 70;
constexpr double LeftBotones = 60;
constexpr double AnchoBotones = 1080;
constexpr double HuecoBotones = 90;
constexpr double AltoBotonMinimo = 375;
constexpr double MargenInferior = 60;
// The three buttons at their least height, and the gaps: a caption of more
// lines (a larger desktop font, a longer language) makes the window taller
// instead of the palette smaller, so the palette keeps one size.
constexpr double PilaMinima = 2 * HuecoBotones + 3 * AltoBotonMinimo;

// A button whose caption breaks into lines when the column is too narrow for
// it, as "Eliminar Unidades" must in the 80-pixel column beside the board.
class BotonVariasLineas : public QPushButton {
 public:
  BotonVariasLineas(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {}

  // Pixels needed to show the whole caption at the given width.
  int AltoNecesario(int ancho) const {
    const QRect texto = fontMetrics().boundingRect(QRect(0, 0, ancho - 8, 1000), Qt::TextWordWrap, text());
    return texto.height() + 10;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter pintor(this);
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    opcion.text.clear();
    pintor.drawControl(QStyle::CE_PushButton, opcion);
    const QRect zona = style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this);
    style()->drawItemText(&pintor, zona, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                          QPalette::ButtonText);
  }
};

}  // namespace

// The window's captions in one font: the game's bold 9.75 pt, or the
// desktop's size where that is larger.
QFont frmNuevoJuego::FuenteDeLaVentana() {
  return FuenteInterfaz(std::max(9.75, QApplication::font().pointSizeF()), true);
}

void frmNuevoJuego::CrearBotones() {
  auto boton = [this](const char* nombre) {
    auto* b = new BotonVariasLineas(QString(), this);
    b->setObjectName(nombre);
    return b;
  };
  btnIniciar = boton("btnIniciar");
  btnIniciar->setFont(FuenteDeLaVentana());
  Colorear(btnIniciar, QPalette::Button, QColor(128, 255, 128));
  Command1 = boton("Command1");
  btnEliminarUnidades = boton("btnEliminarUnidades");
  connect(btnIniciar, &QPushButton::clicked, this, &frmNuevoJuego::btnIniciar_Click);
  connect(Command1, &QPushButton::clicked, this, &frmNuevoJuego::Command1_Click);
  connect(btnEliminarUnidades, &QPushButton::clicked, this, &frmNuevoJuego::btnEliminarUnidades_Click);
}

void frmNuevoJuego::AjustarVentana() {
  const QRect tablero = picTablero->geometry();
  FijarTamanoExterior(this, qRound(aTwips(tablero.left() + tablero.width())) + 150,
                      qRound(aTwips(tablero.top() + tablero.height())) + 600);
  DarSitioALasBandas(this, *coordFilas, *coordColumnas);
  // The palette's side with the game's own buttons under it, in the height the game gives.
  const QWidget* marco = parentWidget() ? parentWidget() : this;
  const QMargins bordes = marco != this ? marco->contentsMargins() : QMargins();
  const double alto = aTwips(twips(aTwips(tablero.bottom() + 1) + 600) - bordes.top() - bordes.bottom());
  const double paleta =
      std::min(4 * PasoPaleta + LadoPaleta, alto - MargenInferior - PilaMinima - HuecoPaletaBotones - TopPaleta);
  const double necesario = TopDePaleta() + paleta + HuecoPaletaBotones + PilaBotones() + MargenInferior;
  AgrandarMarcoHasta(this, QSize(0, twips(necesario)));
  DisponerColumna();
}

double frmNuevoJuego::AltoBoton(QPushButton* boton) const {
  const int ancho = twips(AnchoBotones + aTwips(desplazamiento_));
  return std::max(AltoBotonMinimo, aTwips(static_cast<BotonVariasLineas*>(boton)->AltoNecesario(ancho)));
}

double frmNuevoJuego::PilaBotones() const {
  return 2 * HuecoBotones + AltoBoton(btnIniciar) + AltoBoton(Command1) + AltoBoton(btnEliminarUnidades);
}

// The size list takes the height its font needs, and the palette starts below it.
double frmNuevoJuego::TopDePaleta() const {
  return std::max(TopPaleta, 100 + std::max(360.0, aTwips(comTablero->sizeHint().height())) + 100);
}

// The column is as wide as the game makes it unless a large desktop font
// needs more for the longest word of a button's caption.
double frmNuevoJuego::AnchoColumna() const {
  int palabra = 0;
  for (QPushButton* b : {btnIniciar, Command1, btnEliminarUnidades})
    for (const QString& p : b->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      palabra = std::max(palabra, b->fontMetrics().horizontalAdvance(p));
  // The text's margin inside the button, as BotonVariasLineas leaves it.
  const double necesario = aTwips(palabra + 12) + 2 * LeftBotones;
  return std::max<double>(LeftTableroTwips, necesario);
}

// The size list, the palette and the buttons share the column left of the
// board. A 5x5 board leaves it too short for the palette at full size with
// three buttons under it, so there the palette closes up and shrinks.
void frmNuevoJuego::DisponerColumna() {
  const double extra = aTwips(desplazamiento_);
  const QSize lista = comTablero->sizeHint();
  const double anchoLista = std::clamp(aTwips(lista.width()), LadoPaleta, LadoPaleta + extra);
  comTablero->setGeometry(
      twips(100 + (LadoPaleta + extra - anchoLista) / 2, 100, anchoLista, std::max(360.0, aTwips(lista.height()))));

  QPushButton* botones[] = {btnIniciar, Command1, btnEliminarUnidades};
  const double pila = PilaBotones();
  const double topPaleta = TopDePaleta();
  const double sitio = aTwips(height()) - MargenInferior - pila - HuecoPaletaBotones - topPaleta;
  const double paleta = std::min(4 * PasoPaleta + LadoPaleta, sitio);
  const double hueco = std::clamp((paleta - 5 * LadoPaleta) / 4, HuecoPaletaMinimo, PasoPaleta - LadoPaleta);
  const double lado = std::clamp((paleta - 4 * hueco) / 5, 0.0, LadoPaleta);
  const double left = 100 + extra / 2 + (LadoPaleta - lado) / 2;
  double top = topPaleta;
  for (CuadroImagen* cuadro : {picINF, picCAB, picELE, picGEN, picBAN}) {
    cuadro->setGeometry(twips(left, top, lado, lado));
    top += lado + hueco;
  }

  top += HuecoPaletaBotones - hueco;
  for (QPushButton* b : botones) {
    const double h = AltoBoton(b);
    b->setGeometry(twips(LeftBotones, top, AnchoBotones + extra, h));
    top += h + HuecoBotones;
  }
}

void frmNuevoJuego::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  DisponerColumna();
}
