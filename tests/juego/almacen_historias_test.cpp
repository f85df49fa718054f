/*
 * Checks where stories are kept on disk, how the oldest are cleared away, and how the story in
 * progress is set aside. Paths come from the store and files are written to them directly, so the
 * contents need not be real stories.
 */
#include "juego/almacen_historias.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_prueba.h"
#include "core/disco.h"

namespace {

namespace fs = std::filesystem;

TEST(AlmacenHistorias, CadaArchivoTieneLaSuyaYSoloSeGuardanLasUltimas) {
  CarpetaDePrueba carpeta("vto-almacen");
  AlmacenHistorias almacen(carpeta.Ruta().string());
  EXPECT_EQ(HuellaDeBytes(""), "cbf29ce484222325") << "FNV-1a's offset basis";
  EXPECT_NE(almacen.RutaDeArchivo("1;5;\r\n"), almacen.RutaDeArchivo("1;5;\n")) << "the bytes, not the game";
  EXPECT_NE(almacen.RutaDeRed("/compartida/p.txt", 1), almacen.RutaDeRed("/compartida/p.txt", 2));
  fs::create_directories(carpeta.Ruta() / "historias");
  const auto antes = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Writes three files too many, one second apart and dated an hour back. Setting the times by
  // hand gives a sure order of age even if the files are written within the same instant; files 0,
  // 1 and 2 are the oldest and must go.
  for (std::size_t k = 0; k < HistoriasGuardadasMaximas + 3; ++k) {
    const std::string ruta = almacen.RutaDeArchivo(std::to_string(k));
    ASSERT_TRUE(ReemplazarArchivo(ruta, "x"));
    fs::last_write_time(ruta, antes + std::chrono::seconds(k));
  }
  almacen.Recortar();
  std::size_t quedan = 0;
  for (const auto& f : fs::directory_iterator(carpeta.Ruta() / "historias")) quedan += f.is_regular_file();
  EXPECT_EQ(quedan, HistoriasGuardadasMaximas);
  for (int k : {0, 1, 2}) EXPECT_FALSE(fs::exists(almacen.RutaDeArchivo(std::to_string(k)))) << "the oldest go";
  EXPECT_TRUE(fs::exists(almacen.RutaDeArchivo(std::to_string(HistoriasGuardadasMaximas + 2))));
}

TEST(AlmacenHistorias, ApartarOcupaElLugarDeLaAnteriorSinBorrarNada) {
  CarpetaDePrueba carpeta("vto-almacen");
  AlmacenHistorias almacen(carpeta.Ruta().string());
  ASSERT_TRUE(ReemplazarArchivo(almacen.RutaApartada(), "vieja"));
  ASSERT_TRUE(ReemplazarArchivo(almacen.RutaEnCurso(), "nueva"));
  EXPECT_TRUE(almacen.Apartar());
  EXPECT_FALSE(fs::exists(almacen.RutaEnCurso()));
  EXPECT_EQ(LeerArchivo(almacen.RutaApartada()).value_or(""), "nueva");
  std::string error;
  // A second call finds no story in progress; it must fail without touching the one set aside
  // before.
  EXPECT_FALSE(almacen.Apartar(&error)) << "nothing to set aside";
  EXPECT_EQ(LeerArchivo(almacen.RutaApartada()).value_or(""), "nueva");
  // A missing file sets falta; one that is there but holds no story leaves it false and gives an
  // error instead.
  EXPECT_TRUE(almacen.Leer(almacen.RutaEnCurso()).falta);
  const LecturaHistoria l = almacen.Leer(almacen.RutaApartada());
  EXPECT_FALSE(l.falta);
  EXPECT_FALSE(l.historia);
  EXPECT_NE(l.error.find(almacen.RutaApartada()), std::string::npos) << "the message names the file";
}

}  // namespace
