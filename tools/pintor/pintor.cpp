// vto_pintor: renders the game's board, unit pictures and icons at build time.
//
//   vto_pintor tablero <N> <salida.jpg> [--escala 2]
//   vto_pintor unidad <salida.jpg> <insignia.svg> <figura.svg> [espejo] [--escala 2]
//   vto_pintor ico <salida.ico> <fuente.svg> [<lado>=<fuente.svg> ...]
//   vto_pintor png <salida.png> <lado> <fuente.svg>
//
// Every picture is read back after writing; a wrong size or an unreadable
// file fails the build instead of reaching the game.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMap>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

#include "ico.h"
#include "tablero.h"

namespace {

// Draws SVG files and boards into images in memory, encodes them, writes them and checks the
// result by reading it back. main takes the order and the scale off the arguments and passes the
// rest to one of the hacer functions, which check them before drawing anything. A helper that
// fails returns false or an empty value, in most cases with the reason in `error`, and the hacer
// function turns that into a message and the exit code through fallar.
constexpr int ladoUnidadPx = 62;
constexpr int calidadJpeg = 92;
// The pictures go into the .ico in this order, and the check after writing expects their sizes in
// the same order.
const QList<int> ladosIco{16, 32, 48};

// Returns the exit code of a failure, so that a caller can report and leave in one statement.
int fallar(const QString& texto) {
  std::fprintf(stderr, "vto_pintor: %s\n", qPrintable(texto));
  return 1;
}

// Draws through the painter's current transform, which is how hacerUnidad gets a mirrored figure.
bool pintarSvg(QPainter& pintor, const QString& archivo, const QRectF& destino, QString& error) {
  QSvgRenderer svg(archivo);
  if (!svg.isValid()) {
    error = QStringLiteral("no se puede leer %1").arg(archivo);
    return false;
  }
  svg.render(&pintor, destino);
  return true;
}

// A null image means failure, with the reason in `error`.
QImage renderizarSvg(const QString& archivo, int lado, QString& error) {
  QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be cleared before a drawing that may not cover
  // it all.
  imagen.fill(Qt::transparent);
  QPainter pintor(&imagen);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!pintarSvg(pintor, archivo, QRectF(0, 0, lado, lado), error)) return {};
  pintor.end();
  return imagen;
}

bool guardar(const QByteArray& datos, const QString& salida, QString& error) {
  QDir().mkpath(QFileInfo(salida).absolutePath());
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed write
  // leaves an earlier picture as it was.
  QSaveFile archivo(salida);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size() || !archivo.commit()) {
    error = QStringLiteral("no se puede escribir %1").arg(salida);
    return false;
  }
  return true;
}

QByteArray codificar(const QImage& imagen, const char* formato, int calidad = -1) {
  QByteArray datos;
  QBuffer buffer(&datos);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter escritor(&buffer, formato);
  // A negative quality leaves the writer's own default.
  if (calidad >= 0) escritor.setQuality(calidad);
  if (!escritor.write(imagen)) return {};
  return datos;
}

// Compares sizes in order as well as in number: a picture that cannot be read ends the loop, and
// the shorter list then fails to match.
bool comprobarTamanos(const QString& salida, const QList<QSize>& esperados, QString& error) {
  QImageReader lector(salida);
  QList<QSize> leidos;
  // imageCount may be 0 for a format that cannot tell its count, so the first picture is tried in
  // any case.
  for (int i = 0; i < lector.imageCount() || i == 0; ++i) {
    if (i > 0 && !lector.jumpToImage(i)) break;
    const QImage imagen = lector.read();
    if (imagen.isNull()) break;
    leidos.append(imagen.size());
  }
  if (leidos == esperados) return true;
  QStringList texto;
  for (const QSize& s : leidos) texto.append(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()));
  error = QStringLiteral("%1 se lee con los tamaños [%2]").arg(salida, texto.join(QLatin1Char(' ')));
  return false;
}

// Encodes in memory first, so a format Qt cannot write leaves no file behind.
bool escribirImagen(const QImage& imagen, const QString& salida, const char* formato, int calidad, QString& error) {
  const QByteArray datos = codificar(imagen, formato, calidad);
  if (datos.isEmpty()) {
    error = QStringLiteral("Qt no sabe escribir %1 (formato %2)").arg(salida, QLatin1String(formato));
    return false;
  }
  return guardar(datos, salida, error) && comprobarTamanos(salida, {imagen.size()}, error);
}

int hacerTablero(const QStringList& args, int escala) {
  bool ok = false;
  // value(0) gives an empty text when the argument is missing, so the conversion fails through
  // `ok` and nothing is read out of range.
  const int lado = args.value(0).toInt(&ok);
  if (args.size() != 2 || !ok || lado < 5 || lado > 8)
    return fallar(QStringLiteral("uso: tablero <5..8> <salida.jpg> [--escala 2]"));
  QString error;
  if (!escribirImagen(dibujarTablero(lado, escala), args[1], "jpeg", calidadJpeg, error)) return fallar(error);
  return 0;
}

