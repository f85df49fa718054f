#include "frmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <chrono>
#include <functional>

#include "accesibilidad_lista.h"
#include "apariencia.h"
#include "comodidades.h"
#include "core/arranque.h"
#include "core/numeros.h"
#include "core/tablero.h"
#include "deslizamiento.h"
#include "frmEnJuego.h"
#include "frmNuevoJuego.h"
#include "frmOpciones.h"
#include "frmReglas.h"
#include "grafico_ventaja.h"
#include "idioma.h"
#include "lista_movimientos.h"
#include "marco_hija.h"
#include "twips.h"

namespace {

// Turns a close of the watched widget into a call of `cerrar`, which hides it.
class CierreComoMenu : public QObject {
 public:
  CierreComoMenu(QObject* padre, std::function<void()> cerrar) : QObject(padre), cerrar_(std::move(cerrar)) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::Close) return false;
    evento->ignore();
    cerrar_();
    return true;
  }

 private:
  std::function<void()> cerrar_;
};

}  // namespace

frmPrincipal::frmPrincipal(Principal& estado, Avisos& avisos, DialogoArchivos& cMd, QWidget* padre)
    : QMainWindow(padre), estado_(estado), avisos_(avisos), cMd_(cMd) {
  setObjectName("frmPrincipal");
  setWindowTitle(TituloVentanaPrincipal);
  area_ = new QMdiArea(this);
  area_->setObjectName("areaHijas");
  area_->setBackground(VerdeClaro);
  // A child window larger than the area (an 8x8 game on a small screen)
  // stays reachable to its last row.
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(area_);
  CrearMenus();
  tmrRed.setObjectName("tmrRed");
  tmrRed.setInterval(1000);
  connect(&tmrRed, &QTimer::timeout, this, &frmPrincipal::tmrRed_Timer);
  tmrHistoria_.setSingleShot(true);
  tmrHistoria_.setInterval(0);
  connect(&tmrHistoria_, &QTimer::timeout, this, &frmPrincipal::EscribirHistoria);
  tmrAnalisis_.setSingleShot(true);
  tmrAnalisis_.setInterval(0);
  connect(&tmrAnalisis_, &QTimer::timeout, this, &frmPrincipal::MostrarJugadasAnalizadas);
  FabricaComputadora = [this] {
    return std::make_unique<ComputadoraMotor>([this] { return MotorComputadora(); },
                                              [this] { return FinalesComputadora(); });
  };
}

frmPrincipal::~frmPrincipal() {
  // The child windows go first, while the pointers they clear still exist;
  // then the game, whose search stops before the engine goes.
  tmrRed.stop();
  delete area_;
  modeloMovimientos->Fijar(nullptr, nullptr);
  sesion_.reset();
}

