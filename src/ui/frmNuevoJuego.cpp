#include "frmNuevoJuego.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

#include "accesibilidad.h"
#include "apariencia.h"
#include "coordenadas.h"
#include "core/tablero.h"
#include "cuadro_imagen.h"
#include "cursor_casilla.h"
#include "frmMsgBox.h"
#include "imagenes.h"
#include "marco_principal.h"
#include "rules/colocacion.h"
#include "servicios.h"
#include "twips.h"

namespace {

void FondoBlanco(QWidget* w) {
  w->setAutoFillBackground(true);
  Colorear(w, QPalette::Window, Qt::white);
}

// The size list turns with the wheel only while it has the focus: a wheel
// turned to scroll past it must not change the board under the armies.
class ListaTamanos : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void wheelEvent(QWheelEvent* evento) override {
    if (!hasFocus()) {
      evento->ignore();
      return;
    }
    QComboBox::wheelEvent(evento);
  }
};

}  // namespace

std::string ListadoCasillas(const Principal& p) {
  std::string texto;
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    const Casilla& c = p.Casillas[k];
    texto += "\t\t";
    if (c.Jugador == 1) texto += "*J1*";
    if (c.Jugador == 2) texto += "*J2*";
    //: The record of one square; Jugador, TUnidad, PosXTwips... are the names of its fields in the files.
    texto += QCoreApplication::translate("frmNuevoJuego",
                                         "Casilla: <%1> - Jugador: <%2> - TUnidad: <%3> - PosXTwips: <%4> - "
                                         "PosYTwips: <%5> - PosX: <%6> - PosY: <%7>")
                 .arg(QString::number(k), QString::number(c.Jugador), QString::number(c.TUnidad),
                      QString::number(c.PosXTwips), QString::number(c.PosYTwips), QString::number(c.PosX),
                      QString::number(c.PosY))
                 .toStdString() +
             "\t\t\r\n";
  }
  return texto;
}

frmNuevoJuego::frmNuevoJuego(MarcoPrincipal& principal) : principal_(principal), estado_(principal.estado()) {
  setObjectName("frmNuevoJuego");
  setAutoFillBackground(true);
  Colorear(this, QPalette::Window, QColor(0, 192, 0));

  CrearTablero();
  CrearPaleta();
  // Element 0 of the unit pictures is the hidden template.
  auto* plantilla = new CuadroImagen(this);
  plantilla->setObjectName("picUnidad_0");
  plantilla->setGeometry(twips(7200, 120, LadoUnidadTwips, LadoUnidadTwips));
  FondoBlanco(plantilla);
  plantilla->hide();
  picUnidad_[0] = plantilla;

  CrearBotones();
  OrdenDeTabulacion();
  PonerTextos();
}

void frmNuevoJuego::CrearTablero() {
  picTablero = new CuadroImagen(this);
  picTablero->setObjectName("picTablero");
  picTablero->setFocusPolicy(Qt::StrongFocus);
  picTablero->installEventFilter(this);
  cursorTablero = new CursorCasilla(picTablero);
  coordFilas = new CoordenadasTablero(this, Qt::Vertical, "coordFilas");
  coordColumnas = new CoordenadasTablero(this, Qt::Horizontal, "coordColumnas");
  coordFilas->setFont(FuenteDeLaVentana());
  coordColumnas->setFont(FuenteDeLaVentana());
  connect(picTablero, &CuadroImagen::Movido, this, &frmNuevoJuego::picTablero_MouseMove);
  // A click acts where the button went down, even without a move before it.
  connect(picTablero, &CuadroImagen::Pulsado, this, [this](Qt::MouseButton, QPointF t) { picTablero_MouseMove(t); });
  connect(picTablero, &CuadroImagen::Click, this, &frmNuevoJuego::picTablero_Click);

  comTablero = new ListaTamanos(this);
  comTablero->setObjectName("comTablero");
  comTablero->setFocusPolicy(Qt::StrongFocus);
  comTablero->setFont(FuenteDeLaVentana());
  comTablero->installEventFilter(this);
  connect(comTablero, &QComboBox::activated, this, &frmNuevoJuego::comTablero_Click);
}