int hacerUnidad(const QStringList& args, int escala) {
  if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args[3] != QLatin1String("espejo")))
    return fallar(QStringLiteral("uso: unidad <salida.jpg> <insignia.svg> <figura.svg> [espejo] [--escala 2]"));
  // At scale 2 the side is 62 * 2 = 124 pixels.
  const int lado = ladoUnidadPx * escala;
  const QRectF caja(0, 0, lado, lado);

  // The picture box behind a unit is white, so the picture is too.
  QImage imagen(lado, lado, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  pintor.setRenderHint(QPainter::Antialiasing);
  QString error;
  // The insignia goes first, under the figure and before any mirroring, so it keeps its direction.
  if (!pintarSvg(pintor, args[1], caja, error)) return fallar(error);
  if (args.size() == 4) {
    // Together these two send x to lado - x: with a side of 124, x = 0 lands on 124 and x = 124 on
    // 0. Scaling by -1 alone would put the figure outside the picture.
    pintor.translate(lado, 0);
    pintor.scale(-1, 1);
  }
  if (!pintarSvg(pintor, args[2], caja, error)) return fallar(error);
  pintor.end();

  if (!escribirImagen(imagen, args[0], "jpeg", calidadJpeg, error)) return fallar(error);
  return 0;
}

int hacerIco(const QStringList& args) {
  if (args.size() < 2) return fallar(QStringLiteral("uso: ico <salida.ico> <fuente.svg> [<lado>=<fuente.svg> ...]"));
  // Small sizes may come from their own, simpler drawing.
  QMap<int, QString> fuentes;
  // Each size starts with the general drawing; an argument such as 16=small.svg then replaces that
  // size alone, and a side that is not in the map is refused.
  for (int lado : ladosIco) fuentes[lado] = args[1];
  for (qsizetype i = 2; i < args.size(); ++i) {
    const qsizetype igual = args[i].indexOf(QLatin1Char('='));
    bool ok = false;
    const int lado = args[i].left(igual).toInt(&ok);
    // Without '=' the index is -1 and left(-1) gives the whole text, so a bare "16" would pass as
    // a number but for the first test.
    if (igual < 0 || !ok || !fuentes.contains(lado))
      return fallar(QStringLiteral("fuente por tamaño no válida: %1").arg(args[i]));
    fuentes[lado] = args[i].mid(igual + 1);
  }

  QList<QImage> imagenes;
  QList<QSize> tamanos;
  QString error;
  for (int lado : ladosIco) {
    const QImage imagen = renderizarSvg(fuentes[lado], lado, error);
    if (imagen.isNull()) return fallar(error);
    // Painting is done on premultiplied pixels; the writer gets plain ARGB with the transparency
    // kept.
    imagenes.append(imagen.convertToFormat(QImage::Format_ARGB32));
    tamanos.append(QSize(lado, lado));
  }
  const QByteArray ico = componerIco(imagenes);
  if (ico.isEmpty()) return fallar(QStringLiteral("Qt no sabe escribir iconos .ico aquí"));
  // The file is read back only once guardar has put it in place.
  if (!guardar(ico, args[0], error) || !comprobarTamanos(args[0], tamanos, error)) return fallar(error);
  return 0;
}

int hacerPng(const QStringList& args) {
  bool ok = false;
  const int lado = args.value(1).toInt(&ok);
  // The side is checked before any image of lado x lado is allocated.
  if (args.size() != 3 || !ok || lado < 1 || lado > 1024)
    return fallar(QStringLiteral("uso: png <salida.png> <lado> <fuente.svg>"));
  QString error;
  const QImage imagen = renderizarSvg(args[2], lado, error);
  if (imagen.isNull()) return fallar(error);
  if (!escribirImagen(imagen.convertToFormat(QImage::Format_ARGB32), args[0], "png", -1, error)) return fallar(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // No window and no text: a core application is enough to reach the image
  // plugins, so the tool runs on a build machine without any display.
  QCoreApplication aplicacion(argc, argv);

  QStringList args = aplicacion.arguments().mid(1);
  const QString orden = args.isEmpty() ? QString() : args.takeFirst();

  // Pictures for screens of twice the density: the same drawing, with
  // twice the pixels each way, beside the 1x file as name@2x.jpg.
  int escala = 1;
  // The option may stand anywhere after the order. Both its words are removed, so the hacer
  // functions count only their own arguments: "unidad a b c --escala 2" leaves three. With no word
  // after it, value gives an empty text and the conversion fails.
  if (const qsizetype i = args.indexOf(QStringLiteral("--escala")); i >= 0) {
    bool ok = false;
    escala = args.value(i + 1).toInt(&ok);
    if (!ok || escala < 1 || escala > 4) return fallar(QStringLiteral("--escala va seguida de 1, 2, 3 o 4"));
    args.remove(i, 2);
  }
  if (orden == QLatin1String("tablero")) return hacerTablero(args, escala);
  if (orden == QLatin1String("unidad")) return hacerUnidad(args, escala);
  // The scale does not reach ico or png, whose sizes in pixels are set by ladosIco and by the
  // argument.
  if (orden == QLatin1String("ico")) return hacerIco(args);
  if (orden == QLatin1String("png")) return hacerPng(args);
  return fallar(QStringLiteral("órdenes: tablero, unidad, ico, png"));
}
