#include "finales.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/disco.h"
#include "core/textos.h"

namespace motor {

namespace finales {

namespace {

constexpr int CasillasFinales = LadoFinales * LadoFinales;
constexpr int MaximoPorLado = PiezasFinales - 1;

// The units of one side: how many of each type.
struct Ejercito {
  std::array<std::uint8_t, GEN + 1> n{};
  int Total() const { return n[BAN] + n[INF] + n[CAB] + n[ELE] + n[GEN]; }
  int Unidades() const { return Total() - n[BAN]; }
  int Clave() const { return n[BAN] | n[INF] << 2 | n[CAB] << 4 | n[ELE] << 6 | n[GEN] << 8; }
};

constexpr char LetraTipo[GEN + 1] = {'?', 'B', 'I', 'C', 'E', 'G'};

// Every army the tables know, numbered once.
struct Catalogo {
  std::vector<Ejercito> ejercitos;
  std::array<int, 1024> porClave{};
  Catalogo() {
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
};

const Catalogo& Ejercitos() {
  static const Catalogo catalogo;
  return catalogo;
}

int NumeroEjercitos() { return static_cast<int>(Ejercitos().ejercitos.size()); }
const Ejercito& EjercitoNumero(int id) { return Ejercitos().ejercitos[static_cast<std::size_t>(id)]; }
int IdEjercito(const Ejercito& e) {
  if (e.n[INF] > 3 || e.n[CAB] > 3 || e.n[ELE] > 3 || e.n[GEN] > 3 || e.n[BAN] > 3) return -1;
  return Ejercitos().porClave[static_cast<std::size_t>(e.Clave())];
}

std::string NombreEjercito(const Ejercito& e) {
  std::string s;
  for (int t = GEN; t >= BAN; --t) s.append(e.n[static_cast<std::size_t>(t)], LetraTipo[t]);
  return s;
}

// A placement: [0] the player in turn, who always plays upwards; [1] the other.
// Bit s is square s + 1.
using Mascaras = std::array<std::array<std::uint32_t, GEN + 1>, 2>;

std::uint32_t GirarMascara(std::uint32_t bits) {
  std::uint32_t r = 0;
  for (; bits; bits &= bits - 1) r |= 1u << (CasillasFinales - 1 - std::countr_zero(bits));
  return r;
}

// The same position seen by the other player: the board turned half round.
Mascaras GirarYCambiar(const Mascaras& m) {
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
constexpr Binomios Binomio;

// Squares from which a unit of `tipo` of `jugador` steps onto `casilla`.
std::uint32_t Origenes(int tipo, int jugador, int casilla0) {
  const int desde = tipo == INF ? Enemigo(jugador) : jugador;
  return static_cast<std::uint32_t>(DestinosDe(LadoFinales, tipo, desde, casilla0 + 1).mascara);
}

std::uint32_t Alcance(int tipo, int jugador, int casilla0) {
  return static_cast<std::uint32_t>(DestinosDe(LadoFinales, tipo, jugador, casilla0 + 1).mascara);
}

}  // namespace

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
constexpr Casillas5 TablaCasillas5;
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
  Indexador(const Ejercito& mueve, const Ejercito& espera) {
    for (int lado = 0; lado < 2; ++lado) {
      const Ejercito& e = lado == 0 ? mueve : espera;
      for (int t = GEN; t >= BAN; --t)
        if (e.n[static_cast<std::size_t>(t)] > 0)
          grupos_[static_cast<std::size_t>(numGrupos_++)] = {lado, t, e.n[static_cast<std::size_t>(t)], 0, 0};
    }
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
  Forma(int m, int ia, int ib) : movPorTurno(m), a(std::min(ia, ib)), b(std::max(ia, ib)) {
    orientaciones = a == b ? 1 : 2;
    for (int o = 0; o < orientaciones; ++o) {
      indexador[o] =
          o == 0 ? Indexador(EjercitoNumero(a), EjercitoNumero(b)) : Indexador(EjercitoNumero(b), EjercitoNumero(a));
      posiciones[o] = indexador[o].Tamano();
      base[o] = estados;
      estados += posiciones[o] * static_cast<std::uint64_t>(movPorTurno);
    }
  }
  int Orientacion(int mueve) const { return mueve == a ? 0 : 1; }
  std::uint64_t Estado(int o, int restantes, std::uint64_t i) const {
    return base[o] + static_cast<std::uint64_t>(restantes - 1) * posiciones[o] + i;
  }
};

struct ParResuelto {
  Forma forma;
  std::vector<std::uint8_t> distancia;  // unit moves to the end with best play; 0: draw
  std::vector<bool> gana;               // for the player in turn, where distancia is not 0

