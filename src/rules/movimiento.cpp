#include "movimiento.h"

#include <span>

#include "core/tablero.h"

namespace {

struct Direccion {
  int fila;
  int columna;
};

constexpr Direccion Arriba{-1, 0}, Abajo{1, 0}, Izquierda{0, -1}, Derecha{0, 1};
constexpr Direccion ArribaDerecha{-1, 1}, ArribaIzquierda{-1, -1};
constexpr Direccion AbajoDerecha{1, 1}, AbajoIzquierda{1, -1};

// The order of each list is the order in which the markers are shown.
constexpr Direccion DireccionesInfanteria1[] = {ArribaDerecha, Arriba, ArribaIzquierda};
constexpr Direccion DireccionesInfanteria2[] = {AbajoDerecha, Abajo, AbajoIzquierda};
constexpr Direccion DireccionesCaballeria[] = {ArribaDerecha, ArribaIzquierda, AbajoDerecha, AbajoIzquierda};
constexpr Direccion DireccionesElefante[] = {Arriba, Abajo, Derecha, Izquierda};
constexpr Direccion DireccionesGeneral[] = {ArribaDerecha, Arriba,         ArribaIzquierda, Derecha,
                                            Izquierda,     AbajoIzquierda, Abajo,           AbajoDerecha};

std::span<const Direccion> DireccionesDe(int tipo, int jugador) {
  switch (tipo) {
    case INF:
      if (jugador == 1) return DireccionesInfanteria1;
      if (jugador == 2) return DireccionesInfanteria2;
      return {};
    case CAB:
      return DireccionesCaballeria;
    case ELE:
      return DireccionesElefante;
    case GEN:
      return DireccionesGeneral;
    default:
      return {};  // the flag, and anything that is not a unit, never moves
  }
}

}  // namespace

std::vector<int> CasillasPermitidas(const Principal& p, int n) {
  std::vector<int> destinos;
  if (n < 1 || n > p.TotalCasillas()) return destinos;
  const Casilla& origen = p.Casillas[n];
  const int jugador = origen.Jugador;
  if (jugador != 1 && jugador != 2) return destinos;
  const std::span<const Direccion> direcciones = DireccionesDe(origen.TUnidad, jugador);
  destinos.reserve(direcciones.size());  // at most one allocation, none for a flag

  // Row and column come from the square number: a loaded file cannot carry
  // a PosX/PosY that would send a unit off the board.
  const int lado = p.TableroX();
  const int fila = FilaDeCasilla(p, n);
  const int columna = ColumnaDeCasilla(p, n);
  for (const Direccion d : direcciones) {
    const int nuevaFila = fila + d.fila;
    const int nuevaColumna = columna + d.columna;
    if (nuevaFila < 1 || nuevaFila > lado || nuevaColumna < 1 || nuevaColumna > lado) continue;
    const int destino = NumeroCasilla(p, nuevaFila, nuevaColumna);
    if (p.Casillas[destino].Jugador != jugador) destinos.push_back(destino);
  }
  return destinos;
}

void MoverUnidad(Principal& p, int origen, int destino) {
  p.Casillas[destino].Jugador = p.Casillas[origen].Jugador;
  p.Casillas[destino].TUnidad = p.Casillas[origen].TUnidad;
  p.Casillas[origen].Jugador = 0;
  p.Casillas[origen].TUnidad = 0;
}

bool PuedeSeleccionarse(const Principal& p, int casilla) {
  if (casilla < 1 || casilla > p.TotalCasillas()) return false;
  const Casilla& c = p.Casillas[casilla];
  // A flag never moves, so it is never selected.
  if (c.TUnidad < INF || c.TUnidad > GEN) return false;
  if (c.Jugador == 0 || c.Jugador != p.JugadorActual) return false;
  return true;
}
