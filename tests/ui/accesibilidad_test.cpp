// What a screen reader hears of the options window's lists.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "entorno.h"

namespace {

using Accesibilidad = EntornoVentanas;

TEST_F(Accesibilidad, LasListasDeOpcionesDicenSuNombreYSuValor) {
  Arrancar();
  principal->mnuOpciones->trigger();
  frmOpciones* v = principal->Opciones();
  ASSERT_NE(v, nullptr);
  const struct {
    QComboBox* lista;
    QLabel* etiqueta;
    const char* nombre;
  } casos[] = {{v->comJugadorActualRed, v->lblJugadorActualRed, "Jugador de Red"}, {v->comNivel, v->lblNivel, "Nivel"}};
  for (const auto& c : casos) {
    // The interface is asked for its name as a screen reader would do it. A combo box by itself
    // offers only its value, so the name has to come from elsewhere, such as the label whose buddy
    // it is.
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(c.lista);
    ASSERT_NE(lista, nullptr) << c.nombre;
    EXPECT_EQ(lista->role(), QAccessible::ComboBox);
    EXPECT_EQ(lista->text(QAccessible::Name), QString::fromUtf8(c.nombre)) << "not only the number it shows";
    EXPECT_EQ(lista->text(QAccessible::Value), c.lista->currentText());
    EXPECT_EQ(c.etiqueta->buddy(), c.lista) << "the label names the list";
  }
  // Index 0 must be heard as "1": the value follows the text shown and not the position in the
  // list.
  v->comNivel->setCurrentIndex(0);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(v->comNivel)->text(QAccessible::Value), "1");
}

}  // namespace
