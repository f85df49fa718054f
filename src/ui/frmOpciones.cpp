#include "frmOpciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "accesibilidad.h"
#include "apariencia.h"
#include "comodidades.h"
#include "core/configuracion.h"
#include "core/numeros.h"
#include "core/tablero.h"
#include "deslizamiento.h"
#include "frmMsgBox.h"
#include "idioma.h"
#include "imagenes.h"
#include "marco_principal.h"
#include "servicios.h"
#include "twips.h"

namespace {

const QColor ColorFondo(192, 192, 255);
const QColor ColorBoton(128, 255, 128);

QLabel* CrearEtiqueta(QWidget* padre, const char* nombre, QRect lugar) {
  auto* l = new QLabel(padre);
  l->setObjectName(nombre);
  l->setGeometry(lugar);
  return l;
}

// The box is created without text, because a separate label stands beside it. It fills its own
// background, as the white set here would otherwise not be painted over the window's colour.
QCheckBox* CrearCasilla(QWidget* padre, const char* nombre, QRect lugar) {
  auto* c = new QCheckBox(padre);
  c->setObjectName(nombre);
  c->setGeometry(lugar);
  c->setAutoFillBackground(true);
  Colorear(c, QPalette::Window, Qt::white);
  return c;
}

// The boxes' text goes into the settings line as typed: a semicolon or a line
// break would shift its fields, so only digits and one decimal point get in.
QLineEdit* CrearCajaNumerica(QWidget* padre, const char* nombre, const QString& texto, QRect lugar) {
  auto* t = new QLineEdit(texto, padre);
  t->setObjectName(nombre);
  t->setGeometry(lugar);
  // The pattern also accepts an empty box and a lone point, so passing it does not mean there is a
  // usable number; the range checks come later. The validator is a child of the box and goes with
  // it.
  t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), t));
  return t;
}

std::string Decimal(int valor) { return std::to_string(valor); }

// The window's height, with the rows of the rematch and of the slide below the language.
constexpr int AltoOpciones = 6270;

// The levels' names beside their numbers, weakest first.
constexpr const char* NombresNiveles[] = {
    QT_TRANSLATE_NOOP("frmOpciones", "Principiante"), QT_TRANSLATE_NOOP("frmOpciones", "Aficionado"),
    QT_TRANSLATE_NOOP("frmOpciones", "Intermedio"),   QT_TRANSLATE_NOOP("frmOpciones", "Avanzado"),
    QT_TRANSLATE_NOOP("frmOpciones", "Experto"),      QT_TRANSLATE_NOOP("frmOpciones", "Perfecto en finales")};
static_assert(std::size(NombresNiveles) == NivelComputadoraMaximo - NivelComputadoraMinimo + 1);

QString TextoNivel(int nivel) {
  return QString::number(nivel) + QStringLiteral(" · ") +
         QCoreApplication::translate("frmOpciones", NombresNiveles[nivel - NivelComputadoraMinimo]);
}

// The frame is wide enough for its whole title beside the icon and the close
// box, whatever the desktop's font.
int AnchoTitulo(QWidget* marco) {
  // Three title bar heights are added to the text's width as room for the icon and the buttons:
  // with a bar of 30 pixels and a title of 200, the result is 290.
  const int barra = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, marco);
  return marco->fontMetrics().horizontalAdvance(marco->windowTitle()) + 3 * barra;
}

}  // namespace

frmOpciones::frmOpciones(MarcoPrincipal& principal) : principal_(principal) {
  setObjectName("frmOpciones");
  setAutoFillBackground(true);
  Colorear(this, QPalette::Window, ColorFondo);
  setFont(FuenteInterfaz(9.75, true));
  setFixedSize(twipsTamano(4275, AltoOpciones));

  CrearReglasYRed();
  CrearComputadora();
  CrearComodidades();

  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) lugares_.push_back({w, w->geometry()});
  PonerTextos();

  OrdenDeTabulacion();
  Conectar();
}