void frmPrincipal::CrearMenus() {
  auto entrada = [](QMenu* menu, const char* nombre) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(nombre);
    return a;
  };
  mnuJuego = menuBar()->addMenu(QString());
  mnuJuego->setObjectName("mnuJuego");
  mnuNuevoJuego = entrada(mnuJuego, "mnuNuevoJuego");
  mnuCargarJuego = entrada(mnuJuego, "mnuCargarJuego");
  mnuPartidasRecientes = mnuJuego->addMenu(QString());
  mnuPartidasRecientes->setObjectName("mnuPartidasRecientes");
  mnuGuardarJuego = entrada(mnuJuego, "mnuGuardarJuego");
  mnuCargarPlantilla = entrada(mnuJuego, "mnuCargarPlantilla");
  mnuGuardarPlantilla = entrada(mnuJuego, "mnuGuardarPlantilla");
  mnuSugerirMovimiento = entrada(mnuJuego, "mnuSugerirMovimiento");
  mnuDeshacer = entrada(mnuJuego, "mnuDeshacer");
  mnuRehacer = entrada(mnuJuego, "mnuRehacer");
  mnuRevancha = entrada(mnuJuego, "mnuRevancha");
  mnuListaMovimientos = entrada(mnuJuego, "mnuListaMovimientos");
  CrearMenuAnalisis();
  mnuDeshacer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  mnuRehacer->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  mnuListaMovimientos->setCheckable(true);
  mnuDeclararRendicion = entrada(mnuJuego, "mnuDeclararRendicion");
  mnuSeparadorV1 = entrada(mnuJuego, "mnuSeparadorV1");
  // Resigning is for a person in turn of a game in progress; the blank entry is never available.
  mnuDeclararRendicion->setEnabled(false);
  mnuSeparadorV1->setEnabled(false);
  mnuSeparadorV1->setVisible(false);
  // Last of the menu: the same as closing the main window, with its question.
  mnuJuego->addSeparator();
  mnuSalir = entrada(mnuJuego, "mnuSalir");
  mnuSalir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  mnuSalir->setMenuRole(QAction::QuitRole);
  connect(mnuSalir, &QAction::triggered, this, &QWidget::close);
  // A hidden entry's shortcut does not fire, so each acts only where shown.
  mnuNuevoJuego->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  mnuCargarJuego->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuGuardarJuego->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

  // "Opciones" sits in the menu bar itself and acts at once.
  mnuOpciones = menuBar()->addAction(QString());
  mnuOpciones->setObjectName("mnuOpciones");

  connect(mnuNuevoJuego, &QAction::triggered, this, &frmPrincipal::mnuNuevoJuego_Click);
  connect(mnuCargarJuego, &QAction::triggered, this, &frmPrincipal::mnuCargarJuego_Click);
  connect(mnuGuardarJuego, &QAction::triggered, this, &frmPrincipal::mnuGuardarJuego_Click);
  connect(mnuCargarPlantilla, &QAction::triggered, this, &frmPrincipal::mnuCargarPlantilla_Click);
  connect(mnuGuardarPlantilla, &QAction::triggered, this, &frmPrincipal::mnuGuardarPlantilla_Click);
  connect(mnuOpciones, &QAction::triggered, this, &frmPrincipal::mnuOpciones_Click);
  connect(mnuSugerirMovimiento, &QAction::triggered, this, &frmPrincipal::mnuSugerirMovimiento_Click);
  connect(mnuDeshacer, &QAction::triggered, this, &frmPrincipal::mnuDeshacer_Click);
  connect(mnuRehacer, &QAction::triggered, this, &frmPrincipal::mnuRehacer_Click);
  connect(mnuRevancha, &QAction::triggered, this, &frmPrincipal::mnuRevancha_Click);
  connect(mnuDeclararRendicion, &QAction::triggered, this, &frmPrincipal::mnuDeclararRendicion_Click);
  connect(mnuListaMovimientos, &QAction::triggered, this, &frmPrincipal::mnuListaMovimientos_Click);

  CrearListaMovimientosYAtajos();
  CrearMenuAyuda();
  PonerTextos();
}

