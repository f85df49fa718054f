// The four file commands of the main window: games and templates.
#include <QMdiArea>

#include "core/disco.h"
#include "core/tablero.h"
#include "files/partida.h"
#include "frmPrincipal.h"

namespace {

DialogoArchivos::Peticion Peticion(const QString& titulo, const std::string& carpeta, const std::string& nombre) {
  return {titulo, RutaQt(carpeta), RutaQt(nombre), FiltrosArchivosDeTexto()};
}

// A failure is shown with the warning icon.
void AvisarFallo(Avisos& avisos, QWidget* padre, const std::string& mensaje) {
  avisos.Informar(padre, QString::fromStdString(mensaje), TituloAplicacion, Avisos::Icono::Exclamacion);
}

}  // namespace

std::optional<ErrorArchivo> frmPrincipal::GuardarJuegoEn(const std::string& ruta) {
  return GuardarPartida(estado_, ruta);
}

void frmPrincipal::mnuGuardarJuego_Click() {
  std::string ruta = estado_.RutaJuegoRed;
  if (!estado_.JuegoEnRed) {
    const auto elegido = cMd_.Guardar(
        this, Peticion(tr("Guardar Juego"), estado_.RutaJuegosGuardados, NombreJuegoGuardado(MomentoLocalActual())));
    if (!elegido) return;
    ruta = ConExtensionTxt(RutaNativa(*elegido));
  }
  const auto error = GuardarJuegoEn(ruta);
  // In network play a failed write is tried again at the next refresh.
  if (error && !estado_.JuegoEnRed) AvisarFallo(avisos_, this, error->mensaje);
  if (error || !sesion_) return;
  sesion_->Partida().MarcarGuardada();
  if (estado_.JuegoEnRed) return;
  // The file stays as the game has always written it; its story goes beside,
  // in the user's data folder, under the file's bytes.
  GuardarHistoriaDeArchivo(TextoPartida(estado_));
  AnotarReciente(ruta);
}

void frmPrincipal::mnuCargarJuego_Click() {
  ultimaCargaAceptada_ = false;
  std::string ruta = estado_.RutaJuegoRed;
  if (!estado_.JuegoEnRed) {
    estado_.CargaCancelada = false;
    const auto elegido = cMd_.Abrir(this, Peticion(tr("Cargar Juego"), estado_.RutaJuegosGuardados, ""));
    if (!elegido) {
      estado_.CargaCancelada = true;
      return;
    }
    ruta = RutaNativa(*elegido);
  }
  CargarJuegoDe(ruta);
}

void frmPrincipal::CargarJuegoDe(const std::string& ruta) {
  ultimaCargaAceptada_ = false;
  // The whole file is read and checked before anything changes.
  const CargaPartida carga = CargarPartida(ruta, estado_);
  if (!carga.Aceptada()) {
    if (!estado_.JuegoEnRed) AvisarFallo(avisos_, this, carga.Error->mensaje);
    return;
  }
  // A game still open is another game: the player is asked before it goes.
  if (enJuego_ && !CerrarHija(enJuego_)) return;
  estado_.RutaJuegoRed = ruta;
  AplicarPartida(estado_, carga);
  ultimaCargaAceptada_ = true;
  if (nuevoJuego_) CerrarHija(nuevoJuego_);
  if (!sesion_) {
    EmpezarPartida(Asientos::DePrincipal(estado_));
    if (const std::optional<std::string> bytes = LeerArchivo(ruta)) RecuperarHistoriaDeArchivo(*bytes);
    AnotarReciente(ruta);
  }
  AbrirEnJuego();
}

void frmPrincipal::mnuGuardarPlantilla_Click() {
  const auto elegido = cMd_.Guardar(
      this, Peticion(tr("Guardar Plantilla"), estado_.RutaPlantillas, NombrePlantilla(MomentoLocalActual())));
  if (!elegido) return;
  if (const auto error = GuardarPlantilla(estado_, ConExtensionTxt(RutaNativa(*elegido))))
    AvisarFallo(avisos_, this, error->mensaje);
}

void frmPrincipal::mnuCargarPlantilla_Click() {
  const auto elegido = cMd_.Abrir(this, Peticion(tr("Cargar Plantilla"), estado_.RutaPlantillas, ""));
  if (!elegido) return;
  // Checked whole first: a refused template leaves the open setup window as it was.
  const CargaPlantilla carga = CargarPlantilla(RutaNativa(*elegido), CasillasPlantillaNueva(estado_));
  if (!carga.Aceptada()) {
    AvisarFallo(avisos_, this, carga.Error->mensaje);
    return;
  }
  if (nuevoJuego_) CerrarHija(nuevoJuego_);
  frmNuevoJuego* ventana = AbrirNuevoJuego();
  AplicarPlantilla(estado_, carga);
  ventana->MostrarPlantilla();
}
