// Paths whose bytes are not UTF-8 go through Qt's strings and come back whole.
#include "ui/rutas.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
  const char* nombre;
  std::string bytes;
  QString visible;  // what the player reads
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Rutas : public ::testing::TestWithParam<Caso> {};

TEST_P(Rutas, VuelvenLosMismosBytesYSeMuestranSinPerderNada) {
  const Caso& c = GetParam();
  const QString ruta = RutaQt(c.bytes);
  EXPECT_EQ(RutaNativa(ruta), c.bytes);
  EXPECT_EQ(RutaVisible(ruta), c.visible);
}

const QString R(QChar::ReplacementCharacter);

INSTANTIATE_TEST_SUITE_P(
    Tabla, Rutas,
    ::testing::Values(Caso{"ascii", "/juego/img/5x5.jpg", "/juego/img/5x5.jpg"},
                      Caso{"utf8", "/juegos/Ostrenza-\xC3\xA9/\xE2\x82\xAC", QString::fromUtf8("/juegos/Ostrenza-é/€")},
                      Caso{"latin1", "/tmp/juego-\xE9/partida-\xE9.txt", "/tmp/juego-" + R + "/partida-" + R + ".txt"},
                      Caso{"dos_bytes_seguidos", "a\xE9\xE8z", "a" + R + R + "z"},
                      Caso{"utf8_cortado_al_final", "a\xC3", "a" + R}, Caso{"forma_larga", "\xC0\xAF", R + R},
                      Caso{"sustituto_codificado", "\xED\xA0\x80", R + R + R},
                      Caso{"fuera_de_unicode", "\xF4\x90\x80\x80", R + R + R + R},
                      Caso{"cuatro_bytes", "\xF0\x9F\x8F\xB0", QString::fromUtf8("\xF0\x9F\x8F\xB0")}),
    [](const auto& i) { return std::string(i.param.nombre); });

// What a person types is UTF-8 text, and so is the path it becomes.
TEST(RutaNativa, TextoEscritoEsUtf8) {
  EXPECT_EQ(RutaNativa(QString::fromUtf8("Jugada-ñ.txt")), "Jugada-\xC3\xB1.txt");
  EXPECT_EQ(RutaQt("Jugada-\xC3\xB1.txt"), QString::fromUtf8("Jugada-ñ.txt"));
}

}  // namespace
