#include "frmEnJuego.h"

#include <QAction>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QRandomGenerator>

#include "core/numeros.h"
#include "core/tablero.h"
#include "cuadro_imagen.h"
#include "frmPrincipal.h"
#include "rules/movimiento.h"
#include "twips.h"

namespace {

constexpr int TopTablero = 240;
constexpr int LeftTablero = 1200;
constexpr int LadoUnidad = 930;
constexpr int LadoMarcador = 465;

const QColor ColorFondo(192, 255, 192);
const QColor ColorUnidad(255, 255, 255);
const QColor ColorMarcador(192, 192, 255);
// The window's palette holds the backgrounds of its pictures, which only pick
// their role: a palette of their own for each of 64 pictures would cost more
// than the rest of opening the window.
constexpr QPalette::ColorRole FondoUnidad = QPalette::Base;
constexpr QPalette::ColorRole FondoMarcador = QPalette::AlternateBase;
const QColor ColorJugador1(0, 0, 255);
const QColor ColorJugador2(255, 0, 0);
const QColor ColorSugerencia(255, 140, 0);

const QString TituloEnJuego = QStringLiteral("En Juego");
const QString TituloPensando = QStringLiteral("Pensando...");
const QString PreguntaTablas =
    QStringLiteral("La posición se repite o hace 100 movimientos que nadie captura. ¿Terminar el juego en tablas?");
const QString MensajeTablas =
    QStringLiteral("El juego termina en tablas.\r\n\r\nCierre la ventana del Tablero para iniciar otro juego");

// The outline around a square of the hint; it passes every click on to what lies beneath.
constexpr int MargenSugerencia = 90;
class MarcoSugerencia : public QWidget {
 public:
  MarcoSugerencia(QWidget* padre, const char* nombre, Qt::PenStyle trazo) : QWidget(padre), trazo_(trazo) {
    setObjectName(nombre);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter pintor(this);
    QPen lapiz(ColorSugerencia, 4, trazo_);
    lapiz.setJoinStyle(Qt::MiterJoin);
    pintor.setPen(lapiz);
    pintor.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
  }

 private:
  Qt::PenStyle trazo_;
};

QString NombreUnidad(int tipo) { return QString::fromStdString(NombreTipoUnidad(tipo)); }

void Colorear(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
  QPalette paleta = w->palette();
  paleta.setColor(papel, color);
  w->setPalette(paleta);
}

void FijarFondo(QWidget* w, QPalette::ColorRole papel) {
  w->setBackgroundRole(papel);
  w->setAutoFillBackground(true);
}

QLabel* CrearEtiqueta(QWidget* padre, const char* nombre, const QColor& color) {
  auto* l = new QLabel(padre);
  l->setObjectName(nombre);
  l->setFont(FuenteInterfaz(9.75, true));
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Colorear(l, QPalette::WindowText, color);
  return l;
}

// Disabled unit pictures keep their colours: the final position must still
// show which army stands where, not two grey ones.
class EstiloUnidadInactiva : public QProxyStyle {
 public:
  QPixmap generatedIconPixmap(QIcon::Mode modo, const QPixmap& imagen, const QStyleOption* opcion) const override {
    if (modo == QIcon::Disabled) return imagen;
    return QProxyStyle::generatedIconPixmap(modo, imagen, opcion);
  }
};

// A picture that leaves the board: gone from view and from any search by
// name at once, deleted once its own mouse handler has returned.
void Retirar(CuadroImagen* cuadro) {
  cuadro->hide();
  cuadro->setObjectName(QString());
  cuadro->deleteLater();
}

}  // namespace

