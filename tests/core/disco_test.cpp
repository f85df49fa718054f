/*
 * Checks replacing and reading whole files, making folders and splitting text into lines. The disk
 * tests work on real files in a folder made for each test, which the fixture opens up again and
 * deletes at the end. The replace tests write, then replace or fail, and count the folder's
 * entries, so that a forgotten temporary shows as one too many. The line tests work on text alone.
 */
#include "core/disco.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "carpeta_prueba.h"
#include "limite_tamano.h"

namespace fs = std::filesystem;

namespace {

class Disco : public ::testing::Test {
 protected:
  void SetUp() override { carpeta = temporal_.Ruta(); }
  void TearDown() override {
    // Added to the present mode, so that remove_all can get in even if a test took the owner's
    // access away.
    fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(carpeta);
  }
  // Counts only the top level: sub with x inside it is one entry.
  int ArchivosEnCarpeta() const {
    return static_cast<int>(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator{}));
  }
  CarpetaDePrueba temporal_{"vto-disco"};
  fs::path carpeta;
};

TEST_F(Disco, ReemplazarDejaElArchivoEnteroYNingunTemporal) {
  const std::string ruta = (carpeta / "juego.txt").string();
  ASSERT_TRUE(ReemplazarArchivo(ruta, "viejo\r\n"));
  ASSERT_TRUE(ReemplazarArchivo(ruta, "nuevo\r\n"));
  EXPECT_EQ(*LeerArchivo(ruta), "nuevo\r\n");
  EXPECT_EQ(ArchivosEnCarpeta(), 1);
}

TEST_F(Disco, UnReemplazoFallidoConservaElArchivoYNoDejaTemporal) {
  const std::string ruta = (carpeta / "juego.txt").string();
  ASSERT_TRUE(ReemplazarArchivo(ruta, "viejo\r\n"));
  std::string error;
  {
    const LimiteDeTamano limite(4);
    ASSERT_TRUE(limite.puesto());
    // The write itself fails here, after the old file already exists, so the old content must
    // still be whole.
    EXPECT_FALSE(ReemplazarArchivo(ruta, "nuevo y más largo\r\n", &error));
  }
  EXPECT_EQ(error, "el archivo pasa del tamaño permitido");
  EXPECT_EQ(*LeerArchivo(ruta), "viejo\r\n");
  EXPECT_EQ(ArchivosEnCarpeta(), 1);
  EXPECT_TRUE(ReemplazarArchivo(ruta, "nuevo y más largo\r\n")) << "the limit is gone with its scope";
}

TEST_F(Disco, ReemplazarSobreUnaCarpetaFallaSinDejarRastro) {
  fs::create_directory(carpeta / "sub");
  fs::create_directory(carpeta / "sub" / "x");
  EXPECT_FALSE(ReemplazarArchivo((carpeta / "sub").string(), "dato"));
  EXPECT_TRUE(fs::is_directory(carpeta / "sub"));
  EXPECT_EQ(ArchivosEnCarpeta(), 1);
}

TEST_F(Disco, LeerUnArchivoQueNoExisteDaUnMotivo) {
  std::string error;
  EXPECT_FALSE(LeerArchivo((carpeta / "nada.txt").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(LeerArchivo(carpeta.string(), &error));
}

TEST_F(Disco, CrearCarpetaExistenteNoEsError) {
  CrearCarpeta((carpeta / "a").string());
  CrearCarpeta((carpeta / "a").string());
  // The parent is missing. No result is looked at, but an exception would fail the test.
  CrearCarpeta((carpeta / "no" / "hay").string());
  EXPECT_TRUE(fs::is_directory(carpeta / "a"));
}

TEST(Lineas, CRLFLFYCRSolosMarcaDeOrdenYFinalVacio) {
  using V = std::vector<std::string>;
  EXPECT_EQ(DividirLineas(""), V{});
  EXPECT_EQ(DividirLineas("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(DividirLineas("a\nb"), (V{"a", "b"}));
  EXPECT_EQ(DividirLineas("a\rb\r"), (V{"a", "b"}));
  // Two CRs are two line ends, while a CR followed by LF is one.
  EXPECT_EQ(DividirLineas("a\r\rb\n\nc"), (V{"a", "", "b", "", "c"})) << "empty lines inside stay";
  EXPECT_EQ(DividirLineas("a\n\r\nb"), (V{"a", "", "b"}));
  // An editor's empty last line, or several, is no line.
  EXPECT_EQ(DividirLineas("a\r\n\r\n"), V{"a"});
  EXPECT_EQ(DividirLineas("a\n\n\n"), V{"a"});
  EXPECT_EQ(DividirLineas("\r\n"), V{});
  // Only a leading byte-order mark is skipped.
  EXPECT_EQ(DividirLineas("\xEF\xBB\xBF"
                          "1;2;\r\n2"),
            (V{"1;2;", "2"}));
  // The literal is split because a hex escape takes in every hex digit after it, and the 2 would
  // become part of \xBF.
  EXPECT_EQ(DividirLineas("1\r\n\xEF\xBB\xBF"
                          "2"),
            (V{"1",
               "\xEF\xBB\xBF"
               "2"}));
}

}  // namespace
