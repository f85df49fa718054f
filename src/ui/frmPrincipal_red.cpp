// The main window's side of network play: the timer, and the game window as
// the network player sees it.
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <QToolTip>
#include <filesystem>

#include "core/arranque.h"
#include "frmPrincipal.h"
#include "twips.h"

class frmPrincipal::VistaRedVentanas : public VistaRed {
 public:
  explicit VistaRedVentanas(frmPrincipal& w) : w_(w) {}

  void CerrarEnJuego() override {
    // Nothing of the frame is painted again until the new window stands
    // where the old one stood, so the swap does not blink.
    w_.area_->setUpdatesEnabled(false);
    consejoVisible_ = QToolTip::isVisible();
    frmEnJuego* ventana = w_.EnJuego();
    if (!ventana) return;
    const QPoint donde = PosicionVentana(ventana);
    w_.TopEnJuego = QString::number(qRound(aTwips(donde.y())));
    w_.LeftEnJuego = QString::number(qRound(aTwips(donde.x())));
    // Only its pictures go: the game, its list and its story stay.
    w_.reconstruyendo_ = true;
    CerrarHija(ventana);
    w_.reconstruyendo_ = false;
  }

  void RecibirPartida(const CargaPartida& carga, bool callarSalto) override {
    if (!w_.sesion_) {
      AplicarPartida(w_.estado_, carga);
      return;
    }
    // What the game has to say of the turn waits for the board to be back.
    w_.recibiendo_ = true;
    w_.sesion_->Partida().RecibirTurno({carga.Casillas, carga.Lado, carga.JugadorActual, carga.Ganador}, callarSalto);
    w_.recibiendo_ = false;
  }

  void AbrirEnJuego() override {
    frmEnJuego* ventana = w_.AbrirEnJuego();
    FijarPosicion(ventana, w_.LeftEnJuego.toInt(), w_.TopEnJuego.toInt());
    w_.area_->setUpdatesEnabled(true);
    if (consejoVisible_) MostrarConsejoBajoElPuntero(ventana);
    // Shown once the refresh is over: the network player must have noted the
    // file before a pass of this side is written.
    if (!w_.avisosRecibidos_.empty())
      QTimer::singleShot(0, &w_, [this] {
        while (!w_.avisosRecibidos_.empty()) {
          const std::string texto = w_.avisosRecibidos_.front();
          w_.avisosRecibidos_.erase(w_.avisosRecibidos_.begin());
          w_.Informar(texto);
        }
      });
  }

  void FijarTitulo(const std::string& titulo) override {
    if (frmEnJuego* ventana = w_.EnJuego()) ventana->setWindowTitle(QString::fromStdString(titulo));
  }

  // Network play never waits for OK: the box stays up beside the game while
  // the refreshes go on. It belongs to the main window, so a rebuild of the
  // game window leaves it standing.
  void Informar(const std::string& texto) override {
    w_.avisos_.Anunciar(&w_, QString::fromStdString(texto), TituloAplicacion, Avisos::Icono::Informacion);
  }

  void Advertir(const std::string& texto) override {
    w_.avisos_.Anunciar(&w_, QString::fromStdString(texto), TituloAplicacion, Avisos::Icono::Exclamacion);
  }

  void Reloj(bool encendido) override {
    if (encendido) {
      w_.tmrRed.start();
    } else {
      w_.tmrRed.stop();
      w_.vigiaRed.Detener();
    }
  }

 private:
  // The square tooltip the pointer was showing belonged to the old window;
  // the new one answers for the same spot at once.
  static void MostrarConsejoBajoElPuntero(frmEnJuego* ventana) {
    const QPoint puntero = QCursor::pos();
    QWidget* debajo = QApplication::widgetAt(puntero);
    if (!debajo || !ventana->isAncestorOf(debajo)) return;
    QHelpEvent consejo(QEvent::ToolTip, debajo->mapFromGlobal(puntero), puntero);
    QApplication::sendEvent(debajo, &consejo);
  }

  frmPrincipal& w_;
  bool consejoVisible_ = false;
};

void frmPrincipal::tmrRed_Timer() {
  if (jugadorRed_) jugadorRed_->Tick();
}

void frmPrincipal::CargarJuegoEnRed() {
  ultimaCargaAceptada_ = false;
  estado_.CargaCancelada = false;
  const auto elegido =
      cMd_.Abrir(this, {tr("Cargar Juego"), RutaQt(estado_.RutaJuegosGuardados), QString(), FiltrosArchivosDeTexto()});
  if (!elegido) {
    estado_.CargaCancelada = true;
    return;
  }
  const std::string ruta = RutaNativa(*elegido);
  // Checked whole first: a file that could never carry a turn changes nothing.
  const UnionRed union_ = PrepararUnion(ruta, estado_, entornoRed_);
  if (!union_.Aceptada()) {
    avisos_.Informar(this, QString::fromStdString(*union_.error), TituloAplicacion, Avisos::Icono::Exclamacion);
    return;
  }
  // A game window still open holds another game: it is built afresh from the
  // file, never kept with the old position on screen. A player who keeps
  // the local game open rather than abandon it changes nothing.
  if (enJuego_ && !CerrarHija(enJuego_)) return;
  if (nuevoJuego_) CerrarHija(nuevoJuego_);
  estado_.RutaJuegoRed = ruta;
  AplicarPartida(estado_, union_.carga);
  ultimaCargaAceptada_ = true;
  EmpezarPartida(Asientos::EnRed(estado_.JugadorActualRed));
  RecuperarHistoriaDeRed();
  almacen_->Recortar();
  AbrirEnJuego();
  IniciarJuegoEnRed(union_.texto);
}

void frmPrincipal::IniciarJuegoEnRed(const std::string& textoCargado) {
  if (!jugadorRed_) {
    vistaRed_ = std::make_unique<VistaRedVentanas>(*this);
    jugadorRed_ = std::make_unique<JugadorRed>(estado_, *vistaRed_, entornoRed_);
    // Each change of the shared file is looked at as it lands; the first one
    // after network play went off ends the watch.
    connect(&vigiaRed, &VigiaArchivo::Cambiado, this, [this] {
      if (estado_.JuegoEnRed)
        jugadorRed_->ArchivoCambiado();
      else
        vigiaRed.Detener();
    });
  }
  jugadorRed_->Iniciar(textoCargado);
  vigiaRed.Vigilar(QString::fromStdString(jugadorRed_->RutaArchivo()));
  ActualizarMenus();
}

void frmPrincipal::QuitarTemporalesDeArranque() {
  namespace fs = std::filesystem;
  // The user's data folder too, where a write of the game in progress killed
  // half-way leaves one.
  const fs::path datos = CarpetaDatosUsuario();
  for (const std::string& carpeta :
       {fs::path(estado_.RutaConfiguracion).parent_path().string(), estado_.RutaJuegosGuardados, estado_.RutaPlantillas,
        datos.string(), (datos / "historias").string(), (datos / "red").string()})
    if (!carpeta.empty()) QuitarTemporalesViejos(carpeta);
}