void frmOpciones::CrearReglasYRed() {
  chkPermitirBanderas = CrearCasilla(this, "chkPermitirBanderas", twips(240, 240, 195, 190));
  lblBandera = CrearEtiqueta(this, "lblBandera", twips(480, 220, 2760, 240));
  chkLimiteFilas = CrearCasilla(this, "chkLimiteFilas", twips(240, 600, 195, 190));
  lblLimiteFilas = CrearEtiqueta(this, "lblLimiteFilas", twips(480, 580, 3585, 240));
  Label1 = CrearEtiqueta(this, "Label1", twips(240, 1005, 810, 240));
  txtMovPorTurno = CrearCajaNumerica(this, "txtMovPorTurno", QStringLiteral("1"), twips(1080, 960, 495, 360));
  Label3 = CrearEtiqueta(this, "Label3", twips(1680, 1005, 2385, 240));
  lblRed = CrearEtiqueta(this, "lblRed", twips(1200, 1680, 1635, 300));
  lblRed->setFont(FuenteInterfaz(12, true));

  btnCargarJuegoRed = new QPushButton(this);
  btnCargarJuegoRed->setObjectName("btnCargarJuegoRed");
  btnCargarJuegoRed->setGeometry(twips(240, 2040, 3450, 375));
  Colorear(btnCargarJuegoRed, QPalette::Button, ColorBoton);

  lblJugadorActualRed = CrearEtiqueta(this, "lblJugadorActualRed", twips(240, 2595, 1695, 240));
  comJugadorActualRed = new QComboBox(this);
  comJugadorActualRed->setObjectName("comJugadorActualRed");
  lblJugadorActualRed->setBuddy(comJugadorActualRed);
  comJugadorActualRed->setGeometry(twips(2040, 2520, 810, 360));
  lblActualizacion = CrearEtiqueta(this, "lblActualizacion", twips(240, 2925, 2835, 240));
  txtTiempoRed = CrearCajaNumerica(this, "txtTiempoRed", QStringLiteral("10"), twips(3120, 2880, 495, 360));
}

void frmOpciones::CrearComputadora() {
  // Below the network section, laid out like the controls above it.
  lblComputadora = CrearEtiqueta(this, "lblComputadora", twips(240, 3600, 3795, 300));
  lblComputadora->setFont(FuenteInterfaz(12, true));
  lblComputadora->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  chkJugador2Computadora = CrearCasilla(this, "chkJugador2Computadora", twips(240, 3990, 195, 190));
  lblJugador2Computadora = CrearEtiqueta(this, "lblJugador2Computadora", twips(480, 3970, 3585, 240));
  lblNivel = CrearEtiqueta(this, "lblNivel", twips(240, 4395, 810, 240));
  comNivel = new QComboBox(this);
  comNivel->setObjectName("comNivel");
  lblNivel->setBuddy(comNivel);
  comNivel->setGeometry(twips(1080, 4320, 2700, 360));
}

void frmOpciones::CrearComodidades() {
  // The language of the windows, kept in the user's own settings.
  lblIdioma = CrearEtiqueta(this, "lblIdioma", twips(240, 4875, 810, 240));
  comIdioma = new QComboBox(this);
  comIdioma->setObjectName("comIdioma");
  lblIdioma->setBuddy(comIdioma);
  comIdioma->setGeometry(twips(1080, 4800, 1800, 360));
  // Named before it holds entries: a screen reader asks about it at the first one.
  NombrarLista(comIdioma, QString());
  for (const EleccionIdioma eleccion : {EleccionIdioma::DelSistema, EleccionIdioma::Espanol, EleccionIdioma::Ingles})
    comIdioma->addItem(NombreEleccionIdioma(eleccion), static_cast<int>(eleccion));
  // Who starts a rematch, kept beside the language.
  lblRevancha = CrearEtiqueta(this, "lblRevancha", twips(240, 5355, 1170, 240));
  comRevancha = new QComboBox(this);
  comRevancha->setObjectName("comRevancha");
  lblRevancha->setBuddy(comRevancha);
  comRevancha->setGeometry(twips(1440, 5280, 2400, 360));
  NombrarLista(comRevancha, QString());
  comRevancha->addItem(QString(), static_cast<int>(InicioRevancha::Perdedor));
  comRevancha->addItem(QString(), static_cast<int>(InicioRevancha::ElOtro));

  chkAnimarMovimientos = CrearCasilla(this, "chkAnimarMovimientos", twips(240, 5810, 195, 190));
  lblAnimarMovimientos = CrearEtiqueta(this, "lblAnimarMovimientos", twips(480, 5790, 3585, 240));
}