void frmPrincipal::CrearListaMovimientosYAtajos() {
  dockMovimientos = new QDockWidget(this);
  // The name the window's layout is saved under in the player's settings:
  // it stays as the settings already hold it.
  dockMovimientos->setObjectName("dockJugadas");
  dockMovimientos->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  dockMovimientos->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  lstMovimientos = new VistaMovimientos(dockMovimientos);
  modeloMovimientos = new ModeloMovimientos(lstMovimientos);
  modeloMovimientos->FijarFuente(lstMovimientos->font());
  lstMovimientos->FijarModelo(modeloMovimientos);
  lstMovimientos->setObjectName("lstMovimientos");
  EnlazarListaMovimientos(lstMovimientos, area_);
  // The list takes the keys at once, shown if it was not, while a game is open.
  auto* irALista = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
  irALista->setObjectName("atajoListaMovimientos");
  connect(irALista, &QShortcut::activated, this, [this] {
    if (!sesion_) return;
    MostrarListaMovimientos(true);
    lstMovimientos->setFocus(Qt::ShortcutFocusReason);
  });
  // The active child window closes from the keyboard, as its close box would:
  // Ctrl+W is the frame's own, Ctrl+F4 the one other desktops use.
  auto* cerrarHija = new QShortcut(this);
  cerrarHija->setObjectName("atajoCerrarVentana");
  cerrarHija->setKeys({QKeySequence(Qt::CTRL | Qt::Key_F4)});
  connect(cerrarHija, &QShortcut::activated, this, [this] {
    if (QMdiSubWindow* activa = area_->activeSubWindow()) activa->close();
  });
  connect(lstMovimientos, &VistaMovimientos::Elegida, this, [this](int jugadas) {
    if (enJuego_) enJuego_->VerJugada(static_cast<std::size_t>(jugadas));
  });
  CrearPanelMovimientos();
  addDockWidget(Qt::RightDockWidgetArea, dockMovimientos);
  dockMovimientos->hide();
  // Its own close box closes it as the menu entry does: the entry unticked,
  // the main window as narrow as before.
  dockMovimientos->installEventFilter(new CierreComoMenu(dockMovimientos, [this] { MostrarListaMovimientos(false); }));
}

void frmPrincipal::PonerTextos() {
  mnuJuego->setTitle(tr("&Juego"));
  mnuNuevoJuego->setText(tr("&Nuevo Juego"));
  mnuCargarJuego->setText(tr("&Cargar Juego"));
  mnuPartidasRecientes->setTitle(tr("Partidas Rec&ientes"));
  mnuGuardarJuego->setText(tr("&Guardar Juego"));
  mnuCargarPlantilla->setText(tr("Cargar &Plantilla"));
  mnuGuardarPlantilla->setText(tr("Guardar P&lantilla"));
  mnuSugerirMovimiento->setText(tr("Sugerir Movimiento"));
  mnuDeshacer->setText(tr("&Deshacer"));
  mnuRehacer->setText(tr("Re&hacer"));
  mnuRevancha->setText(tr("Re&vancha"));
  mnuListaMovimientos->setText(tr("Lista de &Movimientos"));
  PonerTextosAnalisis();
  mnuDeclararRendicion->setText(tr("Declarar &Rendición"));
  mnuSeparadorV1->setText(QStringLiteral(" "));
  mnuSalir->setText(tr("&Salir"));
  mnuOpciones->setText(tr("&Opciones"));
  dockMovimientos->setWindowTitle(tr("Lista de Movimientos"));
  lstMovimientos->setAccessibleName(tr("Lista de Movimientos"));
  mnuAyuda->setTitle(tr("A&yuda"));
  mnuReglas->setText(tr("&Reglas del juego"));
  mnuAcercaDe->setText(tr("&Acerca de"));
}

void frmPrincipal::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::LanguageChange) {
    PonerTextos();
    modeloMovimientos->Retraducir();
  }
  QMainWindow::changeEvent(evento);
}

void frmPrincipal::CrearMenuAyuda() {
  // The menu bar shows its entries in the order they are added, so Ayuda stands after Juego and
  // Opciones.
  mnuAyuda = menuBar()->addMenu(QString());
  mnuAyuda->setObjectName("mnuAyuda");
  mnuReglas = mnuAyuda->addAction(QString());
  mnuReglas->setObjectName("mnuReglas");
  mnuReglas->setShortcut(QKeySequence(Qt::Key_F1));
  mnuAcercaDe = mnuAyuda->addAction(QString());
  mnuAcercaDe->setObjectName("mnuAcercaDe");
  connect(mnuReglas, &QAction::triggered, this, &frmPrincipal::mnuReglas_Click);
  connect(mnuAcercaDe, &QAction::triggered, this, &frmPrincipal::mnuAcercaDe_Click);
}