frmEnJuego::frmEnJuego(frmPrincipal& principal) : principal_(principal), estado_(principal.estado()) {
  setObjectName("frmEnJuego");
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, ColorFondo);
  paleta.setColor(FondoUnidad, ColorUnidad);
  paleta.setColor(FondoMarcador, ColorMarcador);
  setPalette(paleta);
  setAutoFillBackground(true);

  picTablero = new CuadroImagen(this);
  picTablero->setObjectName("picTablero");
  picTablero->setAccessibleName(QStringLiteral("Tablero"));
  picTablero->installEventFilter(this);
  connect(picTablero, &CuadroImagen::Movido, this, &frmEnJuego::picTablero_MouseMove);

  lblJ1 = CrearEtiqueta(this, "lblJ1", ColorJugador1);
  lblJ1_Estado = CrearEtiqueta(this, "lblJ1_Estado", ColorJugador1);
  lblJ2 = CrearEtiqueta(this, "lblJ2", ColorJugador2);
  lblJ2_Estado = CrearEtiqueta(this, "lblJ2_Estado", ColorJugador2);

  // The origin's outline is whole, the target's dashed.
  marcoSugerenciaOrigen_ = new MarcoSugerencia(this, "marcoSugerenciaOrigen", Qt::SolidLine);
  marcoSugerenciaDestino_ = new MarcoSugerencia(this, "marcoSugerenciaDestino", Qt::DashLine);

  tmrComputadora.setObjectName("tmrComputadora");
  tmrComputadora.setSingleShot(true);
  connect(&tmrComputadora, &QTimer::timeout, this, &frmEnJuego::tmrComputadora_Timer);
}

frmEnJuego::~frmEnJuego() { pensador_.Detener(); }

void frmEnJuego::Form_Load() {
  Principal& e = estado_;
  const QIcon& icono = principal_.imagenes().Icono(RutaIcono(e, "adelante"));
  setWindowIcon(icono);
  // The frame around the form shows the icon and does not follow the form's.
  if (parentWidget()) parentWidget()->setWindowIcon(icono);
  principal_.MostrarMenus(false, false, !e.JuegoEnRed, false, false, !e.JuegoEnRed);

  if (e.JuegoEnRed) {
    FijarPosicion(this, static_cast<int>(EnteroRedondeado(principal_.LeftEnJuego.toStdString())),
                  static_cast<int>(EnteroRedondeado(principal_.TopEnJuego.toStdString())));
  } else {
    FijarPosicion(this, 0, 0);
  }
  setWindowTitle(e.JuegoEnRed ? QStringLiteral("Actualizando...") : TituloEnJuego);

  const int lado = e.TableroX();
  picTablero->move(twips(LeftTablero), twips(TopTablero));
  const QPixmap& tablero = principal_.imagenes().Imagen(RutaImagenTablero(e, lado));
  picTablero->FijarImagen(tablero, true);
  if (tablero.isNull()) {
    // Without its picture the board still takes the room its squares need.
    const int borde = 2 * picTablero->frameWidth();
    picTablero->resize(twipsTamano(lado * e.LadoCasillaTwips, lado * e.LadoCasillaTwips) + QSize(borde, borde));
  }
  const int altoTablero = qRound(aTwips(picTablero->height()));
  const int anchoTablero = qRound(aTwips(picTablero->width()));
  FijarTamanoExterior(this, anchoTablero + LeftTablero + 150, altoTablero + TopTablero + 600);

  for (int n = 1; n <= e.TotalCasillas(); ++n) {
    if (e.Casillas[n].Jugador != 0) picUnidad_[static_cast<std::size_t>(n)] = CrearUnidad(n);
  }

  if (e.JugadorActual == 0) e.JugadorActual = 1;

  lblJ1->setGeometry(twips(45, 240, 1065, 600));
  lblJ1_Estado->setGeometry(twips(45, 960, 1125, 600));
  lblJ2->setGeometry(twips(45, 2040, 1065, 600));
  lblJ2_Estado->setGeometry(twips(45, 2760, 1125, 600));
  lblJ1->setText(QStringLiteral("Jugador 1"));
  lblJ2->setText(QStringLiteral("Jugador 2"));
  MostrarEstados();

  e.MovRealizados = 0;

  historial_.Empezar(e);
  semilla_ = QRandomGenerator::global()->generate64();
  PrepararFinales();
  ActualizarMenuSugerencia();
  // Once the opening is over: a load for network play switches it on right after.
  QTimer::singleShot(0, this, [this] { EmpezarTurnoComputadora(); });
}

