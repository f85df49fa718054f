#include "core/disco.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "carpeta_prueba.h"

namespace fs = std::filesystem;

namespace {

class Disco : public ::testing::Test {
 protected:
  void SetUp() override { carpeta = temporal_.Ruta(); }
  void TearDown() override {
    fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(carpeta);
  }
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
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(carpeta, fs::perms::owner_write, fs::perm_options::remove);
  std::string error;
  EXPECT_FALSE(ReemplazarArchivo(ruta, "nuevo\r\n", &error));
  EXPECT_FALSE(error.empty());
  fs::permissions(carpeta, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(*LeerArchivo(ruta), "viejo\r\n");
  EXPECT_EQ(ArchivosEnCarpeta(), 1);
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
  CrearCarpeta((carpeta / "no" / "hay").string());
  EXPECT_TRUE(fs::is_directory(carpeta / "a"));
}

TEST(Lineas, CRLFYLFSinFinal) {
  using V = std::vector<std::string>;
  EXPECT_EQ(DividirLineas(""), V{});
  EXPECT_EQ(DividirLineas("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(DividirLineas("a\nb"), (V{"a", "b"}));
  EXPECT_EQ(DividirLineas("a\r\n\r\n"), (V{"a", ""}));
  EXPECT_EQ(DividirLineas("\r\n"), V{""});
}

}  // namespace
