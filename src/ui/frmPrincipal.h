// The main window: a frame for the child windows, the only menu bar, the file
// dialog and the one-second network timer. It owns the game in progress (a
// SesionJuego) and the actions on it; the game window is one of its views.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "computadora.h"
#include "core/escritura_diferida.h"
#include "core/principal.h"
#include "engine/motor.h"
#include "files/partida.h"
#include "frmEnJuego.h"
#include "frmNuevoJuego.h"
#include "frmOpciones.h"
#include "frmReglas.h"
#include "imagenes.h"
#include "juego/almacen_historias.h"
#include "marco_principal.h"
#include "network/red.h"
#include "servicios.h"
#include "sesion_juego.h"
#include "vigia_archivo.h"

class QAction;
class QDockWidget;
class QLabel;
class QPushButton;
class GraficoVentaja;
class ModeloMovimientos;
class VistaMovimientos;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

inline constexpr const char* PreguntaSalir = QT_TRANSLATE_NOOP("frmPrincipal", "¿Está seguro de salir y cerrar todo?");

// Which file entries of the Juego menu are shown, and the hint; an entry
// left out is hidden.
struct MenusVisibles {
  bool nuevoJuego = false;
  bool cargarJuego = false;
  bool guardarJuego = false;
  bool cargarPlantilla = false;
  bool guardarPlantilla = false;
  bool sugerirMovimiento = false;
};
// With no child window open: start a game, load one, or load a template.
inline constexpr MenusVisibles MenusSinVentana{.nuevoJuego = true, .cargarJuego = true, .cargarPlantilla = true};

// Where a top-level window goes so that it and its frame lie inside the
// screen's free area: smaller first, then moved; as it is when it fits.
// `cliente` is the window without its frame, `marco` the frame's thickness.
QRect GeometriaQueCabe(const QRect& cliente, const QMargins& marco, const QRect& disponible);

class frmPrincipal : public QMainWindow, public MarcoPrincipal, private VistaPartida {
  Q_OBJECT

 public:
  frmPrincipal(Principal& estado, Avisos& avisos, DialogoArchivos& cMd, QWidget* padre = nullptr);
  ~frmPrincipal() override;

  // Start-up, before the window is shown: icon, menus, place and size, then
  // the game state from the program folder, then the credits box.
  void Form_Load(const QString& carpetaPrograma);

  Principal& estado() override { return estado_; }
  Avisos& avisos() override { return avisos_; }
  DialogoArchivos& cMd() { return cMd_; }
  Imagenes& imagenes() override { return imagenes_; }
  QMdiArea* area() const override { return area_; }
  // The game in progress, from its start to the close of its window; none
  // without one.
  SesionJuego* Sesion() const { return sesion_.get(); }
  // Makes the computer opponent of each new game; a test may give a scripted one.
  std::function<std::unique_ptr<Computadora>()> FabricaComputadora;
  // The game in progress is written after every move; a benchmark may turn it off.
  bool AutoguardadoActivo = true;
  // Returns once every story asked of the disk so far is on it.
  void EsperarHistorias() {
    if (escritor_) escritor_->Esperar();
  }

  // The open child windows, or null.
  frmNuevoJuego* NuevoJuego() const { return nuevoJuego_; }
  frmEnJuego* EnJuego() const { return enJuego_; }
  frmOpciones* Opciones() const { return opciones_; }

  // Open (or, when already open, return) a child window; its Form_Load runs.
  // The game window shows the game in progress, or starts one on the board
  // as the state holds it.
  frmNuevoJuego* AbrirNuevoJuego();
  frmEnJuego* AbrirEnJuego();
  frmOpciones* AbrirOpciones();
  // Close a child window by its frame, as its close box would.
  static bool CerrarHija(QWidget* formulario) { return ::CerrarHija(formulario); }

  void MostrarMenus(const MenusVisibles& menus);

  void mnuNuevoJuego_Click();
  void mnuCargarJuego_Click();
  void mnuGuardarJuego_Click();
  void mnuCargarPlantilla_Click();
  void mnuGuardarPlantilla_Click();
  void mnuOpciones_Click();
  void mnuSugerirMovimiento_Click();
  void mnuReglas_Click();
  void mnuAcercaDe_Click();
  void mnuDeshacer_Click();
  void mnuRehacer_Click();
  void mnuRevancha_Click();
  void mnuDeclararRendicion_Click();
  // A person of this computer is in turn in a game in progress, and may resign.
  bool PuedeRendirse() const;
  void mnuListaMovimientos_Click(bool mostrar);
  void tmrRed_Timer();
  // Writes the game to a file; the error names the file.
  std::optional<ErrorArchivo> GuardarJuegoEn(const std::string& ruta);
  // Whether the last load command took a file (not cancelled, not refused).
  bool UltimaCargaAceptada() const { return ultimaCargaAceptada_; }
  // "Cargar Juego en Red": the load dialog, the shared file checked whole
  // before anything changes, a network game started afresh from it, then
  // network play on.
  void CargarJuegoEnRed() override;
  void IniciarPartida() override { AbrirEnJuego(); }
  void ContrincanteCambiado() override;

