#include "evaluacion.h"

#include <algorithm>

namespace motor {

namespace {

// Fitted to the ends of 7000 games of level 6 against itself at 80 ms a
// turn (vto_partidas posiciones, then vto_ajustar). Two places are set by
// hand: a unit one move from the flag is never a quiet position, which is
// all the fit looks at, so it counts at least as much as one two moves
// away; and the pressure from 7 moves on, where the fit saw only noise,
// falls away to a point or two.
constexpr PesosEvaluacion PesosDelJuego = {
    .valores = {0, 0, 100, 34, 132, 284},
    .movilidad = {0, 0, 45, 14, 2, 12},
    .avance = {0, 0, -30, 4, 20, 2},
    .presionBandera = {0, 330, 324, 182, 103, 62, 31, 3, 2, 1},
    .defensaBandera = {0, 69, 63, 50, 31, 17},
    .peligroPocasUnidades = {0, 124, 92},
    .bandera = 120,
    .restante = 18,
    .carrera = {-45, -20, 0, 2, 0, 4, 0, -10, 20},
};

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

// `cerca`: the fewest moves any unit of `yo` needs to an enemy flag that
// decides the game, on an empty board; 255 when none does.
inline int Lado(const Posicion& pos, int yo, const PesosEvaluacion& w, int& cerca) {
  const int otro = Enemigo(yo);
  const int lado = pos.Lado();
  // Pressure on the enemy flags and cover of our own, when flags decide.
  const int pesoAtaque = BanderasDeciden(pos, otro) ? (pos.Banderas(otro) > 1 ? 1 : 2) : 0;
  const int pesoDefensa = BanderasDeciden(pos, yo) ? (pos.Banderas(yo) > 1 ? 1 : 2) : 0;
  const std::uint64_t suyas = pesoAtaque ? pos.Piezas(otro, BAN) : 0;
  const std::uint64_t mias = pesoDefensa ? pos.Piezas(yo, BAN) : 0;
  int puntos = 0;
  cerca = 255;
  for (int tipo = INF; tipo <= GEN; ++tipo) {
    for (std::uint64_t m = pos.Piezas(yo, tipo); m; m &= m - 1) {
      const int k = PrimeraCasilla(m);
      // A unit in the open reaches more squares.
      const int fila = (k - 1) / lado + 1;
      int valor = w.valores[tipo] + w.movilidad[tipo] * DestinosDe(lado, tipo, yo, k).cuenta +
                  w.avance[tipo] * (yo == 1 ? lado - fila : fila - 1);
      // Infantry only goes forward, so it is worth less the further it went;
      // at the far row, where it cannot move, worth nothing, but never less:
      // losing it is no gain.
      if (tipo == INF) valor = std::max(0, valor);
      puntos += valor;
      if (!(suyas | mias)) continue;
      const std::uint8_t* distancias = DistanciasDesde(lado, tipo, yo, k);
      int mejorAtaque = 0, mejorDefensa = 0;
      for (std::uint64_t b = suyas; b; b &= b - 1) {
        const int d = distancias[PrimeraCasilla(b)];
        mejorAtaque = std::max(mejorAtaque, Cercania(w.presionBandera, d));
        cerca = std::min(cerca, d);
      }
      for (std::uint64_t b = mias; b; b &= b - 1)
        mejorDefensa = std::max(mejorDefensa, Cercania(w.defensaBandera, distancias[PrimeraCasilla(b)]));
      puntos += (mejorAtaque * pesoAtaque + mejorDefensa * pesoDefensa) / 2;
    }
  }
  if (pos.Regla() == ReglaBanderas::UltimaGana) puntos += w.bandera * pos.Banderas(yo);
  const int unidades = pos.Unidades(yo);
  if (unidades < 3) puntos -= w.peligroPocasUnidades[unidades];
  return puntos;
}

// Half-turns by which the player in turn would reach an enemy flag before
// the enemy reaches his, both walking their nearest unit on an empty board.
inline int Ventaja(int mia, int suya, int restantes, int movPorTurno) {
  // Turns of each from now: 0 is the turn under way. Half-turns from now:
  // the player in turn plays his k-th turn at 2k, the enemy his at 2k - 1.
  const int mias = mia <= restantes ? 0 : (mia - restantes + movPorTurno - 1) / movPorTurno;
  const int suyas = (suya + movPorTurno - 1) / movPorTurno;
  return 2 * suyas - 1 - 2 * mias;
}

inline int EvaluarEnLinea(const Posicion& pos, const PesosEvaluacion& w) {
  const int yo = pos.JugadorEnTurno();
  int mia = 255, suya = 255;
  int puntos = Lado(pos, yo, w, mia) - Lado(pos, Enemigo(yo), w, suya) + w.restante * pos.Restantes();
  if (mia < 255 && suya < 255)
    puntos += w.carrera[std::clamp(Ventaja(mia, suya, pos.Restantes(), pos.MovPorTurno()), -4, 4) + 4];
  return puntos;
}

}  // namespace

const PesosEvaluacion& Pesos() { return PesosDelJuego; }

int ValorUnidad(const Posicion& pos, int tipo) {
  if (tipo == BAN) return pos.Regla() == ReglaBanderas::UltimaGana ? PesosDelJuego.bandera : 0;
  return PesosDelJuego.valores[tipo];
}

int Evaluar(const Posicion& pos) { return EvaluarEnLinea(pos, PesosDelJuego); }

int EvaluarCon(const Posicion& pos, const PesosEvaluacion& pesos) { return EvaluarEnLinea(pos, pesos); }

}  // namespace motor
