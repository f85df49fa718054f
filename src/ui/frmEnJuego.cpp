#include "frmEnJuego.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSettings>
#include <algorithm>

#include "apariencia.h"
#include "comodidades.h"
#include "coordenadas.h"
#include "core/tablero.h"
#include "core/textos.h"
#include "cuadro_imagen.h"
#include "cursor_casilla.h"
#include "deslizamiento.h"
#include "idioma.h"
#include "imagenes.h"
#include "juego/nombres.h"
#include "marcas_tablero.h"
#include "network/titulos_red.h"
#include "rules/turnos.h"
#include "servicios.h"
#include "twips.h"

namespace {

const QColor ColorUnidad(255, 255, 255);
const QColor ColorMarcador(192, 192, 255);
// The window's palette holds the backgrounds of its pictures, which only pick
// their role: a palette of their own for each of 64 pictures would cost more
// than the rest of opening the window.
constexpr QPalette::ColorRole FondoUnidad = QPalette::Base;
constexpr QPalette::ColorRole FondoMarcador = QPalette::AlternateBase;

// The Spanish sources; the window shows them translated.
constexpr const char* TituloEnJuego = QT_TRANSLATE_NOOP("frmEnJuego", "En Juego");
constexpr const char* PreguntaAbandonar = QT_TRANSLATE_NOOP("frmEnJuego", "¿Abandonar la partida en curso?");
constexpr const char* TituloPensando = QT_TRANSLATE_NOOP("frmEnJuego", "Pensando...");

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

}  // namespace

frmEnJuego::frmEnJuego(MarcoPrincipal& marco, SesionJuego& sesion)
    : marco_(marco), sesion_(&sesion), estado_(sesion.Estado()) {
  setObjectName("frmEnJuego");
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, VerdeClaro);
  paleta.setColor(FondoUnidad, ColorUnidad);
  paleta.setColor(FondoMarcador, ColorMarcador);
  setPalette(paleta);
  setAutoFillBackground(true);

  picTablero = new CuadroImagen(this);
  picTablero->setObjectName("picTablero");
  picTablero->setAccessibleName(tr("Tablero"));
  picTablero->setFocusPolicy(Qt::StrongFocus);
  picTablero->installEventFilter(this);
  connect(picTablero, &CuadroImagen::Movido, this, &frmEnJuego::picTablero_MouseMove);
  // A click acts where the button went down, even without a move before it.
  connect(picTablero, &CuadroImagen::Pulsado, this, [this](Qt::MouseButton, QPointF t) { punteroTablero_ = t; });
  connect(picTablero, &CuadroImagen::Click, this, &frmEnJuego::picTablero_Click);
  // Made right after the board and never raised: every unit, marker and hint lies in front.
  marcaUltimaOrigen = new MarcaUltimaJugada(this, "marcaUltimaOrigen");
  marcaUltimaDestino = new MarcaUltimaJugada(this, "marcaUltimaDestino");
  // Over the last move's mark, which would cover its inner lines, and under the rest.
  cursorTablero = new CursorCasilla(this);
  marcoSeleccion = new MarcoSeleccion(this);

  coordFilas = new CoordenadasTablero(this, Qt::Vertical, "coordFilas");
  coordColumnas = new CoordenadasTablero(this, Qt::Horizontal, "coordColumnas");
  // In the players' labels' font, the one this window's texts share.
  coordFilas->setFont(FuenteInterfaz(9.75, true));
  coordColumnas->setFont(FuenteInterfaz(9.75, true));

  lblJ1 = CrearEtiqueta(this, "lblJ1", ColorJugador1);
  lblJ1_Estado = CrearEtiqueta(this, "lblJ1_Estado", ColorJugador1);
  lblJ2 = CrearEtiqueta(this, "lblJ2", ColorJugador2);
  lblJ2_Estado = CrearEtiqueta(this, "lblJ2_Estado", ColorJugador2);
  lblSituacion = new QLabel(this);
  lblSituacion->setObjectName("lblSituacion");
  lblSituacion->setFont(FuenteInterfaz(8.25, true));
  lblSituacion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lblSituacion->setWordWrap(true);
  lblViendo = new QLabel(this);
  lblViendo->setObjectName("lblViendo");
  lblViendo->setFont(FuenteInterfaz(8.25, true));
  lblViendo->setAlignment(Qt::AlignCenter);
  lblViendo->hide();

  deslizamiento = new Deslizamiento(this);

  // The origin's outline is whole, the target's dashed.
  marcoSugerenciaOrigen_ = new MarcoSugerencia(this, "marcoSugerenciaOrigen", Qt::SolidLine);
  marcoSugerenciaDestino_ = new MarcoSugerencia(this, "marcoSugerenciaDestino", Qt::DashLine);

  tmrComputadora.setObjectName("tmrComputadora");
  tmrComputadora.setSingleShot(true);
  connect(&tmrComputadora, &QTimer::timeout, this, &frmEnJuego::tmrComputadora_Timer);
}