  QMenu* mnuJuego = nullptr;
  QAction* mnuNuevoJuego = nullptr;
  QAction* mnuCargarJuego = nullptr;
  // The last games saved or loaded, newest first.
  QMenu* mnuPartidasRecientes = nullptr;
  QAction* mnuGuardarJuego = nullptr;
  QAction* mnuCargarPlantilla = nullptr;
  QAction* mnuGuardarPlantilla = nullptr;
  QAction* mnuSugerirMovimiento = nullptr;
  QAction* mnuDeshacer = nullptr;
  QAction* mnuRehacer = nullptr;
  QAction* mnuRevancha = nullptr;
  QAction* mnuListaMovimientos = nullptr;
  QAction* mnuDeclararRendicion = nullptr;
  QAction* mnuSalir = nullptr;
  QAction* mnuSeparadorV1 = nullptr;
  QAction* mnuOpciones = nullptr;
  QMenu* mnuAyuda = nullptr;
  QAction* mnuReglas = nullptr;
  QAction* mnuAcercaDe = nullptr;
  frmReglas* Reglas() const { return reglas_; }

  // The list of moves of the open game, beside the game window, and under it
  // the analysis: its progress with a Stop, the graph of the advantage and
  // each player's summary.
  QDockWidget* dockMovimientos = nullptr;
  VistaMovimientos* lstMovimientos = nullptr;
  ModeloMovimientos* modeloMovimientos = nullptr;
  QLabel* lblAnalisis = nullptr;
  QPushButton* btnDetenerAnalisis = nullptr;
  GraficoVentaja* graficoVentaja = nullptr;
  // What the analysis found of the move shown while browsing, the better move named.
  QLabel* lblJugadaVista = nullptr;
  QLabel* lblResumenAnalisis = nullptr;
  QMenu* mnuAnalizarPartida = nullptr;
  QAction* mnuAnalizarRapido = nullptr;
  QAction* mnuAnalizarAFondo = nullptr;
  QAction* mnuDetenerAnalisis = nullptr;
  QAction* mnuSiguienteMarca = nullptr;  // F8, and Shift+F8 for the one before
  QAction* mnuMarcaAnterior = nullptr;
  QAction* mnuExportarAnalisis = nullptr;
  void AnalizarPartida(NivelAnalisis nivel);
  void mnuDetenerAnalisis_Click();
  void mnuExportarAnalisis_Click();

  QTimer tmrRed;
  // The shared file's watch, on while network play is: a turn is read as soon
  // as it lands, besides every refresh (frmPrincipal_red.cpp).
  VigiaArchivo vigiaRed;
  // The game window's place while a network refresh rebuilds it.
  QString TopEnJuego;
  QString LeftEnJuego;
  bool Saliendo() const override { return saliendo_; }

