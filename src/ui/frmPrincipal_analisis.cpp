// The main window's side of analysing a game: the menu entries, the panel
// under the list of moves (progress, the graph of the advantage, each
// player's summary), stepping from one marked move to the next, and the
// export as plain text.
#include <QAction>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "core/disco.h"
#include "files/partida.h"
#include "frmPrincipal.h"
#include "grafico_ventaja.h"
#include "lista_movimientos.h"

namespace {

// Translates the analysis's mark into the graph's own enumeration. There is no default case: the
// unmarked value and one outside the list both leave the switch and end as "no mark", so a mark
// added later draws nothing until it gets a case here.
GraficoVentaja::Marca MarcaDelGrafico(Marca m) {
  switch (m) {
    case Marca::Imprecision:
      return GraficoVentaja::Marca::Imprecision;
    case Marca::Error:
      return GraficoVentaja::Marca::Error;
    case Marca::ErrorGrave:
      return GraficoVentaja::Marca::ErrorGrave;
    case Marca::Ninguna:
      break;
  }
  return GraficoVentaja::Marca::Ninguna;
}

}  // namespace

// Builds the panel around a list and a dock that must exist already. CrearMenuAnalisis has to run
// first as well: the closing call to MostrarAnalisis is held back only while lblAnalisis is null,
// and from here on it reaches the menu entries without checking them.
void frmPrincipal::CrearPanelMovimientos() {
  auto* panel = new QWidget(dockMovimientos);
  panel->setObjectName("panelMovimientos");
  auto* columna = new QVBoxLayout(panel);
  columna->setContentsMargins(0, 0, 0, 0);
  columna->setSpacing(4);
  lstMovimientos->setParent(panel);
  // The stretch of 1 gives the list the spare height; the widgets below it take only what they ask
  // for.
  columna->addWidget(lstMovimientos, 1);

  auto* fila = new QHBoxLayout;
  lblAnalisis = new QLabel(panel);
  lblAnalisis->setObjectName("lblAnalisis");
  lblAnalisis->setWordWrap(true);
  btnDetenerAnalisis = new QPushButton(panel);
  btnDetenerAnalisis->setObjectName("btnDetenerAnalisis");
  connect(btnDetenerAnalisis, &QPushButton::clicked, this, &frmPrincipal::mnuDetenerAnalisis_Click);
  fila->addWidget(lblAnalisis, 1);
  fila->addWidget(btnDetenerAnalisis);
  columna->addLayout(fila);

  graficoVentaja = new GraficoVentaja(panel);
  // The graph counts positions, not moves: point 0 is the start and point 5 the board after five
  // moves, so the number goes to VerJugada unchanged. With the game window gone, a click does
  // nothing.
  connect(graficoVentaja, &GraficoVentaja::Elegida, this, [this](int jugadas) {
    if (enJuego_) enJuego_->VerJugada(static_cast<std::size_t>(jugadas));
  });
  columna->addWidget(graficoVentaja);
  lblJugadaVista = new QLabel(panel);
  lblJugadaVista->setObjectName("lblJugadaVista");
  lblJugadaVista->setWordWrap(true);
  lblJugadaVista->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  columna->addWidget(lblJugadaVista);
  lblResumenAnalisis = new QLabel(panel);
  lblResumenAnalisis->setObjectName("lblResumenAnalisis");
  lblResumenAnalisis->setWordWrap(true);
  lblResumenAnalisis->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  columna->addWidget(lblResumenAnalisis);
  // The dock takes the panel only once its layout is in place; Qt would not show a widget whose
  // layout came later.
  dockMovimientos->setWidget(panel);
  MostrarAnalisis();
}

