// Every window on a 1280x720 screen, at the desktop's usual font and at 16 pt:
// the main window and its frame lie inside the screen, each control can be
// scrolled into view and no caption is cut. Run under a screen of that size,
// offscreen and on a desktop with a window manager (see CMakeLists.txt); with
// VTO_CAPTURAS set to a folder the windows are saved there as pictures.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>

#include "core/tablero.h"
#include "entorno.h"
#include "tablero_prueba.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmReglas.h"
#include "ui/idioma.h"
#include "ui/lista_movimientos.h"
#include "ui/twips.h"

namespace {

// Opens the setup, options, game and rules windows one after another in one test and measures
// their controls, once for each font and language. SetUp installs the font and the translation
// before the main window exists, so the windows are laid out with them. For the windows inside the
// main one, the caption checks and pictures come first and the scrolling checks after, since those
// move the scroll bars and put them back at zero. Failures are reported with EXPECT, so one bad
// control does not hide the others.
struct Letra {
  const char* nombre;
  double puntos;                    // 0: the desktop's own
  Idioma idioma = Idioma::Espanol;  // English texts are longer in places
};

void PrintTo(const Letra& l, std::ostream* os) { *os << l.nombre; }

class Pantalla : public EntornoVentanas, public ::testing::WithParamInterface<Letra> {
 protected:
  void SetUp() override {
    EntornoVentanas::SetUp();
    const QSize pantalla = QGuiApplication::primaryScreen()->size();
    if (pantalla != QSize(1280, 720))
      GTEST_SKIP() << "needs a 1280x720 screen, has " << pantalla.width() << "x" << pantalla.height();
    fuenteAntes = QApplication::font();
    if (GetParam().puntos > 0) {
      QFont f = fuenteAntes;
      f.setPointSizeF(GetParam().puntos);
      QApplication::setFont(f);
    }
    ASSERT_TRUE(traducciones.Instalar(GetParam().idioma));
    EscribirConfig("1;1;10;1;");
    Arrancar();
    principal->activateWindow();
    // A desktop on a busy machine may take its time: the limits are generous.
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get(), 30000));
    // On a desktop (scripts/con-escritorio.sh) the window manager puts its
    // frame around the window after it shows; the window must then shrink
    // into the screen by itself. Offscreen Qt draws no frame.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return principal->frameGeometry().top() < principal->geometry().top(); }, 30000))
          << "the window manager gives the window no frame";
    }
  }

  void TearDown() override {
    // The windows go first, then the font, so that the next parameter again starts from the
    // desktop's own.
    EntornoVentanas::TearDown();
    QApplication::setFont(fuenteAntes);
  }

  // Scrolls the area until the control is inside it, as a user would, then
  // says whether it is wholly in view.
  // A control larger than the area (the board at a large font) is reached
  // when both its top-left and its bottom-right corners can be.
  bool SeAlcanza(QWidget* control) {
    const QSize vista = principal->area()->viewport()->size();
    if (control->width() <= vista.width() && control->height() <= vista.height())
      return SeAlcanza(control, control->rect());
    // Takes the smaller of the two in each direction. A control of 800x700 in a view of 1000x600
    // gives a part of 800x600, tried at (0, 0) and at (0, 100).
    const QSize parte = control->size().boundedTo(vista);
    return SeAlcanza(control, QRect(QPoint(0, 0), parte)) &&
           SeAlcanza(control,
                     QRect(QPoint(control->width() - parte.width(), control->height() - parte.height()), parte));
  }

  bool SeAlcanza(QWidget* control, const QRect& zona) {
    QMdiArea* area = principal->area();
    QWidget* vista = area->viewport();
    // The second pass measures again once the first scroll has taken effect, and corrects what is
    // still outside.
    for (int paso = 0; paso < 2; ++paso) {
      const QRect r(control->mapTo(vista, zona.topLeft()), zona.size());
      // Only a scroll bar the user sees can be used.
      QScrollBar* h = area->horizontalScrollBar();
      QScrollBar* v = area->verticalScrollBar();
      if (h->isVisible()) {
        // QRect::right() is the last pixel inside, hence the + 1. In a view 1000 wide, a right
        // edge at 1049 scrolls by 50 and lands on 999, the last visible column. The part is never
        // wider than the view, so this line and the next cannot both apply.
        if (r.right() >= vista->width()) h->setValue(h->value() + r.right() - vista->width() + 1);
        if (r.left() < 0) h->setValue(h->value() + r.left());
      }
      if (v->isVisible()) {
        if (r.bottom() >= vista->height()) v->setValue(v->value() + r.bottom() - vista->height() + 1);
        if (r.top() < 0) v->setValue(v->value() + r.top());
      }
      Procesar();
    }
    // Measured afresh, since the scrolling moved the control; touching the view is not enough, the
    // whole part must be inside.
    const QRect r(control->mapTo(vista, zona.topLeft()), zona.size());
    return vista->rect().contains(r);
  }

  void TodoSeAlcanza(QWidget* ventana) {
    Procesar();
    const QRect pantalla = principal->screen()->availableGeometry();
    // The window manager answers the window's shrinking in its own time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pantalla.contains(principal->frameGeometry()); }, 10000))
        << "the main window fits the screen";
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->isWindow() || w->size().isEmpty()) continue;
      if (w->parentWidget() != ventana) continue;
      EXPECT_TRUE(SeAlcanza(w)) << ventana->objectName().toStdString() << "/" << w->objectName().toStdString()
                                << " cannot be scrolled into view";
    }
    QMdiArea* area = principal->area();
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    Procesar();
  }

  // Whether the caption of a control shows whole.
  static QString Recorte(QWidget* w) {
    // Returns the reason a caption is cut, or an empty string when it fits or the control is of
    // another kind. The few pixels taken off or added below are margins for borders and rounding.
    const QFontMetrics fm = w->fontMetrics();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      const int ancho = b->width() - 8;
      // Word wrap cannot break inside a word, so one long word overflows even when the wrapped
      // height fits; each word is measured by itself.
      for (const QString& p : b->text().split(' ', Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(p) > ancho) return "the word " + p + " is wider than the button";
      // The 1000 is only spare height to wrap into; the rectangle that comes back has the height
      // the lines really take.
      const QRect t = fm.boundingRect(QRect(0, 0, ancho, 1000), Qt::TextWordWrap, b->text());
      if (t.height() > b->height() - 4) return "the caption is taller than the button";
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      if (c->sizeHint().height() > c->height() + 2) return "the box is cut";
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty()) return {};
      // A label that wraps may hold a text longer than its width, so the width counts only without
      // wrapping.
      if (!l->wordWrap() && fm.horizontalAdvance(l->text()) > l->contentsRect().width())
        return "the text is wider than the label";
      if (fm.height() > l->contentsRect().height() + 1) return "the text is taller than the label";
    } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
      if (fm.height() > lista->height() - 4) return "the text is taller than the list";
    }
    return {};
  }

  void NadaRecortado(QWidget* ventana) {
    // A window whose parent is not an MDI frame has no such title, and this check is passed over.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) {
      const int barra = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, marco);
      // Three title-bar heights are kept free beside the title text.
      EXPECT_LE(marco->fontMetrics().horizontalAdvance(marco->windowTitle()) + 3 * barra, marco->width())
          << ventana->objectName().toStdString() << ": the title is cut";
    }
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      const QString r = Recorte(w);
      EXPECT_TRUE(r.isEmpty()) << w->objectName().toStdString() << ": " << r.toStdString();
    }
    // A label grown for a longer text or font must not run under the control beside it.
    for (QLabel* l : ventana->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (!l->isVisible() || l->text().isEmpty() || l->wordWrap()) continue;
      const int ancho = l->fontMetrics().horizontalAdvance(l->text());
      // Centred text spills out on both sides. A label at x 10, 100 wide, with a text of 120
      // starts at 10 + (100 - 120) / 2 = 0.
      const int izquierda = l->alignment() & Qt::AlignHCenter ? l->x() + (l->width() - ancho) / 2 : l->x();
      const QRect texto(izquierda, l->y(), ancho, l->height());
      for (QWidget* otro : ventana->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Both are direct children of the window, so their geometries share one coordinate system.
        // Other labels are left out of the comparison.
        if (otro == l || !otro->isVisible() || qobject_cast<QLabel*>(otro)) continue;
        EXPECT_FALSE(texto.intersects(otro->geometry()))
            << l->objectName().toStdString() << " runs under " << otro->objectName().toStdString();
      }
    }
  }

  void Capturar(const char* ventana) {
    const QByteArray carpetaCapturas = qgetenv("VTO_CAPTURAS");
    if (carpetaCapturas.isEmpty()) return;
    Procesar();
    const QString escala = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? QStringLiteral("_x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                               : QString();
    // The font's name is part of the file name, so the parameters do not overwrite each other:
    // nuevo_juego_5x5 at 16 pt is saved as nuevo_juego_5x5_letra_16pt.png.
    const QString nombre = QStringLiteral("%1/%2_%3%4.png")
                               .arg(QString::fromLocal8Bit(carpetaCapturas), ventana, GetParam().nombre, escala);
    principal->grab().save(nombre);
  }

  // An 8x8 game with both flags and both generals.
  frmEnJuego* AbrirJuego8x8() {
    DimensionarTablero(estado, 8);
    CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
    for (const Pieza& u : std::vector<Pieza>{{57, 1, BAN}, {8, 2, BAN}, {50, 1, GEN}, {15, 2, GEN}}) {
      estado.Casillas[u.casilla].Jugador = static_cast<std::uint8_t>(u.jugador);
      estado.Casillas[u.casilla].TUnidad = static_cast<std::uint8_t>(u.tipo);
    }
    return principal->AbrirEnJuego();
  }

  QFont fuenteAntes;
  Traducciones traducciones;
};

