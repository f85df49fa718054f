// The pictures drawn at twice the size, for screens of twice the density.
#include "ui/imagenes.h"

#include <QImage>
#include <QTest>
#include <filesystem>

#include "core/tablero.h"
#include "entorno.h"
#include "ui/cuadro_imagen.h"

namespace {

namespace fs = std::filesystem;

// Both parameterised suites take their pictures from here: the first compares them in place, the
// second copies some to a folder of its own, so that the larger file can be left out.
const fs::path CarpetaImagenes = fs::path(VTO_CARPETA_PROGRAMA) / "img";

struct Archivo {
  const char* nombre;
  int lado;  // pixels of the 1x picture
};

// googletest finds this by argument lookup and names the case with it in failure messages, where
// it would otherwise print the struct's raw bytes.
void PrintTo(const Archivo& a, std::ostream* os) { *os << a.nombre; }

class ImagenDoble : public ::testing::TestWithParam<Archivo> {};

// The larger picture is the same drawing: brought down to the 1x size it
// differs from the 1x file only by the finer grain and the compression.
TEST_P(ImagenDoble, EsElMismoDibujoAlDoble) {
  const Archivo& a = GetParam();
  const QString ruta = QString::fromStdString((CarpetaImagenes / a.nombre).string());
  const QImage simple(ruta);
  // Both files are loaded straight through QImage, so the pixel comparison does not depend on how
  // Imagenes picks a file. A file that can't be read gives a null image, and the size assertions
  // stop the test before the loop reads any pixel.
  const QImage doble(Imagenes::RutaDoble(ruta));
  ASSERT_EQ(simple.size(), QSize(a.lado, a.lado));
  ASSERT_EQ(doble.size(), QSize(2 * a.lado, 2 * a.lado));
  const QImage reducida = doble.scaled(simple.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double diferencia = 0;
  for (int y = 0; y < a.lado; ++y)
    for (int x = 0; x < a.lado; ++x) {
      const QRgb p = simple.pixel(x, y), q = reducida.pixel(x, y);
      // The three channel differences go into one sum, hence the 3.0 in the divisor below. A 62
      // pixel unit has 3 * 62 * 62 = 11532 samples, so the limit of 15 allows a total just under
      // 172980.
      diferencia += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  // Another unit differs by 35 or more, the other army by 80.
  EXPECT_LT(diferencia / (3.0 * a.lado * a.lado), 15.0) << "mean difference per channel";
}

INSTANTIATE_TEST_SUITE_P(Tabla, ImagenDoble,
                         ::testing::Values(Archivo{"5x5.jpg", 394}, Archivo{"8x8.jpg", 630}, Archivo{"inf_j1.jpg", 62},
                                           Archivo{"cab_j2.jpg", 62}, Archivo{"gen_j2.jpg", 62},
                                           Archivo{"ban_j1.jpg", 62}, Archivo{"ele_j1.jpg", 62}),
                         [](const auto& i) {
                           // Test names may hold only letters, digits and underscores, so the
                           // extension is cut off: "5x5.jpg" becomes "5x5".
                           std::string n = i.param.nombre;
                           return n.substr(0, n.find('.'));
                         });

struct Eleccion {
  const char* nombre;
  double proporcion;
  bool conDoble;  // the @2x file lies beside the 1x one
  // The pixel ratio the loaded picture must report: 2.0 when the @2x file was chosen, 1.0 when the
  // plain one was.
  double esperada;
};

void PrintTo(const Eleccion& e, std::ostream* os) { *os << e.nombre; }

class ElegirImagen : public ::testing::TestWithParam<Eleccion> {
 protected:
  void SetUp() override {
    // A parameterised test's name has a slash before the case name, which would otherwise make a
    // nested folder. With the case name in it, each case gets its own folder.
    std::string nombre = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : nombre)
      if (c == '/') c = '_';
    carpeta = fs::temp_directory_path() / ("vto-imagenes-" + nombre);
    // Clears what an interrupted run may have left, because copy_file fails when its target
    // already exists.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }
  fs::path carpeta;
};

TEST_P(ElegirImagen, LeeUnSoloArchivoYConservaElTamanoDeDibujo) {
  const Eleccion& e = GetParam();
  fs::copy_file(CarpetaImagenes / "gen_j1.jpg", carpeta / "gen_j1.jpg");
  if (e.conDoble) fs::copy_file(CarpetaImagenes / "gen_j1@2x.jpg", carpeta / "gen_j1@2x.jpg");
  Imagenes imagenes;
  imagenes.FijarProporcion(e.proporcion);
  const std::string ruta = (carpeta / "gen_j1.jpg").string();
  // The reference is still used after the second request for the same path, so that request must
  // leave the first picture in place.
  const QPixmap& imagen = imagenes.Imagen(ruta);
  ASSERT_FALSE(imagen.isNull());
  EXPECT_EQ(imagen.devicePixelRatio(), e.esperada);
  // The layout size is pixels divided by the ratio: 124 / 2 or 62 / 1, so 62 in every case.
  EXPECT_EQ(imagen.deviceIndependentSize().toSize(), QSize(62, 62)) << "laid out at the 1x size";
  EXPECT_EQ(imagenes.ArchivosLeidos(), 1);
  // Equal cache keys mean that both calls gave the same pixel data and not a second decoded copy.
  EXPECT_EQ(imagenes.Imagen(ruta).cacheKey(), imagen.cacheKey());
  EXPECT_EQ(imagenes.ArchivosLeidos(), 1) << "read once";
}

INSTANTIATE_TEST_SUITE_P(Tabla, ElegirImagen,
                         ::testing::Values(Eleccion{"pantalla_normal", 1.0, true, 1.0},
                                           Eleccion{"pantalla_doble", 2.0, true, 2.0},
                                           Eleccion{"pantalla_de_1_5", 1.5, true, 2.0},
                                           Eleccion{"doble_sin_archivo_doble", 2.0, false, 1.0}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(RutaDoble, PoneElSufijoAntesDeLaExtension) {
  EXPECT_EQ(Imagenes::RutaDoble("/juego/img/5x5.jpg"), "/juego/img/5x5@2x.jpg");
  EXPECT_EQ(Imagenes::RutaDoble("C:\\juego\\img\\inf_j1.jpg"), "C:\\juego\\img\\inf_j1@2x.jpg");
  // The dot in the folder name must not be taken for an extension: with none in the file name, the
  // suffix goes at the very end.
  EXPECT_EQ(Imagenes::RutaDoble("/juego.v2/img/tablero"), "/juego.v2/img/tablero@2x");
}

using VentanaDoble = EntornoVentanas;

TEST_F(VentanaDoble, LaConfiguracionMuestraLasImagenesDoblesEnElMismoSitio) {
  Arrancar();
  principal->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  // Set after the program starts and before the setup window opens, so the pictures that window
  // loads already follow the ratio of 2.
  principal->imagenes().FijarProporcion(2);
  frmNuevoJuego* f = principal->AbrirNuevoJuego();
  EXPECT_EQ(f->picTablero->pixmap().devicePixelRatio(), 2.0);
  EXPECT_EQ(f->picTablero->size(), QSize(396, 396)) << "the 5x5 picture, 394 px, and its border";
  EXPECT_EQ(f->picINF->pixmap().devicePixelRatio(), 2.0);
  // Picks a unit type, moves the cursor up one row and places the unit: from 21, the bottom-left
  // square of the 5x5 board, up to 16, hence picUnidad_16 below.
  QTest::keyClick(f->picTablero, Qt::Key_1);
  QTest::keyClick(f->picTablero, Qt::Key_Up);
  QTest::keyClick(f->picTablero, Qt::Key_Space);
  CuadroImagen* unidad = f->findChild<CuadroImagen*>("picUnidad_16");
  ASSERT_NE(unidad, nullptr);
  EXPECT_EQ(unidad->pixmap().devicePixelRatio(), 2.0);
  EXPECT_EQ(unidad->pixmap().size(), QSize(124, 124));
}

}  // namespace