void frmOpciones::OrdenDeTabulacion() {
  setTabOrder(chkPermitirBanderas, chkLimiteFilas);
  setTabOrder(chkLimiteFilas, btnCargarJuegoRed);
  setTabOrder(btnCargarJuegoRed, txtTiempoRed);
  setTabOrder(txtTiempoRed, comJugadorActualRed);
  setTabOrder(comJugadorActualRed, txtMovPorTurno);
  setTabOrder(txtMovPorTurno, chkJugador2Computadora);
  setTabOrder(chkJugador2Computadora, comNivel);
  setTabOrder(comNivel, comIdioma);
  setTabOrder(comIdioma, comRevancha);
  setTabOrder(comRevancha, chkAnimarMovimientos);
}

void frmOpciones::Conectar() {
  for (QLabel* l : {lblBandera, lblLimiteFilas, lblJugador2Computadora, lblAnimarMovimientos})
    l->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{
           chkPermitirBanderas, chkLimiteFilas, btnCargarJuegoRed, txtTiempoRed, comJugadorActualRed, txtMovPorTurno,
           chkJugador2Computadora, comNivel, comIdioma, comRevancha, chkAnimarMovimientos})
    w->installEventFilter(this);

  connect(chkPermitirBanderas, &QCheckBox::toggled, this, &frmOpciones::chkPermitirBanderas_Click);
  connect(chkLimiteFilas, &QCheckBox::toggled, this, &frmOpciones::chkLimiteFilas_Click);
  connect(txtTiempoRed, &QLineEdit::textChanged, this, &frmOpciones::txtTiempoRed_Change);
  connect(txtMovPorTurno, &QLineEdit::textChanged, this, &frmOpciones::txtMovPorTurno_Change);
  connect(comJugadorActualRed, &QComboBox::activated, this, &frmOpciones::comJugadorActualRed_Click);
  connect(btnCargarJuegoRed, &QPushButton::clicked, this, &frmOpciones::btnCargarJuegoRed_Click);
  connect(chkJugador2Computadora, &QCheckBox::toggled, this, &frmOpciones::chkJugador2Computadora_Click);
  connect(comNivel, &QComboBox::activated, this, &frmOpciones::comNivel_Click);
  connect(comIdioma, &QComboBox::activated, this, &frmOpciones::comIdioma_Click);
  // Not one of the game's settings: the line of the settings file stays as it is.
  connect(chkAnimarMovimientos, &QCheckBox::toggled, this, [this](bool animar) {
    if (!abriendo_) GuardarAnimarMovimientos(animar);
  });
  connect(comRevancha, &QComboBox::activated, this, [this](int indice) {
    GuardarInicioRevancha(*AjustesDelUsuario(), static_cast<InicioRevancha>(comRevancha->itemData(indice).toInt()));
  });
  // Escape closes the window as its close box does, values out of range kept back alike.
  auto* cerrar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  cerrar->setObjectName("atajoCerrarOpciones");
  cerrar->setContext(Qt::WidgetWithChildrenShortcut);
  connect(cerrar, &QShortcut::activated, this, [this] {
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
      marco->close();
    else
      close();
  });

  conexionFoco_ = connect(qApp, &QApplication::focusChanged, this, &frmOpciones::FocoCambiado);
  // The message window is a window of its own: its activation is seen by the
  // application, not by the main window's area.
  conexionVentanaApp_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* ventana) {
    if (!ventana) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == ventana && qobject_cast<frmMsgBox*>(w)) OtraVentanaActivada();
  });
  // Null means that no child is active any more, which is no other window
  // becoming active.
  conexionArea_ = connect(principal_.area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub && sub != parentWidget()) OtraVentanaActivada();
  });
}

frmOpciones::~frmOpciones() {
  // The main window may be tearing down around this one: no handler may run
  // on a half-destroyed form.
  disconnect(conexionFoco_);
  disconnect(conexionVentanaApp_);
  disconnect(conexionArea_);
}