frmEnJuego::~frmEnJuego() {
  // Torn down without closing (the main window going): the game hears no more.
  if (sesion_) sesion_->FijarVentana(nullptr);
}

void frmEnJuego::Form_Load() {
  Principal& e = estado_;
  const QIcon& icono = marco_.imagenes().Icono(RutaIcono(e, "adelante"));
  setWindowIcon(icono);
  // The frame around the form shows the icon and does not follow the form's.
  if (parentWidget()) parentWidget()->setWindowIcon(icono);
  setWindowTitle(e.JuegoEnRed ? QString::fromStdString(Traducir("Red", TituloActualizando)) : tr(TituloEnJuego));

  const int lado = e.TableroX();
  picTablero->move(twips(LeftTableroTwips), twips(TopTableroTwips));
  const QPixmap& tablero = marco_.imagenes().Imagen(RutaImagenTablero(e, lado));
  picTablero->FijarImagen(tablero, true);
  if (tablero.isNull()) {
    // Without its picture the board still takes the room its squares need.
    const int borde = 2 * picTablero->frameWidth();
    picTablero->resize(twipsTamano(lado * e.LadoCasillaTwips, lado * e.LadoCasillaTwips) + QSize(borde, borde));
  }
  const int altoTablero = qRound(aTwips(picTablero->height()));
  const int anchoTablero = qRound(aTwips(picTablero->width()));
  const QRect casillas(picTablero->pos() + picTablero->contentsRect().topLeft(),
                       twipsTamano(lado * e.LadoCasillaTwips, lado * e.LadoCasillaTwips));
  coordFilas->Colocar(casillas, lado);
  coordColumnas->Colocar(casillas, lado);
  FijarTamanoExterior(this, anchoTablero + LeftTableroTwips + 150, altoTablero + TopTableroTwips + 600);
  DarSitioALasBandas(this, *coordFilas, *coordColumnas);

  lblJ1->setGeometry(twips(45, 240, 1065, 600));
  lblJ1_Estado->setGeometry(twips(45, 960, 1125, 600));
  lblJ2->setGeometry(twips(45, 2040, 1065, 600));
  lblJ2_Estado->setGeometry(twips(45, 2760, 1125, 600));
  lblSituacion->setGeometry(twips(45, 3480, 1125, 1500));
  PonerNombres();
  lblViendo->setGeometry(twips(LeftTableroTwips, 0, anchoTablero, TopTableroTwips));

  for (int n = 1; n <= e.TotalCasillas(); ++n) {
    if (e.Casillas[n].Jugador != 0) Unidad(n) = CrearUnidad(n);
  }
  sesion_->FijarVentana(this);
  jugadasDibujadas_ = Partida().JugadasHechas();
  // Drawn as the game stands; what it has not told yet waits until the window shows.
  const std::size_t anunciadas = sesion_->jugadasAnunciadas;
  sesion_->jugadasAnunciadas = Partida().JugadasHechas();
  EstadoCambiado();
  sesion_->jugadasAnunciadas = anunciadas;
  // A rebuilt window keeps the cursor where it was.
  const int guardado = sesion_->casillaCursor;
  MoverCursor(guardado >= 1 && guardado <= e.TotalCasillas() ? guardado : NumeroCasilla(e, lado, 1));
  picTablero->setFocus(Qt::OtherFocusReason);
}

