#include "firma.h"

#include <gtest/gtest.h>

namespace {

// When a change to the search is meant, the new figure goes here and in the
// commit message; when it is not, this catches it.
constexpr std::uint64_t NodosEsperados = 45401;

TEST(FirmaTest, NodosDeLaBusquedaFija) { EXPECT_EQ(ayuda::NodosFirma(), NodosEsperados); }

}  // namespace