TEST_P(Pantalla, CadaVentanaSeAlcanzaEnteraYSinRecortes) {
  // The setup window at its largest board, with a few units.
  frmNuevoJuego* nuevo = principal->AbrirNuevoJuego();
  nuevo->comTablero->setCurrentIndex(3);
  emit nuevo->comTablero->activated(3);
  QTest::keyClick(nuevo->picTablero, Qt::Key_1);
  QTest::keyClick(nuevo->picTablero, Qt::Key_Space);
  QTest::keyClick(nuevo->picTablero, Qt::Key_Right);
  QTest::keyClick(nuevo->picTablero, Qt::Key_5);
  QTest::keyClick(nuevo->picTablero, Qt::Key_Space);
  ASSERT_EQ(estado.TableroX(), 8);
  NadaRecortado(nuevo);
  Capturar("nuevo_juego_8x8");
  TodoSeAlcanza(nuevo);

  // The smallest board squeezes the column most.
  nuevo->comTablero->setCurrentIndex(0);
  emit nuevo->comTablero->activated(0);
  NadaRecortado(nuevo);
  Capturar("nuevo_juego_5x5");
  TodoSeAlcanza(nuevo);
  frmPrincipal::CerrarHija(nuevo);
  Procesar();

  frmOpciones* opciones = principal->AbrirOpciones();
  Procesar();
  NadaRecortado(opciones);
  Capturar("opciones");
  TodoSeAlcanza(opciones);
  frmPrincipal::CerrarHija(opciones);
  Procesar();

  frmEnJuego* juego = AbrirJuego8x8();
  Capturar("en_juego_8x8");
  TodoSeAlcanza(juego);
  EXPECT_TRUE(SeAlcanza(juego->picUnidad(57))) << "the back row with its flag";
  Capturar("en_juego_8x8_desplazada");

  principal->mnuReglas_Click();
  frmReglas* reglas = principal->Reglas();
  ASSERT_NE(reglas, nullptr);
  Procesar();
  EXPECT_TRUE(principal->screen()->availableGeometry().contains(reglas->frameGeometry()));
  NadaRecortado(reglas);
  if (!qEnvironmentVariableIsEmpty("VTO_CAPTURAS")) {
    const auto guardar = [&](const char* parte) {
      reglas->grab().save(QStringLiteral("%1/reglas_%2_%3%4.png")
                              .arg(qEnvironmentVariable("VTO_CAPTURAS"), parte, GetParam().nombre,
                                   qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? "_x2" : ""));
    };
    guardar("principio");
    reglas->txtReglas->verticalScrollBar()->setValue(reglas->txtReglas->verticalScrollBar()->maximum() * 3 / 10);
    guardar("curso");
    reglas->txtReglas->verticalScrollBar()->setValue(reglas->txtReglas->verticalScrollBar()->maximum() * 6 / 10);
    guardar("leyenda");
  }
}

