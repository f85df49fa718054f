/*
 * Builds the two fonts from ordered lists of families: Qt takes the first one installed, so the
 * later names are fallbacks.
 */
#include "twips.h"

#include <QStringList>

QFont FuenteInterfaz(double puntos, bool negrita) {
  QFont f;
  f.setFamilies(QStringList{"MS Sans Serif", "Liberation Sans", "DejaVu Sans", "Sans Serif"});
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

QFont FuenteSerif(double puntos) {
  QFont f;
  f.setFamilies(QStringList{"Times New Roman", "Liberation Serif", "DejaVu Serif", "Serif"});
  f.setStyleHint(QFont::Serif);
  f.setPointSizeF(puntos);
  return f;
}
