/*
 * Saves and loads games and templates through real files. The fixture gives each test a temporary
 * folder; the tests work on paths inside it and check the returned result and, after a save, what
 * is left in the folder, because nothing may remain beside the target. Failures come back as an
 * error value whose message names the path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ayuda_archivos.h"
#include "carpeta_prueba.h"
#include "core/disco.h"
#include "files/partida.h"

namespace fs = std::filesystem;

namespace {

class ArchivoEnDisco : public ::testing::Test {
 protected:
  void SetUp() override { carpeta = temporal_.Ruta(); }
  void TearDown() override { fs::remove_all(carpeta); }
  // Sorted because directory_iterator gives no fixed order. It does not descend, so a subfolder
  // counts as one name.
  std::vector<std::string> Contenido() const {
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }
  std::string Ruta(const char* nombre) const { return (carpeta / nombre).string(); }
  CarpetaDePrueba temporal_{"vto-archivos"};
  fs::path carpeta;
};

TEST_F(ArchivoEnDisco, GuardarReemplazaEnteroYNoDejaTemporal) {
  const std::string ruta = Ruta("JuegoGuardado-03-02-2021-21-05-07");
  // Puts 800 bytes of old text in place first; none of it may show after the save.
  ASSERT_TRUE(ReemplazarArchivo(ruta, Repetir("viejo;\r\n", 100)));
  const Principal p = TableroCon(6, {{2, 2, GEN}, {35, 1, GEN}}, 2);
  EXPECT_EQ(GuardarPartida(p, ruta), std::nullopt);
  EXPECT_EQ(*LeerArchivo(ruta), TextoPartida(p));
  EXPECT_EQ(Contenido(), std::vector<std::string>{"JuegoGuardado-03-02-2021-21-05-07"});

  Principal leido;
  ASSERT_TRUE(AplicarPartida(leido, CargarPartida(ruta, leido)));
  // Compares the 64 records although the file holds 36, so it also needs TableroCon to leave the
  // rest as a fresh Principal has them.
  EXPECT_EQ(leido.Casillas, p.Casillas);
  EXPECT_EQ(leido.JugadorActual, 2);
}

TEST_F(ArchivoEnDisco, LaPartidaGanadaEsLaPartidaMasSuLineaDeVictoria) {
  const std::string ruta = Ruta("red.txt");
  const Principal p = TableroCon(5, {{7, 1, INF}}, 1);
  ASSERT_EQ(GuardarPartida(p, ruta, 1), std::nullopt);
  EXPECT_EQ(*LeerArchivo(ruta), TextoPartida(p) + "11\r\n");
  EXPECT_EQ(Contenido(), std::vector<std::string>{"red.txt"});
}

TEST_F(ArchivoEnDisco, UnGuardadoFallidoLoDiceYNoDejaRastro) {
  // A folder with something inside already has the target's name, so the finished file cannot take
  // its place.
  fs::create_directories(carpeta / "ocupado" / "dentro");
  const std::string ruta = Ruta("ocupado");
  const std::optional<ErrorArchivo> error = GuardarPlantilla(TableroCon(5, {}), ruta);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->linea, 0);
  // rfind from position 0 tests for a prefix, which leaves whatever follows the path free.
  EXPECT_EQ(error->mensaje.rfind("No se puede guardar el archivo \"" + ruta + "\"", 0), 0u) << error->mensaje;
  EXPECT_EQ(Contenido(), std::vector<std::string>{"ocupado"});
  EXPECT_TRUE(fs::is_directory(carpeta / "ocupado" / "dentro"));
}

TEST_F(ArchivoEnDisco, UnArchivoQueNoSeLeeSeNombraYNadaCambia) {
  const std::string ruta = Ruta("no-existe.txt");
  const Principal actual = TableroCon(7, {{3, 1, BAN}}, 2);
  const CargaPartida partida = CargarPartida(ruta, actual);
  ASSERT_FALSE(partida.Aceptada());
  EXPECT_EQ(partida.Error->mensaje.rfind("No se puede leer el archivo \"" + ruta + "\"", 0), 0u);
  EXPECT_EQ(partida.Casillas, actual.Casillas);

  // A folder's path exists but cannot be read as a file, and must give the same message as a
  // missing one.
  const CargaPlantilla plantilla = CargarPlantilla(carpeta.string(), CasillasPlantillaNueva(actual));
  ASSERT_FALSE(plantilla.Aceptada());
  EXPECT_EQ(plantilla.Error->mensaje.rfind("No se puede leer el archivo \"" + carpeta.string() + "\"", 0), 0u);
}

TEST_F(ArchivoEnDisco, UnaPlantillaMalaSeRechazaConSuRutaYSuLinea) {
  const std::string ruta = Ruta("Plantilla-01-01-2024-10-00-00");
  ASSERT_TRUE(ReemplazarArchivo(ruta, "0;0;380;1340;1;1;\r\n2;9;380;2520;1;2;\r\n0\r\n"));
  const CargaPlantilla carga = CargarPlantilla(ruta, CasillasPlantillaNueva(Principal{}));
  ASSERT_FALSE(carga.Aceptada());
  EXPECT_EQ(carga.Error->mensaje,
            "No se puede cargar el archivo \"" + ruta + "\": en la línea 2, TUnidad vale 9 y solo puede ser de 0 a 5.");
}

}  // namespace
