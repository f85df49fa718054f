// Replays the fuzz seed corpus through the same property checks as the fuzz
// targets, so an ordinary build keeps them honest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comprobaciones.h"

namespace fs = std::filesystem;

namespace {

// Pairs a corpus folder with its check, which returns an empty text when the properties hold and a
// description of the failure otherwise.
struct Objetivo {
  const char* carpeta;
  std::string (*comprobar)(std::string_view);
  friend void PrintTo(const Objetivo& c, std::ostream* os) { *os << c.carpeta; }
};

class Corpus : public ::testing::TestWithParam<Objetivo> {};

TEST_P(Corpus, CadaSemillaCumpleLasPropiedades) {
  const Objetivo o = GetParam();
  int semillas = 0;
  for (const auto& e : fs::directory_iterator(fs::path(VTO_CORPUS) / o.carpeta)) {
    // Binary mode hands over the bytes as stored; a text stream could turn CR LF into LF on some
    // systems and hide what a seed is meant to show.
    std::ifstream entrada(e.path(), std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    EXPECT_EQ(o.comprobar(texto.str()), "") << e.path();
    ++semillas;
  }
  // An empty folder would run no check at all and still pass, so at least one seed is required.
  EXPECT_GT(semillas, 0);
}

INSTANTIATE_TEST_SUITE_P(Semillas, Corpus,
                         ::testing::Values(Objetivo{"partida", ComprobarPartida},
                                           Objetivo{"plantilla", ComprobarPlantilla},
                                           Objetivo{"configuracion", ComprobarConfiguracion}),
                         [](const auto& caso) { return std::string(caso.param.carpeta); });

}  // namespace
