#include "core/escritura_diferida.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "carpeta_prueba.h"
#include "core/disco.h"

namespace {

// A text made on the writer's thread: the one asked last is written, one
// asked again before its turn is never made, and Esperar waits for both.
TEST(EscrituraDiferida, ElTextoSeHaceEnSuHiloYSoloElUltimo) {
  CarpetaDePrueba carpeta("vto-escritura");
  const std::string primera = carpeta / "primera.txt", segunda = carpeta / "segunda.txt";
  std::promise<void> soltar;
  std::shared_future<void> suelto = soltar.get_future().share();
  std::thread::id hiloDelTexto;
  int hechosViejos = 0;

  EscrituraDiferida escritor;
  escritor.Pedir(primera, [&] {
    hiloDelTexto = std::this_thread::get_id();
    suelto.wait_for(std::chrono::seconds(10));  // the writer is busy while the next ones are asked for
    return std::optional<std::string>("uno");
  });
  escritor.Pedir(segunda, [&] {
    ++hechosViejos;
    return std::optional<std::string>("viejo");
  });
  escritor.Pedir(segunda, [] { return std::optional<std::string>("nuevo"); });
  soltar.set_value();
  escritor.Esperar();

  EXPECT_NE(hiloDelTexto, std::this_thread::get_id());
  EXPECT_EQ(hechosViejos, 0);
  EXPECT_EQ(LeerArchivo(primera).value_or(""), "uno");
  EXPECT_EQ(LeerArchivo(segunda).value_or(""), "nuevo");

  escritor.Pedir(segunda, [] { return std::optional<std::string>(); });
  escritor.Esperar();
  EXPECT_FALSE(std::filesystem::exists(segunda)) << "no text: the file goes";
}

}  // namespace