void frmEnJuego::Form_Unload() {
  Principal& e = estado_;
  DetenerComputadora();
  principal_.MostrarMenus(true, true, false, true, false, false);
  if (!e.JuegoEnRed) e.JugadorActual = 1;
  e.JuegoEnRed = false;
  principal_.tmrRed.stop();
}

void frmEnJuego::closeEvent(QCloseEvent* evento) {
  Form_Unload();
  evento->accept();
}

CuadroImagen* frmEnJuego::CrearUnidad(int casilla) {
  auto* unidad = new CuadroImagen(this);
  unidad->setAlignment(Qt::AlignCenter);
  FijarFondo(unidad, FondoUnidad);
  connect(unidad, &CuadroImagen::Click, this, [this, unidad] { picUnidad_Click(CasillaDe(unidad)); });
  connect(unidad, &CuadroImagen::Movido, this, [this, unidad] { picUnidad_MouseMove(CasillaDe(unidad)); });
  ColocarUnidad(unidad, casilla);
  MostrarImagenUnidad(unidad, casilla);
  unidad->raise();
  unidad->show();
  return unidad;
}

void frmEnJuego::ColocarUnidad(CuadroImagen* unidad, int casilla) {
  const Casilla& c = estado_.Casillas[casilla];
  unidad->setObjectName(QStringLiteral("picUnidad_") + QString::number(casilla));
  unidad->setGeometry(twips(c.PosYTwips, c.PosXTwips, LadoUnidad, LadoUnidad));
  unidad->setToolTip(TextoCuadro(casilla));
}

void frmEnJuego::MostrarImagenUnidad(CuadroImagen* unidad, int casilla) {
  const Casilla& c = estado_.Casillas[casilla];
  unidad->FijarImagen(principal_.imagenes().Imagen(RutaImagenUnidad(estado_, c.TUnidad, c.Jugador)));
  unidad->setAccessibleName(NombreUnidad(c.TUnidad) + QStringLiteral(" del Jugador ") + QString::number(c.Jugador) +
                            QStringLiteral(", ") + TextoCuadro(casilla));
}

void frmEnJuego::CrearMarcador(int casilla) {
  // Removed markers wait hidden for the next selection: a click then moves
  // a few boxes instead of building and destroying eight widgets.
  CuadroImagen* marcador = nullptr;
  if (!marcadoresLibres_.empty()) {
    marcador = marcadoresLibres_.back();
    marcadoresLibres_.pop_back();
  } else {
    marcador = new CuadroImagen(this);
    FijarFondo(marcador, FondoMarcador);
    marcador->setCursor(Qt::PointingHandCursor);
    connect(marcador, &CuadroImagen::Click, this,
            [this, marcador] { picMovimientoPermitido_Click(CasillaDe(marcador)); });
    connect(marcador, &CuadroImagen::Movido, this,
            [this, marcador] { picMovimientoPermitido_MouseMove(CasillaDe(marcador)); });
  }
  const Casilla& c = estado_.Casillas[casilla];
  const QString cuadro = TextoCuadro(casilla);
  marcador->setObjectName(QStringLiteral("picMovimientoPermitido_") + QString::number(casilla));
  marcador->setGeometry(twips(c.PosYTwips, c.PosXTwips, LadoMarcador, LadoMarcador));
  marcador->setToolTip(cuadro);
  marcador->setAccessibleName(QStringLiteral("Mover a ") + cuadro);
  marcador->raise();
  marcador->show();
  picMovimientoPermitido_[static_cast<std::size_t>(casilla)] = marcador;
}

void frmEnJuego::QuitarMarcadores() {
  for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
    if (CuadroImagen* m = picMovimientoPermitido_[static_cast<std::size_t>(n)]) {
      // Hidden, never deleted here: the clicked marker is still in its own
      // mouse handler.
      m->hide();
      m->setObjectName(QString());
      marcadoresLibres_.push_back(m);
      picMovimientoPermitido_[static_cast<std::size_t>(n)] = nullptr;
    }
  }
}