void frmEnJuego::TrasMostrar() {
  if (!sesion_) return;
  // A network refresh builds the window again around the other side's turn:
  // its last move slides here as it would on a window that stayed open.
  const std::optional<RegistroJugada> ultima = Partida().UltimaJugada();
  if (Partida().AsientosActuales().enRed && sesion_->jugadasAnunciadas < Partida().JugadasHechas() && ultima &&
      !ultima->posicionNueva && Unidad(ultima->destino) && LeerAnimarMovimientos()) {
    const Casilla& origen = estado_.Casillas[ultima->origen];
    const QRect hasta = Unidad(ultima->destino)->geometry();
    QPixmap capturada;
    if (ultima->capturada != 0) {
      // The taken unit's picture as its own widget showed it, made for the moment.
      CuadroImagen tomada(this);
      tomada.setAlignment(Qt::AlignCenter);
      FijarFondo(&tomada, FondoUnidad);
      tomada.FijarImagen(
          marco_.imagenes().Imagen(RutaImagenUnidad(estado_, ultima->capturada, Enemigo(ultima->jugador))));
      tomada.resize(hasta.size());
      capturada = tomada.grab();
    }
    deslizamiento->Empezar(Unidad(ultima->destino)->grab(),
                           twips(origen.PosYTwips, origen.PosXTwips, LadoUnidadTwips, LadoUnidadTwips), hasta,
                           capturada, picTablero->grab(hasta.translated(-picTablero->pos())));
  }
  AnunciarJugadasNuevas();
}

void frmEnJuego::Form_Unload() {
  tmrComputadora.stop();
  deslizamiento->Terminar();
  if (!sesion_) return;
  sesion_->casillaCursor = casillaCursor_;
  sesion_->FijarVentana(nullptr);
  sesion_ = nullptr;
}

bool frmEnJuego::PreguntaAlCerrar() const {
  return sesion_ && !estado_.JuegoEnRed && !Partida().AsientosActuales().enRed && !Partida().Terminada() &&
         Partida().CambiosSinGuardar();
}

void frmEnJuego::closeEvent(QCloseEvent* evento) {
  // Asked once: a player quitting the whole program has answered already.
  if (PreguntaAlCerrar() && !marco_.Saliendo() &&
      !marco_.avisos().Preguntar(this, tr(PreguntaAbandonar), Avisos::Icono::Exclamacion)) {
    evento->ignore();
    return;
  }
  Form_Unload();
  evento->accept();
}

CuadroImagen* frmEnJuego::CrearUnidad(int casilla) {
  CuadroImagen* unidad = nullptr;
  if (!unidadesLibres_.empty()) {
    unidad = unidadesLibres_.back();
    unidadesLibres_.pop_back();
  } else {
    unidad = new CuadroImagen(this);
    unidad->setAlignment(Qt::AlignCenter);
    FijarFondo(unidad, FondoUnidad);
    unidad->FijarPulsable(true);
    connect(unidad, &CuadroImagen::Click, this, [this, unidad] { picUnidad_Click(CasillaDe(unidad)); });
    connect(unidad, &CuadroImagen::Movido, this, [this, unidad] { picUnidad_MouseMove(CasillaDe(unidad)); });
  }
  unidad->setEnabled(unidadesActivas_);
  Unidad(casilla) = unidad;
  ColocarUnidad(unidad, casilla);
  MostrarImagenUnidad(unidad, casilla);
  unidad->raise();
  unidad->show();
  return unidad;
}