void frmNuevoJuego::CrearPaleta() {
  struct EntradaPaleta {
    CuadroImagen** cuadro;
    const char* nombre;
    int tipo;
  };
  for (const EntradaPaleta& e : {EntradaPaleta{&picINF, "picINF", INF}, EntradaPaleta{&picCAB, "picCAB", CAB},
                                 EntradaPaleta{&picELE, "picELE", ELE}, EntradaPaleta{&picGEN, "picGEN", GEN},
                                 EntradaPaleta{&picBAN, "picBAN", BAN}}) {
    auto* cuadro = new CuadroImagen(this);
    cuadro->setObjectName(e.nombre);
    // Shrunk with the column on a small board, the picture still shows whole.
    cuadro->setScaledContents(true);
    // Tab reaches the boxes, a click leaves the focus where it was (on the
    // board, most often).
    cuadro->setFocusPolicy(Qt::TabFocus);
    cuadro->FijarPulsable(true);
    cuadro->FijarSeleccionable(true);
    cuadro->FijarMarcoDeFoco(true);
    cuadro->installEventFilter(this);
    const int tipo = e.tipo;
    connect(cuadro, &CuadroImagen::Click, this, [this, tipo] { ElegirTipo(tipo); });
    *e.cuadro = cuadro;
  }
  const std::pair<Qt::Key, int> teclasTipo[] = {
      {Qt::Key_1, INF}, {Qt::Key_2, CAB}, {Qt::Key_3, ELE}, {Qt::Key_4, GEN}, {Qt::Key_5, BAN}};
  for (const auto& [tecla, tipo] : teclasTipo) {
    auto* atajo = new QShortcut(this);
    atajo->setKeys({QKeySequence(tecla), QKeySequence(Qt::KeypadModifier | tecla)});
    atajo->setContext(Qt::WidgetWithChildrenShortcut);
    const int t = tipo;
    connect(atajo, &QShortcut::activated, this, [this, t] { TeclaTipo(t); });
  }
}

void frmNuevoJuego::OrdenDeTabulacion() {
  QWidget::setTabOrder(picTablero, comTablero);
  QWidget::setTabOrder(comTablero, picINF);
  QWidget::setTabOrder(picINF, picCAB);
  QWidget::setTabOrder(picCAB, picELE);
  QWidget::setTabOrder(picELE, picGEN);
  QWidget::setTabOrder(picGEN, picBAN);
  QWidget::setTabOrder(picBAN, Command1);
  QWidget::setTabOrder(Command1, btnEliminarUnidades);
  QWidget::setTabOrder(btnEliminarUnidades, btnIniciar);
}

void frmNuevoJuego::PonerTextos() {
  setWindowTitle(tr("Nuevo Juego"));
  picTablero->setAccessibleName(tr("Tablero"));
  NombrarLista(comTablero, tr("Tamaño del tablero"));
  for (int tipo = BAN; tipo <= GEN; ++tipo) {
    CuadroPaleta(tipo)->setAccessibleName(NombreTipo(tipo));
    CuadroPaleta(tipo)->setToolTip(NombreTipo(tipo));
  }
  btnIniciar->setText(tr("Iniciar"));
  Command1->setText(tr("Ver Datos"));
  btnEliminarUnidades->setText(tr("Eliminar Unidades"));
}

void frmNuevoJuego::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::LanguageChange) {
    PonerTextos();
    for (int k = 1; k <= MaximoCasillas; ++k) {
      if (CuadroImagen* cuadro = picUnidad(k)) {
        const Casilla& c = estado_.Casillas[k];
        cuadro->setAccessibleName(NombreUnidad(k));
        cuadro->setToolTip(TextoCuadro(QString::number(k), c.PosX, c.PosY));
      }
    }
    // The board's tooltip is made again at the next move over it.
    picTablero->setToolTip(QString());
    MoverCursor(casillaCursor_);
    // The column keeps its width; a caption of another length may take
    // another number of lines.
    DisponerColumna();
  }
  QWidget::changeEvent(evento);
}

frmNuevoJuego::~frmNuevoJuego() {
  comTablero->removeEventFilter(this);
  picTablero->removeEventFilter(this);
  for (int tipo = BAN; tipo <= GEN; ++tipo) CuadroPaleta(tipo)->removeEventFilter(this);
}