void frmEnJuego::Seleccionar(CuadroImagen* unidad, bool seleccionada) {
  const auto aspecto = seleccionada ? CuadroImagen::Aspecto::TresDimensiones : CuadroImagen::Aspecto::Plano;
  if (unidad->aspecto() == aspecto) return;
  unidad->FijarAspecto(aspecto);
  unidad->setAccessibleDescription(seleccionada ? QStringLiteral("Seleccionada") : QString());
}

void frmEnJuego::MostrarEstados() {
  lblJ1_Estado->setText(QString::fromStdString(EstadoJugador(estado_, 1)));
  lblJ2_Estado->setText(QString::fromStdString(EstadoJugador(estado_, 2)));
}

void frmEnJuego::picUnidad_Click(int Index) {
  QuitarSugerencia();
  // The computer's army is not the person's to move.
  if (ComputadoraJuega() && TablaCasillas::EsValida(Index) && estado_.Casillas[Index].Jugador == 2) return;
  SeleccionarUnidad(Index);
}

void frmEnJuego::SeleccionarUnidad(int Index) {
  CuadroImagen* unidad = picUnidad(Index);
  if (!unidad) return;
  if (estado_.Casillas[Index].TUnidad == BAN) {
    Seleccionar(unidad, false);
    return;
  }
  if (!PuedeSeleccionarse(estado_, Index)) return;
  if (unidad->aspecto() == CuadroImagen::Aspecto::TresDimensiones) {
    Seleccionar(unidad, false);
    QuitarMarcadores();
    return;
  }
  for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
    if (picUnidad_[static_cast<std::size_t>(n)]) Seleccionar(picUnidad_[static_cast<std::size_t>(n)], false);
  }
  QuitarMarcadores();
  Seleccionar(unidad, true);
  const std::vector<int> destinos = CasillasPermitidas(estado_, Index);
  for (const int t : destinos) CrearMarcador(t);
  // A unit that cannot move does not stay selected.
  if (destinos.empty()) Seleccionar(unidad, false);
}

void frmEnJuego::picMovimientoPermitido_Click(int Index) {
  QuitarSugerencia();
  if (ComputadoraEnTurno()) return;
  MoverA(Index);
}

void frmEnJuego::MoverA(int Index) {
  if (!picMovimientoPermitido(Index)) return;
  QuitarMarcadores();
  const std::optional<int> origen = UnidadSeleccionada();
  if (!origen) return;
  CuadroImagen* unidad = picUnidad_[static_cast<std::size_t>(*origen)];
  Seleccionar(unidad, false);

  const int ganador = estado_.JugadorActual;
  const ResultadoJugada jugada = RealizarMovimiento(estado_, *origen, Index);
  if (!jugada.realizada) return;

  // The mover's own picture goes to the destination; a captured unit's
  // picture leaves, so exactly one picture stands there.
  if (CuadroImagen* capturada = picUnidad_[static_cast<std::size_t>(Index)]) Retirar(capturada);
  picUnidad_[static_cast<std::size_t>(*origen)] = nullptr;
  picUnidad_[static_cast<std::size_t>(Index)] = unidad;
  ColocarUnidad(unidad, Index);
  MostrarImagenUnidad(unidad, Index);
  unidad->raise();
  unidad->show();

  if (jugada.victoria != Victoria::Ninguna) {
    TerminarJuego(ganador, jugada.victoria);
    return;
  }
  MostrarEstados();
  if (jugada.turnoPasado && estado_.JuegoEnRed) principal_.TurnoTerminadoEnRed();
  TrasMovimiento();
}

void frmEnJuego::TerminarJuego(int ganador, Victoria victoria) {
  terminado_ = true;
  DetenerComputadora();
  if (estado_.JuegoEnRed) {
    (ganador == 1 ? lblJ1_Estado : lblJ2_Estado)->setText(QStringLiteral("Victoria"));
    (ganador == 1 ? lblJ2_Estado : lblJ1_Estado)->setText(QStringLiteral("Derrota"));
    setWindowTitle(QStringLiteral("Victoria - Juego finalizado"));
    principal_.AnunciarVictoriaEnRed();
  }
  principal_.avisos().Informar(this, QString::fromStdString(TextoVictoria(victoria, ganador)), TituloAplicacion,
                               Avisos::Icono::Informacion);
  InhabilitarUnidades();
}