void frmEnJuego::RetirarUnidad(int casilla) {
  CuadroImagen* unidad = Unidad(casilla);
  if (!unidad) return;
  // Hidden, never deleted here: its own mouse handler may still be running.
  Seleccionar(unidad, false);
  unidad->hide();
  unidad->setObjectName(QString());
  unidadesLibres_.push_back(unidad);
  Unidad(casilla) = nullptr;
}

void frmEnJuego::ColocarUnidad(CuadroImagen* unidad, int casilla) {
  const Casilla& c = Tabla()[casilla];
  unidad->setObjectName(QStringLiteral("picUnidad_") + QString::number(casilla));
  unidad->setGeometry(twips(c.PosYTwips, c.PosXTwips, LadoUnidadTwips, LadoUnidadTwips));
  unidad->setToolTip(TextoCuadro(casilla));
}

void frmEnJuego::MostrarImagenUnidad(CuadroImagen* unidad, int casilla) {
  const Casilla& c = Tabla()[casilla];
  unidad->FijarImagen(marco_.imagenes().Imagen(RutaImagenUnidad(estado_, c.TUnidad, c.Jugador)));
  unidad->setAccessibleName(NombreUnidadEnCuadro(c.TUnidad, c.Jugador, TextoCuadro(casilla)));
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
    marcador->FijarPulsable(true);
    marcador->FijarContorno(true);
    marcador->setCursor(Qt::PointingHandCursor);
    connect(marcador, &CuadroImagen::Click, this,
            [this, marcador] { picMovimientoPermitido_Click(CasillaDe(marcador)); });
    connect(marcador, &CuadroImagen::Movido, this,
            [this, marcador] { picMovimientoPermitido_MouseMove(CasillaDe(marcador)); });
  }
  marcador->FijarPulsable(true);
  const Casilla& c = estado_.Casillas[casilla];
  const QString cuadro = TextoCuadro(casilla);
  marcador->setObjectName(QStringLiteral("picMovimientoPermitido_") + QString::number(casilla));
  marcador->setGeometry(twips(c.PosYTwips, c.PosXTwips, LadoMarcadorTwips, LadoMarcadorTwips));
  marcador->setToolTip(cuadro);
  marcador->setAccessibleName(tr("Mover a %1").arg(cuadro));
  marcador->raise();
  marcador->show();
  Marcador(casilla) = marcador;
}

void frmEnJuego::QuitarMarcadores() {
  for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
    if (CuadroImagen* m = Marcador(n)) {
      // Hidden, never deleted here: the clicked marker is still in its own
      // mouse handler.
      m->hide();
      m->setObjectName(QString());
      marcadoresLibres_.push_back(m);
      Marcador(n) = nullptr;
    }
  }
}

void frmEnJuego::Seleccionar(CuadroImagen* unidad, bool seleccionada) {
  const auto aspecto = seleccionada ? CuadroImagen::Aspecto::TresDimensiones : CuadroImagen::Aspecto::Plano;
  if (unidad->aspecto() == aspecto) return;
  unidad->FijarAspecto(aspecto);
  unidad->setAccessibleDescription(seleccionada ? tr("Seleccionada") : QString());
  if (seleccionada) {
    const int m = AnchoMarcoSeleccion;
    marcoSeleccion->setGeometry(unidad->geometry().adjusted(-m, -m, m, m));
    marcoSeleccion->raise();
    marcoSeleccion->stackUnder(unidad);
    marcoSeleccion->show();
  } else if (marcoSeleccion->geometry().center() == unidad->geometry().center()) {
    marcoSeleccion->hide();
  }
}

void frmEnJuego::QuitarSeleccion() {
  if (const std::optional<int> s = UnidadSeleccionada()) Seleccionar(Unidad(*s), false);
  QuitarMarcadores();
}