// Makes the entries without text. PonerTextosAnalisis fills them in, so a change of language can
// rename them without building the menu again.
void frmPrincipal::CrearMenuAnalisis() {
  mnuAnalizarPartida = mnuJuego->addMenu(QString());
  mnuAnalizarPartida->setObjectName("mnuAnalizarPartida");
  mnuAnalizarRapido = mnuAnalizarPartida->addAction(QString());
  mnuAnalizarRapido->setObjectName("mnuAnalizarRapido");
  mnuAnalizarAFondo = mnuAnalizarPartida->addAction(QString());
  mnuAnalizarAFondo->setObjectName("mnuAnalizarAFondo");
  const auto entrada = [this](const char* nombre) {
    QAction* a = mnuJuego->addAction(QString());
    a->setObjectName(nombre);
    return a;
  };
  mnuDetenerAnalisis = entrada("mnuDetenerAnalisis");
  mnuSiguienteMarca = entrada("mnuSiguienteMarca");
  mnuMarcaAnterior = entrada("mnuMarcaAnterior");
  mnuExportarAnalisis = entrada("mnuExportarAnalisis");
  // A disabled or hidden action ignores its shortcut, so the state set in MostrarAnalisis also
  // decides whether F8 and Shift+F8 answer.
  mnuSiguienteMarca->setShortcut(QKeySequence(Qt::Key_F8));
  mnuMarcaAnterior->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
  connect(mnuAnalizarRapido, &QAction::triggered, this, [this] { AnalizarPartida(NivelAnalisis::Rapido); });
  connect(mnuAnalizarAFondo, &QAction::triggered, this, [this] { AnalizarPartida(NivelAnalisis::AFondo); });
  connect(mnuDetenerAnalisis, &QAction::triggered, this, &frmPrincipal::mnuDetenerAnalisis_Click);
  connect(mnuSiguienteMarca, &QAction::triggered, this, [this] { IrAMarca(true); });
  connect(mnuMarcaAnterior, &QAction::triggered, this, [this] { IrAMarca(false); });
  connect(mnuExportarAnalisis, &QAction::triggered, this, &frmPrincipal::mnuExportarAnalisis_Click);
}

// Needs both the menu and the panel built, as it dereferences widgets of each. The progress line
// and the summaries are put together from translated pieces when drawn, so the last call draws
// them again in the new language.
void frmPrincipal::PonerTextosAnalisis() {
  mnuAnalizarPartida->setTitle(tr("&Analizar Partida"));
  mnuAnalizarRapido->setText(tr("&Rápido"));
  mnuAnalizarAFondo->setText(tr("A &fondo"));
  mnuDetenerAnalisis->setText(tr("De&tener Análisis"));
  mnuSiguienteMarca->setText(tr("&Siguiente Jugada Marcada"));
  mnuMarcaAnterior->setText(tr("J&ugada Marcada Anterior"));
  mnuExportarAnalisis->setText(tr("E&xportar Análisis"));
  btnDetenerAnalisis->setText(tr("Detener"));
  graficoVentaja->setAccessibleName(tr("Gráfico de la ventaja"));
  MostrarAnalisis();
}

// Starts an analysis of the game in progress, if there is one. The core count may come back as 0
// when unknown; it is made an int before the subtraction, so 0 gives -1 and then one thread, where
// an unsigned value would wrap to a huge number. Eight cores give seven threads.
void frmPrincipal::AnalizarPartida(NivelAnalisis nivel) {
  if (!sesion_) return;
  OpcionesAnalisis opciones;
  opciones.nivel = nivel;
  // Every core but one, so that the window and the rest of the machine go on.
  opciones.hilos = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
  // The endgame tables go along only when TableroX is 5; for other sizes the option keeps its
  // default.
  if (estado_.TableroX() == 5) opciones.finales = FinalesComputadora();
  std::string motivo;
  // A refusal is told with the session's own reason, and the list is left as it was.
  if (!sesion_->EmpezarAnalisis(opciones, &motivo)) {
    avisos_.Informar(this, QString::fromStdString(motivo), TituloAplicacion, Avisos::Icono::Informacion);
    return;
  }
  MostrarListaMovimientos(true);
}

void frmPrincipal::mnuDetenerAnalisis_Click() {
  if (sesion_) sesion_->DetenerAnalisis();
}

// Takes two kinds of news. With a move number, one move has been scored and waits in a queue for
// the timer; without one, the analysis as a whole has changed and is shown at once.
void frmPrincipal::AnalisisCambiado(std::optional<std::size_t> jugada) {
  if (!sesion_) return;
  // Kept with the game as it comes.
  ProgramarHistoria();
  if (jugada) {
    // Many scored moves may arrive in one pass of the event loop: drawn once after them.
    jugadasAnalizadas_.push_back(*jugada);
    // A timer already running is not started again: each new score would put the drawing off, and
    // a steady stream could delay it until the end.
    if (!tmrAnalisis_.isActive()) tmrAnalisis_.start();
    return;
  }
  // The model is about to get the whole analysis, so the queued numbers are dropped; they might
  // belong to an analysis that has been replaced.
  tmrAnalisis_.stop();
  jugadasAnalizadas_.clear();
  modeloMovimientos->FijarAnalisis(sesion_->Analisis());
  MostrarAnalisis();
}