void frmEnJuego::TerminarEnTablas() {
  terminado_ = true;
  DetenerComputadora();
  principal_.avisos().Informar(this, MensajeTablas, TituloAplicacion, Avisos::Icono::Informacion);
  InhabilitarUnidades();
}

void frmEnJuego::InhabilitarUnidades() {
  if (!estiloInactivo_) estiloInactivo_ = std::make_unique<EstiloUnidadInactiva>();
  for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
    if (!picUnidad_[static_cast<std::size_t>(n)]) continue;
    picUnidad_[static_cast<std::size_t>(n)]->setStyle(estiloInactivo_.get());
    picUnidad_[static_cast<std::size_t>(n)]->setEnabled(false);
  }
  // In network play both entries are hidden already.
  principal_.mnuGuardarJuego->setVisible(false);
  principal_.mnuSugerirMovimiento->setVisible(false);
}

bool frmEnJuego::ComputadoraJuega() const { return !estado_.JuegoEnRed && estado_.Jugador2Computadora && !terminado_; }

bool frmEnJuego::ComputadoraEnTurno() const { return ComputadoraJuega() && estado_.JugadorActual == 2; }

void frmEnJuego::TrasMovimiento() {
  historial_.Anotar(estado_);
  if (ComputadoraJuega() && historial_.OfrecerTablas()) {
    // Asked with the computer's next move not yet shown: nothing moves behind the question.
    if (principal_.avisos().Preguntar(this, PreguntaTablas, Avisos::Icono::Informacion)) {
      TerminarEnTablas();
      return;
    }
    historial_.TablasRechazadas();
  }
  if (!ComputadoraEnTurno()) {
    jugadasComputadora_.clear();
    ActualizarMenuSugerencia();
    return;
  }
  if (!jugadasComputadora_.empty())
    MostrarJugadaComputadora();
  else
    EmpezarTurnoComputadora();
}

motor::PeticionMotor frmEnJuego::Peticion(int nivel, std::chrono::milliseconds tiempo) const {
  motor::PeticionMotor peticion;
  peticion.nivel = nivel;
  peticion.tiempo = tiempo;
  peticion.semilla = semilla_;
  peticion.historial = historial_.HuellasAnteriores();
  return peticion;
}

void frmEnJuego::EmpezarTurnoComputadora() {
  if (!ComputadoraEnTurno() || busqueda_ == Busqueda::Turno || !jugadasComputadora_.empty()) return;
  pensador_.Detener();
  QuitarSugerencia();
  // Whatever the person had selected of player 2 before the computer took it over.
  for (int n = 1; n <= estado_.TotalCasillas(); ++n)
    if (picUnidad_[static_cast<std::size_t>(n)]) Seleccionar(picUnidad_[static_cast<std::size_t>(n)], false);
  QuitarMarcadores();

  const int nivel = estado_.NivelComputadora;
  const motor::PeticionMotor peticion = Peticion(nivel, TiempoDelNivel(nivel));
  ++semilla_;
  const motor::Posicion pos = motor::Posicion::DesdePrincipal(estado_);
  std::shared_ptr<motor::Motor> motor = principal_.MotorComputadora();
  busqueda_ = Busqueda::Turno;
  PonerTitulo();
  ActualizarMenuSugerencia();
  pensador_.Pensar([motor, pos, peticion](std::stop_token parar) { return motor->JugarTurno(pos, peticion, parar); },
                   [this](const std::vector<motor::Jugada>& jugadas) { JugadasRecibidas(jugadas); });
}

void frmEnJuego::JugadasRecibidas(const std::vector<motor::Jugada>& jugadas) {
  busqueda_ = Busqueda::Ninguna;
  PonerTitulo();
  if (!ComputadoraEnTurno()) {
    ActualizarMenuSugerencia();
    return;
  }
  jugadasComputadora_.assign(jugadas.begin(), jugadas.end());
  ActualizarMenuSugerencia();
  // With no move at all the computer cannot move, and stays stuck as a person would.
  if (!jugadasComputadora_.empty()) MostrarJugadaComputadora();
}

