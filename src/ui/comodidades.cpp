#include "comodidades.h"

#include <QSettings>

#include "core/principal.h"

namespace {
const QString ClaveRevancha = QStringLiteral("comodidades/empiezaRevancha");
const QString ClaveGeometria = QStringLiteral("ventana/geometria");
const QString ClaveEstado = QStringLiteral("ventana/estado");
const QString ClaveLista = QStringLiteral("ventana/listaVisible");
}  // namespace

InicioRevancha LeerInicioRevancha(const QSettings& ajustes) {
  // Anything else, a value edited by hand included, is the default.
  return ajustes.value(ClaveRevancha).toString() == QLatin1String("otro") ? InicioRevancha::ElOtro
                                                                         : InicioRevancha::Perdedor;
}

void GuardarInicioRevancha(QSettings& ajustes, InicioRevancha inicio) {
  ajustes.setValue(ClaveRevancha, inicio == InicioRevancha::ElOtro ? QStringLiteral("otro") : QStringLiteral("perdedor"));
  ajustes.sync();
}

int JugadorQueEmpiezaRevancha(InicioRevancha inicio, int empezo, int ganador) {
  if (inicio == InicioRevancha::Perdedor && (ganador == 1 || ganador == 2)) return Enemigo(ganador);
  return Enemigo(empezo == 2 ? 2 : 1);
}

DisposicionVentana LeerDisposicion(const QSettings& ajustes) {
  return {ajustes.value(ClaveGeometria).toByteArray(), ajustes.value(ClaveEstado).toByteArray(),
          ajustes.value(ClaveLista, false).toBool()};
}

void GuardarDisposicion(QSettings& ajustes, const DisposicionVentana& d) {
  ajustes.setValue(ClaveGeometria, d.geometria);
  ajustes.setValue(ClaveEstado, d.estado);
  ajustes.setValue(ClaveLista, d.listaVisible);
  ajustes.sync();
}