void frmNuevoJuego::Form_Load() {
  const QIcon& icono = principal_.imagenes().Icono(RutaIcono(estado_, "adelante"));
  setWindowIcon(icono);
  if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) marco->setWindowIcon(icono);

  estado_.TUnidadElegida = 0;

  FijarPosicion(this, 0, 0);
  FijarTamanoExterior(this, 12000, 10200);

  desplazamiento_ = std::max(0, twips(AnchoColumna()) - twips(LeftTableroTwips));
  picTablero->move(twips(LeftTableroTwips) + desplazamiento_, twips(TopTableroTwips));
  DisponerColumna();

  picTablero->FijarImagen(principal_.imagenes().Imagen(RutaImagenTablero(estado_, 5)), true);
  DimensionarTablero(estado_, 5);

  for (int tipo = BAN; tipo <= GEN; ++tipo)
    CuadroPaleta(tipo)->FijarImagen(principal_.imagenes().Imagen(RutaImagenUnidad(estado_, tipo, 1)));

  comTablero->clear();
  comTablero->addItems({"5x5", "6x6", "7x7", "8x8"});
  comTablero->setCurrentIndex(0);
  comTablero_Click();

  btnEliminarUnidades_Click();
  tamanoCambiado_ = false;
  CalcularPosiciones(estado_, TopTableroTwips, LeftTableroTwips);
  MoverCursor(NumeroCasilla(estado_, estado_.TableroX(), 1));
}

void frmNuevoJuego::TrasMostrar() { picTablero->setFocus(Qt::OtherFocusReason); }

void frmNuevoJuego::MostrarPlantilla() {
  const int lado = estado_.TableroX();
  MostrarImagenTablero(lado);
  MostrarUnidadesCargadas();
  // The size list and the keyboard's cursor follow the board the template
  // brought; setting the list is not a choice of the player's, so the
  // armies stay.
  comTablero->setCurrentIndex(lado - LadoMinimo);
  tamanoCambiado_ = false;
  CallarCursor(NumeroCasilla(estado_, lado, 1));
}

void frmNuevoJuego::MostrarImagenTablero(int lado) {
  const QPixmap& imagen = principal_.imagenes().Imagen(RutaImagenTablero(estado_, lado));
  picTablero->FijarImagen(imagen, true);
  // Without its picture the board keeps the size the picture would have, so
  // the window still fits it and every square can be clicked.
  if (imagen.isNull()) {
    const int borde = 2 * picTablero->frameWidth();
    picTablero->resize(twipsTamano(lado * estado_.LadoCasillaTwips, lado * estado_.LadoCasillaTwips) +
                       QSize(borde, borde));
  }
  const QRect casillas(picTablero->pos() + picTablero->contentsRect().topLeft(),
                       twipsTamano(lado * estado_.LadoCasillaTwips, lado * estado_.LadoCasillaTwips));
  coordFilas->Colocar(casillas, lado);
  coordColumnas->Colocar(casillas, lado);
  AjustarVentana();
}

void frmNuevoJuego::MostrarUnidadesCargadas() {
  QuitarTodasLasImagenes();
  // All 64: a template whose line count names no board keeps 5x5, yet every
  // unit it holds is placed, on the lines beyond 25 too.
  for (int k = 1; k <= MaximoCasillas; ++k)
    if (estado_.Casillas[k].Jugador != 0) CrearImagenUnidad(k);
}

CuadroImagen* frmNuevoJuego::picUnidad(int k) const {
  if (k < 1 || k > MaximoCasillas) return nullptr;
  return picUnidad_[static_cast<std::size_t>(k)];
}