void frmPrincipal::mnuReglas_Click() {
  // reglas_ is a QPointer and the window deletes itself on closing, so the pointer turns null by
  // itself and the next call builds a new window. While one is open, it is only brought to the
  // front.
  if (!reglas_) {
    reglas_ = new frmReglas(estado_, imagenes_, this);
    reglas_->setAttribute(Qt::WA_DeleteOnClose);
  }
  reglas_->show();
  reglas_->raise();
  reglas_->activateWindow();
}

void frmPrincipal::mnuAcercaDe_Click() {
  avisos_.Informar(this, QString::fromStdString(TextoCreditos()), QString::fromStdString(TituloCreditos()));
}

void frmPrincipal::Form_Load(const QString& carpetaPrograma) {
  IniciarPrincipal(estado_, RutaNativa(carpetaPrograma));
  QuitarTemporalesDeArranque();
  PrepararHistorias();
  PonerRecientes();
  setWindowIcon(imagenes_.Icono(RutaIcono(estado_, "tiempo")));
  MostrarMenus(MenusSinVentana);
  ActualizarMenus();
  CarpetaFinales = std::filesystem::path(CarpetaDatosUsuario()) / "finales";
  move(0, 0);
  // The size the game gives, cut down to a smaller screen: the area then
  // scrolls instead of running off its bottom edge.
  QSize tamano = twipsTamano(13000, 11050);
  if (const QScreen* pantalla = screen()) tamano = tamano.boundedTo(pantalla->availableGeometry().size());
  resize(tamano);
  avisos_.Informar(nullptr, QString::fromStdString(TextoCreditos()), QString::fromStdString(TituloCreditos()));
  // The frame of a real desktop adds its title bar around that size.
  marcoPendiente_ = true;
  show();
  EncajarEnPantalla();
  RecuperarDisposicionVentana();
  OfrecerContinuar();
}

void frmPrincipal::MostrarMenus(const MenusVisibles& menus) {
  mnuNuevoJuego->setVisible(menus.nuevoJuego);
  mnuCargarJuego->setVisible(menus.cargarJuego);
  mnuPartidasRecientes->menuAction()->setVisible(menus.cargarJuego);
  mnuGuardarJuego->setVisible(menus.guardarJuego);
  mnuCargarPlantilla->setVisible(menus.cargarPlantilla);
  mnuGuardarPlantilla->setVisible(menus.guardarPlantilla);
  mnuSugerirMovimiento->setVisible(menus.sugerirMovimiento);
}

// Wraps a form in its frame, which takes ownership, so closing the frame deletes both. The frame
// is returned unshown, letting the caller run Form_Load first. The signal carries the form's
// address, which VentanaCerrada compares with the stored pointers.
QMdiSubWindow* frmPrincipal::Alojar(QWidget* formulario) {
  auto* marco = new MarcoHija;
  marco->setObjectName(formulario->objectName() + "_marco");
  marco->setWidget(formulario);
  marco->setAttribute(Qt::WA_DeleteOnClose);
  // A fixed border with a close box and neither maximise nor minimise.
  marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
  marco->setOption(QMdiSubWindow::RubberBandResize, false);
  area_->addSubWindow(marco);
  connect(marco, &MarcoHija::cerrado, this, [this, formulario] { VentanaCerrada(formulario); });
  return marco;
}

bool CerrarHija(QWidget* formulario) {
  if (!formulario) return true;
  QWidget* marco = formulario->parentWidget();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(marco)) return sub->close();
  return formulario->close();
}

void frmPrincipal::VentanaCerrada(QWidget* formulario) {
  if (formulario == nuevoJuego_) {
    nuevoJuego_ = nullptr;
    MostrarMenus(MenusSinVentana);
  }
  if (formulario == enJuego_) {
    enJuego_ = nullptr;
    if (!reconstruyendo_) TerminarPartida();
  }
  if (formulario == opciones_) opciones_ = nullptr;
  // The focus goes back to the window under it, which the area activates;
  // with none left, to the main window, so the keys still reach the menus.
  QTimer::singleShot(0, this, [this] {
    if (isActiveWindow() && !area_->activeSubWindow() && !QApplication::focusWidget()) setFocus(Qt::OtherFocusReason);
  });
}

