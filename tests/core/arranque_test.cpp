// The program's own folder as the system's bytes, whatever their encoding.
#include "core/arranque.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "carpeta_prueba.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* VariableEsperada = "VTO_CARPETA_ESPERADA";

// This test program, copied into a folder whose name is Latin-1 and run
// from there, finds that folder byte for byte.
TEST(CarpetaDelEjecutable, DesdeUnaCarpetaLatin1) {
  CarpetaDePrueba temporal("vto-arranque");
  const fs::path carpeta = temporal.Ruta() / "juego-\xE9 Ostrenza";
  fs::create_directory(carpeta);
  const fs::path copia = carpeta / "vto_core_test";
  fs::copy_file(fs::read_symlink("/proc/self/exe"), copia);
  const std::string orden = std::string(VariableEsperada) + "='" + carpeta.string() + "' '" + copia.string() +
                            "' --gtest_filter=CarpetaDelEjecutable.Interna >'" + (temporal / "salida") + "' 2>&1";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "the copy in " << carpeta << " found another folder";
  std::ifstream salida(temporal / "salida");
  const std::string texto((std::istreambuf_iterator<char>(salida)), std::istreambuf_iterator<char>());
  EXPECT_NE(texto.find("[       OK ] CarpetaDelEjecutable.Interna"), std::string::npos) << texto;
  EXPECT_NE(CarpetaDelEjecutable(), carpeta.string());
}

TEST(CarpetaDelEjecutable, Interna) {
  const char* esperada = std::getenv(VariableEsperada);
  if (!esperada) GTEST_SKIP() << "run by DesdeUnaCarpetaLatin1";
  EXPECT_EQ(CarpetaDelEjecutable(), esperada);
}

}  // namespace
