#include "lista_movimientos.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "apariencia.h"
#include "juego/nombres.h"

void ModeloMovimientos::FijarFuente(const QFont& fuente) {
  for (std::size_t k = 0; k < fuentes_.size(); ++k) {
    fuentes_[k] = fuente;
    // Latin text needs no shaping: laying out a new row then takes half the time.
    fuentes_[k].setStyleStrategy(QFont::PreferNoShaping);
    fuentes_[k].setBold(k & 1);
    fuentes_[k].setItalic(k & 2);
  }
}

void ModeloMovimientos::Fijar(const Principal* estado, const PartidaEnCurso* partida) {
  beginResetModel();
  estado_ = estado;
  partida_ = partida;
  analisis_ = nullptr;
  filas_ = partida ? static_cast<int>(partida->Jugadas().size()) : 0;
  hechas_ = partida ? partida->JugadasHechas() : 0;
  textos_.resize(static_cast<std::size_t>(filas_));
  for (std::size_t i = 0; i < textos_.size(); ++i) Escribir(i);
  endResetModel();
}

void ModeloMovimientos::Cambiado(std::size_t desde) {
  if (!partida_) return;
  const int total = static_cast<int>(partida_->Jugadas().size());
  const std::size_t hechas = partida_->JugadasHechas();
  if (total < filas_) {
    beginRemoveRows(QModelIndex(), total, filas_ - 1);
    filas_ = total;
    textos_.resize(static_cast<std::size_t>(total));
    endRemoveRows();
  }
  const int existentes = filas_;
  // Rows that changed: from `desde` to where the made ones end now or ended before.
  const int desdeFila = static_cast<int>(std::min<std::size_t>(desde, static_cast<std::size_t>(existentes)));
  const int hasta = std::min(existentes, static_cast<int>(std::max({hechas_, hechas, desde + 1})));
  hechas_ = hechas;
  for (int i = desdeFila; i < hasta; ++i) Escribir(static_cast<std::size_t>(i));
  if (desdeFila < hasta) emit dataChanged(index(desdeFila), index(hasta - 1));
  if (total > filas_) {
    beginInsertRows(QModelIndex(), filas_, total - 1);
    filas_ = total;
    textos_.resize(static_cast<std::size_t>(total));
    for (int i = existentes; i < total; ++i) Escribir(static_cast<std::size_t>(i));
    endInsertRows();
  }
}

void ModeloMovimientos::FijarAnalisis(const AnalisisPartida* analisis) {
  analisis_ = analisis;
  Retraducir();
}

void ModeloMovimientos::AnalisisDeJugada(std::size_t fila) {
  if (!partida_ || fila >= textos_.size()) return;
  Escribir(fila);
  emit dataChanged(index(static_cast<int>(fila)), index(static_cast<int>(fila)));
}

void ModeloMovimientos::Escribir(std::size_t fila) {
  const RegistroJugada& r = partida_->Jugadas()[fila];
  QString texto = QString::fromStdString(TextoEntradaLista(*estado_, r));
  // The first turn passed before any move: its line heads the first row.
  if (fila == 0 && r.turno == 2)
    texto = QStringLiteral("1. ") + QString::fromStdString(NombreJugador(Enemigo(r.jugador))) + QStringLiteral(": ") +
            QCoreApplication::translate("PartidaEnCurso", "pasa, no puede mover") + QLatin1Char('\n') + texto;
  // The analysis's mark after the move, as a player of board games reads it.
  if (const AnalisisJugada* j = analisis_ && fila < partida_->JugadasHechas() ? analisis_->DeJugada(fila) : nullptr)
    if (j->marca != Marca::Ninguna) texto += QLatin1Char(' ') + QString::fromLatin1(SimboloMarca(j->marca));
  //: A move that was undone and may be made again.
  textos_[fila] = fila >= partida_->JugadasHechas() ? tr("%1 (deshecha)").arg(texto) : texto;
}

