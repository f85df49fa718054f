#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// One .ico file holding every picture given, each at its own size.
// Empty when Qt's ico writer fails on one of them.
QByteArray componerIco(const QList<QImage>& imagenes);
