/*
 * Checks the filling of numbered markers in a text and the translation of texts through a function
 * that can be swapped. Formatear depends only on its arguments, while the translator stays
 * installed between calls to Traducir, so the fixture removes it after each test. With none
 * installed, Traducir gives back the Spanish text and puts the number, if one is given, in place
 * of each %n.
 */
#include "core/textos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasoFormato {
  const char* nombre;
  const char* plantilla;
  std::vector<std::string_view> argumentos;
  const char* esperado;
};

void PrintTo(const CasoFormato& c, std::ostream* os) { *os << c.nombre; }

class Formatear_ : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(Formatear_, PoneCadaArgumentoEnSuMarca) {
  const CasoFormato& c = GetParam();
  EXPECT_EQ(Formatear(c.plantilla, c.argumentos), c.esperado);
}

// A marker is one digit after the percent sign, so "%9%1" with nine arguments gives "91". One
// without an argument stays as written.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Formatear_,
    ::testing::Values(
        CasoFormato{"en_orden", "archivo \"%1\", línea %2.", {"a.txt", "7"}, "archivo \"a.txt\", línea 7."},
        CasoFormato{"otro_orden", "line %2 of \"%1\"", {"a.txt", "7"}, "line 7 of \"a.txt\""},
        CasoFormato{"repetida", "%1 y %1", {"x"}, "x y x"},
        // A file name that looks like a marker is put in once and never read again.
        CasoFormato{"argumento_con_marcas", "\"%1\" (%2)", {"%2%1.txt", "motivo"}, "\"%2%1.txt\" (motivo)"},
        CasoFormato{"marca_sin_argumento", "%1 %3", {"a"}, "a %3"},
        CasoFormato{"por_ciento_suelto", "100% %", {}, "100% %"},
        CasoFormato{"marca_al_final", "fin %", {"a"}, "fin %"},
        CasoFormato{"nueve", "%9%1", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "91"},
        CasoFormato{"utf8", "«%1»", {"Infantería"}, "«Infantería»"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Joins all four arguments and reverses them, so the result shows that each one arrived and cannot
// be taken for the untranslated text.
std::string AlReves(const char* contexto, const char* texto, const char* desambiguacion, int n) {
  std::string r =
      std::string(contexto) + "|" + texto + "|" + (desambiguacion ? desambiguacion : "-") + "|" + std::to_string(n);
  return {r.rbegin(), r.rend()};
}

class Traducir_ : public ::testing::Test {
 protected:
  // In the destructor so that it also runs when a check ends the test early.
  ~Traducir_() override { InstalarTraductor(nullptr); }
};

TEST_F(Traducir_, SinTraductorDaElTextoEspanolTalCual) {
  EXPECT_EQ(Traducir("Disco", "permiso denegado"), "permiso denegado");
  EXPECT_EQ(Traducir("Turnos", "%n movimientos", nullptr, 3), "3 movimientos");
  EXPECT_EQ(Traducir("Turnos", "%n de %n", nullptr, 12), "12 de 12");
  EXPECT_EQ(Traducir("Turnos", "%n sin número"), "%n sin número");
}

TEST_F(Traducir_, ElTraductorInstaladoRecibeTodoYQuitarloDevuelveElEspanol) {
  InstalarTraductor(&AlReves);
  EXPECT_EQ(Traducir("C", "t", "d", 2), "2|d|t|C");
  // Left out, the disambiguation arrives as null, shown as "-", and the number as -1: "C|t|-|-1"
  // read backwards.
  EXPECT_EQ(Traducir("C", "t"), "1-|-|t|C");
  InstalarTraductor(nullptr);
  EXPECT_EQ(Traducir("C", "t"), "t");
}

}  // namespace