void frmNuevoJuego::comTablero_Click() {
  const int lado = LadoMinimo + std::max(0, comTablero->currentIndex());
  // The side it has already: the table and the armies on it stay as they are.
  if (lado == estado_.TableroX() && isVisible()) {
    picTablero->setFocus(Qt::OtherFocusReason);
    return;
  }
  tamanoCambiado_ = true;
  MostrarImagenTablero(lado);
  DimensionarTablero(estado_, lado);
  // The table keeps the board's place as the game lays it out; a wider
  // column only moves the pictures.
  CalcularPosiciones(estado_, TopTableroTwips, LeftTableroTwips);
  CallarCursor(NumeroCasilla(estado_, lado, 1));
  // Said before the board takes the focus, which empties the board: the
  // screen reader then says the board and its square.
  if (isVisible()) {
    const QString tamano = comTablero->currentText();
    Decir(this, HayUnidades() ? tr("Tablero de %1: se quitaron todas las unidades.").arg(tamano)
                              : tr("Tablero de %1.").arg(tamano));
    callarQuitar_ = true;
  }
  // While the window is still opening there is nothing to give the focus to.
  if (isVisible()) picTablero->setFocus(Qt::OtherFocusReason);
  // A list that never held the focus (or still holds it) will not lose it
  // now; the armies of the old side must go all the same.
  if (tamanoCambiado_ && !comTablero->hasFocus()) comTablero_LostFocus();
  callarQuitar_ = false;
}

// Leaving the list empties the board only when the list changed its side:
// Tab, Tab from the board, a click on the title bar, or Alt, keep the armies.
void frmNuevoJuego::comTablero_LostFocus() {
  if (!tamanoCambiado_) return;
  tamanoCambiado_ = false;
  btnEliminarUnidades_Click();
}

void frmNuevoJuego::CallarCursor(std::optional<int> casilla) {
  decirCursor_ = false;
  MoverCursor(casilla.value_or(casillaCursor_));
  decirCursor_ = true;
}

QString frmNuevoJuego::CuadroDicho(int k) const {
  const Casilla& c = estado_.Casillas[k];
  //: A square as a screen reader says it: its number, then its row and column.
  return tr("cuadro %1 (%2,%3)").arg(k).arg(c.PosX).arg(c.PosY);
}

CuadroImagen* frmNuevoJuego::CuadroPaleta(int tipo) const {
  switch (tipo) {
    case BAN:
      return picBAN;
    case INF:
      return picINF;
    case CAB:
      return picCAB;
    case ELE:
      return picELE;
    case GEN:
      return picGEN;
  }
  return nullptr;
}

void frmNuevoJuego::ElegirTipo(int tipo) {
  CuadroImagen* elegido = CuadroPaleta(tipo);
  if (!elegido) return;
  if (elegido->aspecto() == CuadroImagen::Aspecto::Plano) {
    estado_.TUnidadElegida = static_cast<std::uint8_t>(tipo);
    for (int t = BAN; t <= GEN; ++t) CuadroPaleta(t)->FijarAspecto(CuadroImagen::Aspecto::Plano);
    elegido->FijarAspecto(CuadroImagen::Aspecto::TresDimensiones);
  } else {
    estado_.TUnidadElegida = 0;
    elegido->FijarAspecto(CuadroImagen::Aspecto::Plano);
  }
  // The box with the focus is said by the screen reader itself, checked or not.
  if (elegido->hasFocus()) return;
  Decir(this, estado_.TUnidadElegida ? tr("Unidad elegida: %1.").arg(NombreTipo(tipo)) : tr("Ninguna unidad elegida."));
}

void frmNuevoJuego::picTablero_MouseMove(QPointF t) {
  punteroTablero_ = t;
  const FilaColumna fc = FilaColumnaEnPunto(estado_, static_cast<float>(t.x()), static_cast<float>(t.y()));
  if (fc.fila == 1) casillaTablero_ = fc.columna;
  if (fc.fila > 1) casillaTablero_ = (fc.fila - 1) * estado_.TableroX() + fc.columna;
  const QString texto = TextoCuadro(QString::number(casillaTablero_), fc.fila, fc.columna);
  picTablero->setToolTip(texto);
  if (QToolTip::isVisible()) QToolTip::showText(QCursor::pos(), texto, picTablero);
}

void frmNuevoJuego::picTablero_Click() {
  std::optional<int> casilla;
  if (const auto punto =
          CasillaEnPunto(estado_, static_cast<float>(punteroTablero_.x()), static_cast<float>(punteroTablero_.y())))
    casilla = punto->casilla;
  if (casilla) MoverCursor(*casilla);
  const ResultadoColocacion r = ColocarUnidad(estado_, casilla);
  switch (r.tipo) {
    case ResultadoColocacion::Tipo::Rechazada:
      principal_.avisos().Informar(this, QString::fromStdString(r.mensaje));
      break;
    case ResultadoColocacion::Tipo::Colocada: {
      CrearImagenUnidad(r.casilla);
      CrearImagenUnidad(r.gemela);
      CallarCursor();
      const Casilla& c = estado_.Casillas[r.casilla];
      //: The unit placed, its square, and the square of its mirrored twin of player 2.
      Decir(this, tr("Unidad colocada: %1 en el %2, y su pareja del Jugador 2 en el %3.")
                      .arg(NombreTipo(c.TUnidad), CuadroDicho(r.casilla), CuadroDicho(r.gemela)));
      break;
    }
    case ResultadoColocacion::Tipo::Nada:
      break;
  }
}