void frmPrincipal::LiberarMotor() {
  // The engine's memory goes back to the system; what a search's helpers,
  // still stopping, hold goes a moment later. A later search takes it anew.
  if (!motor_) return;
  motor_->Liberar();
  // With this window as context, the call is dropped if the window is destroyed within that
  // second.
  QTimer::singleShot(std::chrono::seconds(1), this, [this] {
    if (motor_) motor_->Recoger();
  });
}

frmNuevoJuego* frmPrincipal::AbrirNuevoJuego() {
  if (nuevoJuego_) return nuevoJuego_;
  auto* f = new frmNuevoJuego(*this);
  nuevoJuego_ = f;
  QMdiSubWindow* marco = Alojar(f);
  f->Form_Load();
  MostrarMenus({.cargarJuego = true, .cargarPlantilla = true, .guardarPlantilla = true});
  marco->show();
  f->TrasMostrar();
  return f;
}

frmEnJuego* frmPrincipal::AbrirEnJuego() {
  if (enJuego_) return enJuego_;
  if (!sesion_) EmpezarPartida(Asientos::DePrincipal(estado_));
  auto* f = new frmEnJuego(*this, *sesion_);
  if (RelojDeslizamiento) f->deslizamiento->reloj = RelojDeslizamiento;
  enJuego_ = f;
  connect(f, &frmEnJuego::VistaCambiada, this, [this](int jugadas, bool) {
    if (sesion_) lstMovimientos->FijarActual(jugadas, static_cast<int>(sesion_->Partida().JugadasHechas()));
    graficoVentaja->FijarActual(jugadas);
    MostrarJugadaVista();
  });
  QMdiSubWindow* marco = Alojar(f);
  f->Form_Load();
  // Rebuilt by a network refresh, the window opens where the last one stood.
  if (estado_.JuegoEnRed)
    FijarPosicion(f, static_cast<int>(EnteroRedondeado(LeftEnJuego.toStdString())),
                  static_cast<int>(EnteroRedondeado(TopEnJuego.toStdString())));
  else
    FijarPosicion(f, 0, 0);
  ActualizarMenus();
  marco->show();
  f->TrasMostrar();
  return f;
}

void frmPrincipal::EmpezarPartida(const Asientos& asientos) {
  // Scores of another game's moves still to be drawn are no longer this game's.
  tmrAnalisis_.stop();
  jugadasAnalizadas_.clear();
  sesion_ = std::make_unique<SesionJuego>(estado_, static_cast<VistaPartida&>(*this), FabricaComputadora(),
                                          ajustesComputadora, asientos, QRandomGenerator::global()->generate64());
  sesion_->alCambiarAnalisis = [this](std::optional<std::size_t> jugada) { AnalisisCambiado(jugada); };
  modeloMovimientos->Fijar(&estado_, &sesion_->Partida());
  ActualizarMenus();
  MostrarListaMovimientos(mnuListaMovimientos->isChecked());
}

void frmPrincipal::TerminarPartida() {
  OlvidarHistoriaEnCurso();
  // The list lets go of the game before the game goes.
  modeloMovimientos->Fijar(nullptr, nullptr);
  sesion_.reset();
  tmrAnalisis_.stop();
  jugadasAnalizadas_.clear();
  DevolverOpciones();
  MostrarAnalisis();
  if (!estado_.JuegoEnRed) estado_.JugadorActual = 1;
  // Network play ends on this computer, but for a win still to be written.
  if (jugadorRed_) jugadorRed_->TableroCerrado();
  MostrarMenus(MenusSinVentana);
  ActualizarMenus();
  MostrarListaMovimientos(false);
  LiberarMotor();
}