void ModeloMovimientos::Retraducir() {
  if (!partida_ || filas_ == 0) return;
  for (std::size_t i = 0; i < textos_.size(); ++i) Escribir(i);
  emit dataChanged(index(0), index(filas_ - 1));
}

int ModeloMovimientos::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

QVariant ModeloMovimientos::data(const QModelIndex& indice, int papel) const {
  if (!partida_ || !indice.isValid() || indice.row() >= filas_) return {};
  const std::size_t fila = static_cast<std::size_t>(indice.row());
  if (fila >= partida_->Jugadas().size()) return {};
  const RegistroJugada& r = partida_->Jugadas()[fila];
  const bool deshecha = fila >= partida_->JugadasHechas();
  switch (papel) {
    case Qt::DisplayRole:
      return textos_[fila];
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
      // Marked moves say what the analysis found, and the better move.
      if (const AnalisisJugada* j = analisis_ && !deshecha ? analisis_->DeJugada(fila) : nullptr)
        return textos_[fila] + QStringLiteral(". ") + QString::fromStdString(TextoAccesibleJugada(*analisis_, *j));
      return textos_[fila];
    case Qt::FontRole:
      return fuentes_[(r.victoria != Victoria::Ninguna ? 1u : 0u) + (deshecha ? 2u : 0u)];
    case Qt::ForegroundRole:
      if (deshecha) return QBrush(QColor(128, 128, 128));
      return QBrush(r.jugador == 1 ? ColorJugador1 : ColorJugador2);
    default:
      return {};
  }
}

namespace {

// A row of the list for a screen reader: its text and its place.
class FilaAccesible : public QAccessibleInterface {
 public:
  FilaAccesible(VistaMovimientos* vista, int fila) : vista_(vista), fila_(fila) {}
  bool isValid() const override { return vista_ && vista_->model() && fila_ < vista_->model()->rowCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return vista_ ? vista_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(vista_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text tipo) const override {
    if (!isValid() || tipo != QAccessible::Name) return {};
    return vista_->model()->index(fila_, 0).data(Qt::AccessibleTextRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = vista_->RectanguloFila(fila_);
    return QRect(vista_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State estado;
    estado.readOnly = true;
    estado.invisible = !isValid() || !vista_->viewport()->rect().intersects(vista_->RectanguloFila(fila_));
    return estado;
  }

 private:
  QPointer<VistaMovimientos> vista_;
  int fila_;
};

// The list for a screen reader: one item per move, read from the model.
class ListaAccesible : public QAccessibleWidget {
 public:
  explicit ListaAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::List) {}
  ~ListaAccesible() override { Olvidar(); }
  int childCount() const override { return Vista()->model() ? Vista()->model()->rowCount() : 0; }
  QAccessibleInterface* child(int indice) const override {
    if (indice < 0 || indice >= childCount()) return nullptr;
    if (filas_.size() != static_cast<std::size_t>(childCount())) Olvidar();
    if (filas_.empty()) filas_.assign(static_cast<std::size_t>(childCount()), 0);
    QAccessible::Id& id = filas_[static_cast<std::size_t>(indice)];
    if (!id) id = QAccessible::registerAccessibleInterface(new FilaAccesible(Vista(), indice));
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* hijo) const override {
    for (std::size_t i = 0; i < filas_.size(); ++i)
      if (filas_[i] && QAccessible::accessibleInterface(filas_[i]) == hijo) return static_cast<int>(i);
    return -1;
  }

 private:
  VistaMovimientos* Vista() const { return static_cast<VistaMovimientos*>(widget()); }
  void Olvidar() const {
    for (const QAccessible::Id id : filas_)
      if (id) QAccessible::deleteAccessibleInterface(id);
    filas_.clear();
  }
  mutable std::vector<QAccessible::Id> filas_;
};

// What the scroll bar's groove looks like depends on.
struct ClaveFondo {
  QSize tamano;
  qreal escala = 0;
  QStyle::State estado;
  bool arriba = false, abajo = false, vacia = false;
  qint64 paleta = 0;
  bool operator==(const ClaveFondo& o) const {
    return tamano == o.tamano && escala == o.escala && estado == o.estado && arriba == o.arriba && abajo == o.abajo &&
           vacia == o.vacia && paleta == o.paleta;
  }
};

// The rows, top to bottom, where two pictures of the same size differ; empty if none.
QRect FilasDistintas(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return a.rect().united(b.rect());
  const auto bytes = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.depth() / 8);
  int primera = -1, ultima = -1;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0) {
      if (primera < 0) primera = y;
      ultima = y;
    }
  return primera < 0 ? QRect() : QRect(0, primera, a.width(), ultima - primera + 1);
}

// The list's scroll bar, drawn again only where what it shows changes. A game
// of a thousand moves changes its range at every move by less than a pixel of
// the handle, and Qt would draw the whole bar, and the dock under it, again
// each time: the dearest part of a move with the list shown. A move changes
// the range and then the value, so what changed is asked once both are done.
class BarraDeLista : public QScrollBar {
 public:
  explicit BarraDeLista(QWidget* padre) : QScrollBar(Qt::Vertical, padre) {}