// The list of moves beside an 8x8 game: an ordinary move takes one line,
// and every row, the undone one too, shows whole inside the list.
TEST_P(Pantalla, LaListaDeMovimientosMuestraCadaFilaEntera) {
  frmEnJuego* juego = AbrirJuego8x8();
  ASSERT_TRUE(juego->JugadorQuiereMover(1, 50, 42));
  ASSERT_TRUE(juego->JugadorQuiereMover(2, 15, 22));
  ASSERT_TRUE(juego->JugadorQuiereMover(1, 42, 34));
  juego->Deshacer();
  principal->mnuListaMovimientos->trigger();
  Procesar();
  Capturar("lista_de_movimientos");

  VistaMovimientos* lista = principal->lstMovimientos;
  const QRect vista = lista->viewport()->rect();
  EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
  const QRect marco = principal->area()->viewport()->rect();
  // Only its width here: an 8x8 board is taller than this screen's area at any font.
  EXPECT_LE(juego->parentWidget()->geometry().right(), marco.right()) << "the game window stays whole beside the list";
  EXPECT_LT(marco.width() - juego->parentWidget()->geometry().right(), twips(600)) << "no empty band before the list";
  const int linea = lista->RectanguloFila(0).height();
  ASSERT_EQ(lista->model()->rowCount(), 3);
  for (int i = 0; i < lista->model()->rowCount(); ++i) {
    const QModelIndex fila = lista->model()->index(i, 0);
    const QString texto = fila.data().toString();
    const QFontMetrics medidas(fila.data(Qt::FontRole).value<QFont>());
    const QRect r = lista->RectanguloFila(i);
    EXPECT_LE(r.width(), vista.width()) << i;
    for (const QString& palabra : texto.split(' ', Qt::SkipEmptyParts))
      EXPECT_LE(medidas.horizontalAdvance(palabra) + 6, vista.width()) << palabra.toStdString();
    EXPECT_LE(medidas.boundingRect(QRect(0, 0, vista.width() - 6, 1 << 20), Qt::TextWordWrap, texto).height(),
              r.height())
        << texto.toStdString() << ": its lines do not fit its row";
  }
  EXPECT_EQ(lista->RectanguloFila(1).height(), linea) << "an ordinary move takes one line";
}

// The names end up in the test names and in the picture files, so they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Letras, Pantalla,
                         ::testing::Values(Letra{"letra_normal", 0}, Letra{"letra_16pt", 16},
                                           Letra{"ingles_letra_normal", 0, Idioma::Ingles},
                                           Letra{"ingles_letra_16pt", 16, Idioma::Ingles}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