// Tells the model of each queued move, then empties the queue and draws the panel once for the
// whole batch.
void frmPrincipal::MostrarJugadasAnalizadas() {
  if (!sesion_) return;
  for (std::size_t jugada : jugadasAnalizadas_) modeloMovimientos->AnalisisDeJugada(jugada);
  jugadasAnalizadas_.clear();
  MostrarAnalisis();
}

// Sets every analysis entry and widget from the session's present state, keeping nothing of its
// own, so it can be called at any time. Without a game the pointer is null and both flags false,
// which hides them all.
void frmPrincipal::MostrarAnalisis() {
  if (!lblAnalisis) return;
  const AnalisisPartida* a = sesion_ ? sesion_->Analisis() : nullptr;
  const bool analizando = sesion_ && sesion_->Analizando();
  const bool hayJugadas = sesion_ && sesion_->Partida().JugadasHechas() > 0;
  mnuAnalizarPartida->menuAction()->setVisible(sesion_ != nullptr);
  // A new analysis needs at least one move made and none running.
  mnuAnalizarPartida->setEnabled(hayJugadas && !analizando);
  mnuDetenerAnalisis->setVisible(analizando);
  const bool hayMarcas = a && std::any_of(a->jugadas.begin(), a->jugadas.end(),
                                          [](const AnalisisJugada& j) { return j.marca != Marca::Ninguna; });
  mnuSiguienteMarca->setVisible(a != nullptr);
  mnuMarcaAnterior->setVisible(a != nullptr);
  mnuSiguienteMarca->setEnabled(hayMarcas);
  mnuMarcaAnterior->setEnabled(hayMarcas);
  mnuExportarAnalisis->setVisible(a != nullptr);
  mnuExportarAnalisis->setEnabled(a && !a->jugadas.empty());

  btnDetenerAnalisis->setVisible(analizando);
  if (analizando) {
    //: Progress of the analysis: moves done of all there are.
    lblAnalisis->setText(tr("Analizando: jugada %1 de %2")
                             .arg(static_cast<qulonglong>(sesion_->AnalisisHechas()))
                             .arg(static_cast<qulonglong>(sesion_->AnalisisTotal())));
  } else if (a && !a->Completo()) {
    // An analysis that ended early keeps its results, and the line tells how far it got, such as
    // 12 of 40.
    lblAnalisis->setText(tr("Análisis detenido: %1 de %2 jugadas")
                             .arg(static_cast<qulonglong>(a->jugadas.size()))
                             .arg(static_cast<qulonglong>(a->juzgables)));
  } else {
    lblAnalisis->setText(QString());
  }
  lblAnalisis->setVisible(!lblAnalisis->text().isEmpty());

  graficoVentaja->setVisible(a != nullptr);
  lblResumenAnalisis->setVisible(a != nullptr);
  if (!a) {
    MostrarJugadaVista();
    return;
  }
  // Player 1's chance after each move; a move not yet analysed keeps the one before it.
  const std::vector<std::optional<double>> ventaja = a->Ventaja();
  // Both vectors hold one element more than there are moves: element 0 is the start and element k
  // + 1 the position after move k. With scores of none, 0.7 and none, the chances become 0.5, 0.5,
  // 0.7, 0.7.
  std::vector<double> chances{0.5};
  std::vector<GraficoVentaja::Marca> marcas{GraficoVentaja::Marca::Ninguna};
  for (std::size_t k = 0; k < ventaja.size(); ++k) {
    chances.push_back(ventaja[k].value_or(chances.back()));
    const AnalisisJugada* j = a->DeJugada(k);
    marcas.push_back(j ? MarcaDelGrafico(j->marca) : GraficoVentaja::Marca::Ninguna);
  }
  if (const AnalisisJugada* primera = a->DeJugada(0)) {
    // Before the first move: that move's "before", for the player who made it.
    const double antes = ProbabilidadDeGanar(primera->antes);
    // The chance belongs to whoever moved first, while the graph is drawn for player 1: 0.6 for
    // player 2 becomes 0.4.
    chances[0] = primera->jugador == 1 ? antes : 1 - antes;
  }
  graficoVentaja->FijarChances(std::move(chances), std::move(marcas));
  graficoVentaja->FijarActual(lstMovimientos->Actual());
  MostrarJugadaVista();
  QStringList resumen;
  for (int jugador : {1, 2}) {
    // A player with no judged moves gets no line. The accuracy is rounded to a whole number, 87.5
    // showing as 88, and the counts are indexed by the numeric value of Marca, so its order and
    // the array must agree.
    const ResumenJugador r = a->Resumen(jugador);
    if (r.jugadas == 0) continue;
    //: A player's accuracy, then how many moves got each mark.
    resumen << tr("Jugador %1: precisión %2 % · ?? %3 · ? %4 · ?! %5")
                   .arg(jugador)
                   .arg(static_cast<int>(std::lround(r.precision)))
                   .arg(r.marcas[static_cast<std::size_t>(Marca::ErrorGrave)])
                   .arg(r.marcas[static_cast<std::size_t>(Marca::Error)])
                   .arg(r.marcas[static_cast<std::size_t>(Marca::Imprecision)]);
  }
  lblResumenAnalisis->setText(resumen.join(QLatin1Char('\n')));
}

