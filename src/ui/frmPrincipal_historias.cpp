// The main window's side of a game's story: the game in progress written
// after every move and offered again at start-up, the stories of saved games
// brought back when they are loaded, and the recent games.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <filesystem>

#include "core/arranque.h"
#include "core/disco.h"
#include "files/partida.h"
#include "frmPrincipal.h"
#include "idioma.h"
#include "lista_movimientos.h"

namespace {

constexpr const char* ClaveRecientes = "PartidasRecientes";
constexpr int RecientesMaximas = 5;

// A path in the form RutaQt gives is kept as text when it is UTF-8, and as
// its bytes when it is not, which text would lose.
void GuardarRecientes(const QStringList& lista) {
  QVariantList valores;
  for (const QString& ruta : lista) {
    if (RutaVisible(ruta) == ruta)
      valores << ruta;
    else
      valores << QVariant(QByteArray::fromStdString(RutaNativa(ruta)));
  }
  AjustesDelUsuario()->setValue(ClaveRecientes, valores);
}

QString Reciente(const QVariant& valor) {
  if (valor.typeId() == QMetaType::QByteArray) return RutaQt(valor.toByteArray().toStdString());
  return valor.toString();
}

// The Spanish sources; the window shows them translated.
constexpr const char* PreguntaContinuar =
    QT_TRANSLATE_NOOP("frmPrincipal", "Hay una partida sin terminar. ¿Continuarla?");

}  // namespace

void frmPrincipal::PrepararHistorias() {
  almacen_ = std::make_unique<AlmacenHistorias>(CarpetaDatosUsuario());
  for (const char* sub : {"", "historias", "red"}) {
    std::error_code ignorado;
    std::filesystem::create_directories(std::filesystem::path(almacen_->Carpeta()) / sub, ignorado);
  }
  // The writer's thread tells a failure; the window tells the player, once a game.
  escritor_ = std::make_unique<EscrituraDiferida>([this](const std::string& ruta, const std::string& motivo) {
    QMetaObject::invokeMethod(
        this, [this, ruta, motivo] { AvisarFalloHistoria(ruta, motivo); }, Qt::QueuedConnection);
  });
}

void frmPrincipal::AvisarFalloHistoria(const std::string& ruta, const std::string& motivo) {
  if (falloHistoriaAvisado_) return;
  falloHistoriaAvisado_ = true;
  avisos_.Informar(enJuego_ ? static_cast<QWidget*>(enJuego_) : this,
                   tr("No se puede guardar la partida en curso en \"%1\" (%2). El juego sigue, pero si el programa "
                      "se cierra de golpe se perderá.")
                       .arg(QString::fromStdString(ruta), QString::fromStdString(motivo)),
                   TituloAplicacion, Avisos::Icono::Exclamacion);
}

std::string frmPrincipal::RutaHistoriaEnCurso() const {
  if (!sesion_ || !almacen_) return {};
  if (sesion_->Partida().AsientosActuales().enRed)
    return almacen_->RutaDeRed(estado_.RutaJuegoRed, estado_.JugadorActualRed);
  return almacen_->RutaEnCurso();
}

EscrituraDiferida::HacerTexto frmPrincipal::TextoConAnalisis() const {
  // What the game is now, copied here; the text is made on the writer's thread.
  const AnalisisPartida* a = sesion_->Analisis();
  return [h = sesion_->Partida().Historia(), a = a ? std::optional(*a) : std::nullopt] {
    return std::optional(TextoHistoria(h) + (a ? TextoAnalisis(*a) : std::string()));
  };
}

void frmPrincipal::ProgramarHistoria() {
  // Once the move and all it brings about (a pass, the turn) are done.
  if (AutoguardadoActivo && !tmrHistoria_.isActive()) tmrHistoria_.start();
}

void frmPrincipal::EscribirHistoria() {
  if (!sesion_ || !escritor_) return;
  const PartidaEnCurso& partida = sesion_->Partida();
  const std::string ruta = RutaHistoriaEnCurso();
  // A finished game needs no continuing; a network game keeps its story to the end.
  if (partida.Terminada() && !partida.AsientosActuales().enRed) {
    escritor_->Pedir(ruta, std::nullopt);
  } else {
    // The text of a long game is made on the writer's thread, not in the move.
    escritor_->Pedir(ruta, TextoConAnalisis());
  }
}

void frmPrincipal::OlvidarHistoriaEnCurso() {
  tmrHistoria_.stop();
  if (sesion_ && escritor_ && !sesion_->Partida().AsientosActuales().enRed)
    escritor_->Pedir(almacen_->RutaEnCurso(), std::nullopt);
}

void frmPrincipal::OfrecerContinuar() {
  if (!almacen_) return;
  const LecturaHistoria l = almacen_->Leer(almacen_->RutaEnCurso());
  if (l.falta) return;
  std::string motivo;
  // One that cannot be continued is not offered: it waits, never lost, where
  // the last game set aside does.
  if (!l.historia || !PartidaEnCurso::HistoriaValida(*l.historia, estado_, &motivo)) {
    almacen_->Apartar();
    const std::string texto =
        l.historia ? Formatear(Traducir("Historia", "No se puede leer la partida guardada en \"%1\": %2."),
                               {almacen_->RutaEnCurso(), motivo})
                   : l.error;
    avisos_.Informar(this, QString::fromStdString(texto), TituloAplicacion, Avisos::Icono::Exclamacion);
    return;
  }
  if (!avisos_.Preguntar(this, tr(PreguntaContinuar), Avisos::Icono::Informacion)) {
    almacen_->Apartar();
    return;
  }
  const std::string banderas = estado_.PermitirBanderas;
  const int movPorTurno = estado_.MovPorTurno;
  EmpezarPartida(l.historia->asientos);
  sesion_->Partida().Restaurar(*l.historia);
  sesion_->FijarAnalisis(l.analisis);
  AbrirEnJuego();
  if (estado_.PermitirBanderas != banderas || estado_.MovPorTurno != movPorTurno) {
    // The settings file keeps what it says; the game, its own rules until it closes.
    opcionesAjustes_ = {banderas, movPorTurno};
    avisos_.Informar(
        enJuego_,
        tr("La partida se juega con sus propias opciones: \"Permitir más de 1 Bandera\" %1 y %2 movimientos por "
           "Turno. Las opciones vuelven a ser las de antes al cerrar el Tablero.")
            .arg(estado_.PermitirBanderas == "0" ? tr("desactivada") : tr("activada"))
            .arg(estado_.MovPorTurno),
        TituloAplicacion, Avisos::Icono::Informacion);
  }
}