void frmEnJuego::CasillasCambiadas(const std::vector<int>& casillas) {
  deslizamiento->Terminar();
  QuitarSeleccion();
  // The live game moved on: the board shows it again.
  if (viendo_) CambiarVista(std::nullopt);
  const std::optional<FotoJugada> foto = FotografiarJugada(casillas);
  jugadasDibujadas_ = Partida().JugadasHechas();
  Redibujar(casillas);
  if (foto) deslizamiento->Empezar(foto->unidad, foto->desde, foto->hasta, foto->capturada, foto->fondo);
}

std::optional<frmEnJuego::FotoJugada> frmEnJuego::FotografiarJugada(const std::vector<int>& casillas) const {
  // Only one move more than the board shows slides: an undo, a jump or a
  // position from the shared file is drawn at once.
  const std::optional<RegistroJugada> ultima = Partida().UltimaJugada();
  if (!ultima || ultima->posicionNueva || Partida().JugadasHechas() != jugadasDibujadas_ + 1) return std::nullopt;
  const bool soloLaJugada = casillas.size() == 2 && std::is_permutation(casillas.begin(), casillas.end(),
                                                                        std::begin({ultima->origen, ultima->destino}));
  if (!soloLaJugada) return std::nullopt;
  CuadroImagen* unidad = Unidad(ultima->origen);
  if (!unidad || !isVisible() || !LeerAnimarMovimientos()) return std::nullopt;
  FotoJugada f;
  f.unidad = unidad->grab();
  f.desde = unidad->geometry();
  const Casilla& c = estado_.Casillas[ultima->destino];
  f.hasta = twips(c.PosYTwips, c.PosXTwips, LadoUnidadTwips, LadoUnidadTwips);
  if (CuadroImagen* tomada = Unidad(ultima->destino)) f.capturada = tomada->grab();
  f.fondo = picTablero->grab(f.hasta.translated(-picTablero->pos()));
  return f;
}

void frmEnJuego::Redibujar(const std::vector<int>& casillas) {
  const TablaCasillas& tabla = Tabla();
  // The unit that left a square goes where it arrived, so its own picture
  // moves; a captured unit's picture leaves, so one picture stands there.
  for (const int n : casillas) {
    if (tabla[n].Jugador == 0) RetirarUnidad(n);
  }
  for (const int n : casillas) {
    if (tabla[n].Jugador == 0) continue;
    if (CuadroImagen* unidad = Unidad(n)) {
      ColocarUnidad(unidad, n);
      MostrarImagenUnidad(unidad, n);
      unidad->raise();
    } else {
      CrearUnidad(n);
    }
  }
}

void frmEnJuego::EstadoCambiado() {
  if (!sesion_) return;
  const PartidaEnCurso& partida = Partida();
  // A computer's move that was shown and then taken back, by an undo or a change of opponent.
  if (tmrComputadora.isActive() && !partida.JugadaAnunciada()) {
    tmrComputadora.stop();
    QuitarSeleccion();
  }
  // Whatever the person had selected of a side that the computer now plays.
  if (partida.ComputadoraEnTurno() && !partida.JugadaAnunciada() && UnidadSeleccionada()) QuitarSeleccion();
  if (partida.Terminada()) QuitarSeleccion();
  // Who sits where changes rarely: the names follow only then.
  if (partida.AsientosActuales() != asientosNombrados_) PonerNombres();
  MostrarEstados();
  MostrarUnidadesActivas(!partida.Terminada());
  MostrarUltimaJugada();
  PonerTitulo();
  AnunciarJugadasNuevas();
}

void frmEnJuego::PonerNombres() {
  // The computer is named where its side is, not only in the caption while it thinks.
  const Asientos& asientos = Partida().AsientosActuales();
  asientosNombrados_ = asientos;
  for (const auto& [etiqueta, jugador] : {std::pair{lblJ1, 1}, std::pair{lblJ2, 2}}) {
    const bool computadora = !asientos.enRed && asientos.De(jugador).computadora;
    //: Under "Jugador 2" when the computer plays that side.
    const QString nombre = computadora ? QString::fromStdString(NombreJugador(jugador)).toHtmlEscaped() +
                                             QStringLiteral("<br><span style=\"font-size:7.5pt\">") +
                                             tr("Computadora").toHtmlEscaped() + QStringLiteral("</span>")
                                       : QString::fromStdString(NombreJugador(jugador));
    if (etiqueta->text() != nombre) etiqueta->setText(nombre);
  }
}

