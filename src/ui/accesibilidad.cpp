/*
 * Tells assistive technology what the picture boxes and the named drop-down lists are, and lets it
 * operate them. InstalarAccesibilidad registers Fabrica with Qt, which calls it when an object
 * needs an accessible interface. Picture boxes are recognised by class name alone, while a list
 * must first carry the property that NombrarLista sets. The interfaces keep no state of their own
 * and read the widget at every query.
 */
#include "accesibilidad.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

#include "cuadro_imagen.h"

namespace {

constexpr const char* PropiedadNombreHablado = "vtoNombreHablado";

class AccesibleCuadro : public QAccessibleWidget {
 public:
  explicit AccesibleCuadro(CuadroImagen* cuadro) : QAccessibleWidget(cuadro, QAccessible::Graphic) {}

  QAccessible::Role role() const override {
    // Worked out at each query, so the role follows the box as it becomes clickable or gains a
    // picture.
    if (Cuadro()->pulsable()) return Cuadro()->seleccionable() ? QAccessible::CheckBox : QAccessible::Button;
    return Cuadro()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Cuadro()->seleccionable()) {
      // The raised look is the only record of the choice read here; selected and checked both come
      // from it and cannot disagree.
      const bool elegido = Cuadro()->aspecto() == CuadroImagen::Aspecto::TresDimensiones;
      s.selectable = true;
      s.selected = elegido;
      s.checkable = true;
      s.checked = elegido;
    }
    return s;
  }

  // A box that can be chosen is toggled by the same press.
  QStringList actionNames() const override {
    // doAction and keyBindingsForAction both consult this list, so a disabled box offers no
    // action, ignores requests and reports no key.
    if (!Cuadro()->pulsable() || !Cuadro()->isEnabled()) return {};
    if (Cuadro()->seleccionable()) return {pressAction(), toggleAction()};
    return {pressAction()};
  }

  // The press is the click itself: the same signal, the same handler.
  void doAction(const QString& accion) override {
    if (!actionNames().contains(accion)) return;
    emit Cuadro()->Click();
  }

  QStringList keyBindingsForAction(const QString& accion) const override {
    if (actionNames().contains(accion)) return {QStringLiteral("Space")};
    return {};
  }

 private:
  CuadroImagen* Cuadro() const { return static_cast<CuadroImagen*>(widget()); }
};

class AccesibleLista : public QAccessibleWidget {
 public:
  explicit AccesibleLista(QComboBox* lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    // Only the value is replaced; other texts, the accessible name among them, still come from the
    // base class.
    if (t == QAccessible::Value) return Lista()->currentText();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

  void doAction(const QString& accion) override {
    if (accion == showMenuAction() || accion == pressAction()) Lista()->showPopup();
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* Lista() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto) {
  // The casts below need a widget, so anything else is turned away first.
  if (!objeto || !objeto->isWidgetType()) return nullptr;
  if (clase == QLatin1String("CuadroImagen")) return new AccesibleCuadro(static_cast<CuadroImagen*>(objeto));
  if (clase == QLatin1String("QComboBox") && objeto->property(PropiedadNombreHablado).toBool())
    return new AccesibleLista(static_cast<QComboBox*>(objeto));
  // A null result leaves the object to Qt's other factories and its default interfaces, as happens
  // with lists that were never named.
  return nullptr;
}

}  // namespace

void InstalarAccesibilidad() {
  // The static's initialiser runs once, so naming several lists registers the factory a single
  // time.
  static const bool instalada = [] {
    QAccessible::installFactory(Fabrica);
    return true;
  }();
  (void)instalada;
}

void NombrarLista(QComboBox* lista, const QString& nombre) {
  InstalarAccesibilidad();
  // Set before any screen reader asks: the interface is made once per list.
  lista->setProperty(PropiedadNombreHablado, true);
  lista->setAccessibleName(nombre);
}