  ValorFinal Valor(std::uint64_t estado) const {
    const int d = distancia[estado];
    if (d == 0) return ValorFinal{};
    return ValorFinal{gana[estado] ? ResultadoFinal::Gana : ResultadoFinal::Pierde, d};
  }
};

struct ParTabla {
  Forma forma;
  std::vector<std::uint8_t> datos;  // 2 bits a state: 0 draw, 1 win, 2 loss
  ResultadoFinal Leer(std::uint64_t estado) const {
    return static_cast<ResultadoFinal>((datos[estado >> 2] >> ((estado & 3) * 2)) & 3);
  }
};

namespace {

std::optional<std::uint64_t> EstadoDe(const Forma& f, const Mascaras& m, int mueve, int restantes) {
  bool reflejada = false;
  const int o = f.Orientacion(mueve);
  return f.Estado(o, restantes, f.indexador[o].IndiceDe(m, reflejada));
}

struct Ubicacion {
  int mueve = -1, espera = -1;
  Mascaras m{};
};

// The armies of a position and its placement seen from the player in turn.
std::optional<Ubicacion> UbicacionDe(const Posicion& pos) {
  const int yo = pos.Turno();
  const int otro = Enemigo(yo);
  Ejercito e[2];
  Ubicacion u;
  for (int t = BAN; t <= GEN; ++t) {
    const std::uint64_t mio = pos.Piezas(yo, t), suyo = pos.Piezas(otro, t);
    e[0].n[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(std::min(std::popcount(mio), 3));
    e[1].n[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(std::min(std::popcount(suyo), 3));
    const auto a = static_cast<std::uint32_t>(mio), b = static_cast<std::uint32_t>(suyo);
    u.m[0][static_cast<std::size_t>(t)] = yo == 1 ? a : GirarMascara(a);
    u.m[1][static_cast<std::size_t>(t)] = yo == 1 ? b : GirarMascara(b);
  }
  u.mueve = IdEjercito(e[0]);
  u.espera = IdEjercito(e[1]);
  if (u.mueve < 0 || u.espera < 0) return std::nullopt;
  return u;
}

}  // namespace

using ParesResueltos = std::map<std::pair<int, int>, std::shared_ptr<const ParResuelto>>;

// Retrograde analysis of one pair of materials, by distance. A state is won
// when one move leads to a state good for its mover, lost when every move
// leads to one bad for him. Captures lead into smaller materials, already
// solved; the other moves stay in the pair, and their states are reached
// backwards from each state as its distance becomes known, in order of
// distance, so every distance is exact. A player who cannot move passes: his
// state takes the value of the other player's fresh turn, at the same
// distance, since a pass is no move. When neither can move it is a draw.
class AnalisisRetrogrado {
 public:
  AnalisisRetrogrado(const Forma& forma, const ParesResueltos& menores)
      : forma_(forma),
        menores_(menores),
        movPorTurno_(forma.movPorTurno),
        ejercito_{forma.a, forma.b},
        estado_(forma.estados, Abierto),
        distancia_(forma.estados, 0),
        jugadasSinValor_(forma.estados, 0),
        peorPerdida_(forma.estados, 0),
        porDistancia_(DistanciaMaxima + 1) {
    CalcularGiros();
  }

  // Nothing when stopped.
  std::shared_ptr<ParResuelto> Resolver(std::stop_token parar) {
    if (!ValorarPorSusJugadas(parar) || !PropagarHaciaAtras(parar)) return nullptr;
    return Resultado();
  }

 private:
  static constexpr int DistanciaMaxima = 255;
  enum : std::uint8_t { Abierto, GanaPendiente, PierdePendiente, Gana, Pierde, SinJugadas };

  // A capture leads into a smaller material: the same player goes on within
  // his turn, or the other one starts his.
  struct Captura {
    const ParResuelto* menor;
    std::uint64_t estadoSigueElMismo;  // with 1 move left; add (r - 1) * paso for r left
    std::uint64_t paso;
    std::uint64_t estadoEmpiezaElOtro;
  };

  // Where each unit of one orientation stands in the Lista of the other.
  void CalcularGiros() {
    for (int o = 0; o < forma_.orientaciones; ++o) {
      const Indexador& indexador = forma_.indexador[o];
      const Indexador& otro = forma_.indexador[forma_.Orientacion(ejercito_[1 - o])];
      for (int g = 0; g < indexador.NumGrupos(); ++g) {
        const Indexador::Grupo& grupo = indexador.GrupoNumero(g);
        const int destino = otro.Primera(1 - grupo.lado, grupo.tipo);
        for (int k = 0; k < grupo.cuenta; ++k)
          giro_[static_cast<std::size_t>(o)][static_cast<std::size_t>(grupo.primera + k)] = destino + k;
      }
    }
  }

  // The placement seen by the other player, in the Lista of his orientation.
  Lista Girada(const Lista& casillas, int orientacion) const {
    Lista girada{};
    for (int k = 0; k < forma_.indexador[orientacion].NumPiezas(); ++k)
      girada[static_cast<std::size_t>(giro_[static_cast<std::size_t>(orientacion)][static_cast<std::size_t>(k)])] =
          static_cast<std::int8_t>(CasillasFinales - 1 - casillas[static_cast<std::size_t>(k)]);
    return girada;
  }

  void Pendiente(std::uint64_t estado, std::uint8_t pendiente, int distancia) {
    if (distancia > DistanciaMaxima) throw std::runtime_error(Traducir("Finales", "final de más de 255 movimientos"));
    estado_[estado] = pendiente;
    distancia_[estado] = static_cast<std::uint8_t>(distancia);
    porDistancia_[static_cast<std::size_t>(distancia)].push_back(static_cast<std::uint32_t>(estado));
  }

  Captura CapturaHacia(const Mascaras& despues, int mueve, int espera) const {
    const ParResuelto& menor = *menores_.at({std::min(mueve, espera), std::max(mueve, espera)});
    bool reflejada = false;
    const int sigue = menor.forma.Orientacion(mueve);
    const int empieza = menor.forma.Orientacion(espera);
    Captura c{};
    c.menor = &menor;
    c.estadoSigueElMismo =
        movPorTurno_ > 1 ? menor.forma.Estado(sigue, 1, menor.forma.indexador[sigue].IndiceDe(despues, reflejada)) : 0;
    c.paso = menor.forma.posiciones[sigue];
    c.estadoEmpiezaElOtro = menor.forma.Estado(
        empieza, movPorTurno_, menor.forma.indexador[empieza].IndiceDe(GirarYCambiar(despues), reflejada));
    return c;
  }

  // The value of a capture for its mover: +d good, -d bad, 0 draw.
  int ValorDeCaptura(const Captura& c, int restantes) const {
    const bool sigue = restantes > 1;
    const std::uint64_t despues =
        sigue ? c.estadoSigueElMismo + static_cast<std::uint64_t>(restantes - 2) * c.paso : c.estadoEmpiezaElOtro;
    const ValorFinal v = c.menor->Valor(despues);
    if (v.resultado == ResultadoFinal::Tablas) return 0;
    return ((v.resultado == ResultadoFinal::Gana) == sigue) ? v.distancia + 1 : -(v.distancia + 1);
  }

  // First step: what every state's own moves tell at once. A win in one
  // move, a capture into a solved material, or no move at all.
  bool ValorarPorSusJugadas(std::stop_token parar) {
    for (int o = 0; o < forma_.orientaciones; ++o)
      for (std::uint64_t i = 0; i < forma_.posiciones[o]; ++i) {
        if ((i & 0xFFF) == 0 && parar.stop_requested()) return false;
        ValorarColocacion(o, i);
      }
    return true;
  }

  void ValorarColocacion(int orientacion, std::uint64_t indice) {
    const int mueve = ejercito_[orientacion], espera = ejercito_[1 - orientacion];
    const int unidadesEspera = EjercitoNumero(espera).Unidades();
    const Indexador& indexador = forma_.indexador[orientacion];
    const int piezas = indexador.NumPiezas();
    const Lista casillas = indexador.Colocacion(indice);
    std::uint32_t propias = 0, ajenas = 0;
    for (int p = 0; p < piezas; ++p)
      (indexador.LadoDe(p) == 0 ? propias : ajenas) |= 1u << casillas[static_cast<std::size_t>(p)];
    bool ganaYa = false;
    int jugadas = 0, quietas = 0;
    Captura capturas[MaximoPorLado * 8];
    int numCapturas = 0;
    for (int p = 0; p < piezas && !ganaYa; ++p) {
      const int tipo = indexador.TipoDe(p);
      if (indexador.LadoDe(p) != 0 || tipo == BAN) continue;
      const int desde = casillas[static_cast<std::size_t>(p)];
      for (std::uint32_t destinos = Alcance(tipo, 1, desde) & ~propias; destinos; destinos &= destinos - 1) {
        const int hasta = std::countr_zero(destinos);
        ++jugadas;
        if (!(ajenas & (1u << hasta))) {
          ++quietas;
          continue;
        }
        int q = 0;
        while (casillas[static_cast<std::size_t>(q)] != hasta || indexador.LadoDe(q) != 1) ++q;
        const int victima = indexador.TipoDe(q);
        if (victima == BAN || unidadesEspera == 1) {
          ganaYa = true;
          break;
        }
        Mascaras despues{};
        for (int k = 0; k < piezas; ++k) {
          if (k == q) continue;
          const int casilla = k == p ? hasta : casillas[static_cast<std::size_t>(k)];
          despues[static_cast<std::size_t>(indexador.LadoDe(k))][static_cast<std::size_t>(indexador.TipoDe(k))] |=
              1u << casilla;
        }
        Ejercito quedan = EjercitoNumero(espera);
        --quedan.n[static_cast<std::size_t>(victima)];
        capturas[numCapturas++] = CapturaHacia(despues, mueve, IdEjercito(quedan));
      }
    }
    for (int r = 1; r <= movPorTurno_; ++r) {
      const std::uint64_t s = forma_.Estado(orientacion, r, indice);
      if (ganaYa) {
        Pendiente(s, GanaPendiente, 1);
        continue;
      }
      if (jugadas == 0) {
        estado_[s] = SinJugadas;  // its value comes with the other player's fresh turn
        continue;
      }
      int ganaEn = DistanciaMaxima + 1, pierdeEn = 0, sinValor = quietas;
      for (int k = 0; k < numCapturas; ++k) {
        const int v = ValorDeCaptura(capturas[k], r);
        if (v > 0)
          ganaEn = std::min(ganaEn, v);
        else if (v < 0)
          pierdeEn = std::max(pierdeEn, -v);
        else
          ++sinValor;
      }
      if (ganaEn <= DistanciaMaxima) {
        Pendiente(s, GanaPendiente, ganaEn);
      } else if (sinValor == 0) {
        Pendiente(s, PierdePendiente, pierdeEn);
      } else {
        jugadasSinValor_[s] = static_cast<std::uint8_t>(sinValor);
        peorPerdida_[s] = static_cast<std::uint8_t>(pierdeEn);
      }
    }
  }

  // Second step: states in order of distance; each one known tells the
  // states that lead to it.
  bool PropagarHaciaAtras(std::stop_token parar) {
    for (int d = 1; d <= DistanciaMaxima; ++d) {
      // A pass adds states of this same distance while it is walked.
      auto& pendientes = porDistancia_[static_cast<std::size_t>(d)];
      for (std::size_t k = 0; k < pendientes.size(); ++k) {
        if ((k & 0xFFF) == 0 && parar.stop_requested()) return false;
        const std::uint64_t s = pendientes[k];
        if (distancia_[s] != d || !Confirmar(s)) continue;
        AvisarDesde(s, d);
      }
      std::vector<std::uint32_t>().swap(pendientes);
    }
    return true;
  }

  bool Confirmar(std::uint64_t s) {
    if (estado_[s] == GanaPendiente)
      estado_[s] = Gana;
    else if (estado_[s] == PierdePendiente)
      estado_[s] = Pierde;
    else
      return false;
    return true;
  }

  void AvisarDesde(std::uint64_t s, int distancia) {
    const bool gana = estado_[s] == Gana;
    const int o = forma_.orientaciones == 2 && s >= forma_.base[1] ? 1 : 0;
    const std::uint64_t resto = s - forma_.base[o];
    const int restantes = static_cast<int>(resto / forma_.posiciones[o]) + 1;
    Lista vistas[2];
    const int numVistas = VistasDe(o, resto % forma_.posiciones[o], vistas);
    for (int v = 0; v < numVistas; ++v) {
      AvisarAnteriores(vistas[v], o, restantes, gana, distancia);
      if (restantes == movPorTurno_) ResolverPaseHacia(vistas[v], o, gana, distancia);
    }
  }

  // The placement, and its mirror image when that is numbered as the same
  // state; on the middle column the mirror has a state of its own.
  int VistasDe(int orientacion, std::uint64_t indice, Lista (&vistas)[2]) const {
    const Indexador& indexador = forma_.indexador[orientacion];
    vistas[0] = indexador.Colocacion(indice);
    if (!indexador.Espejo() || Columna(vistas[0][0]) >= LadoFinales / 2) return 1;
    Lista& reflejo = vistas[1];
    for (int p = 0; p < indexador.NumPiezas(); ++p)
      reflejo[static_cast<std::size_t>(p)] = static_cast<std::int8_t>(Reflejo(vistas[0][static_cast<std::size_t>(p)]));
    for (int g = 0; g < indexador.NumGrupos(); ++g) {
      // A group holds three units at most: a few swaps sort it.
      const Indexador::Grupo& grupo = indexador.GrupoNumero(g);
      std::int8_t* q = reflejo.data() + grupo.primera;
      for (int i = 1; i < grupo.cuenta; ++i)
        for (int j = i; j > 0 && q[j - 1] > q[j]; --j) std::swap(q[j - 1], q[j]);
    }
    return reflejo == vistas[0] ? 1 : 2;
  }

  // Within the turn the same side moved before; at its start the other side
  // made the last move of its own turn.
  void AvisarAnteriores(const Lista& vista, int orientacion, int restantes, bool gana, int distancia) {
    const Indexador& indexador = forma_.indexador[orientacion];
    const int piezas = indexador.NumPiezas();
    const bool movioElMismo = restantes < movPorTurno_;
    const int lado = movioElMismo ? 0 : 1;
    const int jugador = movioElMismo ? 1 : 2;
    const int orientacionAnterior = movioElMismo ? orientacion : forma_.Orientacion(ejercito_[1 - orientacion]);
    const int restantesAntes = movioElMismo ? restantes + 1 : 1;
    const Indexador& anterior = forma_.indexador[orientacionAnterior];
    std::uint32_t ocupadas = 0;
    for (int p = 0; p < piezas; ++p) ocupadas |= 1u << vista[static_cast<std::size_t>(p)];
    const std::uint32_t libres = ~ocupadas & ((1u << CasillasFinales) - 1);
    // Turned once: a move back changes one unit's square, in the other's Lista too.
    const Lista base = movioElMismo ? vista : Girada(vista, orientacion);
    for (int p = 0; p < piezas; ++p) {
      const int tipo = indexador.TipoDe(p);
      if (indexador.LadoDe(p) != lado || tipo == BAN) continue;
      const std::size_t donde =
          movioElMismo
              ? static_cast<std::size_t>(p)
              : static_cast<std::size_t>(giro_[static_cast<std::size_t>(orientacion)][static_cast<std::size_t>(p)]);
      for (std::uint32_t q = Origenes(tipo, jugador, vista[static_cast<std::size_t>(p)]) & libres; q; q &= q - 1) {
        const int desde = std::countr_zero(q);
        Lista antes = base;
        antes[donde] = static_cast<std::int8_t>(movioElMismo ? desde : CasillasFinales - 1 - desde);
        bool reflejada = false;
        const std::uint64_t indice = anterior.Indice(antes, reflejada);
        if (reflejada) continue;  // counted from the mirror image
        Avisar(forma_.Estado(orientacionAnterior, restantesAntes, indice), movioElMismo ? gana : !gana, distancia);
      }
    }
  }

  // A fresh turn whose other player has no move in this placement: every
  // state of his there passes into it.
  void ResolverPaseHacia(const Lista& vista, int orientacion, bool gana, int distancia) {
    const Indexador& indexador = forma_.indexador[orientacion];
    const int piezas = indexador.NumPiezas();
    std::uint32_t suyas = 0;
    for (int p = 0; p < piezas; ++p)
      if (indexador.LadoDe(p) == 1) suyas |= 1u << vista[static_cast<std::size_t>(p)];
    for (int p = 0; p < piezas; ++p) {
      const int tipo = indexador.TipoDe(p);
      if (indexador.LadoDe(p) == 1 && tipo != BAN && (Alcance(tipo, 2, vista[static_cast<std::size_t>(p)]) & ~suyas))
        return;
    }
    const int orientacionOtro = forma_.Orientacion(ejercito_[1 - orientacion]);
    bool reflejada = false;
    const std::uint64_t indice = forma_.indexador[orientacionOtro].Indice(Girada(vista, orientacion), reflejada);
    if (reflejada) return;  // counted from the mirror image
    for (int r = 1; r <= movPorTurno_; ++r) {
      const std::uint64_t pasa = forma_.Estado(orientacionOtro, r, indice);
      if (estado_[pasa] == SinJugadas) Pendiente(pasa, gana ? PierdePendiente : GanaPendiente, distancia);
    }
  }

  // `bueno`: the state just known is good for the mover of `anterior`.
  void Avisar(std::uint64_t anterior, bool bueno, int distancia) {
    const std::uint8_t e = estado_[anterior];
    if (e == Gana || e == Pierde || e == SinJugadas || e == PierdePendiente) return;
    const int aqui = std::min(distancia + 1, DistanciaMaxima);
    if (bueno) {
      if (e != GanaPendiente || distancia_[anterior] > aqui) Pendiente(anterior, GanaPendiente, distancia + 1);
      return;
    }
    if (e == GanaPendiente) return;
    peorPerdida_[anterior] = static_cast<std::uint8_t>(std::max<int>(peorPerdida_[anterior], aqui));
    if (--jugadasSinValor_[anterior] == 0)
      Pendiente(anterior, PierdePendiente, std::max(distancia + 1, int{peorPerdida_[anterior]}));
  }

  std::shared_ptr<ParResuelto> Resultado() const {
    auto resultado = std::make_shared<ParResuelto>();
    resultado->forma = forma_;
    resultado->distancia.assign(forma_.estados, 0);
    resultado->gana.assign(forma_.estados, false);
    for (std::uint64_t s = 0; s < forma_.estados; ++s)
      if (estado_[s] == Gana || estado_[s] == Pierde) {
        resultado->distancia[s] = distancia_[s];
        resultado->gana[s] = estado_[s] == Gana;
      }
    return resultado;
  }

  const Forma& forma_;
  const ParesResueltos& menores_;
  const int movPorTurno_;
  const int ejercito_[2];  // by orientation: the army in turn
  std::vector<std::uint8_t> estado_;
  std::vector<std::uint8_t> distancia_;
  std::vector<std::uint8_t> jugadasSinValor_;  // moves of an open state whose value is not known yet
  std::vector<std::uint8_t> peorPerdida_;      // the longest loss among those known
  std::vector<std::vector<std::uint32_t>> porDistancia_;
  std::array<std::array<int, PiezasFinales>, 2> giro_{};
};

// Solves pairs of materials with their exact distances, the smaller ones they
// fall into by a capture first. Small results are kept for good; those of
// four units only the last few.
class Generador {
 public:
  std::shared_ptr<const ParResuelto> Resolver(int movPorTurno, int a, int b, std::stop_token parar) {
    if (a > b) std::swap(a, b);
    const Clave clave{movPorTurno, a, b};
    {
      // Another thread making this pair: wait for it rather than make it twice.
      std::unique_lock bloqueo(mutex_);
      for (;;) {
        auto it = cache_.find(clave);
        if (it != cache_.end()) {
          Usado(clave);
          return it->second;
        }
        if (enCurso_.insert(clave).second) break;
        if (!hecho_.wait(bloqueo, parar, [&] { return !enCurso_.contains(clave); })) return nullptr;
      }
    }
    struct Terminar {
      Generador& g;
      Clave c;
      ~Terminar() {
        std::lock_guard bloqueo(g.mutex_);
        g.enCurso_.erase(c);
        g.hecho_.notify_all();
      }
    } terminar{*this, clave};
    // Captures lead to smaller armies only, so this recursion ends.
    const Ejercito ea = EjercitoNumero(a), eb = EjercitoNumero(b);
    ParesResueltos menores;
    for (int lado = 0; lado < 2; ++lado) {
      const Ejercito& victima = lado == 0 ? eb : ea;
      const int otro = lado == 0 ? a : b;
      for (int t = INF; t <= GEN; ++t) {
        if (victima.n[static_cast<std::size_t>(t)] == 0) continue;
        Ejercito menos = victima;
        --menos.n[static_cast<std::size_t>(t)];
        const int id = IdEjercito(menos);
        if (id < 0) continue;
        auto hijo = Resolver(movPorTurno, otro, id, parar);
        if (!hijo) return nullptr;
        menores[{std::min(otro, id), std::max(otro, id)}] = hijo;
      }
    }
    const Forma forma(movPorTurno, a, b);
    auto resuelto = AnalisisRetrogrado(forma, menores).Resolver(parar);
    if (!resuelto) return nullptr;
    std::lock_guard bloqueo(mutex_);
    auto [it, nuevo] = cache_.emplace(clave, resuelto);
    if (nuevo && ea.Total() + eb.Total() == PiezasFinales) grandes_.push_back(clave);
    Usado(clave);
    while (grandes_.size() > 16) {
      cache_.erase(grandes_.front());
      grandes_.pop_front();
    }
    return it->second;
  }

 private:
  using Clave = std::tuple<int, int, int>;

  void Usado(const Clave& clave) {
    auto it = std::find(grandes_.begin(), grandes_.end(), clave);
    if (it == grandes_.end()) return;
    grandes_.erase(it);
    grandes_.push_back(clave);
  }

  std::mutex mutex_;
  std::condition_variable_any hecho_;
  std::set<Clave> enCurso_;
  std::map<Clave, std::shared_ptr<const ParResuelto>> cache_;
  std::deque<Clave> grandes_;
};

namespace {

// 02: a player who cannot move passes; files of 01 held such states as draws.
constexpr char Firma[8] = {'V', 'T', 'O', 'F', 'I', 'N', '0', '2'};

std::uint64_t Fnv(const std::vector<std::uint8_t>& datos) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (std::uint8_t b : datos) h = (h ^ b) * 0x100000001B3ULL;
  return h;
}

std::filesystem::path RutaTabla(const std::filesystem::path& carpeta, const Forma& f) {
  return carpeta / ("m" + std::to_string(f.movPorTurno) + "_" + NombreEjercito(EjercitoNumero(f.a)) + "_" +
                    NombreEjercito(EjercitoNumero(f.b)) + ".vtf");
}

struct Cabecera {
  char firma[8];
  std::uint64_t estados;
  std::uint64_t suma;
};

std::unique_ptr<ParTabla> Empaquetar(const ParResuelto& r) {
  auto t = std::make_unique<ParTabla>();
  t->forma = r.forma;
  t->datos.assign((r.forma.estados + 3) / 4, 0);
  const Forma& f = r.forma;
  for (int o = 0; o < f.orientaciones; ++o)
    for (int rest = 1; rest <= f.movPorTurno; ++rest)
      for (std::uint64_t i = 0; i < f.posiciones[o]; ++i) {
        const std::uint64_t s = f.Estado(o, rest, i);
        if (r.distancia[s] == 0) continue;
        const unsigned v = r.gana[s] ? 1 : 2;
        t->datos[s >> 2] = static_cast<std::uint8_t>(t->datos[s >> 2] | (v << ((s & 3) * 2)));
      }
  return t;
}

std::unique_ptr<ParTabla> Cargar(const std::filesystem::path& carpeta, const Forma& f) {
  const std::optional<std::string> archivo = LeerArchivo(RutaTabla(carpeta, f).string());
  const std::size_t bytesDatos = static_cast<std::size_t>((f.estados + 3) / 4);
  if (!archivo || archivo->size() != sizeof(Cabecera) + bytesDatos) return nullptr;
  Cabecera c{};
  std::memcpy(&c, archivo->data(), sizeof c);
  if (std::memcmp(c.firma, Firma, sizeof Firma) != 0 || c.estados != f.estados) return nullptr;
  auto t = std::make_unique<ParTabla>();
  t->forma = f;
  t->datos.assign(archivo->begin() + static_cast<std::ptrdiff_t>(sizeof c), archivo->end());
  if (Fnv(t->datos) != c.suma) return nullptr;
  return t;
}

// Through the disk module: a reader never finds half a table, whatever
// another game writes at the same time. False, with the reason, on failure.
bool Guardar(const std::filesystem::path& carpeta, const ParTabla& t, std::string* error) {
  // Every folder above it too: on a fresh account the user's data folder may not exist yet.
  std::error_code ignorado;
  std::filesystem::create_directories(carpeta, ignorado);
  Cabecera c{};
  std::memcpy(c.firma, Firma, sizeof Firma);
  c.estados = t.forma.estados;
  c.suma = Fnv(t.datos);
  std::string contenido(reinterpret_cast<const char*>(&c), sizeof c);
  contenido.append(reinterpret_cast<const char*>(t.datos.data()), t.datos.size());
  return ReemplazarArchivo(RutaTabla(carpeta, t.forma).string(), contenido, error);
}

constexpr std::size_t Ranura(int movPorTurno, int mueve, int espera) {
  return (static_cast<std::size_t>(movPorTurno - 1) * 64 + static_cast<std::size_t>(mueve)) * 64 +
         static_cast<std::size_t>(espera);
}
constexpr std::size_t NumeroRanuras = MovPorTurnoFinales * 64 * 64;

}  // namespace

}  // namespace finales

using namespace finales;

bool CubiertaPorFinales(const Posicion& pos, int piezas) {
  if (pos.Lado() != LadoFinales || pos.MovPorTurno() > MovPorTurnoFinales) return false;
  if (pos.TotalPiezas() > std::min(piezas, PiezasFinales)) return false;
  for (int j = 1; j <= 2; ++j) {
    if (pos.Unidades(j) < 1 || pos.Banderas(j) > 1) return false;
    if (pos.Banderas(j) > 0 && pos.Regla() == ReglaBanderas::NoGanan) return false;
  }
  return true;
}

TablaFinales::TablaFinales(std::filesystem::path carpeta, int piezas)
    : carpeta_(std::move(carpeta)),
      piezas_(std::clamp(piezas, 2, PiezasFinales)),
      generador_(std::make_unique<Generador>()),
      indice_(std::make_unique<std::atomic<const ParTabla*>[]>(NumeroRanuras)) {
  static_assert(MaximoPorLado <= 3);
  for (std::size_t i = 0; i < NumeroRanuras; ++i) indice_[i].store(nullptr, std::memory_order_relaxed);
}

TablaFinales::~TablaFinales() {
  std::vector<std::jthread> trabajadores;
  {
    std::lock_guard bloqueo(mutex_);
    cerrando_ = true;
    trabajadores = std::move(trabajadores_);
  }
  for (auto& t : trabajadores) t.request_stop();
  hayTrabajo_.notify_all();
  trabajadores.clear();
}

void TablaFinales::Avisar(std::string texto) {
  std::lock_guard bloqueo(mutex_);
  if (!problema_) problema_ = std::move(texto);
  hayProblema_.store(true, std::memory_order_release);
}

void TablaFinales::Fallar(const std::string& detalle) {
  detenida_.store(true);
  Avisar(
      Formatear(Traducir("Finales",
                         "No se pudieron preparar las tablas de finales (%1). La computadora sigue jugando sin ellas."),
                {detalle}));
}

std::optional<std::string> TablaFinales::Problema() const {
  // Asked by the window at every turn of the computer: no lock while all is well.
  if (!hayProblema_.load(std::memory_order_acquire)) return std::nullopt;
  std::lock_guard bloqueo(mutex_);
  return problema_;
}

const ParTabla* TablaFinales::Buscar(int movPorTurno, int a, int b) const {
  return indice_[Ranura(movPorTurno, a, b)].load(std::memory_order_acquire);
}

std::optional<ResultadoFinal> TablaFinales::Sondear(const Posicion& pos) const {
  if (!CubiertaPorFinales(pos, piezas_)) return std::nullopt;
  const std::optional<Ubicacion> u = UbicacionDe(pos);
  if (!u) return std::nullopt;
  const ParTabla* t = Buscar(pos.MovPorTurno(), u->mueve, u->espera);
  if (!t) return std::nullopt;
  return t->Leer(*EstadoDe(t->forma, u->m, u->mueve, pos.Restantes()));
}

std::optional<ValorFinal> TablaFinales::Resolver(const Posicion& pos, std::stop_token parar) {
  if (!CubiertaPorFinales(pos, piezas_)) return std::nullopt;
  const std::optional<Ubicacion> u = UbicacionDe(pos);
  if (!u) return std::nullopt;
  if (detenida_.load()) return std::nullopt;
  std::shared_ptr<const ParResuelto> par;
  // On the searching thread: a failure leaves the search to play without tables.
  try {
    par = generador_->Resolver(pos.MovPorTurno(), u->mueve, u->espera, parar);
  } catch (const std::bad_alloc&) {
    Fallar(Traducir("Finales", "falta memoria"));
  } catch (const std::exception& e) {
    Fallar(e.what());
  }
  if (!par) return std::nullopt;
  return par->Valor(*EstadoDe(par->forma, u->m, u->mueve, pos.Restantes()));
}

void TablaFinales::Publicar(std::unique_ptr<ParTabla> tabla) {
  const ParTabla* t = tabla.get();
  std::lock_guard bloqueo(mutex_);
  if (Buscar(t->forma.movPorTurno, t->forma.a, t->forma.b)) return;
  tablas_.push_back(std::move(tabla));
  indice_[Ranura(t->forma.movPorTurno, t->forma.a, t->forma.b)].store(t, std::memory_order_release);
  indice_[Ranura(t->forma.movPorTurno, t->forma.b, t->forma.a)].store(t, std::memory_order_release);
}

bool TablaFinales::Asegurar(int movPorTurno, int a, int b, std::stop_token parar, EstadisticasFinales* est) {
  if (a > b) std::swap(a, b);
  const Forma forma(movPorTurno, a, b);
  std::unique_ptr<ParTabla> tabla;
  if (!Buscar(movPorTurno, a, b)) {
    if (!carpeta_.empty()) tabla = Cargar(carpeta_, forma);
    if (!tabla) {
      if (simularFallo_.load()) throw std::bad_alloc();
      const auto resuelto = generador_->Resolver(movPorTurno, a, b, parar);
      if (!resuelto) return false;
      tabla = Empaquetar(*resuelto);
      std::string error;
      if (!carpeta_.empty() && !Guardar(carpeta_, *tabla, &error))
        Avisar(Formatear(Traducir("Finales",
                                  "No se pudo guardar una tabla de finales en %1: %2. Se usa en memoria y "
                                  "se calculará de nuevo la próxima vez."),
                         {carpeta_.string(), error}));
      if (est) {
        std::lock_guard bloqueo(mutex_);
        for (std::uint8_t d : resuelto->distancia) est->distanciaMaxima = std::max<int>(est->distanciaMaxima, d);
      }
    }
    Publicar(std::move(tabla));
  }
  if (est) {
    const ParTabla* t = Buscar(movPorTurno, a, b);
    std::uint64_t ganadas = 0, perdidas = 0, tablas = 0;
    for (std::uint64_t s = 0; s < t->forma.estados; ++s) {
      const ResultadoFinal r = t->Leer(s);
      (r == ResultadoFinal::Gana ? ganadas : r == ResultadoFinal::Pierde ? perdidas : tablas)++;
    }
    std::lock_guard bloqueo(mutex_);
    ++est->pares;
    est->estados += t->forma.estados;
    est->bytes += t->datos.size() + sizeof(Cabecera);
    est->ganadas += ganadas;
    est->perdidas += perdidas;
    est->tablas += tablas;
  }
  return true;
}

void TablaFinales::Preparar(const Posicion& pos) {
  if (pos.Lado() != LadoFinales || pos.MovPorTurno() > MovPorTurnoFinales) return;
  const int M = pos.MovPorTurno();
  const bool conBanderas = pos.Regla() != ReglaBanderas::NoGanan;
  // Every pair of sub-armies, smaller ones first, since the larger fall into them.
  Ejercito tengo[2];
  for (int j = 1; j <= 2; ++j)
    for (int t = BAN; t <= GEN; ++t)
      tengo[j - 1].n[static_cast<std::size_t>(t)] =
          static_cast<std::uint8_t>(std::min(std::popcount(pos.Piezas(j, t)), 3));
  std::vector<std::tuple<int, int, int>> pares;
  for (int a = 0; a < NumeroEjercitos(); ++a)
    for (int b = a; b < NumeroEjercitos(); ++b) {
      const Ejercito& ea = EjercitoNumero(a);
      const Ejercito& eb = EjercitoNumero(b);
      if (ea.Total() + eb.Total() > piezas_) continue;
      if (!conBanderas && (ea.n[BAN] || eb.n[BAN])) continue;
      auto cabe = [](const Ejercito& x, const Ejercito& dentro) {
        for (int t = BAN; t <= GEN; ++t)
          if (x.n[static_cast<std::size_t>(t)] > dentro.n[static_cast<std::size_t>(t)]) return false;
        return true;
      };
      if ((cabe(ea, tengo[0]) && cabe(eb, tengo[1])) || (cabe(ea, tengo[1]) && cabe(eb, tengo[0])))
        pares.emplace_back(ea.Total() + eb.Total(), a, b);
    }
  std::sort(pares.begin(), pares.end());
  std::lock_guard bloqueo(mutex_);
  if (detenida_.load()) return;
  for (const auto& [total, a, b] : pares) {
    const Tarea tarea{M, a, b};
    if (Buscar(M, a, b) || !encolados_.insert(tarea).second) continue;
    cola_.push_back(tarea);
  }
  // One thread now; it starts the others, so the window spends no time on them.
  if (!cola_.empty() && trabajadores_.empty())
    trabajadores_.emplace_back([this](std::stop_token parar) {
      CederPrioridad();
      SumarTrabajadores(parar);
      Trabajar(parar);
    });
  hayTrabajo_.notify_all();
}

void TablaFinales::CederPrioridad() {
#if defined(__linux__)
  // Idle threads give way at once to the window and the search whenever
  // those wake, and share what is left with the search's helpers. A thread
  // this one starts is born idle too.
  sched_param parametros{};
  parametros.sched_priority = 0;
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &parametros);
#endif
}

void TablaFinales::SumarTrabajadores(std::stop_token parar) {
  const int hilos = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
  std::unique_lock bloqueo(mutex_);
  while (!cerrando_ && static_cast<int>(trabajadores_.size()) < hilos) {
    trabajadores_.emplace_back([this](std::stop_token suyo) { Trabajar(suyo); });
    // A few milliseconds apart: a table starting takes its memory at once,
    // and a dozen at the same moment would hold up the window's own.
    if (hayTrabajo_.wait_for(bloqueo, parar, std::chrono::milliseconds(2), [this] { return cerrando_; }) ||
        parar.stop_requested())
      return;
  }
}

void TablaFinales::Trabajar(std::stop_token parar) {
  while (!parar.stop_requested()) {
    Tarea tarea{};
    {
      std::unique_lock bloqueo(mutex_);
      hayTrabajo_.wait(bloqueo, parar, [this] { return !cola_.empty(); });
      if (parar.stop_requested()) return;
      tarea = cola_.front();
      cola_.pop_front();
      ++trabajando_;
    }
    // The edge of the thread: whatever fails here stops the tables, not the game.
    bool hecha = false;
    std::optional<std::string> fallo;
    try {
      hecha = Asegurar(tarea.movPorTurno, tarea.a, tarea.b, parar, nullptr);
    } catch (const std::bad_alloc&) {
      fallo = Traducir("Finales", "falta memoria");
    } catch (const std::exception& e) {
      fallo = e.what();
    } catch (...) {
      fallo = Traducir("Finales", "error desconocido");
    }
    if (fallo) Fallar(*fallo);
    std::lock_guard bloqueo(mutex_);
    --trabajando_;
    if (fallo) cola_.clear();
    if (!hecha && !fallo) encolados_.erase(tarea);
    terminado_.notify_all();
  }
}

bool TablaFinales::Preparando() const {
  std::lock_guard bloqueo(mutex_);
  return trabajando_ > 0 || !cola_.empty();
}

void TablaFinales::EsperarPreparacion() {
  std::unique_lock bloqueo(mutex_);
  terminado_.wait(bloqueo, [this] { return trabajando_ == 0 && cola_.empty(); });
}

EstadisticasFinales TablaFinales::GenerarTodas(int movPorTurno, int hilos, std::stop_token parar) {
  EstadisticasFinales est;
  if (movPorTurno < 1 || movPorTurno > MovPorTurnoFinales) return est;
  const auto inicio = std::chrono::steady_clock::now();
  std::vector<std::pair<int, int>> grandes;
  for (int a = 0; a < NumeroEjercitos(); ++a)
    for (int b = a; b < NumeroEjercitos(); ++b) {
      const int total = EjercitoNumero(a).Total() + EjercitoNumero(b).Total();
      if (total > piezas_) continue;
      // The small ones first, on this thread: every larger table falls into them.
      if (total < piezas_) {
        if (!Asegurar(movPorTurno, a, b, parar, &est)) return est;
      } else {
        grandes.emplace_back(a, b);
      }
    }
  std::atomic<std::size_t> siguiente{0};
  std::vector<std::jthread> trabajadores;
  for (int h = 0; h < std::max(1, hilos); ++h)
    trabajadores.emplace_back([&] {
      for (std::size_t i; (i = siguiente++) < grandes.size() && !parar.stop_requested();)
        Asegurar(movPorTurno, grandes[i].first, grandes[i].second, parar, &est);
    });
  trabajadores.clear();
  est.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  return est;
}

}  // namespace motor
