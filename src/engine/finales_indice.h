// Materials and placements of the endgame tables: every army numbered once,
// the placements of a pair of armies numbered by an Indexador, and the
// layout of a pair's states for one MovPorTurno.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "finales.h"

namespace motor {

namespace finales {

inline constexpr int CasillasFinales = LadoFinales * LadoFinales;
inline constexpr int MaximoPorLado = PiezasFinales - 1;

// The units of one side: how many of each type.
struct Ejercito {
  std::array<std::uint8_t, GEN + 1> n{};
  int Total() const { return n[BAN] + n[INF] + n[CAB] + n[ELE] + n[GEN]; }
  int Unidades() const { return Total() - n[BAN]; }
  int Clave() const { return n[BAN] | n[INF] << 2 | n[CAB] << 4 | n[ELE] << 6 | n[GEN] << 8; }
};

// Every army the tables know, numbered once.
struct Catalogo {
  std::vector<Ejercito> ejercitos;
  std::array<int, 1024> porClave{};
  Catalogo();
};

inline const Catalogo& Ejercitos() {
  static const Catalogo catalogo;
  return catalogo;
}

inline int NumeroEjercitos() { return static_cast<int>(Ejercitos().ejercitos.size()); }
inline const Ejercito& EjercitoNumero(int id) { return Ejercitos().ejercitos[static_cast<std::size_t>(id)]; }
inline int IdEjercito(const Ejercito& e) {
  if (e.n[INF] > 3 || e.n[CAB] > 3 || e.n[ELE] > 3 || e.n[GEN] > 3 || e.n[BAN] > 3) return -1;
  return Ejercitos().porClave[static_cast<std::size_t>(e.Clave())];
}

std::string NombreEjercito(const Ejercito& e);

// A placement: [0] the player in turn, who always plays upwards; [1] the other.
// Bit s is square s + 1.
using Mascaras = std::array<std::array<std::uint32_t, GEN + 1>, 2>;

inline std::uint32_t GirarMascara(std::uint32_t bits) {
  std::uint32_t r = 0;
  for (; bits; bits &= bits - 1) r |= 1u << (CasillasFinales - 1 - std::countr_zero(bits));
  return r;
}

// The same position seen by the other player: the board turned half round.
inline Mascaras GirarYCambiar(const Mascaras& m) {
  Mascaras r{};
  for (std::size_t l = 0; l < 2; ++l)
    for (std::size_t t = BAN; t <= GEN; ++t) r[1 - l][t] = GirarMascara(m[l][t]);
  return r;
}

struct Binomios {
  std::uint64_t c[CasillasFinales + 1][PiezasFinales + 1]{};
  constexpr Binomios() {
    for (int n = 0; n <= CasillasFinales; ++n) {
      c[n][0] = 1;
      for (int k = 1; k <= PiezasFinales; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
  }
};
inline constexpr Binomios Binomio;

// Squares from which a unit of `tipo` of `jugador` steps onto `casilla`.
inline std::uint32_t Origenes(int tipo, int jugador, int casilla0) {
  const int desde = tipo == INF ? Enemigo(jugador) : jugador;
  return static_cast<std::uint32_t>(DestinosDe(LadoFinales, tipo, desde, casilla0 + 1).mascara);
}

inline std::uint32_t Alcance(int tipo, int jugador, int casilla0) {
  return static_cast<std::uint32_t>(DestinosDe(LadoFinales, tipo, jugador, casilla0 + 1).mascara);
}

// The squares of the units of a placement, in the order of its Indexador:
// group by group, rising within a group. Square s is square s + 1 of the board.
using Lista = std::array<std::int8_t, PiezasFinales>;

// By table: the solver asks for them for every state it walks back from,
// and a division by 5 there cost more than the rest of the lookup.
struct Casillas5 {
  std::int8_t columna[CasillasFinales]{}, reflejo[CasillasFinales]{}, media[CasillasFinales]{};
  constexpr Casillas5() {
    for (int s = 0; s < CasillasFinales; ++s) {
      const int c = s % LadoFinales;
      columna[s] = static_cast<std::int8_t>(c);
      reflejo[s] = static_cast<std::int8_t>(s - c + (LadoFinales - 1 - c));
      media[s] = static_cast<std::int8_t>(s / LadoFinales * 3 + c);  // its place among the left three columns
    }
  }
};
inline constexpr Casillas5 TablaCasillas5;
constexpr int Columna(int s) { return TablaCasillas5.columna[s]; }
constexpr int Reflejo(int s) { return TablaCasillas5.reflejo[s]; }

// Numbers the placements of one material: group by group (one group per side
// and type), each group a combination of the squares still free. When a group
// of a single unit comes first, only its left three columns are kept: the
// rules are the same in a mirror, and the mirror image is looked up instead.
class Indexador {
 public:
  struct Grupo {
    int lado;
    int tipo;
    int cuenta;
    int primera;  // index of its first unit in a Lista
    std::uint64_t radix;
  };

  Indexador() = default;
  Indexador(const Ejercito& mueve, const Ejercito& espera);

  std::uint64_t Tamano() const { return tamano_; }
  bool Espejo() const { return espejo_; }
  int NumPiezas() const { return numPiezas_; }
  int LadoDe(int i) const { return lado_[static_cast<std::size_t>(i)]; }
  int TipoDe(int i) const { return tipo_[static_cast<std::size_t>(i)]; }
  int NumGrupos() const { return numGrupos_; }
  const Grupo& GrupoNumero(int g) const { return grupos_[static_cast<std::size_t>(g)]; }
  // Where the unit of side `lado` and type `tipo` begins in a Lista; -1 if none.
  int Primera(int lado, int tipo) const {
    for (int g = 0; g < numGrupos_; ++g)
      if (grupos_[static_cast<std::size_t>(g)].lado == lado && grupos_[static_cast<std::size_t>(g)].tipo == tipo)
        return grupos_[static_cast<std::size_t>(g)].primera;
    return -1;
  }

  // The squares within a group may come in any order. `reflejada` tells that
  // the mirror image was numbered instead.
  std::uint64_t Indice(Lista c, bool& reflejada) const {
    reflejada = espejo_ && Columna(c[0]) > LadoFinales / 2;
    if (reflejada)
      for (int i = 0; i < numPiezas_; ++i)
        c[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(Reflejo(c[static_cast<std::size_t>(i)]));
    std::uint64_t indice = 0, peso = 1;
    for (int g = 0; g < numGrupos_; ++g) {
      const Grupo& gr = grupos_[static_cast<std::size_t>(g)];
      std::int8_t* p = c.data() + gr.primera;
      std::uint64_t sub = 0;
      if (g == 0 && espejo_) {
        sub = static_cast<std::uint64_t>(TablaCasillas5.media[p[0]]);
      } else {
        for (int i = 1; i < gr.cuenta; ++i)
          for (int j = i; j > 0 && p[j - 1] > p[j]; --j) std::swap(p[j - 1], p[j]);
        for (int i = 0; i < gr.cuenta; ++i) {
          int libre = p[i];
          for (int k = 0; k < gr.primera; ++k) libre -= c[static_cast<std::size_t>(k)] < p[i];
          sub += Binomio.c[libre][i + 1];
        }
      }
      indice += sub * peso;
      peso *= gr.radix;
    }
    return indice;
  }

  Lista Colocacion(std::uint64_t indice) const {
    Lista c{};
    // The squares taken so far, rising: the k-th free square skips them.
    std::int8_t usadas[PiezasFinales];
    int numUsadas = 0;
    auto libreNumero = [&](int rango) {
      int s = rango;
      for (int u = 0; u < numUsadas && usadas[u] <= s; ++u) ++s;
      return s;
    };
    for (int g = 0; g < numGrupos_; ++g) {
      const Grupo& gr = grupos_[static_cast<std::size_t>(g)];
      std::uint64_t sub = indice % gr.radix;
      indice /= gr.radix;
      std::int8_t* p = c.data() + gr.primera;
      if (g == 0 && espejo_) {
        p[0] = static_cast<std::int8_t>(static_cast<int>(sub / 3) * LadoFinales + static_cast<int>(sub % 3));
      } else if (gr.cuenta == 1) {
        p[0] = static_cast<std::int8_t>(libreNumero(static_cast<int>(sub)));
      } else {
        int k = CasillasFinales - 1 - numUsadas;
        for (int i = gr.cuenta - 1; i > 0; --i) {
          while (Binomio.c[k][i + 1] > sub) --k;
          sub -= Binomio.c[k][i + 1];
          p[i] = static_cast<std::int8_t>(k--);
        }
        // The lowest square's rank is what is left: C(k, 1) is k.
        p[0] = static_cast<std::int8_t>(sub);
        // Every rank counts the same squares taken, so map them all first.
        for (int i = 0; i < gr.cuenta; ++i) p[i] = static_cast<std::int8_t>(libreNumero(p[i]));
      }
      for (int i = 0; i < gr.cuenta; ++i) {
        int j = numUsadas++;
        while (j > 0 && usadas[j - 1] > p[i]) {
          usadas[j] = usadas[j - 1];
          --j;
        }
        usadas[j] = p[i];
      }
    }
    return c;
  }

  std::uint64_t IndiceDe(const Mascaras& m, bool& reflejada) const {
    Lista c{};
    for (int g = 0; g < numGrupos_; ++g) {
      const Grupo& gr = grupos_[static_cast<std::size_t>(g)];
      int i = gr.primera;
      for (std::uint32_t b = m[static_cast<std::size_t>(gr.lado)][static_cast<std::size_t>(gr.tipo)]; b; b &= b - 1)
        c[static_cast<std::size_t>(i++)] = static_cast<std::int8_t>(std::countr_zero(b));
    }
    return Indice(c, reflejada);
  }

 private:
  std::array<Grupo, PiezasFinales> grupos_{};
  std::array<std::int8_t, PiezasFinales> lado_{}, tipo_{};
  int numGrupos_ = 0;
  int numPiezas_ = 0;
  bool espejo_ = false;
  std::uint64_t tamano_ = 0;
};

// One or two materials (the armies of a and b, either to move) for one
// MovPorTurno, with the layout of their states.
struct Forma {
  int movPorTurno = 1;
  int a = 0, b = 0;  // a <= b
  int orientaciones = 1;
  Indexador indexador[2];
  std::uint64_t base[2]{};
  std::uint64_t posiciones[2]{};
  std::uint64_t estados = 0;

  Forma() = default;
  Forma(int m, int ia, int ib);
  int Orientacion(int mueve) const { return mueve == a ? 0 : 1; }
  std::uint64_t Estado(int o, int restantes, std::uint64_t i) const {
    return base[o] + static_cast<std::uint64_t>(restantes - 1) * posiciones[o] + i;
  }
};

inline std::optional<std::uint64_t> EstadoDe(const Forma& f, const Mascaras& m, int mueve, int restantes) {
  bool reflejada = false;
  const int o = f.Orientacion(mueve);
  return f.Estado(o, restantes, f.indexador[o].IndiceDe(m, reflejada));
}

struct Ubicacion {
  int mueve = -1, espera = -1;
  Mascaras m{};
};

// The armies of a position and its placement seen from the player in turn.
std::optional<Ubicacion> UbicacionDe(const Posicion& pos);

}  // namespace finales

}  // namespace motor