 protected:
  bool event(QEvent* evento) override {
    const bool hecho = QScrollBar::event(evento);
    // The bar paints every pixel of itself, so the dock, the list's frame and
    // the main window under it are not painted again each time it is. The
    // style's polish clears this, so it is set after it.
    if (evento->type() == QEvent::Polish) setAttribute(Qt::WA_OpaquePaintEvent);
    return hecho;
  }
  void sliderChange(SliderChange cambio) override {
    if (cambio == SliderOrientationChange) {
      QScrollBar::sliderChange(cambio);
      return;
    }
    if (comprobacionPendiente_) return;
    comprobacionPendiente_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Comprobar(); }, Qt::QueuedConnection);
  }
  void changeEvent(QEvent* evento) override {
    if (evento->type() == QEvent::StyleChange) {
      fondos_ = {};
      vistas_ = {};
    }
    QScrollBar::changeEvent(evento);
  }
  void paintEvent(QPaintEvent* evento) override {
    QPainter pintor(this);
    // Held or under the pointer, the bar is drawn as Qt draws it, with the part
    // pressed or pointed at lit, over the window as Qt's bar shows it.
    if (isSliderDown() || underMouse()) {
      pintor.fillRect(evento->rect(), palette().window());
      pintor.end();
      QScrollBar::paintEvent(evento);
      return;
    }
    // At rest, the bar is a picture of itself: a look it had a moment ago, as
    // an undo and a redo bring back, is not drawn again. The picture is laid
    // whole, pixel on pixel at any scale; the painter keeps to the rows asked for.
    const QStyleOptionSlider opcion = Opcion();
    const Aspecto ahora = AspectoDe(opcion);
    pintor.drawImage(0, 0, Vista(opcion, ahora));
    if (evento->rect().contains(rect())) mostrado_ = ahora;
  }

 private:
  // The handle's place and which ends it touches: the arrows grey out there.
  struct Aspecto {
    QRect asa;
    bool arriba = false, abajo = false, vacia = false;
    bool operator==(const Aspecto&) const = default;
  };
  QStyleOptionSlider Opcion() const {
    QStyleOptionSlider opcion;
    initStyleOption(&opcion);
    opcion.activeSubControls = QStyle::SC_None;
    return opcion;
  }
  Aspecto AspectoDe(const QStyleOptionSlider& opcion) const {
    return {style()->subControlRect(QStyle::CC_ScrollBar, &opcion, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum(), minimum() == maximum()};
  }
  ClaveFondo Clave(const QStyleOptionSlider& opcion, const Aspecto& aspecto) const {
    return {size(),        devicePixelRatioF(), opcion.state,        aspecto.arriba,
            aspecto.abajo, aspecto.vacia,       palette().cacheKey()};
  }
  // Only the rows of the bar that look otherwise now than on the screen are
  // painted again; a look no longer kept, the whole bar.
  void Comprobar() {
    comprobacionPendiente_ = false;
    const QStyleOptionSlider opcion = Opcion();
    const Aspecto ahora = AspectoDe(opcion);
    if (ahora == mostrado_) return;
    const QImage* antes = Guardada(Clave(opcion, mostrado_), mostrado_);
    mostrado_ = ahora;
    if (!antes) {
      update();
      return;
    }
    const QImage anterior = *antes;  // Vista() may put the new look in its place
    const QRect filas = FilasDistintas(anterior, Vista(opcion, ahora));
    if (filas.isEmpty()) return;
    const qreal escala = devicePixelRatioF();
    const int arriba = qFloor(filas.top() / escala);
    update(QRect(0, arriba, width(), qCeil((filas.bottom() + 1) / escala) - arriba));
  }
  const QImage* Guardada(const ClaveFondo& clave, const Aspecto& aspecto) const {
    for (const VistaGuardada& v : vistas_)
      if (v.clave == clave && v.asa == aspecto.asa && !v.dibujo.isNull()) return &v.dibujo;
    return nullptr;
  }
  // The whole bar at rest as it looks now: its groove, the handle and the
  // arrows over the window, kept for the last few looks.
  const QImage& Vista(QStyleOptionSlider opcion, const Aspecto& aspecto) {
    const ClaveFondo clave = Clave(opcion, aspecto);
    if (const QImage* hecha = Guardada(clave, aspecto)) return *hecha;
    VistaGuardada& v = vistas_[siguienteVista_];
    siguienteVista_ = (siguienteVista_ + 1) % vistas_.size();
    v.clave = clave;
    v.asa = aspecto.asa;
    v.dibujo = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
    v.dibujo.setDevicePixelRatio(devicePixelRatioF());
    QPainter pintor(&v.dibujo);
    pintor.fillRect(rect(), palette().window());
    pintor.drawPixmap(0, 0, Fondo(clave, opcion));
    // The arrows go over the handle's ends, as Qt draws them.
    opcion.subControls = QStyle::SC_ScrollBarSlider;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &opcion, &pintor, this);
    opcion.subControls = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &opcion, &pintor, this);
    return v.dibujo;
  }
  // The few looks the groove takes in play (it changes as the list reaches
  // its ends), each kept once drawn: drawing the whole tall groove is most of
  // what drawing the bar costs.
  const QPixmap& Fondo(const ClaveFondo& clave, QStyleOptionSlider opcion) {
    for (const auto& [suya, fondo] : fondos_)
      if (suya == clave && !fondo.isNull()) return fondo;
    auto& [suya, fondo] = fondos_[siguienteFondo_];
    siguienteFondo_ = (siguienteFondo_ + 1) % fondos_.size();
    suya = clave;
    fondo = QPixmap(clave.tamano * clave.escala);
    fondo.setDevicePixelRatio(clave.escala);
    fondo.fill(Qt::transparent);
    QPainter pintor(&fondo);
    opcion.subControls = QStyle::SubControls(QStyle::SC_All)
                             .setFlag(QStyle::SC_ScrollBarSlider, false)
                             .setFlag(QStyle::SC_ScrollBarAddLine, false)
                             .setFlag(QStyle::SC_ScrollBarSubLine, false);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &opcion, &pintor, this);
    return fondo;
  }
  struct VistaGuardada {
    ClaveFondo clave;
    QRect asa;
    QImage dibujo;
  };
  std::array<std::pair<ClaveFondo, QPixmap>, 4> fondos_;
  std::size_t siguienteFondo_ = 0;
  std::array<VistaGuardada, 4> vistas_;
  std::size_t siguienteVista_ = 0;
  // What the screen shows, or will once the updates asked for are painted.
  Aspecto mostrado_;
  bool comprobacionPendiente_ = false;
};