void frmEnJuego::MostrarEstados() {
  const FinJuego& fin = Partida().Fin();
  // A network game won says "Victoria" and "Derrota" there, on both computers.
  const bool enRed = Partida().AsientosActuales().enRed;
  if (enRed && fin.desenlace == Desenlace::Victoria) {
    (fin.ganador == 1 ? lblJ1_Estado : lblJ2_Estado)->setText(tr("Victoria"));
    (fin.ganador == 1 ? lblJ2_Estado : lblJ1_Estado)->setText(tr("Derrota"));
  } else {
    lblJ1_Estado->setText(QString::fromStdString(EstadoJugador(estado_, 1)));
    lblJ2_Estado->setText(QString::fromStdString(EstadoJugador(estado_, 2)));
  }
  const bool finEnRed = enRed && fin.Terminada();
  const QString situacion = finEnRed ? QString() : QString::fromStdString(TextoSituacion(estado_, fin));
  if (lblSituacion->text() != situacion) lblSituacion->setText(situacion);
  const int jugador = fin.desenlace == Desenlace::Victoria ? fin.ganador : fin.Terminada() ? 0 : estado_.JugadorActual;
  Colorear(lblSituacion, QPalette::WindowText,
           jugador == 1   ? ColorJugador1
           : jugador == 2 ? ColorJugador2
                          : QColor(Qt::black));
}

void frmEnJuego::MostrarUnidadesActivas(bool activas) {
  if (activas == unidadesActivas_) return;
  unidadesActivas_ = activas;
  if (!activas && !estiloInactivo_) estiloInactivo_ = std::make_unique<EstiloUnidadInactiva>();
  for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
    if (!Unidad(n)) continue;
    if (!activas) Unidad(n)->setStyle(estiloInactivo_.get());
    Unidad(n)->setEnabled(activas);
  }
  for (CuadroImagen* libre : unidadesLibres_) {
    if (!activas) libre->setStyle(estiloInactivo_.get());
  }
}

void frmEnJuego::MostrarUltimaJugada() {
  std::optional<RegistroJugada> ultima = Partida().UltimaJugada();
  if (viendo_) ultima = *viendo_ ? std::optional(Partida().Jugadas()[*viendo_ - 1]) : std::nullopt;
  if (!ultima || ultima->posicionNueva) {
    marcaUltimaOrigen->hide();
    marcaUltimaDestino->hide();
    return;
  }
  const struct {
    QWidget* marca;
    int casilla;
    QString texto;
  } marcas[] = {{marcaUltimaOrigen, ultima->origen, tr("Último movimiento desde %1")},
                {marcaUltimaDestino, ultima->destino, tr("Último movimiento hasta %1")}};
  for (const auto& m : marcas) {
    const Casilla& c = estado_.Casillas[m.casilla];
    m.marca->setGeometry(twips(c.PosYTwips - MargenUltimaJugada, c.PosXTwips - MargenUltimaJugada,
                               LadoUnidadTwips + 2 * MargenUltimaJugada, LadoUnidadTwips + 2 * MargenUltimaJugada));
    m.marca->setAccessibleName(m.texto.arg(TextoCuadro(m.casilla)));
    m.marca->show();
  }
}

void frmEnJuego::PartidaTerminada(const FinJuego&) {
  tmrComputadora.stop();
  // A hint shown for the move that never came (a resignation).
  QuitarSugerencia();
  // The end shows before its message does, and the last move is told before it too.
  MostrarEstados();
  PonerTitulo();
  AnunciarJugadasNuevas();
}

