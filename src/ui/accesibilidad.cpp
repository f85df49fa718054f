#include "accesibilidad.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "cuadro_imagen.h"

namespace {

constexpr const char* PropiedadNombreHablado = "vtoNombreHablado";
// What the factory gives the two widgets that Decir shows.
constexpr const char* PropiedadPapel = "vtoPapel";
constexpr const char* NombreAnunciador = "anunciador";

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
    const bool elegido = Cuadro()->aspecto() == CuadroImagen::Aspecto::TresDimensiones;
    if (Cuadro()->seleccionable()) {
      s.selectable = true;
      s.selected = elegido;
      s.checkable = true;
      s.checked = elegido;
    } else if (Cuadro()->pulsable()) {
      // A unit on the board: its sunken look is its selection.
      s.selectable = true;
      s.selected = elegido;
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

// The value is offered as the list's text too: Qt 6.4 exports no value
// interface for a list, and Orca reads a list's value from its text.
class AccesibleLista : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccesibleLista(QComboBox* lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType tipo) override {
    if (tipo == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
  }

  QString text(QAccessible::Text t) const override {
    // Only the value is replaced; other texts, the accessible name among them, still come from the
    // base class.
    if (t == QAccessible::Value) return Lista()->currentText();
    return QAccessibleWidget::text(t);
  }

  QString text(int inicio, int fin) const override { return Lista()->currentText().mid(inicio, fin - inicio); }
  int characterCount() const override { return static_cast<int>(Lista()->currentText().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* inicio, int* fin) const override { *inicio = *fin = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* inicio, int* fin) const override {
    *inicio = 0;
    *fin = characterCount();
    return {};
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

  void doAction(const QString& accion) override {
    if (accion == showMenuAction() || accion == pressAction()) Lista()->showPopup();
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* Lista() const { return static_cast<QComboBox*>(widget()); }
};

// When a menu closes, the main window is activated once more a moment later,
// after the focus is back where it was, and Orca then says the window's name
// over whatever was being said and leaves its focus there. The focus is told
// again once that has happened, and what the menu's command said waits until
// then.
class VigiaMenus : public QObject {
 public:
  VigiaMenus() {
    reserva_.setSingleShot(true);
    reserva_.setInterval(300);
    QObject::connect(&reserva_, &QTimer::timeout, this, [this] { Terminar(); });
  }

  bool Esperando() const { return esperando_; }
  void Aplazar(QWidget* aviso) { pendientes_.emplace_back(aviso); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Hide && qobject_cast<QMenu*>(objeto) && !QApplication::activePopupWidget()) {
      esperando_ = true;
      reserva_.start();
    } else if (esperando_ && evento->type() == QEvent::FocusIn && objeto->isWindowType()) {
      // After the window's own handling of the event, which is what reactivates it.
      QTimer::singleShot(0, this, [this] { Terminar(); });
    }
    return false;
  }

 private:
  void Terminar() {
    if (!esperando_) return;
    esperando_ = false;
    reserva_.stop();
    if (QWidget* foco = QApplication::focusWidget()) {
      QAccessibleEvent evento(foco, QAccessible::Focus);
      QAccessible::updateAccessibility(&evento);
    }
    for (const QPointer<QWidget>& aviso : pendientes_)
      if (aviso) aviso->show();
    pendientes_.clear();
  }

  bool esperando_ = false;
  QTimer reserva_;
  std::vector<QPointer<QWidget>> pendientes_;
};

VigiaMenus* Vigia() {
  static VigiaMenus* vigia = [] {
    auto* v = new VigiaMenus;
    v->setParent(qApp);
    qApp->installEventFilter(v);
    return v;
  }();
  return vigia;
}

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto) {
  if (!objeto || !objeto->isWidgetType()) return nullptr;
  const QString papel = objeto->property(PropiedadPapel).toString();
  if (papel == QLatin1String("barra"))
    return new QAccessibleWidget(static_cast<QWidget*>(objeto), QAccessible::StatusBar);
  if (papel == QLatin1String("aviso"))
    return new QAccessibleWidget(static_cast<QWidget*>(objeto), QAccessible::Notification);
  if (papel == QLatin1String("imagen"))
    return new QAccessibleWidget(static_cast<QWidget*>(objeto), QAccessible::Graphic);
  if (clase == QLatin1String("CuadroImagen")) return new AccesibleCuadro(static_cast<CuadroImagen*>(objeto));
  if (clase == QLatin1String("QComboBox") && objeto->property(PropiedadNombreHablado).toBool())
    return new AccesibleLista(static_cast<QComboBox*>(objeto));
  return nullptr;
}

}  // namespace

void InstalarAccesibilidad() {
  static const bool instalada = [] {
    QAccessible::installFactory(Fabrica);
    Vigia();
    return true;
  }();
  (void)instalada;
}

void NombrarLista(QComboBox* lista, const QString& nombre) {
  InstalarAccesibilidad();
  // Set before any screen reader asks: the interface is made once per list.
  if (!lista->property(PropiedadNombreHablado).toBool()) {
    lista->setProperty(PropiedadNombreHablado, true);
    // The bridge tells a list's new value by an event Orca cannot read; a
    // value chosen with the arrows, while the list has the focus, is said.
    QObject::connect(lista, &QComboBox::currentIndexChanged, lista, [lista] {
      if (lista->hasFocus() && lista->parentWidget()) Decir(lista->parentWidget(), lista->currentText());
    });
  }
  lista->setAccessibleName(nombre);
}

void MostrarComoImagen(QWidget* widget) {
  InstalarAccesibilidad();
  widget->setProperty(PropiedadPapel, QStringLiteral("imagen"));
}

// The notifications take turns: Orca reads a notification's name when it
// comes to speak it, so a sentence said while the one before still waits
// for Orca must not change that one's name.
constexpr int NumeroAvisos = 4;
constexpr const char* PropiedadUltimoAviso = "vtoUltimoAviso";

QWidget* Aviso(const QWidget* barra, int n) {
  return barra->findChild<QWidget*>(QStringLiteral("aviso%1").arg(n), Qt::FindDirectChildrenOnly);
}

void Decir(QWidget* ventana, const QString& texto) {
  InstalarAccesibilidad();
  auto* barra = ventana->findChild<QWidget*>(NombreAnunciador, Qt::FindDirectChildrenOnly);
  if (!barra) {
    // A pixel in the corner, behind everything and drawing nothing: no one sees it.
    barra = new QWidget(ventana);
    barra->setObjectName(NombreAnunciador);
    barra->setProperty(PropiedadPapel, QStringLiteral("barra"));
    barra->setAttribute(Qt::WA_TransparentForMouseEvents);
    barra->setGeometry(0, 0, 1, 1);
    barra->lower();
    barra->show();
    for (int n = 0; n < NumeroAvisos; ++n) {
      auto* aviso = new QWidget(barra);
      aviso->setObjectName(QStringLiteral("aviso%1").arg(n));
      aviso->setProperty(PropiedadPapel, QStringLiteral("aviso"));
      aviso->setGeometry(0, 0, 1, 1);
      aviso->hide();
    }
    barra->setProperty(PropiedadUltimoAviso, NumeroAvisos - 1);
  }
  const int n = (barra->property(PropiedadUltimoAviso).toInt() + 1) % NumeroAvisos;
  barra->setProperty(PropiedadUltimoAviso, n);
  QWidget* aviso = Aviso(barra, n);
  // Shown anew each time, so the same sentence twice is said twice.
  aviso->hide();
  aviso->setAccessibleName(texto);
  // A window not on screen yet says nothing: it would say it as it appears.
  if (!ventana->isVisible()) return;
  if (Vigia()->Esperando())
    Vigia()->Aplazar(aviso);
  else
    aviso->show();
}

QString UltimoDicho(const QWidget* ventana) {
  const auto* barra = ventana->findChild<QWidget*>(NombreAnunciador, Qt::FindDirectChildrenOnly);
  return barra ? Aviso(barra, barra->property(PropiedadUltimoAviso).toInt())->accessibleName() : QString();
}