void frmOpciones::Form_Load() {
  Principal& e = principal_.estado();
  abriendo_ = true;
  setWindowIcon(principal_.imagenes().Icono(RutaIcono(e, "adelante")));
  if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) marco->setWindowIcon(windowIcon());
  AjustarMarco();

  RestablecerConfiguracion(e);
  // The same settings start-up reads: the installed file stands while the
  // user has none of their own.
  std::string motivo;
  configuracionIlegible_ = LeerConfiguracion(e, &motivo) == LecturaConfiguracion::Ilegible;
  // The presets run the change handlers like any other change.
  chkPermitirBanderas->setChecked(e.PermitirBanderas == "1");
  chkLimiteFilas->setChecked(e.LimiteFilas == "1");
  txtTiempoRed->setText(QString::number(e.TiempoRed));
  txtMovPorTurno->setText(QString::number(e.MovPorTurno));

  comJugadorActualRed->clear();
  comJugadorActualRed->addItems({QStringLiteral("1"), QStringLiteral("2")});
  comJugadorActualRed->setCurrentIndex(e.JugadorActualRed == 2 ? 1 : 0);
  e.JugadorActualRed = static_cast<std::uint8_t>(comJugadorActualRed->currentIndex() + 1);

  chkJugador2Computadora->setChecked(e.Jugador2Computadora);
  comNivel->clear();
  for (int nivel = NivelComputadoraMinimo; nivel <= NivelComputadoraMaximo; ++nivel)
    comNivel->addItem(TextoNivel(nivel));
  comNivel->setCurrentIndex(e.NivelComputadora - NivelComputadoraMinimo);
  MostrarNivelActivo();
  const std::unique_ptr<QSettings> ajustes = AjustesDelUsuario();
  comIdioma->setCurrentIndex(comIdioma->findData(static_cast<int>(LeerEleccionIdioma(*ajustes))));
  comRevancha->setCurrentIndex(comRevancha->findData(static_cast<int>(LeerInicioRevancha(*ajustes))));
  chkAnimarMovimientos->setChecked(LeerAnimarMovimientos());
  abriendo_ = false;
  // Rereading the file may have changed the opponent without a box changing.
  AvisarContrincante();
  if (configuracionIlegible_) {
    // Replacing it would lose whatever the player had set there.
    errorEscrituraAvisado_ = true;
    principal_.avisos().Informar(
        this,
        tr("%1 Se usan los valores por defecto. El archivo no se reemplaza: los cambios valen hasta que se cierre "
           "el programa.")
            .arg(QString::fromStdString(motivo)),
        TituloAplicacion, Avisos::Icono::Exclamacion);
  }
}

void frmOpciones::PonerTextos() {
  setWindowTitle(tr("Opciones de Configuración"));
  chkPermitirBanderas->setAccessibleName(tr("Permitir más de 1 Bandera"));
  lblBandera->setText(tr("Permitir más de 1 Bandera"));
  chkLimiteFilas->setAccessibleName(tr("Permitir Unidades en cualquier fila"));
  lblLimiteFilas->setText(tr("Permitir Unidades en cualquier fila"));
  //: Followed by the box of moves and "movimientos por Turno": "Permitir [1] movimientos por Turno".
  Label1->setText(tr("Permitir"));
  txtMovPorTurno->setAccessibleName(tr("Movimientos por Turno"));
  Label3->setText(tr("movimientos por Turno"));
  lblRed->setText(tr("Jugar en Red"));
  btnCargarJuegoRed->setText(tr("Cargar Juego en Red"));
  lblJugadorActualRed->setText(tr("Jugador de Red"));
  NombrarLista(comJugadorActualRed, tr("Jugador de Red"));
  lblActualizacion->setText(tr("Segundos de Actualización"));
  txtTiempoRed->setAccessibleName(tr("Segundos de Actualización"));
  lblComputadora->setText(tr("Jugar contra la Computadora"));
  chkJugador2Computadora->setAccessibleName(tr("El Jugador 2 es la computadora"));
  lblJugador2Computadora->setText(tr("El Jugador 2 es la computadora"));
  lblNivel->setText(tr("Nivel"));
  NombrarLista(comNivel, tr("Nivel"));
  lblIdioma->setText(tr("Idioma"));
  NombrarLista(comIdioma, tr("Idioma"));
  comIdioma->setItemText(0, NombreEleccionIdioma(EleccionIdioma::DelSistema));
  lblAnimarMovimientos->setText(tr("Animar los movimientos"));
  chkAnimarMovimientos->setAccessibleName(tr("Animar los movimientos"));
  for (int i = 0; i < comNivel->count(); ++i) comNivel->setItemText(i, TextoNivel(i + NivelComputadoraMinimo));
  lblRevancha->setText(tr("Revancha"));
  NombrarLista(comRevancha, tr("Revancha"));
  comRevancha->setItemText(0, tr("empieza quien perdió"));
  comRevancha->setItemText(1, tr("empieza el otro jugador"));
}