QAccessibleInterface* FabricaAccesible(const QString& clase, QObject* objeto) {
  if (clase == QLatin1String("VistaMovimientos") && objeto && objeto->isWidgetType())
    return new ListaAccesible(static_cast<QWidget*>(objeto));
  return nullptr;
}

}  // namespace

VistaMovimientos::VistaMovimientos(QWidget* padre) : QAbstractScrollArea(padre) {
  static const bool fabricaInstalada = (QAccessible::installFactory(FabricaAccesible), true);
  (void)fabricaInstalada;
  // Reached with Tab and the main window's shortcut, to browse the game with keys.
  setFocusPolicy(Qt::StrongFocus);
  // Rows wrap instead of running off the side.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBar(new BarraDeLista(this));
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

void VistaMovimientos::FijarModelo(QAbstractItemModel* modelo) {
  modelo_ = modelo;
  auto todo = [this] {
    Olvidar(0, static_cast<int>(filas_.size()));
    filas_.assign(static_cast<std::size_t>(modelo_->rowCount()), Fila{});
    Medir(0, static_cast<int>(filas_.size()));
    AjustarBarras();
    viewport()->update();
  };
  connect(modelo, &QAbstractItemModel::modelReset, this, todo);
  connect(modelo, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int desde, int hasta) {
    filas_.insert(filas_.begin() + desde, static_cast<std::size_t>(hasta - desde + 1), Fila{});
    Medir(desde, hasta + 1);
    AjustarBarras();
    ActualizarFilas(desde, static_cast<int>(filas_.size()) - 1);
  });
  connect(modelo, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int desde, int hasta) {
    filas_.erase(filas_.begin() + desde, filas_.begin() + hasta + 1);
    Medir(desde, desde);
    AjustarBarras();
    ActualizarDesde(desde);
  });
  connect(modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& arriba, const QModelIndex& abajo) {
    Olvidar(arriba.row(), abajo.row() + 1);
    const int antes = arriba_.back();
    Medir(arriba.row(), abajo.row() + 1);
    // A row that took another number of lines moves every row below it.
    if (arriba_.back() != antes) {
      AjustarBarras();
      ActualizarDesde(arriba.row());
    } else {
      ActualizarFilas(arriba.row(), abajo.row());
    }
  });
  todo();
}