void frmNuevoJuego::picUnidad_MouseMove(int k) {
  if (CuadroImagen* cuadro = picUnidad(k)) {
    const Casilla& c = estado_.Casillas[k];
    cuadro->setToolTip(TextoCuadro(QString::number(k), c.PosX, c.PosY));
  }
}

void frmNuevoJuego::picUnidad_MouseDown(int k, Qt::MouseButton boton) {
  if (boton != Qt::RightButton) return;
  const int tipo = estado_.Casillas[k].TUnidad;
  QStringList cuadros;
  for (int vaciada : QuitarPareja(estado_, k)) {
    QuitarImagenUnidad(vaciada);
    cuadros << CuadroDicho(vaciada);
  }
  CallarCursor();
  if (!cuadros.isEmpty())
    //: The type of the pair removed, then the squares they stood on.
    Decir(this, tr("Quitada la pareja de %1: %2.").arg(NombreTipo(tipo), cuadros.join(tr(" y "))));
}

bool frmNuevoJuego::picTablero_KeyDown(int tecla) {
  if (const std::optional<int> destino = CasillaTrasFlecha(estado_, casillaCursor_, tecla)) {
    MoverCursor(*destino);
    return true;
  }
  const int fila = FilaDeCasilla(estado_, casillaCursor_), columna = ColumnaDeCasilla(estado_, casillaCursor_);
  switch (tecla) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A click in the middle of the square, by the click's own path.
      const double lc = estado_.LadoCasillaTwips;
      picTablero_MouseMove(QPointF(lc * (columna - 1) + lc / 2, lc * (fila - 1) + lc / 2));
      picTablero_Click();
      return true;
    }
    case Qt::Key_Delete:
      if (picUnidad(casillaCursor_)) picUnidad_MouseDown(casillaCursor_, Qt::RightButton);
      return true;
    default:
      return false;
  }
}

void frmNuevoJuego::TeclaTipo(int tipo) {
  CuadroImagen* cuadro = CuadroPaleta(tipo);
  // A key chooses; unlike a second click it never drops the choice.
  if (!cuadro) return;
  if (cuadro->aspecto() == CuadroImagen::Aspecto::Plano)
    ElegirTipo(tipo);
  else
    Decir(this, tr("Unidad elegida: %1.").arg(NombreTipo(tipo)));
}

QRect frmNuevoJuego::RectanguloCasilla(int casilla) const {
  return RectanguloEnTablero(estado_, casilla).translated(picTablero->contentsRect().topLeft());
}

void frmNuevoJuego::MoverCursor(int casilla) {
  if (casilla < 1 || casilla > estado_.TotalCasillas()) return;
  casillaCursor_ = casilla;
  cursorTablero->Colocar(RectanguloCasilla(casilla));
  const Casilla& c = estado_.Casillas[casilla];
  const QString donde =
      TextoCuadro(QString::number(casilla), FilaDeCasilla(estado_, casilla), ColumnaDeCasilla(estado_, casilla));
  const QString texto = c.Jugador != 0 ? NombreUnidad(casilla) : donde;
  if (picTablero->accessibleDescription() == texto) return;
  // Kept as the board's description too, for the screen reader's "where am I".
  picTablero->setAccessibleDescription(texto);
  if (decirCursor_) Decir(this, texto);
}

bool frmNuevoJuego::HayUnidades() const {
  for (int k = 1; k <= MaximoCasillas; ++k)
    if (estado_.Casillas[k].Jugador != 0) return true;
  return false;
}