// New texts have new widths, so the labels, the window and its frame are measured again after they
// are set.
void frmOpciones::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::LanguageChange) {
    PonerTextos();
    AjustarMarco();
  }
  QWidget::changeEvent(evento);
}

void frmOpciones::comIdioma_Click(int indice) {
  // The windows follow at once; the choice outlives the program.
  AplicarEleccionIdioma(static_cast<EleccionIdioma>(comIdioma->itemData(indice).toInt()));
}

// Fits the window to its texts and then the frame to the window. It can be called repeatedly, and
// does nothing while the window is not inside a frame of the area.
void frmOpciones::AjustarMarco() {
  auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!marco) return;
  // The size given is the client area's; the frame grows around it.
  marco->setMinimumSize(0, 0);
  // The last call ended by fixing the frame's size. Without lifting both limits, adjustSize could
  // neither grow nor shrink it.
  marco->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  AjustarALaLetra();
  marco->adjustSize();
  // If the title needs 330 pixels and the frame has 300, the window is widened by 30 and the frame
  // is fitted around it again.
  if (const int falta = AnchoTitulo(marco) - marco->width(); falta > 0) {
    setFixedSize(width() + falta, height());
    marco->adjustSize();
  }
  marco->setFixedSize(marco->size());
}

void frmOpciones::AjustarALaLetra() {
  // The labels keep the game's own font and place; one that a wider font or
  // a longer text would cut grows to the right, and the window with it.
  setFixedSize(twipsTamano(4275, AltoOpciones));
  for (const auto& [control, lugar] : lugares_) control->setGeometry(lugar);
  for (QLabel* l : findChildren<QLabel*>()) {
    const int ancho = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 2;
    if (ancho > l->width()) l->resize(ancho, l->height());
  }
  // A control beside a label that grew under it moves right, and what
  // follows it on the row with it.
  const std::vector<std::vector<QWidget*>> filas = {
      {Label1, txtMovPorTurno, Label3}, {lblJugadorActualRed, comJugadorActualRed},
      {lblActualizacion, txtTiempoRed}, {lblNivel, comNivel},
      {lblIdioma, comIdioma},           {lblRevancha, comRevancha}};
  const auto fin = [](QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->x() + l->fontMetrics().horizontalAdvance(l->text()) + 2;
    return w->geometry().right();
  };
  for (const auto& fila : filas) {
    for (std::size_t i = 1; i < fila.size(); ++i) {
      const int falta = fin(fila[i - 1]) + twips(60) - fila[i]->x();
      if (falta <= 0) continue;
      for (std::size_t j = i; j < fila.size(); ++j) fila[j]->move(fila[j]->x() + falta, fila[j]->y());
    }
  }
  int derecha = width();
  for (const auto& [control, lugar] : lugares_) derecha = std::max(derecha, control->geometry().right() + twips(210));
  setFixedSize(derecha, height());
}

void frmOpciones::chkPermitirBanderas_Click() {
  // The state is set first, because the write takes the flag from there.
  principal_.estado().PermitirBanderas = chkPermitirBanderas->isChecked() ? "1" : "0";
  EscribirConAjustes();
}

void frmOpciones::chkLimiteFilas_Click() {
  principal_.estado().LimiteFilas = chkLimiteFilas->isChecked() ? "1" : "0";
  EscribirConAjustes();
}

// Changing the box emits its toggled signal, so the handler connected to it updates the state and
// writes the configuration, just as for a click on the box itself.
void frmOpciones::lblBandera_Click() { chkPermitirBanderas->setChecked(!chkPermitirBanderas->isChecked()); }

void frmOpciones::lblLimiteFilas_Click() { chkLimiteFilas->setChecked(!chkLimiteFilas->isChecked()); }