int VistaMovimientos::AltoFila() const { return fontMetrics().height() + 2; }

int VistaMovimientos::AnchoTexto() const { return std::max(1, viewport()->width() - 6); }

int VistaMovimientos::AnchoParaCaracteres(int caracteres) const {
  return fontMetrics().averageCharWidth() * caracteres + 6 + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

QRect VistaMovimientos::RectanguloFila(int fila) const {
  if (fila < 0 || fila >= static_cast<int>(filas_.size()))
    return {0, (fila < 0 ? -AltoFila() : arriba_.back()) - verticalScrollBar()->value(), viewport()->width(),
            AltoFila()};
  const auto i = static_cast<std::size_t>(fila);
  return {0, arriba_[i] - verticalScrollBar()->value(), viewport()->width(), arriba_[i + 1] - arriba_[i]};
}

int VistaMovimientos::FilaEn(int y) const {
  const int enLista = y + verticalScrollBar()->value();
  if (enLista >= arriba_.back()) return static_cast<int>(filas_.size());
  const auto despues = std::upper_bound(arriba_.begin(), arriba_.end(), enLista);
  return static_cast<int>(despues - arriba_.begin()) - 1;
}

void VistaMovimientos::Medir(int desde, int hasta) {
  // Only the rows that changed are laid out; the tops below them follow by sums.
  const int ancho = AnchoTexto();
  const int linea = AltoFila();
  for (int i = std::max(0, desde); i < hasta && i < static_cast<int>(filas_.size()); ++i) {
    Fila& f = filas_[static_cast<std::size_t>(i)];
    const QModelIndex indice = modelo_->index(i, 0);
    const QString texto = indice.data(Qt::DisplayRole).toString();
    const QFontMetrics medidas(indice.data(Qt::FontRole).value<QFont>());
    const bool unaLinea = !texto.contains(QLatin1Char('\n')) && medidas.horizontalAdvance(texto) <= ancho;
    f.alto =
        unaLinea
            ? linea
            : std::max(linea, medidas.boundingRect(QRect(0, 0, ancho, 1 << 20), Qt::TextWordWrap, texto).height() + 2);
  }
  arriba_.resize(filas_.size() + 1);
  for (std::size_t i = static_cast<std::size_t>(std::max(0, desde)); i < filas_.size(); ++i)
    arriba_[i + 1] = arriba_[i] + filas_[i].alto;
  anchoMedido_ = ancho;
}

void VistaMovimientos::Olvidar(int desde, int hasta) {
  for (int i = std::max(0, desde); i < hasta && i < static_cast<int>(filas_.size()); ++i)
    filas_[static_cast<std::size_t>(i)].lista = false;
}

VistaMovimientos::Fila& VistaMovimientos::Preparar(int fila) {
  Fila& f = filas_[static_cast<std::size_t>(fila)];
  if (f.lista) return f;
  const QModelIndex indice = modelo_->index(fila, 0);
  f.texto = indice.data(Qt::DisplayRole).toString();
  f.fuente = indice.data(Qt::FontRole).value<QFont>();
  f.color = indice.data(Qt::ForegroundRole).value<QBrush>().color();
  // A row of more lines keeps its layout too: painting it costs no more than a line.
  QString lineas = f.texto;
  lineas.replace(QLatin1Char('\n'), QChar::LineSeparator);
  f.dibujo.setText(lineas);
  f.dibujo.setTextFormat(Qt::PlainText);
  f.dibujo.setTextWidth(f.alto > AltoFila() ? AnchoTexto() : -1);
  f.dibujo.prepare(QTransform(), f.fuente);
  f.lista = true;
  return f;
}

void VistaMovimientos::AjustarBarras() {
  const int alto = arriba_.back();
  QScrollBar* barra = verticalScrollBar();
  barra->setRange(0, std::max(0, alto - viewport()->height()));
  barra->setPageStep(viewport()->height());
  barra->setSingleStep(AltoFila());
}

void VistaMovimientos::ActualizarDesde(int fila) {
  // Only what lies from that row down to the list's bottom edge.
  const QRect visible = viewport()->rect();
  viewport()->update(QRect(0, RectanguloFila(fila).top(), visible.width(), visible.height()).intersected(visible));
}

void VistaMovimientos::ActualizarFilas(int desde, int hasta) {
  const QRect visible = viewport()->rect();
  const QRect rectangulo = RectanguloFila(desde).united(RectanguloFila(std::max(desde, hasta)));
  viewport()->update(rectangulo.intersected(visible));
}

void VistaMovimientos::MostrarFila(int fila) {
  if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
  const int arriba = arriba_[static_cast<std::size_t>(fila)];
  const int abajo = arriba_[static_cast<std::size_t>(fila) + 1];
  QScrollBar* barra = verticalScrollBar();
  if (arriba < barra->value())
    barra->setValue(arriba);
  else if (abajo > barra->value() + viewport()->height())
    barra->setValue(abajo - viewport()->height());
  if (fila >= 0 && fila < static_cast<int>(filas_.size()))
    setAccessibleDescription(tr("Último movimiento: %1").arg(Preparar(fila).texto));
}

void VistaMovimientos::FijarActual(int jugadas, int enEfecto) {
  if (jugadas == actual_ && enEfecto == enEfecto_) return;
  const int antes = actual_;
  actual_ = jugadas;
  enEfecto_ = enEfecto;
  ActualizarFilas(antes - 1, antes - 1);
  // A hidden list is brought to its current row when it is shown.
  if (actual_ > 0 && isVisible()) {
    MostrarFila(actual_ - 1);
    ActualizarFilas(actual_ - 1, actual_ - 1);
  }
}

void VistaMovimientos::keyPressEvent(QKeyEvent* evento) {
  int destino = actual_;
  switch (evento->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      destino = actual_ - 1;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      destino = actual_ + 1;
      break;
    case Qt::Key_Home:
      destino = 0;
      break;
    case Qt::Key_End:
      destino = enEfecto_;
      break;
    case Qt::Key_PageUp:
      destino = actual_ - 10;
      break;
    case Qt::Key_PageDown:
      destino = actual_ + 10;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(evento);
      return;
  }
  emit Elegida(std::clamp(destino, 0, enEfecto_));
}

void VistaMovimientos::focusInEvent(QFocusEvent* evento) {
  QAbstractScrollArea::focusInEvent(evento);
  viewport()->update();
}

void VistaMovimientos::focusOutEvent(QFocusEvent* evento) {
  QAbstractScrollArea::focusOutEvent(evento);
  viewport()->update();
}

void VistaMovimientos::paintEvent(QPaintEvent* evento) {
  QPainter pintor(viewport());
  const int alto = AltoFila();
  const int primera = std::max(0, FilaEn(evento->rect().top()));
  const int ultima = std::min(static_cast<int>(filas_.size()) - 1, FilaEn(evento->rect().bottom()));
  for (int i = primera; i <= ultima; ++i) {
    const Fila& f = Preparar(i);
    const QRect r = RectanguloFila(i);
    if (i == actual_ - 1) {
      // Pale under the players' colours, and outlined while the list has the keys.
      pintor.fillRect(r, QColor(255, 236, 170));
      if (hasFocus()) {
        pintor.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        pintor.drawRect(r.adjusted(0, 0, -1, -1));
      }
    }
    pintor.setFont(f.fuente);
    pintor.setPen(f.color);
    if (r.height() > alto)
      pintor.drawStaticText(r.left() + 3, r.top() + 1, f.dibujo);
    else
      pintor.drawStaticText(r.left() + 3, r.top() + (alto - qCeil(f.dibujo.size().height())) / 2, f.dibujo);
  }
}

void VistaMovimientos::resizeEvent(QResizeEvent* evento) {
  QAbstractScrollArea::resizeEvent(evento);
  // Another width wraps the rows anew.
  if (AnchoTexto() != anchoMedido_) {
    Olvidar(0, static_cast<int>(filas_.size()));
    Medir(0, static_cast<int>(filas_.size()));
    viewport()->update();
  }
  AjustarBarras();
}

void VistaMovimientos::scrollContentsBy(int, int dy) { viewport()->scroll(0, dy); }

bool VistaMovimientos::viewportEvent(QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonPress) {
    const auto* raton = static_cast<QMouseEvent*>(evento);
    const int fila = FilaEn(raton->position().toPoint().y());
    setFocus(Qt::MouseFocusReason);
    // Undone moves are not in the game's past; a click below the rows shows now.
    if (fila >= 0 && fila < enEfecto_)
      emit Elegida(fila + 1);
    else if (fila >= enEfecto_)
      emit Elegida(enEfecto_);
    return true;
  }
  if (evento->type() == QEvent::ToolTip) {
    const auto* ayuda = static_cast<QHelpEvent*>(evento);
    const int fila = FilaEn(ayuda->pos().y());
    if (fila >= 0 && fila < static_cast<int>(filas_.size()))
      QToolTip::showText(ayuda->globalPos(), Preparar(fila).texto, viewport());
    else
      QToolTip::hideText();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(evento);
}
