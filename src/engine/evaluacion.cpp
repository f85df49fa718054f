#include "evaluacion.h"

#include <algorithm>

namespace motor {

namespace {

constexpr int Valores[GEN + 1] = {0, 0, 100, 230, 260, 350};
// An enemy unit this many moves from a flag that decides the game.
constexpr int PresionBandera[] = {0, 170, 90, 45, 22, 11, 6, 3, 2, 1};
// An own unit this many moves from its own flag.
constexpr int DefensaBandera[] = {0, 30, 20, 10, 4, 2};
// A side down to one or two units is one or two captures from losing.
constexpr int PeligroPocasUnidades[] = {0, 220, 70};

template <std::size_t N>
int Cercania(const int (&tabla)[N], int distancia) {
  return distancia < static_cast<int>(N) ? tabla[distancia] : 0;
}

bool BanderasDeciden(const Posicion& pos, int jugador) {
  switch (pos.Regla()) {
    case ReglaBanderas::UnaGana:
      return true;
    case ReglaBanderas::UltimaGana:
      return pos.Banderas(jugador) >= 1;
    case ReglaBanderas::NoGanan:
      return false;
  }
  return false;
}

int Lado(const Posicion& pos, int yo) {
  const int otro = Enemigo(yo);
  const int lado = pos.Lado();
  // Pressure on the enemy flags and cover of our own, when flags decide.
  const int pesoAtaque = BanderasDeciden(pos, otro) ? (pos.Banderas(otro) > 1 ? 1 : 2) : 0;
  const int pesoDefensa = BanderasDeciden(pos, yo) ? (pos.Banderas(yo) > 1 ? 1 : 2) : 0;
  const std::uint64_t suyas = pesoAtaque ? pos.Piezas(otro, BAN) : 0;
  const std::uint64_t mias = pesoDefensa ? pos.Piezas(yo, BAN) : 0;
  int puntos = 0;
  for (int tipo = INF; tipo <= GEN; ++tipo) {
    for (std::uint64_t m = pos.Piezas(yo, tipo); m; m &= m - 1) {
      const int k = PrimeraCasilla(m);
      // A unit in the open reaches more squares.
      puntos += Valores[tipo] + 4 * DestinosDe(lado, tipo, yo, k).cuenta;
      if (tipo == INF) {
        const int fila = (k - 1) / lado + 1;
        puntos += 5 * (yo == 1 ? lado - fila : fila - 1);
      }
      if (!(suyas | mias)) continue;
      const std::uint8_t* distancias = DistanciasDesde(lado, tipo, yo, k);
      int mejorAtaque = 0, mejorDefensa = 0;
      for (std::uint64_t b = suyas; b; b &= b - 1)
        mejorAtaque = std::max(mejorAtaque, Cercania(PresionBandera, distancias[PrimeraCasilla(b)]));
      for (std::uint64_t b = mias; b; b &= b - 1)
        mejorDefensa = std::max(mejorDefensa, Cercania(DefensaBandera, distancias[PrimeraCasilla(b)]));
      puntos += (mejorAtaque * pesoAtaque + mejorDefensa * pesoDefensa) / 2;
    }
  }
  if (pos.Regla() == ReglaBanderas::UltimaGana) puntos += 120 * pos.Banderas(yo);
  const int unidades = pos.Unidades(yo);
  if (unidades < 3) puntos -= PeligroPocasUnidades[unidades];
  return puntos;
}

}  // namespace

int ValorUnidad(const Posicion& pos, int tipo) {
  if (tipo == BAN) return pos.Regla() == ReglaBanderas::UltimaGana ? 120 : 0;
  return Valores[tipo];
}

int Evaluar(const Posicion& pos) {
  const int yo = pos.JugadorEnTurno();
  // Moves still in hand are worth something: the other side cannot answer them.
  return Lado(pos, yo) - Lado(pos, Enemigo(yo)) + 8 * pos.Restantes();
}

}  // namespace motor