void frmEnJuego::MostrarJugadaComputadora() {
  const motor::Jugada j = jugadasComputadora_.front();
  SeleccionarUnidad(j.origen);
  if (!picMovimientoPermitido(j.destino)) {
    // The rules refuse what the engine chose: nothing is played rather than a wrong move.
    jugadasComputadora_.clear();
    if (CuadroImagen* unidad = picUnidad(j.origen)) Seleccionar(unidad, false);
    QuitarMarcadores();
    return;
  }
  tmrComputadora.start(principal_.ajustesComputadora.pausaEntreJugadas);
}

void frmEnJuego::tmrComputadora_Timer() {
  if (jugadasComputadora_.empty() || !ComputadoraEnTurno()) return;
  const motor::Jugada j = jugadasComputadora_.front();
  jugadasComputadora_.pop_front();
  MoverA(j.destino);
}

void frmEnJuego::DetenerComputadora() {
  pensador_.Detener();
  tmrComputadora.stop();
  busqueda_ = Busqueda::Ninguna;
  if (!jugadasComputadora_.empty()) {
    jugadasComputadora_.clear();
    for (int n = 1; n <= estado_.TotalCasillas(); ++n)
      if (picUnidad_[static_cast<std::size_t>(n)]) Seleccionar(picUnidad_[static_cast<std::size_t>(n)], false);
    QuitarMarcadores();
  }
  PonerTitulo();
}

void frmEnJuego::PrepararFinales() {
  // The top level's tables are made in the background, long before the endgame needs them.
  if (!ComputadoraJuega() || estado_.NivelComputadora < motor::NivelMaximo || estado_.TableroX() != motor::LadoFinales)
    return;
  principal_.FinalesComputadora()->Preparar(motor::Posicion::DesdePrincipal(estado_));
}

void frmEnJuego::ContrincanteCambiado() {
  PrepararFinales();
  if (ComputadoraEnTurno()) {
    EmpezarTurnoComputadora();
  } else if (busqueda_ == Busqueda::Turno || !jugadasComputadora_.empty()) {
    DetenerComputadora();
  }
  ActualizarMenuSugerencia();
}

void frmEnJuego::SugerirMovimiento() {
  if (estado_.JuegoEnRed || terminado_ || ComputadoraEnTurno() || busqueda_ != Busqueda::Ninguna) return;
  QuitarSugerencia();
  const motor::PeticionMotor peticion = Peticion(motor::NivelMaximo, principal_.ajustesComputadora.tiempoSugerencia);
  const motor::Posicion pos = motor::Posicion::DesdePrincipal(estado_);
  std::shared_ptr<motor::Motor> motor = principal_.MotorComputadora();
  busqueda_ = Busqueda::Sugerencia;
  PonerTitulo();
  ActualizarMenuSugerencia();
  pensador_.Pensar(
      [motor, pos, peticion](std::stop_token parar) {
        const std::optional<motor::Jugada> j = motor->Sugerir(pos, peticion, parar);
        return j ? std::vector<motor::Jugada>{*j} : std::vector<motor::Jugada>{};
      },
      [this](const std::vector<motor::Jugada>& jugadas) {
        busqueda_ = Busqueda::Ninguna;
        PonerTitulo();
        ActualizarMenuSugerencia();
        if (!jugadas.empty()) MostrarSugerencia(jugadas.front());
      });
}

void frmEnJuego::MostrarSugerencia(motor::Jugada jugada) {
  sugerencia_ = jugada;
  const struct {
    QWidget* marco;
    int casilla;
    QString texto;
  } marcas[] = {{marcoSugerenciaOrigen_, jugada.origen, QStringLiteral("Sugerencia: mover desde ")},
                {marcoSugerenciaDestino_, jugada.destino, QStringLiteral("Sugerencia: mover a ")}};
  for (const auto& m : marcas) {
    const Casilla& c = estado_.Casillas[m.casilla];
    m.marco->setGeometry(twips(c.PosYTwips - MargenSugerencia, c.PosXTwips - MargenSugerencia,
                               LadoUnidad + 2 * MargenSugerencia, LadoUnidad + 2 * MargenSugerencia));
    m.marco->setAccessibleName(m.texto + TextoCuadro(m.casilla));
    m.marco->raise();
    m.marco->show();
  }
}

