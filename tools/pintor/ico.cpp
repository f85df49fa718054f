#include "ico.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

// Qt's ico writer stores a single picture per file. Each size is written on
// its own and the directory entries are then gathered into one file, with the
// data offsets moved to their new places.
namespace {

constexpr int cabeceraIco = 6;
constexpr int entradaIco = 16;

QByteArray icoDeUnaImagen(const QImage& imagen) {
  QByteArray datos;
  QBuffer buffer(&datos);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter escritor(&buffer, "ico");
  if (!escritor.write(imagen)) return {};
  return datos;
}

}  // namespace

QByteArray componerIco(const QList<QImage>& imagenes) {
  QList<QByteArray> entradas;
  QList<QByteArray> cuerpos;
  for (const QImage& imagen : imagenes) {
    const QByteArray ico = icoDeUnaImagen(imagen);
    if (ico.size() < cabeceraIco + entradaIco || qFromLittleEndian<quint16>(ico.constData() + 4) != 1) return {};
    const quint32 desplazamiento = qFromLittleEndian<quint32>(ico.constData() + cabeceraIco + 12);
    const quint32 longitud = qFromLittleEndian<quint32>(ico.constData() + cabeceraIco + 8);
    if (qint64(desplazamiento) + longitud > ico.size()) return {};
    entradas.append(ico.mid(cabeceraIco, entradaIco));
    cuerpos.append(ico.mid(desplazamiento, longitud));
  }

  QByteArray salida(cabeceraIco, '\0');
  qToLittleEndian<quint16>(1, salida.data() + 2);
  qToLittleEndian<quint16>(quint16(imagenes.size()), salida.data() + 4);
  quint32 desplazamiento = quint32(cabeceraIco + entradaIco * imagenes.size());
  for (int i = 0; i < entradas.size(); ++i) {
    QByteArray entrada = entradas[i];
    qToLittleEndian<quint32>(desplazamiento, entrada.data() + 12);
    salida.append(entrada);
    desplazamiento += quint32(cuerpos[i].size());
  }
  for (const QByteArray& cuerpo : cuerpos) salida.append(cuerpo);
  return salida;
}