void frmPrincipal::DevolverOpciones() {
  if (!opcionesAjustes_) return;
  estado_.PermitirBanderas = opcionesAjustes_->first;
  estado_.MovPorTurno = static_cast<std::uint8_t>(opcionesAjustes_->second);
  opcionesAjustes_.reset();
}

void frmPrincipal::GuardarHistoriaDeArchivo(const std::string& bytes) {
  if (!sesion_ || !escritor_) return;
  escritor_->Pedir(almacen_->RutaDeArchivo(bytes), TextoConAnalisis());
  almacen_->Recortar();
}

bool frmPrincipal::RecuperarHistoria(const std::string& ruta) {
  if (!sesion_ || !almacen_) return false;
  // A story not yet on disk is the one just asked for.
  if (escritor_) escritor_->Esperar();
  const LecturaHistoria l = almacen_->Leer(ruta);
  if (!l.historia) {
    // A damaged one is set aside, told once, and the game loads as it would without it.
    if (!l.falta) {
      std::error_code ignorado;
      std::filesystem::rename(ruta, ruta + ".danada", ignorado);
      avisos_.Informar(this,
                       tr("La lista de movimientos de esta partida no se pudo recuperar: %1 La partida se carga sin "
                          "ella.")
                           .arg(QString::fromStdString(l.error)),
                       TituloAplicacion, Avisos::Icono::Exclamacion);
    }
    return false;
  }
  // Only a story played under the rules set now, and seated as this game is,
  // is this game's: a saved game is played on by whoever the options seat now.
  HistoriaPartida h = *l.historia;
  const Asientos asientos = sesion_->Partida().AsientosActuales();
  if (h.asientos.enRed != asientos.enRed || h.permitirBanderas != estado_.PermitirBanderas ||
      h.movPorTurno != std::max<int>(1, estado_.MovPorTurno) ||
      (asientos.enRed && h.jugadorActualRed != estado_.JugadorActualRed))
    return false;
  h.asientos = asientos;
  const Principal cargado = estado_;
  if (sesion_->Partida().Restaurar(h) && TextoPartida(estado_) == TextoPartida(cargado)) {
    sesion_->FijarAnalisis(l.analisis);
    sesion_->Partida().MarcarGuardada();
    return true;
  }
  // Not the position of the file after all: the file as it was loaded, afresh.
  modeloMovimientos->Fijar(nullptr, nullptr);
  sesion_.reset();
  estado_ = cargado;
  EmpezarPartida(asientos);
  return false;
}

bool frmPrincipal::RecuperarHistoriaDeArchivo(const std::string& bytes) {
  return almacen_ && RecuperarHistoria(almacen_->RutaDeArchivo(bytes));
}

bool frmPrincipal::RecuperarHistoriaDeRed() {
  return almacen_ && RecuperarHistoria(almacen_->RutaDeRed(estado_.RutaJuegoRed, estado_.JugadorActualRed));
}

QStringList frmPrincipal::PartidasRecientes() const {
  const QVariant valor = AjustesDelUsuario()->value(ClaveRecientes);
  // One entry comes back from the settings file as that entry alone.
  if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray) return {Reciente(valor)};
  QStringList lista;
  for (const QVariant& v : valor.toList()) lista << Reciente(v);
  return lista;
}

void frmPrincipal::AnotarReciente(const std::string& ruta) {
  const QString r = RutaQt(ruta);
  QStringList lista = PartidasRecientes();
  lista.removeAll(r);
  lista.prepend(r);
  while (lista.size() > RecientesMaximas) lista.removeLast();
  GuardarRecientes(lista);
  PonerRecientes();
}

void frmPrincipal::PonerRecientes() {
  mnuPartidasRecientes->clear();
  const QStringList lista = PartidasRecientes();
  for (int k = 0; k < lista.size(); ++k) {
    const QString ruta = lista[k];
    QAction* a = mnuPartidasRecientes->addAction(
        QStringLiteral("&%1 %2").arg(k + 1).arg(RutaVisible(QFileInfo(ruta).fileName())));
    a->setObjectName(QStringLiteral("mnuReciente_%1").arg(k + 1));
    a->setToolTip(RutaVisible(ruta));
    connect(a, &QAction::triggered, this, [this, ruta] { AbrirReciente(RutaNativa(ruta)); });
  }
  mnuPartidasRecientes->setEnabled(!lista.isEmpty());
}

void frmPrincipal::AbrirReciente(const std::string& ruta) {
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec)) {
    QStringList lista = PartidasRecientes();
    lista.removeAll(RutaQt(ruta));
    GuardarRecientes(lista);
    PonerRecientes();
    avisos_.Informar(
        this, tr("El archivo \"%1\" ya no está: se quita de las partidas recientes.").arg(QString::fromStdString(ruta)),
        TituloAplicacion, Avisos::Icono::Exclamacion);
    return;
  }
  CargarJuegoDe(ruta);
}
