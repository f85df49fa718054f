/*
 * Checks a writer that saves files on a thread of its own, through what ends up on disk. Pedir
 * hands over a path with a text, with a function that makes the text, or with no text, which
 * removes the file. A newer request for a path takes the place of one still waiting. Esperar
 * blocks until what was asked is done, and destroying the writer finishes it too, so the tests
 * look at the files only after one of the two.
 */
#include "core/escritura_diferida.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "carpeta_prueba.h"
#include "core/disco.h"

namespace {

namespace fs = std::filesystem;

TEST(EscrituraDiferida, CadaArchivoAcabaConLoUltimoQueSePidio) {
  CarpetaDePrueba carpeta("vto-diferida");
  const std::string a = (carpeta.Ruta() / "a.txt").string(), b = (carpeta.Ruta() / "b.txt").string();
  {
    // The inner block ends the writer before the last checks; no Esperar follows the last two
    // requests, so its destructor has to carry them out.
    EscrituraDiferida escritor;
    for (int k = 0; k < 200; ++k) {
      escritor.Pedir(a, "a " + std::to_string(k));
      escritor.Pedir(b, "b " + std::to_string(k));
    }
    escritor.Esperar();
    EXPECT_EQ(LeerArchivo(a).value_or(""), "a 199");
    EXPECT_EQ(LeerArchivo(b).value_or(""), "b 199");
    EXPECT_LE(escritor.Terminadas(), 400) << "a burst may be written fewer times than asked";
    escritor.Pedir(a, std::nullopt);
    escritor.Pedir(b, "b final");
  }
  // What was asked before the writer went is on disk.
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(LeerArchivo(b).value_or(""), "b final");
}

TEST(EscrituraDiferida, UnFalloSeCuentaYLoDemasSigue) {
  CarpetaDePrueba carpeta("vto-diferida");
  std::mutex mutex;
  std::vector<std::string> fallidos;
  // Declared after mutex and fallidos, so it is destroyed before them and the callback never finds
  // them gone. The lock lets the callback run on the writer's thread.
  EscrituraDiferida escritor([&](const std::string& ruta, const std::string& motivo) {
    std::lock_guard bloqueo(mutex);
    fallidos.push_back(ruta + ": " + motivo);
  });
  // The folder no-hay is never created, so this write fails.
  const std::string carpetaComoArchivo = (carpeta.Ruta() / "no-hay" / "x.txt").string();
  const std::string bueno = (carpeta.Ruta() / "bueno.txt").string();
  fs::create_directory(carpeta.Ruta() / "es-carpeta");
  escritor.Pedir(carpetaComoArchivo, "x");
  escritor.Pedir((carpeta.Ruta() / "es-carpeta").string(), "x");
  escritor.Pedir(bueno, "bien");
  escritor.Esperar();
  EXPECT_EQ(LeerArchivo(bueno).value_or(""), "bien");
  std::lock_guard bloqueo(mutex);
  ASSERT_EQ(fallidos.size(), 2u);
  for (const std::string& f : fallidos) EXPECT_NE(f.find(": "), std::string::npos);
  EXPECT_TRUE(fs::is_directory(carpeta.Ruta() / "es-carpeta")) << "a folder is never replaced";
}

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
  // Holds the writer on this first file until soltar is set, so both requests for segunda are made
  // before its turn comes.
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
  // Read without a lock: Esperar has returned, so the writer is no longer running these functions.
  EXPECT_EQ(hechosViejos, 0);
  EXPECT_EQ(LeerArchivo(primera).value_or(""), "uno");
  EXPECT_EQ(LeerArchivo(segunda).value_or(""), "nuevo");

  escritor.Pedir(segunda, [] { return std::optional<std::string>(); });
  escritor.Esperar();
  EXPECT_FALSE(std::filesystem::exists(segunda)) << "no text: the file goes";
}

}  // namespace