void frmPrincipal::ActualizarMenus() {
  const PartidaEnCurso* partida = sesion_ ? &sesion_->Partida() : nullptr;
  const bool local = partida && !partida->AsientosActuales().enRed;
  const bool abierta = partida && !partida->Terminada();
  if (partida) MostrarMenus({.guardarJuego = local && abierta, .sugerirMovimiento = local && abierta});
  mnuSugerirMovimiento->setEnabled(partida && !partida->Pensando() && !partida->ComputadoraEnTurno());
  mnuDeshacer->setVisible(local);
  mnuDeshacer->setEnabled(partida && partida->PuedeDeshacer());
  mnuRehacer->setVisible(local);
  mnuRehacer->setEnabled(partida && partida->PuedeRehacer());
  mnuRevancha->setVisible(partida && partida->PuedeRevancha());
  // Network play lists its moves too.
  mnuListaMovimientos->setVisible(partida != nullptr);
  mnuDeclararRendicion->setEnabled(PuedeRendirse());
}

bool frmPrincipal::PuedeRendirse() const {
  if (!sesion_ || !sesion_->Partida().PuedeRendirse()) return false;
  // In network play only while the shared file can still take the other side's win.
  return !sesion_->Partida().AsientosActuales().enRed ||
         (estado_.JuegoEnRed && jugadorRed_ && jugadorRed_->Fase() == FaseRed::EnJuego);
}

void frmPrincipal::mnuDeclararRendicion_Click() {
  if (!PuedeRendirse()) return;
  const int jugador = estado_.JugadorActual;
  QWidget* padre = enJuego_ ? static_cast<QWidget*>(enJuego_) : this;
  //: Asked before the player in turn gives the game up; No is the default.
  if (!avisos_.Preguntar(padre,
                         tr("¿Rendirse? El Jugador %1 pierde la partida y el Jugador %2 la gana.")
                             .arg(QString::number(jugador), QString::number(Enemigo(jugador))),
                         Avisos::Icono::Exclamacion))
    return;
  // Network play may have moved on while the question was up.
  if (!PuedeRendirse() || estado_.JugadorActual != jugador) return;
  sesion_->Partida().Rendirse();
}

void frmPrincipal::ContrincanteCambiado() {
  if (sesion_ && !sesion_->Partida().AsientosActuales().enRed)
    sesion_->Partida().FijarAsientos(Asientos::DePrincipal(estado_));
}

void frmPrincipal::JugadasCambiadas(std::size_t desde) {
  if (!sesion_) return;
  ProgramarHistoria();
  modeloMovimientos->Cambiado(desde);
  const auto hechas = static_cast<int>(sesion_->Partida().JugadasHechas());
  const std::optional<std::size_t> vista = enJuego_ ? enJuego_->JugadaVista() : std::nullopt;
  lstMovimientos->FijarActual(vista ? static_cast<int>(*vista) : hechas, hechas);
  graficoVentaja->FijarActual(lstMovimientos->Actual());
}

void frmPrincipal::EstadoCambiado() {
  ActualizarMenus();
  MostrarAnalisis();
}

void frmPrincipal::TurnoTerminado(int jugador) {
  ProgramarHistoria();
  // This side's turn is over: the other computer gets the file at once.
  if (jugadorRed_ && estado_.JuegoEnRed && jugador == estado_.JugadorActualRed) jugadorRed_->TurnoTerminado();
}

void frmPrincipal::PartidaTerminada(const FinJuego& fin) {
  ProgramarHistoria();
  // A finished game needs no search until undo or a rematch asks for one.
  LiberarMotor();
  // This computer's win in network play: the shared file gets it, with its win line.
  // This side resigning: the file gets the other side's win, written the same way.
  if (jugadorRed_ && estado_.JuegoEnRed && fin.desenlace == Desenlace::Victoria &&
      (fin.ganador == estado_.JugadorActualRed) != fin.rendicion)
    jugadorRed_->AnunciarVictoria(fin.ganador);
}