void frmNuevoJuego::btnEliminarUnidades_Click() {
  const bool habia = HayUnidades();
  QuitarTodasLasImagenes();
  QuitarUnidades(estado_);
  // The square under the cursor no longer holds what it held.
  CallarCursor();
  if (habia && isVisible() && !callarQuitar_) Decir(this, tr("Se quitaron todas las unidades."));
}

void frmNuevoJuego::btnIniciar_Click() {
  const ResultadoInicio r = ComprobarInicio(estado_);
  const QString texto = QString::fromStdString(r.texto);
  Avisos& avisos = principal_.avisos();
  if (!r.preguntar) {
    avisos.Informar(this, texto);
    return;
  }
  if (!avisos.Preguntar(this, texto, Avisos::Icono::Informacion)) return;
  // The frame goes later, in the event loop; the main window is still ours.
  MarcoPrincipal& principal = principal_;
  if (!CerrarHija(this)) return;
  principal.IniciarPartida();
}

void frmNuevoJuego::Command1_Click() {
  estado_.Mensaje = ListadoCasillas(estado_);
  frmMsgBox::Mostrar(estado_, this);
}

void frmNuevoJuego::CrearImagenUnidad(int k) {
  QuitarImagenUnidad(k);
  const Casilla& c = estado_.Casillas[k];
  auto* cuadro = new CuadroImagen(this);
  cuadro->setObjectName(QStringLiteral("picUnidad_%1").arg(k));
  FondoBlanco(cuadro);
  cuadro->FijarImagen(principal_.imagenes().Imagen(RutaImagenUnidad(estado_, c.TUnidad, c.Jugador)));
  cuadro->setGeometry(twips(c.PosYTwips, c.PosXTwips, LadoUnidadTwips, LadoUnidadTwips).translated(desplazamiento_, 0));
  cuadro->setAccessibleName(NombreUnidad(k));
  cuadro->setToolTip(TextoCuadro(QString::number(k), c.PosX, c.PosY));
  connect(cuadro, &CuadroImagen::Movido, this, [this, k] { picUnidad_MouseMove(k); });
  connect(cuadro, &CuadroImagen::Pulsado, this, [this, k](Qt::MouseButton b) { picUnidad_MouseDown(k, b); });
  picUnidad_[static_cast<std::size_t>(k)] = cuadro;
  cuadro->raise();
  cuadro->show();
}

void frmNuevoJuego::QuitarImagenUnidad(int k) {
  CuadroImagen*& cuadro = picUnidad_[static_cast<std::size_t>(k)];
  if (!cuadro) return;
  // It may be the picture whose press brought us here: it goes once the
  // event is over, and meanwhile is neither seen nor found by its name.
  cuadro->hide();
  cuadro->setObjectName(QString());
  cuadro->deleteLater();
  cuadro = nullptr;
}

void frmNuevoJuego::QuitarTodasLasImagenes() {
  for (int k = 1; k <= MaximoCasillas; ++k) QuitarImagenUnidad(k);
}

QString frmNuevoJuego::NombreUnidad(int k) const {
  const Casilla& c = estado_.Casillas[k];
  return NombreUnidadEnCuadro(c.TUnidad, c.Jugador, TextoCuadro(QString::number(k), c.PosX, c.PosY));
}

bool frmNuevoJuego::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == picTablero &&
      FiltrarEventoTablero(evento, cursorTablero, [this](int tecla) { return picTablero_KeyDown(tecla); }))
    return true;
  // The second press of a double click is no second click: the type chosen
  // by the first one stays chosen.
  const bool paleta = objeto == picINF || objeto == picCAB || objeto == picELE || objeto == picGEN || objeto == picBAN;
  if (paleta && evento->type() == QEvent::MouseButtonDblClick) {
    dobleClic_ = true;
    return true;
  }
  if (paleta && evento->type() == QEvent::MouseButtonRelease && dobleClic_) {
    dobleClic_ = false;
    return true;
  }
  if (objeto == comTablero && evento->type() == QEvent::FocusOut && !cerrando_) {
    // Opening its own list (or any menu), or another window coming to the
    // front, is not leaving the size list.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && !QApplication::activePopupWidget())
      comTablero_LostFocus();
  }
  return QWidget::eventFilter(objeto, evento);
}

void frmNuevoJuego::closeEvent(QCloseEvent* evento) {
  cerrando_ = true;
  evento->accept();
}
