/*
 * Builds the names that windows show for units and squares, the longer text from the shorter ones,
 * and recolours one role of a widget's palette.
 */
#include "apariencia.h"

#include <QCoreApplication>
#include <QWidget>

#include "core/tablero.h"

void Colorear(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
  QPalette paleta = w->palette();
  paleta.setColor(papel, color);
  w->setPalette(paleta);
}

QString NombreTipo(int tipo) { return QString::fromStdString(NombreTipoUnidad(tipo)); }

QString TextoCuadro(const QString& casilla, int fila, int columna) {
  //: A square of the board: its number, then its row and column.
  return QCoreApplication::translate("frmEnJuego", "Cuadro: %1 (%2,%3)")
      .arg(casilla, QString::number(fila), QString::number(columna));
}

QString NombreUnidadEnCuadro(int tipo, int jugador, const QString& cuadro) {
  // All three values go in at one pass, so a percent sign inside one is not taken for a
  // placeholder.
  return QCoreApplication::translate("frmEnJuego", "%1 del Jugador %2, %3")
      .arg(NombreTipo(tipo), QString::number(jugador), cuadro);
}
