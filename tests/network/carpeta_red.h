// What the network tests share: a folder of their own holding the shared
// file, and the starting game that both sides load from it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "carpeta_prueba.h"
#include "core/disco.h"
#include "lado_red.h"

// Each side's general, flag and elephant on a 5x5 board.
inline const std::vector<UnidadRed> Ejercitos = {{23, 1, GEN}, {21, 1, BAN}, {24, 1, ELE},
                                                 {3, 2, GEN},  {5, 2, BAN},  {2, 2, ELE}};
// The starting game as the game writes it, player 1 to move.
inline const std::string Inicial = TextoPartida(PartidaCon(5, Ejercitos, 1));

// The text with each CR LF turned into `salto`.
inline std::string ConSaltos(std::string texto, const std::string& salto) {
  for (std::size_t i = 0; (i = texto.find("\r\n", i)) != std::string::npos; i += salto.size())
    texto.replace(i, 2, salto);
  return texto;
}

class CarpetaRed : public ::testing::Test {
 public:
  explicit CarpetaRed(const char* prefijo = "vto-red") : temporal_(prefijo) {}

  void Compartir(const Principal& partida) { ASSERT_TRUE(ReemplazarArchivo(ruta, TextoPartida(partida))); }
  std::string EnArchivo() const { return LeerArchivo(ruta).value_or("<sin archivo>"); }
  std::vector<std::string> Archivos() const {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  // The sides on the shared file holding `partida`, each loaded in turn.
  void EmpezarCon(const Principal& partida, std::initializer_list<LadoRed*> lados) {
    Compartir(partida);
    for (LadoRed* l : lados) ASSERT_TRUE(l->Cargar()) << l->rechazo;
  }
  // Both sides on the starting file, player 1 to move.
  void Empezar(LadoRed& a, LadoRed& b) { EmpezarCon(PartidaCon(5, Ejercitos, 1), {&a, &b}); }

  CarpetaDePrueba temporal_;
  std::filesystem::path carpeta = temporal_.Ruta();
  std::string ruta = temporal_ / "partida-red";
};
