/*
 * Ties the list of moves to the screen reader and to the keyboard path of the MDI area. An event
 * filter on the list tells its current row when focus arrives and sends Tab back to the active
 * subwindow, while two connections hand the list to the game's frame and announce inserted rows.
 * EnlazarListaMovimientos sets all this up and is meant for one call per list, since another would
 * add a second filter and repeat each announcement.
 */
#include "accesibilidad_lista.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include "lista_movimientos.h"
#include "marco_hija.h"

namespace {

class TeclasLista : public QObject {
 public:
  TeclasLista(VistaMovimientos* lista, QMdiArea* area) : QObject(lista), lista_(lista), area_(area) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::FocusIn) {
      // After the list's own focus event, so the row is what is heard last.
      QTimer::singleShot(0, this, [this] { DecirFilaActual(); });
    } else if (evento->type() == QEvent::KeyPress) {
      const auto* tecla = static_cast<QKeyEvent*>(evento);
      const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
      // Shift+Tab arrives as Key_Backtab, so both directions are caught; with Ctrl or Alt held the
      // key goes on to its usual handling.
      if (tab && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && VolverALaVentana(tecla->key()))
        return true;
    }
    return false;
  }

 private:
  void DecirFilaActual() {
    // Runs from a queued timer, so the focus may have left again by now. Actual() counts from 1
    // and accessible children from 0: row 3 is child 2.
    if (!lista_ || !lista_->hasFocus() || lista_->Actual() < 1 || !QAccessible::isActive()) return;
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(lista_);
    QAccessibleInterface* fila = accesible ? accesible->child(lista_->Actual() - 1) : nullptr;
    if (!fila) return;
    QAccessibleEvent evento(fila, QAccessible::Focus);
    QAccessible::updateAccessibility(&evento);
  }

  // False when no subwindow is active, and the filter then lets Tab move the focus in the ordinary
  // way.
  bool VolverALaVentana(int tecla) {
    QMdiSubWindow* activa = area_ ? area_->activeSubWindow() : nullptr;
    QWidget* formulario = activa ? activa->widget() : nullptr;
    if (!formulario) return false;
    // The form remembers which of its children last had the focus; without one, the next widget in
    // the chain takes it.
    QWidget* destino = formulario->focusWidget();
    if (!destino) destino = formulario->nextInFocusChain();
    destino->setFocus(tecla == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }

  QPointer<VistaMovimientos> lista_;
  QPointer<QMdiArea> area_;
};

}  // namespace

void EnlazarListaMovimientos(VistaMovimientos* lista, QMdiArea* area) {
  lista->installEventFilter(new TeclasLista(lista, area));
  QObject::connect(area, &QMdiArea::subWindowActivated, lista, [lista](QMdiSubWindow* activa) {
    auto* marco = qobject_cast<MarcoHija*>(activa);
    if (marco && marco->widget() && marco->widget()->objectName() == QLatin1String("frmEnJuego"))
      marco->FijarVecino(lista);
  });
  // Binds to the model the list has at this moment; one set later would go unannounced.
  if (QAbstractItemModel* modelo = lista->model())
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, lista,
                     [lista](const QModelIndex&, int desde, int hasta) {
                       if (!QAccessible::isActive()) return;
                       QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(lista);
                       // desde and hasta are zero-based and both included, so they index the
                       // children directly.
                       for (int i = desde; accesible && i <= hasta; ++i) {
                         if (QAccessibleInterface* fila = accesible->child(i)) {
                           QAccessibleEvent evento(fila, QAccessible::ObjectCreated);
                           QAccessible::updateAccessibility(&evento);
                         }
                       }
                     });
}
