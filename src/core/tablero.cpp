/*
 * Converts between square numbers, rows and columns, twips positions and points on the board
 * picture, all from the side and square size held in a Principal. Squares are numbered row by row
 * from the top left, so a new side changes what a number means: after DimensionarTablero the
 * positions are blank until CalcularPosiciones fills them. The image paths are plain string joins
 * that do not touch the disk.
 */
#include "tablero.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "textos.h"

// The side is set first: a bad n throws before any record is cleared, and the loop then runs to
// the new square count.
void DimensionarTablero(Principal& p, int n) {
  p.FijarLadoTablero(n);
  for (int k = 1; k <= p.TotalCasillas(); ++k) p.Casillas[k] = Casilla{};
}

namespace {

// Halves go to the even neighbour in the default rounding mode. The range is tested before the
// cast, which is undefined for a value that does not fit.
std::int16_t A16Bits(float v) {
  const float r = std::nearbyint(v);
  if (r > std::numeric_limits<std::int16_t>::max() || r < std::numeric_limits<std::int16_t>::min())
    throw std::overflow_error("posición fuera de 16 bits");
  return static_cast<std::int16_t>(r);
}

}  // namespace

void CalcularPosiciones(Principal& p, float top, float left) {
  const int n = p.TableroX();
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    // On a 5 x 5 board k = 7 gives row 2, column 2; with the initial geometry its picture sits at
    // top 240 + 1180 + 140 = 1560 and left 1200 + 1180 + 140 = 2520.
    const int fila = (k - 1) / n + 1;
    const int columna = (k - 1) % n + 1;
    Casilla& c = p.Casillas[k];
    c.PosX = static_cast<std::uint8_t>(fila);
    c.PosY = static_cast<std::uint8_t>(columna);
    c.PosXTwips = A16Bits(top + static_cast<float>(p.LadoCasillaTwips * (fila - 1) + p.MargenTwips));
    c.PosYTwips = A16Bits(left + static_cast<float>(p.LadoCasillaTwips * (columna - 1) + p.MargenTwips));
  }
}

void QuitarUnidades(Principal& p) {
  for (int k = 1; k <= MaximoCasillas; ++k) {
    p.Casillas[k].Jugador = 0;
    p.Casillas[k].TUnidad = 0;
  }
}

int NumeroCasilla(const Principal& p, int fila, int columna) { return (fila - 1) * p.TableroX() + columna; }

int FilaDeCasilla(const Principal& p, int k) { return (k - 1) / p.TableroX() + 1; }

int ColumnaDeCasilla(const Principal& p, int k) { return (k - 1) % p.TableroX() + 1; }

// A half turn of the board, and its own inverse: on 5 x 5, square 7 (row 2, column 2) gives 19
// (row 4, column 4), and 13 stays put.
int CasillaSimetrica(const Principal& p, int k) { return p.TotalCasillas() - k + 1; }

FilaColumna FilaColumnaEnPunto(const Principal& p, float x, float y) {
  const float lado = p.LadoCasillaTwips;
  // Clamped so that a point far outside cannot overflow the conversion.
  auto techo = [lado](float v) {
    const float q = std::ceil(v / lado);
    // Written as a negation so that NaN, which fails every comparison, ends here too and not in
    // the cast.
    if (!(q > -1000.0f)) return -1000;
    if (q > 1000.0f) return 1000;
    return static_cast<int>(q);
  };
  return {techo(y), techo(x)};
}

std::optional<PuntoCasilla> CasillaEnPunto(const Principal& p, float x, float y) {
  const auto [fila, columna] = FilaColumnaEnPunto(p, x, y);
  const int n = p.TableroX();
  // Tested before numbering: on 5 x 5, row 1 with column 6 would otherwise pass for square 6, the
  // start of row 2.
  if (fila < 1 || fila > n || columna < 1 || columna > n) return std::nullopt;
  return PuntoCasilla{NumeroCasilla(p, fila, columna), fila, columna};
}

namespace {
const char* const Raices[] = {"", "ban", "inf", "cab", "ele", "gen"};
const char* const Nombres[] = {Traducible("Unidades", "Unidad"),     Traducible("Unidades", "Bandera"),
                               Traducible("Unidades", "Infantería"), Traducible("Unidades", "Caballería"),
                               Traducible("Unidades", "Elefante"),   Traducible("Unidades", "General")};
}  // namespace

std::string NombreTipoUnidad(int tipo) { return Traducir("Unidades", Nombres[tipo >= BAN && tipo <= GEN ? tipo : 0]); }

std::string RutaImagenTablero(const Principal& p, int lado) {
  const std::string n = std::to_string(lado);
  return p.CarpetaPrograma + "/img/" + n + "x" + n + ".jpg";
}

std::string RutaImagenUnidad(const Principal& p, int tipo, int jugador) {
  if (tipo < BAN || tipo > GEN || jugador < 1 || jugador > 2) return {};
  return p.CarpetaPrograma + "/img/" + Raices[tipo] + "_j" + std::to_string(jugador) + ".jpg";
}

std::string RutaIcono(const Principal& p, const std::string& nombre) {
  return p.CarpetaPrograma + "/ico/" + nombre + ".ico";
}
