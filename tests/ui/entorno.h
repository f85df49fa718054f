// A program folder of its own for each window test: the built pictures and
// icons linked in, settings and data folders private to the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "carpeta_prueba.h"
#include "core/disco.h"
#include "falsos.h"
#include "ui/frmPrincipal.h"

// A window with a board is the size the game gives it, grown only as much as
// the bands of row and column numbers beside its board need, and holds them whole.
inline void EsperarTamanoConBandas(const QWidget* formulario, QSize propio) {
  const QWidget* marco = formulario->parentWidget() ? formulario->parentWidget() : formulario;
  const auto* filas = formulario->findChild<const QWidget*>("coordFilas");
  const auto* columnas = formulario->findChild<const QWidget*>("coordColumnas");
  ASSERT_TRUE(filas && columnas);
  EXPECT_GE(marco->width(), propio.width());
  EXPECT_GE(marco->height(), propio.height());
  EXPECT_LE(marco->width(), propio.width() + filas->width() + 10) << "grown no more than the band needs";
  EXPECT_LE(marco->height(), propio.height() + columnas->height() + 10) << "grown no more than the band needs";
  const QMargins bordes = marco != formulario ? marco->contentsMargins() : QMargins();
  const QRect cliente(QPoint(0, 0), marco->size().shrunkBy(bordes));
  EXPECT_TRUE(cliente.contains(filas->geometry())) << "the row numbers are whole";
  EXPECT_TRUE(cliente.contains(columnas->geometry())) << "the column numbers are whole";
}

class EntornoVentanas : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    carpeta = temporal_.Ruta();
    const fs::path programa(VTO_CARPETA_PROGRAMA);
    for (const char* sub : {"img", "ico"}) fs::create_directory_symlink(programa / sub, carpeta / sub);
    // The language choice goes to the user's own settings: here, the test's.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((carpeta / "config").string()));
    // And the game in progress and the stories of saved games to its data folder.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((carpeta / "datos").string()));
  }

  void TearDown() override {
    principal.reset();
    QApplication::processEvents();
    std::filesystem::remove_all(carpeta);
  }

  void EscribirConfig(const std::string& linea) {
    ASSERT_TRUE(ReemplazarArchivo((carpeta / "VelmoraTarvonOTZ.cfg").string(), linea));
  }

  // Starts the main window as the program does, credits box answered. The
  // endgame tables stay in the test's folder, never in the user's, and the
  // engine's table is small enough to make in a moment.
  frmPrincipal& Arrancar() {
    principal = std::make_unique<frmPrincipal>(estado, avisos, dialogo);
    principal->Form_Load(RutaQt(carpeta.string()));
    principal->CarpetaFinales = carpeta / "finales";
    principal->ajustesComputadora.megasTransposicion = 1;
    avisos.llamadas.clear();
    return *principal;
  }

  // Lets deferred deletions and queued events run.
  static void Procesar() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  CarpetaDePrueba temporal_{"vto-ui"};
  std::filesystem::path carpeta;
  Principal estado;
  AvisosFalsos avisos;
  DialogoFalso dialogo;
  std::unique_ptr<frmPrincipal> principal;
};
