/*
 * Numbers the armies and the placements of their pieces, so that a position becomes an index into
 * a table. Catalogo lists the armies, Indexador counts the placements of one pair with a given
 * side to move, and Forma lays the states of both sides to move end to end. UbicacionDe goes from
 * a game position to army numbers and masks.
 */
#include "finales_indice.h"

namespace motor {

namespace finales {

namespace {

constexpr char LetraTipo[GEN + 1] = {'?', 'B', 'I', 'C', 'E', 'G'};

}  // namespace

Catalogo::Catalogo() {
  porClave.fill(-1);
  for (int total = 1; total <= MaximoPorLado; ++total)
    for (int clave = 0; clave < 1024; ++clave) {
      Ejercito e;
      for (int t = BAN; t <= GEN; ++t) e.n[static_cast<std::size_t>(t)] = (clave >> (2 * (t - 1))) & 3;
      if (e.Total() != total || e.n[BAN] > 1 || e.Unidades() < 1) continue;
      porClave[static_cast<std::size_t>(clave)] = static_cast<int>(ejercitos.size());
      ejercitos.push_back(e);
    }
}

std::string NombreEjercito(const Ejercito& e) {
  std::string s;
  for (int t = GEN; t >= BAN; --t) s.append(e.n[static_cast<std::size_t>(t)], LetraTipo[t]);
  return s;
}

Indexador::Indexador(const Ejercito& mueve, const Ejercito& espera) {
  for (int lado = 0; lado < 2; ++lado) {
    const Ejercito& e = lado == 0 ? mueve : espera;
    for (int t = GEN; t >= BAN; --t)
      if (e.n[static_cast<std::size_t>(t)] > 0)
        grupos_[static_cast<std::size_t>(numGrupos_++)] = {lado, t, e.n[static_cast<std::size_t>(t)], 0, 0};
  }
  // Lone pieces come first because the mirror fold needs one; the stable sort keeps ties in a
  // fixed order, on which the numbering depends.
  std::stable_sort(grupos_.begin(), grupos_.begin() + numGrupos_,
                   [](const Grupo& x, const Grupo& y) { return x.cuenta < y.cuenta; });
  espejo_ = grupos_[0].cuenta == 1;
  int libres = CasillasFinales;
  tamano_ = 1;
  for (int g = 0; g < numGrupos_; ++g) {
    Grupo& gr = grupos_[static_cast<std::size_t>(g)];
    gr.primera = numPiezas_;
    for (int k = 0; k < gr.cuenta; ++k) {
      lado_[static_cast<std::size_t>(numPiezas_)] = static_cast<std::int8_t>(gr.lado);
      tipo_[static_cast<std::size_t>(numPiezas_++)] = static_cast<std::int8_t>(gr.tipo);
    }
    gr.radix = g == 0 && espejo_ ? 15 : Binomio.c[libres][gr.cuenta];
    libres -= gr.cuenta;
    tamano_ *= gr.radix;
  }
}

Forma::Forma(int m, int ia, int ib) : movPorTurno(m), a(std::min(ia, ib)), b(std::max(ia, ib)) {
  orientaciones = a == b ? 1 : 2;
  for (int o = 0; o < orientaciones; ++o) {
    indexador[o] =
        o == 0 ? Indexador(EjercitoNumero(a), EjercitoNumero(b)) : Indexador(EjercitoNumero(b), EjercitoNumero(a));
    posiciones[o] = indexador[o].Tamano();
    base[o] = estados;
    estados += posiciones[o] * static_cast<std::uint64_t>(movPorTurno);
  }
}

// The armies of a position and its placement seen from the player in turn.
std::optional<Ubicacion> UbicacionDe(const Posicion& pos) {
  const int yo = pos.JugadorEnTurno();
  const int otro = Enemigo(yo);
  Ejercito e[2];
  Ubicacion u;
  for (int t = BAN; t <= GEN; ++t) {
    const std::uint64_t mio = pos.Piezas(yo, t), suyo = pos.Piezas(otro, t);
    e[0].n[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(std::min(std::popcount(mio), 3));
    e[1].n[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(std::min(std::popcount(suyo), 3));
    const auto a = static_cast<std::uint32_t>(mio), b = static_cast<std::uint32_t>(suyo);
    // Player 2's view is turned round, so one table serves both players.
    u.m[0][static_cast<std::size_t>(t)] = yo == 1 ? a : GirarMascara(a);
    u.m[1][static_cast<std::size_t>(t)] = yo == 1 ? b : GirarMascara(b);
  }
  u.mueve = IdEjercito(e[0]);
  u.espera = IdEjercito(e[1]);
  if (u.mueve < 0 || u.espera < 0) return std::nullopt;
  return u;
}

}  // namespace finales

}  // namespace motor