void frmOpciones::txtTiempoRed_Change() {
  EscribirConTextos();
  // A value that does not fit 16 bits is not stored: typing 40000 digit by digit leaves 4000 in
  // the state. Values outside 5 to 300 are let through here, since a number being typed passes
  // through them.
  const std::int64_t valor = EnteroRedondeado(txtTiempoRed->text().toStdString());
  if (valor >= std::numeric_limits<std::int16_t>::min() && valor <= std::numeric_limits<std::int16_t>::max())
    principal_.estado().TiempoRed = static_cast<std::int16_t>(valor);
}

void frmOpciones::txtMovPorTurno_Change() {
  EscribirConTextos();
  // While the box holds no whole number (emptied to retype, say) the last one stays.
  const std::string texto = txtMovPorTurno->text().toStdString();
  if (!EsNumeroCompleto(texto)) return;
  const std::int64_t valor = EnteroRedondeado(texto);
  // The field is one byte, so typing 300 leaves the 30 from the keystroke before. The playable
  // range of 1 to 5 is left to ComprobarMovimientos.
  if (valor >= 0 && valor <= 255) principal_.estado().MovPorTurno = static_cast<std::uint8_t>(valor);
}

// Row 0 is player 1. Unlike its neighbours, this handler updates the state without writing the
// configuration.
void frmOpciones::comJugadorActualRed_Click(int indice) {
  principal_.estado().JugadorActualRed = static_cast<std::uint8_t>(indice + 1);
}

void frmOpciones::MostrarNivelActivo() {
  // The level is the computer's: greyed while nobody plays it.
  comNivel->setEnabled(chkJugador2Computadora->isChecked());
  lblNivel->setEnabled(chkJugador2Computadora->isChecked());
}

void frmOpciones::chkJugador2Computadora_Click() {
  MostrarNivelActivo();
  principal_.estado().Jugador2Computadora = chkJugador2Computadora->isChecked();
  EscribirConAjustes();
  AvisarContrincante();
}

void frmOpciones::lblJugador2Computadora_Click() {
  chkJugador2Computadora->setChecked(!chkJugador2Computadora->isChecked());
}

void frmOpciones::comNivel_Click(int indice) {
  principal_.estado().NivelComputadora = static_cast<std::uint8_t>(indice + NivelComputadoraMinimo);
  EscribirConAjustes();
  AvisarContrincante();
}

void frmOpciones::AvisarContrincante() { principal_.ContrincanteCambiado(); }

void frmOpciones::btnCargarJuegoRed_Click() {
  // The seconds are checked first and a failure ends the attempt, so at most one message appears
  // and the focus goes to a single box.
  if (!ComprobarSegundos()) return;
  if (!ComprobarMovimientos()) return;
  principal_.CargarJuegoEnRed();
}

// Checks the text and not the state, which may still hold an older number that the box no longer
// shows. Both limits are allowed: 5 and 300 pass, 4.5 does not. A failure has side effects: the
// message and the return of the focus.
bool frmOpciones::ComprobarSegundos() {
  const double valor = ValorNumerico(txtTiempoRed->text().toStdString());
  if (valor >= 5 && valor <= 300) return true;
  principal_.avisos().Informar(this, tr(MensajeSegundos));
  DevolverFoco(txtTiempoRed);
  return false;
}

bool frmOpciones::ComprobarMovimientos() {
  const double valor = ValorNumerico(txtMovPorTurno->text().toStdString());
  // Compared without rounding, so 5.4 is refused although the nearest whole number would be
  // allowed.
  if (valor >= 1 && valor <= 5) return true;
  principal_.avisos().Informar(this, tr(MensajeMovimientos));
  DevolverFoco(txtMovPorTurno);
  return false;
}

// The flag must cover both the activation of the frame and setFocus. Each can change the focus,
// and FocoCambiado would otherwise check the other box and could send the focus back and forth.
void frmOpciones::DevolverFoco(QLineEdit* caja) {
  devolviendoFoco_ = true;
  // A refused close may have come from another child's activation.
  if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
    if (principal_.area()->activeSubWindow() != marco) principal_.area()->setActiveSubWindow(marco);
  caja->setFocus(Qt::OtherFocusReason);
  devolviendoFoco_ = false;
}

// Writes the numbers from the state, so changing a check box or the level while a number box is
// empty stores the last accepted number.
void frmOpciones::EscribirConAjustes() {
  const Principal& e = principal_.estado();
  Escribir(Decimal(e.TiempoRed), Decimal(e.MovPorTurno));
}

