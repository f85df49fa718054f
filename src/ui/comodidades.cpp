/*
 * Reads and writes the rematch rule and the main window's layout in the QSettings the caller
 * passes, and works out who starts a rematch. Each reader turns a missing value into a default, so
 * a first start needs no special case. Reader and writer share the keys, and changing one loses
 * what users have already kept under it.
 */
#include "comodidades.h"

#include <QSettings>

#include "core/principal.h"

namespace {
const QString ClaveRevancha = QStringLiteral("comodidades/empiezaRevancha");
const QString ClaveLugar = QStringLiteral("ventana/lugar");
const QString ClaveMaximizada = QStringLiteral("ventana/maximizada");
const QString ClaveDocks = QStringLiteral("ventana/docks");
const QString ClaveLista = QStringLiteral("ventana/listaVisible");
}  // namespace

InicioRevancha LeerInicioRevancha(const QSettings& ajustes) {
  // Anything else, a value edited by hand included, is the default.
  return ajustes.value(ClaveRevancha).toString() == QLatin1String("otro") ? InicioRevancha::ElOtro
                                                                          : InicioRevancha::Perdedor;
}

void GuardarInicioRevancha(QSettings& ajustes, InicioRevancha inicio) {
  ajustes.setValue(ClaveRevancha,
                   inicio == InicioRevancha::ElOtro ? QStringLiteral("otro") : QStringLiteral("perdedor"));
  // Written out at once, without waiting for QSettings to do it later.
  ajustes.sync();
}

int JugadorQueEmpiezaRevancha(InicioRevancha inicio, int empezo, int ganador) {
  // With Perdedor and winner 1, player 2 starts; a draw (ganador 0) goes on to the next line.
  if (inicio == InicioRevancha::Perdedor && (ganador == 1 || ganador == 2)) return Enemigo(ganador);
  // Any empezo other than 2 counts as 1, so Enemigo is only given 1 or 2.
  return Enemigo(empezo == 2 ? 2 : 1);
}

DisposicionVentana LeerDisposicion(const QSettings& ajustes) {
  // A value of another type (edited by hand) reads as none.
  return {ajustes.value(ClaveLugar).toRect(), ajustes.value(ClaveMaximizada, false).toBool(),
          ajustes.value(ClaveDocks).toByteArray(), ajustes.value(ClaveLista, false).toBool()};
}

void GuardarDisposicion(QSettings& ajustes, const DisposicionVentana& d) {
  ajustes.setValue(ClaveLugar, d.lugar);
  ajustes.setValue(ClaveMaximizada, d.maximizada);
  ajustes.setValue(ClaveDocks, d.docks);
  ajustes.setValue(ClaveLista, d.listaVisible);
  ajustes.sync();
}