void frmEnJuego::QuitarSugerencia() {
  sugerencia_.reset();
  marcoSugerenciaOrigen_->hide();
  marcoSugerenciaDestino_->hide();
  // A hint still being worked out is for a board that is about to change.
  if (busqueda_ == Busqueda::Sugerencia) {
    pensador_.Detener();
    busqueda_ = Busqueda::Ninguna;
    PonerTitulo();
    ActualizarMenuSugerencia();
  }
}

std::optional<motor::Jugada> frmEnJuego::SugerenciaMostrada() const { return sugerencia_; }

void frmEnJuego::ActualizarMenuSugerencia() {
  principal_.mnuSugerirMovimiento->setEnabled(busqueda_ == Busqueda::Ninguna && !ComputadoraEnTurno());
}

void frmEnJuego::PonerTitulo() {
  // Only "Pensando..." is this window's to take back: network play writes captions of its own.
  if (busqueda_ != Busqueda::Ninguna)
    setWindowTitle(TituloPensando);
  else if (windowTitle() == TituloPensando)
    setWindowTitle(TituloEnJuego);
}

void frmEnJuego::picTablero_MouseMove(QPointF twips) {
  const auto [fila, columna] =
      FilaColumnaEnPunto(estado_, static_cast<float>(twips.x()), static_cast<float>(twips.y()));
  const QString casilla = fila >= 1 ? QString::number(columna + (fila - 1) * estado_.TableroX()) : QString();
  picTablero->setToolTip(QStringLiteral("Cuadro: %1 (%2,%3)").arg(casilla).arg(fila).arg(columna));
}

void frmEnJuego::picUnidad_MouseMove(int Index) {
  if (CuadroImagen* unidad = picUnidad(Index)) unidad->setToolTip(TextoCuadro(Index));
}

void frmEnJuego::picMovimientoPermitido_MouseMove(int Index) {
  if (CuadroImagen* marcador = picMovimientoPermitido(Index)) marcador->setToolTip(TextoCuadro(Index));
}

bool frmEnJuego::eventFilter(QObject* objeto, QEvent* evento) {
  // A window reopened under a resting pointer has had no move yet: the
  // tooltip is worked out from where the pointer is when it is asked for.
  if (objeto == picTablero && evento->type() == QEvent::ToolTip)
    picTablero_MouseMove(picTablero->EnTwips(static_cast<QHelpEvent*>(evento)->pos()));
  return QWidget::eventFilter(objeto, evento);
}

CuadroImagen* frmEnJuego::picUnidad(int n) const {
  return TablaCasillas::EsValida(n) ? picUnidad_[static_cast<std::size_t>(n)] : nullptr;
}

CuadroImagen* frmEnJuego::picMovimientoPermitido(int n) const {
  return TablaCasillas::EsValida(n) ? picMovimientoPermitido_[static_cast<std::size_t>(n)] : nullptr;
}

std::optional<int> frmEnJuego::UnidadSeleccionada() const {
  for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
    if (picUnidad_[static_cast<std::size_t>(n)] &&
        picUnidad_[static_cast<std::size_t>(n)]->aspecto() == CuadroImagen::Aspecto::TresDimensiones)
      return n;
  }
  return std::nullopt;
}

int frmEnJuego::CasillaDe(const CuadroImagen* cuadro) const {
  for (int n = 1; n <= MaximoCasillas; ++n) {
    if (picUnidad_[static_cast<std::size_t>(n)] == cuadro ||
        picMovimientoPermitido_[static_cast<std::size_t>(n)] == cuadro)
      return n;
  }
  return 0;
}

QString frmEnJuego::TextoCuadro(int casilla) const {
  const Casilla& c = estado_.Casillas[casilla];
  return QStringLiteral("Cuadro: ") + QString::number(casilla) + QStringLiteral(" (") + QString::number(c.PosX) +
         QLatin1Char(',') + QString::number(c.PosY) + QLatin1Char(')');
}