// Used while the user types: the numbers go out exactly as the boxes show them, even when the
// state has not taken them.
void frmOpciones::EscribirConTextos() {
  Escribir(txtTiempoRed->text().toStdString(), txtMovPorTurno->text().toStdString());
}

// The common end of both writers. The numbers come as text from the caller, while the other
// settings are taken from the state, which must therefore be up to date before the call.
void frmOpciones::Escribir(const std::string& tiempo, const std::string& movimientos) {
  const Principal& e = principal_.estado();
  if (configuracionIlegible_) return;
  std::string error;
  if (EscribirConfiguracion(e, e.PermitirBanderas, e.LimiteFilas, tiempo, movimientos, &error)) return;
  // The settings still change in memory; saying so once per opening is
  // enough, not on every keystroke, and never before the user has acted.
  if (abriendo_ || errorEscrituraAvisado_) return;
  // Set before the message is shown, so a further failure while it is open does not raise a second
  // one.
  errorEscrituraAvisado_ = true;
  principal_.avisos().Informar(
      this,
      tr("No se pudo guardar la configuración en el archivo %1 (%2). Los cambios valen hasta que se cierre el "
         "programa.")
          .arg(QString::fromStdString(e.RutaConfiguracion), QString::fromStdString(error)),
      TituloAplicacion, Avisos::Icono::Exclamacion);
}

void frmOpciones::FocoCambiado(QWidget* antes, QWidget* ahora) {
  // Only a move to another control of this window is a leave; losing the
  // activation to a message, or the window closing, is not.
  if (devolviendoFoco_ || !ahora || !isAncestorOf(ahora)) return;
  // Copied before the checks, because their message and DevolverFoco move the focus themselves,
  // and the filter would then overwrite the stored reason.
  const Qt::FocusReason razon = razonSalida_;
  bool aceptado = true;
  if (antes == txtTiempoRed)
    aceptado = ComprobarSegundos();
  else if (antes == txtMovPorTurno)
    aceptado = ComprobarMovimientos();
  // With the keyboard there is nothing more to do. With the mouse, the press that moved the focus
  // is still to be delivered to the new control, and would toggle or press it although the move
  // was refused.
  if (aceptado || razon != Qt::MouseFocusReason) return;
  pulsacionDescartada_ = ahora;
  // Clears the mark once control is back in the event loop, so that if the press never arrives, a
  // later click on that control is not lost.
  QTimer::singleShot(0, this, [this] { pulsacionDescartada_ = nullptr; });
}

void frmOpciones::OtraVentanaActivada() {
  // Closed once the activation has settled, not inside the area's own signal,
  // and once however many activations arrive meanwhile.
  if (cierrePendiente_) return;
  cierrePendiente_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        cierrePendiente_ = false;
        CerrarHija(this);
      },
      Qt::QueuedConnection);
}

// A refused close leaves the window open with the focus in the box that failed. The second check
// is skipped when the first fails, which avoids two messages in a row.
void frmOpciones::closeEvent(QCloseEvent* evento) {
  if (!ComprobarSegundos() || !ComprobarMovimientos()) {
    evento->ignore();
    return;
  }
  evento->accept();
}

bool frmOpciones::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::FocusOut:
      razonSalida_ = static_cast<QFocusEvent*>(evento)->reason();
      break;
    case QEvent::MouseButtonPress:
      if (objeto == pulsacionDescartada_) {
        pulsacionDescartada_ = nullptr;
        return true;
      }
      break;
    case QEvent::MouseButtonRelease: {
      const auto* raton = static_cast<QMouseEvent*>(evento);
      auto* etiqueta = qobject_cast<QLabel*>(objeto);
      if (!etiqueta || raton->button() != Qt::LeftButton || !etiqueta->rect().contains(raton->position().toPoint()))
        break;
      if (etiqueta == lblBandera)
        lblBandera_Click();
      else if (etiqueta == lblLimiteFilas)
        lblLimiteFilas_Click();
      else if (etiqueta == lblJugador2Computadora)
        lblJugador2Computadora_Click();
      else if (etiqueta == lblAnimarMovimientos)
        chkAnimarMovimientos->toggle();
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(objeto, evento);
}