void frmPrincipal::Informar(const std::string& texto) {
  if (recibiendo_) {
    avisosRecibidos_.push_back(texto);
    return;
  }
  // While network play runs nothing waits for OK: the other computer plays on.
  if (jugadorRed_ && jugadorRed_->Fase() != FaseRed::Apagada) {
    avisos_.Anunciar(this, QString::fromStdString(texto), TituloAplicacion, Avisos::Icono::Informacion);
    return;
  }
  QWidget* padre = enJuego_ ? static_cast<QWidget*>(enJuego_) : this;
  avisos_.Informar(padre, QString::fromStdString(texto), TituloAplicacion, Avisos::Icono::Informacion);
}

bool frmPrincipal::PreguntarTablas() {
  QWidget* padre = enJuego_ ? static_cast<QWidget*>(enJuego_) : this;
  return avisos_.Preguntar(padre, QCoreApplication::translate("PartidaEnCurso", TextoPreguntaTablas),
                           Avisos::Icono::Informacion);
}

frmOpciones* frmPrincipal::AbrirOpciones() {
  if (opciones_) return opciones_;
  auto* f = new frmOpciones(*this);
  opciones_ = f;
  QMdiSubWindow* marco = Alojar(f);
  f->Form_Load();
  marco->show();
  return f;
}

void frmPrincipal::mnuNuevoJuego_Click() { AbrirNuevoJuego(); }

void frmPrincipal::mnuOpciones_Click() {
  // During network play a click on Opciones does nothing.
  if (estado_.JuegoEnRed) return;
  AbrirOpciones();
}

void frmPrincipal::mnuSugerirMovimiento_Click() {
  if (enJuego_) enJuego_->SugerirMovimiento();
}

void frmPrincipal::mnuDeshacer_Click() {
  if (enJuego_) enJuego_->Deshacer();
}

void frmPrincipal::mnuRehacer_Click() {
  if (enJuego_) enJuego_->Rehacer();
}

void frmPrincipal::mnuRevancha_Click() {
  if (enJuego_) enJuego_->Revancha();
}

std::shared_ptr<motor::TablaFinales> frmPrincipal::FinalesComputadora() {
  // CarpetaFinales is read only when the tables are first made, so it must be set before that;
  // Form_Load does so.
  if (!finales_) finales_ = std::make_shared<motor::TablaFinales>(CarpetaFinales);
  AvisarProblemaFinales();
  return finales_;
}

std::shared_ptr<motor::Motor> frmPrincipal::MotorComputadora() {
  // megasTransposicion counts only at this first creation. LiberarMotor keeps the object, so a
  // later change of the setting does not reach the engine through here.
  if (!motor_) motor_ = std::make_shared<motor::Motor>(FinalesComputadora(), ajustesComputadora.megasTransposicion);
  AvisarProblemaFinales();
  return motor_;
}

void frmPrincipal::AvisarProblemaFinales() {
  if (problemaFinalesAvisado_ || !finales_) return;
  const std::optional<std::string> problema = finales_->Problema();
  if (!problema) return;
  // Raised before the box is queued, so another call arriving before it appears does not queue a
  // second one.
  problemaFinalesAvisado_ = true;
  // Told once, after the computer's turn or the hint has started.
  const QString texto = QString::fromStdString(*problema);
  QTimer::singleShot(0, this, [this, texto] { avisos_.Informar(this, texto); });
}

void frmPrincipal::closeEvent(QCloseEvent* evento) {
  if (!avisos_.Preguntar(this, tr(PreguntaSalir), Avisos::Icono::Exclamacion)) {
    evento->ignore();
    return;
  }
  // A child window may refuse to close (the options window with a value out
  // of range); then the program stays open. The game window does not ask
  // again whether to abandon its game: the player has just said so.
  saliendo_ = true;
  area_->closeAllSubWindows();
  saliendo_ = false;
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (sub->isVisible()) {
      evento->ignore();
      return;
    }
  }
  tmrRed.stop();
  GuardarDisposicionVentana();
  hide();
  avisos_.Informar(nullptr, QString::fromStdString(TextoCreditos()), QString::fromStdString(TituloCreditos()));
  evento->accept();
}