void frmPrincipal::MostrarJugadaVista() {
  if (!lblJugadaVista) return;
  const AnalisisPartida* a = sesion_ ? sesion_->Analisis() : nullptr;
  // Only while a past position is shown: the move that led to it, with the better one for ? and ??.
  const std::optional<std::size_t> vista = enJuego_ ? enJuego_->JugadaVista() : std::nullopt;
  // The view counts moves made while the analysis counts from 0: with five moves shown, the one
  // that led there is number 4. At 0 no move led to the position, so the label is emptied and
  // hidden.
  const AnalisisJugada* j = a && vista && *vista > 0 ? a->DeJugada(*vista - 1) : nullptr;
  lblJugadaVista->setText(j ? QString::fromStdString(TextoAccesibleJugada(*a, *j)) : QString());
  lblJugadaVista->setVisible(j != nullptr);
}

void frmPrincipal::IrAMarca(bool adelante) {
  const AnalisisPartida* a = sesion_ ? sesion_->Analisis() : nullptr;
  if (!a || !enJuego_) return;
  // The board shows the position after `actual` moves; move k is the k-th.
  const int actual = lstMovimientos->Actual();
  std::optional<int> destino;
  for (const AnalisisJugada& j : a->jugadas) {
    // Marks on moves beyond those now made are passed over, since the board has no such position
    // to show.
    if (j.marca == Marca::Ninguna || j.indice >= sesion_->Partida().JugadasHechas()) continue;
    const int k = static_cast<int>(j.indice) + 1;
    // Keeps the nearest mark on the wanted side without relying on the order of the moves. With
    // marks at 3, 7 and 12 and the board at 7, forward gives 12 and back gives 3.
    if (adelante ? k > actual && (!destino || k < *destino) : k < actual && (!destino || k > *destino)) destino = k;
  }
  // Past the last one, round to the first (and back from the first to the last).
  if (!destino)
    for (const AnalisisJugada& j : a->jugadas) {
      if (j.marca == Marca::Ninguna || j.indice >= sesion_->Partida().JugadasHechas()) continue;
      const int k = static_cast<int>(j.indice) + 1;
      // Reached when no mark lies on that side: forward takes the lowest and back the highest, so
      // from 12 forward leads to 3. A single mark already on view is chosen again.
      if (!destino || (adelante ? k < *destino : k > *destino)) destino = k;
    }
  if (!destino) return;
  MostrarListaMovimientos(true);
  enJuego_->VerJugada(static_cast<std::size_t>(*destino));
}

// Writes the analysis as it stands to a text file the player chooses. Cancelling the dialog ends
// it quietly, and only a failed write brings a message, with the path and the reason.
void frmPrincipal::mnuExportarAnalisis_Click() {
  const AnalisisPartida* a = sesion_ ? sesion_->Analisis() : nullptr;
  if (!a) return;
  const auto elegido =
      cMd_.Guardar(this, {tr("Exportar Análisis"), RutaQt(estado_.RutaJuegosGuardados),
                          QString::fromStdString(NombreAnalisis(MomentoLocalActual())), FiltrosArchivosDeTexto()});
  if (!elegido) return;
  // The extension is settled before writing, so the path named in an error is the one really
  // tried.
  const std::string ruta = ConExtensionTxt(RutaNativa(*elegido));
  std::string motivo;
  if (!ReemplazarArchivo(ruta, TextoAnalisisLegible(sesion_->Partida().Historia(), *a), &motivo))
    avisos_.Informar(this,
                     tr("No se puede guardar el archivo \"%1\" (%2).")
                         .arg(QString::fromStdString(ruta), QString::fromStdString(motivo)),
                     TituloAplicacion, Avisos::Icono::Exclamacion);
}