void frmEnJuego::JugadaComputadoraAnunciada(motor::Jugada jugada) {
  if (viendo_) CambiarVista(std::nullopt);
  QuitarSugerencia();
  if (UnidadSeleccionada() != jugada.origen) MostrarSeleccion(jugada.origen);
  // Shown, not offered: nothing the person presses acts on them.
  for (int n = 1; n <= estado_.TotalCasillas(); ++n)
    if (CuadroImagen* m = Marcador(n)) m->FijarPulsable(false);
  tmrComputadora.start(sesion_->Ajustes().pausaEntreJugadas);
}

void frmEnJuego::tmrComputadora_Timer() {
  if (sesion_) Partida().HacerJugadaComputadora();
}

void frmEnJuego::PonerTitulo() {
  const PartidaEnCurso& partida = Partida();
  const FinJuego& fin = partida.Fin();
  // A network game won: each computer says how it ended for its own player.
  // Until then the countdown there is network play's to write.
  if (partida.AsientosActuales().enRed) {
    if (fin.desenlace == Desenlace::Victoria)
      setWindowTitle(fin.ganador == estado_.JugadorActualRed ? tr("Victoria - Juego finalizado")
                                                             : QString::fromStdString(Traducir("Red", TituloDerrota)));
    return;
  }
  if (partida.Pensando())
    setWindowTitle(tr(TituloPensando));
  else if (windowTitle() == tr(TituloPensando))
    setWindowTitle(tr(TituloEnJuego));
}

void frmEnJuego::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::LanguageChange && sesion_) {
    // Every text the window made, in the new language; network play's
    // captions come back at its next refresh.
    picTablero->setAccessibleName(tr("Tablero"));
    PonerNombres();
    for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
      if (CuadroImagen* unidad = Unidad(n)) {
        ColocarUnidad(unidad, n);
        MostrarImagenUnidad(unidad, n);
        if (unidad->aspecto() == CuadroImagen::Aspecto::TresDimensiones)
          unidad->setAccessibleDescription(tr("Seleccionada"));
      }
      if (CuadroImagen* marcador = Marcador(n)) {
        marcador->setToolTip(TextoCuadro(n));
        marcador->setAccessibleName(tr("Mover a %1").arg(TextoCuadro(n)));
      }
    }
    picTablero->setToolTip(QString());
    MostrarEstados();
    MostrarUltimaJugada();
    if (viendo_) CambiarVista(viendo_);
    if (sugerencia_) MostrarSugerencia(*sugerencia_);
    if (!Partida().AsientosActuales().enRed)
      setWindowTitle(Partida().Pensando() ? tr(TituloPensando) : tr(TituloEnJuego));
    else
      PonerTitulo();
    DescribirCursor();
  }
  QWidget::changeEvent(evento);
}

CuadroImagen* frmEnJuego::picUnidad(int n) const { return TablaCasillas::EsValida(n) ? Unidad(n) : nullptr; }

CuadroImagen* frmEnJuego::picMovimientoPermitido(int n) const {
  return TablaCasillas::EsValida(n) ? Marcador(n) : nullptr;
}

std::optional<int> frmEnJuego::UnidadSeleccionada() const {
  for (int n = 1; n <= estado_.TotalCasillas(); ++n) {
    if (Unidad(n) && Unidad(n)->aspecto() == CuadroImagen::Aspecto::TresDimensiones) return n;
  }
  return std::nullopt;
}

int frmEnJuego::CasillaDe(const CuadroImagen* cuadro) const {
  for (int n = 1; n <= MaximoCasillas; ++n) {
    if (Unidad(n) == cuadro || Marcador(n) == cuadro) return n;
  }
  return 0;
}

QString frmEnJuego::TextoCuadro(int casilla) const {
  const Casilla& c = estado_.Casillas[casilla];
  return ::TextoCuadro(QString::number(casilla), c.PosX, c.PosY);
}