  // The computer player: one engine for the whole run, made when first
  // needed, sharing the endgame tables kept in CarpetaFinales.
  std::shared_ptr<motor::Motor> MotorComputadora();
  // No game needs the engine now (its window closed, or its game ended):
  // its memory goes back to the system until the next search.
  void LiberarMotor();
  std::shared_ptr<motor::TablaFinales> FinalesComputadora();
  // The clock of the moves' slides in every game window opened from now on;
  // a test gives its own, so a slide runs only when it says.
  std::function<std::int64_t()> RelojDeslizamiento;
  std::filesystem::path CarpetaFinales;
  AjustesComputadora ajustesComputadora;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  // A language chosen in the options window reaches the menus at once.
  void changeEvent(QEvent* evento) override;
  // The desktop tells the size of its frame only after the window shows:
  // then the window and its frame are fitted inside the screen's free area.
  void moveEvent(QMoveEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  QMdiSubWindow* Alojar(QWidget* formulario);
  void CrearMenus();
  void CrearMenuAyuda();
  // The list of moves in its dock, the keys that reach it and close the
  // active child window, and the list's panel.
  void CrearListaMovimientosYAtajos();
  void PonerTextos();
  // A child window tells the frame it has closed.
  void VentanaCerrada(QWidget* formulario);
  // A game starts, with its sides seated so; its window opens next.
  void EmpezarPartida(const Asientos& asientos);
  // The game window has closed for good: the game ends, and network play
  // with it, but for a win not yet written.
  void TerminarPartida();
  // The game's own entries of the Juego menu, as the game in progress allows.
  void ActualizarMenus();
  // Starts network play once the game in `textoCargado` has been loaded.
  void IniciarJuegoEnRed(const std::string& textoCargado);
  // "Cargar Juego" once the file is chosen; the game's story comes back with
  // it when one was kept of these very bytes.
  void CargarJuegoDe(const std::string& ruta);
  // The stories of games (frmPrincipal_historias.cpp).
  void PrepararHistorias();
  void AvisarFalloHistoria(const std::string& ruta, const std::string& motivo);
  std::string RutaHistoriaEnCurso() const;
  void ProgramarHistoria();
  // The game's story with its analysis, to be made into text on the writer's thread.
  EscrituraDiferida::HacerTexto TextoConAnalisis() const;
  void EscribirHistoria();
  void OlvidarHistoriaEnCurso();
  // At start-up: a game left unfinished is offered again.
  void OfrecerContinuar();
  // A game continued with rules of its own gives the settings back when it closes.
  void DevolverOpciones();
  void GuardarHistoriaDeArchivo(const std::string& bytes);
  bool RecuperarHistoria(const std::string& ruta);
  bool RecuperarHistoriaDeArchivo(const std::string& bytes);
  // A side that joins again the network game it played takes its list back.
  bool RecuperarHistoriaDeRed();
  QStringList PartidasRecientes() const;
  void AnotarReciente(const std::string& ruta);
  void PonerRecientes();
  void AbrirReciente(const std::string& ruta);
  // The analysis (frmPrincipal_analisis.cpp).
  void CrearPanelMovimientos();
  void CrearMenuAnalisis();
  void PonerTextosAnalisis();
  void AnalisisCambiado(std::optional<std::size_t> jugada);
  void MostrarAnalisis();
  void MostrarJugadaVista();
  void MostrarJugadasAnalizadas();
  // To the next or the previous marked move of the analysis.
  void IrAMarca(bool adelante);
  // What the game tells the main window.
  void JugadasCambiadas(std::size_t desde) override;
  void EstadoCambiado() override;
  void TurnoTerminado(int jugador) override;
  void PartidaTerminada(const FinJuego& fin) override;
  void Informar(const std::string& texto) override;
  bool PreguntarTablas() override;
  // At start-up: what a killed write left in the program's own folders.
  void QuitarTemporalesDeArranque();
  void MostrarListaMovimientos(bool mostrar);
  int AnchoListaMovimientos() const;
  // The window's place and the list's visibility, kept in the user's settings at each close.
  void GuardarDisposicionVentana();
  void RecuperarDisposicionVentana();

  Principal& estado_;
  Avisos& avisos_;
  DialogoArchivos& cMd_;
  Imagenes imagenes_;
  QMdiArea* area_ = nullptr;
  QPointer<frmNuevoJuego> nuevoJuego_;
  QPointer<frmEnJuego> enJuego_;
  QPointer<frmOpciones> opciones_;
  QPointer<frmReglas> reglas_;
  bool ultimaCargaAceptada_ = false;
  bool saliendo_ = false;
  bool encajando_ = false;
  bool marcoPendiente_ = false;
  void EncajarEnPantalla();
  // A network refresh is closing the game window to open it again, or
  // handing the game the other side's turn; what the game says meanwhile
  // is shown after the refresh.
  bool reconstruyendo_ = false;
  // The main window's width before the list was shown, to go back to.
  int anchoSinLista_ = 0;
  bool recibiendo_ = false;
  std::vector<std::string> avisosRecibidos_;
  // Network play and what it sees of the windows (frmPrincipal_red.cpp).
  class VistaRedVentanas;
  EntornoRed entornoRed_;
  std::unique_ptr<VistaRed> vistaRed_;
  std::unique_ptr<JugadorRed> jugadorRed_;
  std::shared_ptr<motor::TablaFinales> finales_;
  std::shared_ptr<motor::Motor> motor_;
  // What went wrong with the endgame tables, told the player once.
  void AvisarProblemaFinales();
  bool problemaFinalesAvisado_ = false;
  // The stories of games, and the thread that writes them.
  std::unique_ptr<AlmacenHistorias> almacen_;
  std::unique_ptr<EscrituraDiferida> escritor_;
  QTimer tmrHistoria_;
  // The moves the analysis has scored since the panel was last drawn: a burst
  // of them is drawn once, so the window never stalls behind the workers.
  QTimer tmrAnalisis_;
  std::vector<std::size_t> jugadasAnalizadas_;
  bool falloHistoriaAvisado_ = false;
  std::optional<std::pair<std::string, int>> opcionesAjustes_;
  // After the engine it asks, so that it goes first.
  std::unique_ptr<SesionJuego> sesion_;
};
