#include "busqueda.h"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

// A win is scored by its distance from the root, but the same position can be reached at different
// plies, so the table holds the distance from the position itself. GanarEn - 7 found at ply 4 is
// stored as GanarEn - 3; DesdeTabla at ply 2 reads it back as GanarEn - 5.
int ATabla(int puntuacion, int ply) {
  if (puntuacion > UmbralGanado) return puntuacion + ply;
  if (puntuacion < -UmbralGanado) return puntuacion - ply;
  return puntuacion;
}

int DesdeTabla(int puntuacion, int ply) {
  if (puntuacion > UmbralGanado) return puntuacion - ply;
  if (puntuacion < -UmbralGanado) return puntuacion + ply;
  return puntuacion;
}

// A SplitMix64 step: the state advances by a constant and the result is mixed from it, so equal
// seeds give equal choices on every machine.
std::uint64_t SiguienteAzar(std::uint64_t& estado) {
  std::uint64_t z = (estado += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Picks the next move to try: the best-scored among those left.
Jugada Siguiente(ListaJugadas& lista, std::array<int, MaximoJugadas>& puntos, int i) {
  // One step of a selection sort, so a cutoff saves sorting the rest. Both arrays are swapped
  // together, because Alfabeta reads the score of move i again when deciding on a reduction. Among
  // equal scores the earliest wins.
  int mejor = i;
  for (int k = i + 1; k < lista.cuenta; ++k)
    if (puntos[static_cast<std::size_t>(k)] > puntos[static_cast<std::size_t>(mejor)]) mejor = k;
  std::swap(lista[i], lista[mejor]);
  std::swap(puntos[static_cast<std::size_t>(i)], puntos[static_cast<std::size_t>(mejor)]);
  return lista[i];
}

// The bands must not overlap: table move, captures, killer moves, then history counts, which
// Alfabeta caps at PuntosAsesina - 1.
constexpr int PuntosTabla = 1 << 30;
constexpr int PuntosCaptura = 1 << 28;
constexpr int PuntosAsesina = 1 << 27;
// Capture levels after which Quiescencia settles for the static evaluation.
constexpr int MaximaQuiescencia = 8;
constexpr double FraccionPrimeraJugada = 0.4;

// Late quiet moves are searched shallower the later they come and the more
// depth is left; a move that proves better is searched again in full.
struct TablaReducciones {
  std::array<std::array<std::int8_t, 64>, 64> r{};
  TablaReducciones() {
    for (int d = 1; d < 64; ++d)
      for (int m = 1; m < 64; ++m)
        r[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)] =
            static_cast<std::int8_t>(0.75 + std::log(d) * std::log(m) / 2.25);
  }
};
const TablaReducciones Reducciones;

int Reduccion(int profundidad, int i) {
  return Reducciones.r[static_cast<std::size_t>(std::min(profundidad, 63))][static_cast<std::size_t>(std::min(i, 63))];
}

// Pruning by the static score: how far below beta it may stand and the
// search still be sure of it, by depth left.
constexpr int MargenInversa = 150;
constexpr int ProfundidadInversa = 4;
constexpr int MargenFutil[] = {0, 150, 300};

}  // namespace

// The clock is read every 256 nodes: on a loaded machine a thread runs a
// few hundred thousand nodes a second, and 1024 of them took milliseconds.
void Buscador::Contar() {
  if ((++nodos_ & 255) != 0) return;
  if (parar_.stop_requested() || (detener_ && detener_->load(std::memory_order_relaxed))) parado_ = true;
  if (limites_.nodos && nodos_ >= limites_.nodos) parado_ = true;
  if (limites_.tiempo.count() > 0 || limites_.hasta != std::chrono::steady_clock::time_point{}) {
    const auto ahora = std::chrono::steady_clock::now();
    if (limites_.tiempo.count() > 0 && ahora - inicio_ >= limites_.tiempo) parado_ = true;
    if (limites_.hasta != std::chrono::steady_clock::time_point{} && ahora >= limites_.hasta) parado_ = true;
  }
}

// The current position is not in camino_ yet, so a match is a real earlier occurrence, and one is
// enough. desde_[ply] is the first index that can still recur: with 10 entries and desde_ at 7,
// entries 9, 8 and 7 are compared.
bool Buscador::Repetida(int ply) const {
  const std::uint64_t h = pos_.Huella();
  for (std::size_t i = camino_.size(); i > desde_[static_cast<std::size_t>(ply)]; --i)
    if (camino_[i - 1] == h) return true;
  return false;
}

// Infinito means "no answer", not a score, and callers must test for it before using the result.
// Subtracting ply makes a nearer win better and a nearer loss worse.
int Buscador::SondearFinales(int ply) {
  if (!limites_.finales || !finales_ || pos_.TotalPiezas() > finales_->Piezas()) return Infinito;
  const std::optional<ResultadoFinal> r = finales_->Sondear(pos_);
  if (!r) return Infinito;
  ++sondeos_;
  if (*r == ResultadoFinal::Gana) return GanadoFinales - ply;
  if (*r == ResultadoFinal::Pierde) return -(GanadoFinales - ply);
  return 0;
}

void Buscador::PuntuarJugadas(const ListaJugadas& lista, std::array<int, MaximoJugadas>& puntos, Jugada deTabla,
                              int ply) const {
  const auto& asesinas = asesinas_[static_cast<std::size_t>(ply)];
  const auto& historia = historia_[static_cast<std::size_t>(pos_.JugadorEnTurno())];
  for (int i = 0; i < lista.cuenta; ++i) {
    const Jugada j = lista[i];
    int p;
    if (j == deTabla) {
      p = PuntosTabla;
    } else if (pos_.JugadorEn(j.destino) != 0) {
      // The most valuable victim first, then the cheapest attacker.
      p = PuntosCaptura + 16 * ValorUnidad(pos_, pos_.TipoEn(j.destino)) - ValorUnidad(pos_, pos_.TipoEn(j.origen)) / 8;
    } else if (j == asesinas[0]) {
      p = PuntosAsesina + 1;
    } else if (j == asesinas[1]) {
      p = PuntosAsesina;
    } else {
      p = historia[static_cast<std::size_t>(j.origen)][static_cast<std::size_t>(j.destino)];
    }
    puntos[static_cast<std::size_t>(i)] = p;
  }
}

int Buscador::Quiescencia(int alfa, int beta, int ply, int qply) {
  Contar();
  if (parado_) return 0;
  const int finales = SondearFinales(ply);
  if (finales != Infinito) return finales;

  ListaJugadas& lista = listas_[static_cast<std::size_t>(ply)];
  const int yo = pos_.JugadorEnTurno();
  const bool amenazado = pos_.AmenazaGanar(Enemigo(yo));
  if (amenazado && qply < 2 && ply < PlyMaximo) {
    // The enemy wins at his next move unless we act: no standing pat.
    pos_.GenerarJugadas(lista);
    // Unable to move, he passes, and the enemy's first move wins.
    if (lista.cuenta == 0) return -(GanarEn - (ply + 1));
  } else {
    pos_.GenerarCapturas(lista);
  }
  for (const Jugada& j : lista)
    if (pos_.Gana(j) != Victoria::Ninguna) return GanarEn - (ply + 1);

  int mejor = -Infinito;
  if (!(amenazado && qply < 2 && ply < PlyMaximo)) {
    mejor = Evaluar(pos_) - (amenazado ? 300 : 0);
    if (mejor >= beta || qply >= MaximaQuiescencia || ply >= PlyMaximo) return mejor;
    alfa = std::max(alfa, mejor);
    // With a move to spare, a step next to the enemy flag threatens to take it.
    if (pos_.Restantes() >= 2 && pos_.Regla() != ReglaBanderas::NoGanan) {
      const std::uint64_t banderas = pos_.Piezas(Enemigo(yo), BAN);
      if (banderas && (pos_.Regla() == ReglaBanderas::UnaGana || std::has_single_bit(banderas))) {
        const std::uint64_t propias = pos_.Ocupadas(yo);
        for (std::uint64_t m = propias & ~pos_.Piezas(yo, BAN); m; m &= m - 1) {
          const int origen = PrimeraCasilla(m);
          const int tipo = pos_.TipoEn(origen);
          const Destinos& d = DestinosDe(pos_.Lado(), tipo, yo, origen);
          for (int k = 0; k < d.cuenta && lista.cuenta < MaximoJugadas; ++k) {
            const int destino = d.casillas[static_cast<std::size_t>(k)];
            if (pos_.JugadorEn(destino) != 0) continue;
            if (DestinosDe(pos_.Lado(), tipo, yo, destino).mascara & banderas)
              lista[lista.cuenta++] = {origen, destino};
          }
        }
      }
    }
  }

  auto& puntos = puntos_[static_cast<std::size_t>(ply)];
  PuntuarJugadas(lista, puntos, Jugada{}, std::min(ply, PlyMaximo));
  for (int i = 0; i < lista.cuenta; ++i) {
    const Jugada j = Siguiente(lista, puntos, i);
    const Deshacer d = pos_.Hacer(j);
    const bool mismo = pos_.JugadorEnTurno() == yo;
    const int s = mismo ? Quiescencia(alfa, beta, ply + 1, qply + 1) : -Quiescencia(-beta, -alfa, ply + 1, qply + 1);
    pos_.DeshacerJugada(j, d);
    if (parado_) return 0;
    if (s > mejor) {
      mejor = s;
      if (s > alfa) {
        alfa = s;
        if (s >= beta) break;
      }
    }
  }
  return mejor;
}

// The other player starts a fresh turn at the same ply: a pass is no move.
// When he cannot move either, the game is drawn.
int Buscador::Pasar(int profundidad, int alfa, int beta, int ply, bool pv) {
  if (!pos_.HayJugadas(Enemigo(pos_.JugadorEnTurno()))) return 0;
  const Deshacer d = pos_.Pasar();
  const int s = -Alfabeta(profundidad, -beta, -alfa, ply, pv);
  pos_.DeshacerPaso(d);
  return s;
}

std::optional<int> Buscador::YaSabido(int profundidad, int alfa, int beta, int ply, bool pv, std::uint64_t clave,
                                      Jugada& deTabla) {
  EntradaTransposicion e;
  if (tt_->Sondear(clave, e)) {
    deTabla = {e.origen, e.destino};
    const int s = DesdeTabla(e.puntuacion, ply);
    if (!pv && e.profundidad >= profundidad) {
      if (e.cota == Cota::Exacta || (e.cota == Cota::Inferior && s >= beta) || (e.cota == Cota::Superior && s <= alfa))
        return s;
    }
  }
  if (ply > 0) {
    const int finales = SondearFinales(ply);
    if (finales != Infinito) return finales;
  }
  return std::nullopt;
}

std::optional<int> Buscador::GanarYa(const ListaJugadas& lista, int ply) {
  for (const Jugada& j : lista)
    if (pos_.Gana(j) != Victoria::Ninguna) {
      variantes_[static_cast<std::size_t>(ply)][0] = j;
      largoVariante_[static_cast<std::size_t>(ply)] = 1;
      return GanarEn - (ply + 1);
    }
  return std::nullopt;
}

std::optional<int> Buscador::PodarConPaso(int profundidad, int beta, int ply, std::uint64_t clave,
                                          ListaJugadas& lista) {
  // Were the rest of the turn given away and the enemy still could not
  // reach beta, a real move would do better. Not so in a bare ending, where
  // whoever steps next to the other is taken and the move can be a burden;
  // with three units, one free to step to and fro, it holds, and the deep
  // cuts are checked with a search of their own. The reduction grows by a
  // ply every four moves of depth (every six played no better, a ply shallower).
  const int r = 3 + profundidad / 4;
  camino_.push_back(clave);
  desde_[static_cast<std::size_t>(ply + 1)] = camino_.size();
  const Deshacer d = pos_.Pasar();
  int s = -Alfabeta(profundidad - 1 - r, -beta, -beta + 1, ply + 1, false, false);
  pos_.DeshacerPaso(d);
  camino_.pop_back();
  if (parado_) return 0;
  if (s < beta) return std::nullopt;
  if (s > UmbralGanado) s = beta;
  if (profundidad < 8) return s;
  if (Alfabeta(profundidad - r, beta - 1, beta, ply, false, false) >= beta) return s;
  if (parado_) return 0;
  // The search of its own went through this ply's list.
  pos_.GenerarJugadas(lista);
  return std::nullopt;
}

void Buscador::AnotarVariante(int ply, Jugada j) {
  auto& v = variantes_[static_cast<std::size_t>(ply)];
  const auto& hijo = variantes_[static_cast<std::size_t>(ply + 1)];
  v[0] = j;
  const int largo = std::min(largoVariante_[static_cast<std::size_t>(ply + 1)], PlyMaximo - ply);
  std::copy(hijo.begin(), hijo.begin() + largo, v.begin() + 1);
  largoVariante_[static_cast<std::size_t>(ply)] = largo + 1;
}

void Buscador::AnotarCorte(int ply, int yo, Jugada j, int profundidad) {
  auto& asesinas = asesinas_[static_cast<std::size_t>(ply)];
  if (!(asesinas[0] == j)) {
    asesinas[1] = asesinas[0];
    asesinas[0] = j;
  }
  int& h =
      historia_[static_cast<std::size_t>(yo)][static_cast<std::size_t>(j.origen)][static_cast<std::size_t>(j.destino)];
  h = std::min(h + profundidad * profundidad, PuntosAsesina - 1);
}

int Buscador::Alfabeta(int profundidad, int alfa, int beta, int ply, bool pv, bool nula) {
  largoVariante_[static_cast<std::size_t>(ply)] = 0;
  Contar();
  if (parado_) return 0;
  if (ply > 0 && Repetida(ply)) return 0;
  if (ply >= PlyMaximo) return Evaluar(pos_);

  const std::uint64_t clave = pos_.Huella();
  Jugada deTabla{};
  if (const std::optional<int> sabido = YaSabido(profundidad, alfa, beta, ply, pv, clave, deTabla)) return *sabido;
  if (profundidad <= 0) return Quiescencia(alfa, beta, ply, 0);

  ListaJugadas& lista = listas_[static_cast<std::size_t>(ply)];
  pos_.GenerarJugadas(lista);
  if (lista.cuenta == 0) return Pasar(profundidad, alfa, beta, ply, pv);
  if (const std::optional<int> gana = GanarYa(lista, ply)) return *gana;

  const int yo = pos_.JugadorEnTurno();
  // Only away from a threat to win and from proven results does the static
  // score say enough to cut. The quiescence search sees a flag two moves
  // away; with three moves a turn or more, the enemy's next turn may walk up
  // to it from further, which nothing else here sees.
  const int alcance = pos_.MovPorTurno() >= 3 ? pos_.MovPorTurno() : 1;
  const bool amenazado = pos_.AmenazaGanarCon(Enemigo(yo), alcance);
  const bool tranquilo = !pv && !amenazado && std::abs(beta) < UmbralGanado;
  const int estatica = tranquilo ? Evaluar(pos_) : 0;
  // Three units or more: in a bare ending the score misjudges who has to
  // step next to whom.
  const bool ejercito = pos_.Unidades(yo) >= 3;
  if (tranquilo && ejercito && profundidad <= ProfundidadInversa && estatica - MargenInversa * profundidad >= beta)
    return estatica;
  if (tranquilo && nula && profundidad >= 3 && estatica >= beta && ejercito &&
      (pos_.Ocupadas(yo) & ~pos_.Piezas(yo, BAN) & ~pos_.Piezas(yo, INF)))
    if (const std::optional<int> corte = PodarConPaso(profundidad, beta, ply, clave, lista)) return *corte;

  auto& puntos = puntos_[static_cast<std::size_t>(ply)];
  PuntuarJugadas(lista, puntos, deTabla, ply);
  const int alfaInicial = alfa;
  int mejor = -Infinito;
  Jugada mejorJugada{};
  // The order is fixed once scored, so the next move is picked before this
  // one is searched, and its bucket of the table is on its way meanwhile.
  tt_->Anticipar(pos_.HuellaTras(Siguiente(lista, puntos, 0)));
  for (int i = 0; i < lista.cuenta; ++i) {
    const Jugada j = lista[i];
    if (i + 1 < lista.cuenta) tt_->Anticipar(pos_.HuellaTras(Siguiente(lista, puntos, i + 1)));
    const bool captura = pos_.JugadorEn(j.destino) != 0;
    const bool irreversible = captura || pos_.TipoEn(j.origen) == INF;
    camino_.push_back(clave);
    desde_[static_cast<std::size_t>(ply + 1)] = irreversible ? camino_.size() : desde_[static_cast<std::size_t>(ply)];
    const Deshacer d = pos_.Hacer(j);
    const bool mismo = pos_.JugadorEnTurno() == yo;
    const bool tardia = !captura && !amenazado && puntos[static_cast<std::size_t>(i)] < PuntosAsesina;
    // A quiet move at the horizon that cannot lift the score to alfa.
    const bool futil = tardia && tranquilo && i > 0 && profundidad <= 2 && estatica + MargenFutil[profundidad] <= alfa;
    // Near the horizon, the quiet moves after the first few are left out.
    const bool sobra = tardia && tranquilo && ejercito && profundidad <= 3 && i >= 3 + profundidad * profundidad;
    // Nor a move after which we might win: with the moves left of this turn,
    // or with the whole next one.
    if ((futil || sobra) && !pos_.AmenazaGanarCon(yo, alcance == 1 ? 1 : mismo ? pos_.Restantes() : alcance)) {
      pos_.DeshacerJugada(j, d);
      camino_.pop_back();
      if (futil && mejor < estatica + MargenFutil[profundidad]) mejor = estatica + MargenFutil[profundidad];
      continue;
    }
    const int reduccion = (tardia && i >= 2 && profundidad >= 3)
                              ? std::clamp(Reduccion(profundidad, i) - (pv ? 1 : 0), 0, profundidad - 2)
                              : 0;
    auto buscar = [&](int a, int b, int prof, bool esPv) {
      return mismo ? Alfabeta(prof, a, b, ply + 1, esPv, true) : -Alfabeta(prof, -b, -a, ply + 1, esPv, true);
    };
    int s;
    if (i == 0) {
      s = buscar(alfa, beta, profundidad - 1, pv);
    } else {
      s = buscar(alfa, alfa + 1, profundidad - 1 - reduccion, false);
      if (s > alfa && reduccion) s = buscar(alfa, alfa + 1, profundidad - 1, false);
      if (s > alfa && s < beta && pv) s = buscar(alfa, beta, profundidad - 1, true);
    }
    pos_.DeshacerJugada(j, d);
    camino_.pop_back();
    if (parado_) return 0;
    if (s <= mejor) continue;
    mejor = s;
    mejorJugada = j;
    if (s <= alfa) continue;
    alfa = s;
    AnotarVariante(ply, j);
    if (s >= beta) {
      if (!captura) AnotarCorte(ply, yo, j, profundidad);
      break;
    }
  }
  const Cota cota = mejor >= beta ? Cota::Inferior : mejor > alfaInicial ? Cota::Exacta : Cota::Superior;
  tt_->Guardar(clave, ATabla(mejor, ply), profundidad, cota, mejorJugada);
  return mejor;
}

std::vector<Jugada> Buscador::OrdenInicial(const ListaJugadas& lista, std::uint64_t clave) {
  std::array<int, MaximoJugadas> puntos{};
  EntradaTransposicion e;
  Jugada deTabla{};
  if (tt_->Sondear(clave, e)) deTabla = {e.origen, e.destino};
  PuntuarJugadas(lista, puntos, deTabla, 0);
  std::vector<std::pair<int, Jugada>> ordenadas;
  for (int i = 0; i < lista.cuenta; ++i) ordenadas.push_back({puntos[static_cast<std::size_t>(i)], lista[i]});
  std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<Jugada> orden;
  for (const auto& [puntosJugada, j] : ordenadas) orden.push_back(j);
  return orden;
}

Buscador::Profundidad Buscador::BuscarProfundidad(int profundidad, const std::vector<Jugada>& orden,
                                                  std::uint64_t clave, int margen) {
  const int yo = pos_.JugadorEnTurno();
  int alfa = -Infinito;
  Profundidad hecha{-Infinito, 0, std::vector<int>(orden.size(), -Infinito), {}};
  for (std::size_t i = 0; i < orden.size(); ++i) {
    const Jugada j = orden[i];
    const bool irreversible = pos_.JugadorEn(j.destino) != 0 || pos_.TipoEn(j.origen) == INF;
    camino_.push_back(clave);
    desde_[1] = irreversible ? camino_.size() : desde_[0];
    const Deshacer d = pos_.Hacer(j);
    const bool mismo = pos_.JugadorEnTurno() == yo;
    auto buscar = [&](int a, int b, bool esPv) {
      return mismo ? Alfabeta(profundidad - 1, a, b, 1, esPv) : -Alfabeta(profundidad - 1, -b, -a, 1, esPv);
    };
    int s;
    if (i == 0) {
      s = buscar(-Infinito, Infinito, true);
    } else {
      // Moves within the margin of the best get their exact score, so the
      // random choice knows them.
      const int umbral = margen > 0 ? std::max(hecha.mejor - margen - 1, -Infinito) : alfa;
      s = buscar(umbral, umbral + 1, false);
      if (s > umbral) s = buscar(umbral, Infinito, true);
      if (s <= umbral) s = -Infinito;
    }
    pos_.DeshacerJugada(j, d);
    camino_.pop_back();
    if (parado_) break;
    hecha.puntuaciones[i] = s;
    if (s > hecha.mejor) {
      hecha.mejor = s;
      hecha.mejorIndice = i;
      alfa = std::max(alfa, s);
      hecha.variante.assign(1, j);
      const auto& hijo = variantes_[1];
      hecha.variante.insert(hecha.variante.end(), hijo.begin(), hijo.begin() + largoVariante_[1]);
    }
  }
  return hecha;
}

void Buscador::Reordenar(std::vector<Jugada>& orden, std::vector<int>& exactas, const Profundidad& hecha) {
  // The best first next time; the others in their order of score.
  std::vector<std::size_t> indices(orden.size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  std::stable_sort(indices.begin(), indices.end(), [&](std::size_t x, std::size_t y) {
    if (x == hecha.mejorIndice || y == hecha.mejorIndice) return x == hecha.mejorIndice && y != hecha.mejorIndice;
    return hecha.puntuaciones[x] > hecha.puntuaciones[y];
  });
  std::vector<Jugada> nuevoOrden;
  std::vector<int> nuevasExactas;
  for (std::size_t i : indices) {
    nuevoOrden.push_back(orden[i]);
    nuevasExactas.push_back(hecha.puntuaciones[i]);
  }
  orden = std::move(nuevoOrden);
  exactas = std::move(nuevasExactas);
}

bool Buscador::OtraProfundidad(std::chrono::steady_clock::time_point inicioProfundidad,
                               std::chrono::steady_clock::duration& ultima,
                               std::chrono::steady_clock::duration& penultima) const {
  using Reloj = std::chrono::steady_clock;
  if (limites_.tiempo.count() <= 0) return true;
  const Reloj::time_point ahora = Reloj::now();
  if (!limites_.todoElTiempo) return ahora - inicio_ <= limites_.tiempo * 55 / 100;
  if (!limites_.ahorrarTiempo) return true;  // on to the clock
  // Each depth costs a few times the one before; its first move, about 40 % of it.
  penultima = ultima;
  ultima = ahora - inicioProfundidad;
  double crecimiento = 4;
  if (penultima.count() > 0)
    crecimiento = std::clamp(static_cast<double>(ultima.count()) / static_cast<double>(penultima.count()), 1.5, 8.0);
  const auto primeraJugada = std::chrono::duration_cast<Reloj::duration>(ultima * crecimiento * FraccionPrimeraJugada);
  return ahora - inicio_ + primeraJugada <= limites_.tiempo;
}

Jugada Buscador::ElegirConMargen(const std::vector<Jugada>& orden, const std::vector<int>& exactas, int puntuacion,
                                 int margen, std::uint64_t clave) const {
  std::vector<Jugada> candidatas;
  for (std::size_t i = 0; i < orden.size(); ++i)
    if (exactas[i] >= puntuacion - margen) candidatas.push_back(orden[i]);
  std::uint64_t azar = limites_.semilla ^ clave;
  return candidatas[SiguienteAzar(azar) % candidatas.size()];
}

ResultadoBusqueda Buscador::Buscar(const Posicion& raiz, const LimitesBusqueda& limites,
                                   std::span<const std::uint64_t> historial, std::stop_token parar,
                                   const std::atomic<bool>* detener, std::span<const Jugada> soloEstas) {
  pos_ = raiz;
  limites_ = limites;
  parar_ = std::move(parar);
  detener_ = detener;
  inicio_ = std::chrono::steady_clock::now();
  parado_ = false;
  nodos_ = 0;
  sondeos_ = 0;
  camino_.assign(historial.begin(), historial.end());
  desde_[0] = 0;
  for (auto& a : asesinas_) a = {};
  for (auto& lado : historia_)
    for (auto& fila : lado) fila.fill(0);
  if (limites.ayudante == 0) tt_->NuevaBusqueda();  // a search on several threads ages it once, before

  ResultadoBusqueda resultado;
  auto terminar = [&] {
    resultado.nodos = nodos_;
    resultado.sondeosFinales = sondeos_;
    resultado.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
    return resultado;
  };

  ListaJugadas lista;
  pos_.GenerarJugadas(lista);
  if (!soloEstas.empty()) {
    int n = 0;
    for (const Jugada& j : lista)
      if (std::find(soloEstas.begin(), soloEstas.end(), j) != soloEstas.end()) lista[n++] = j;
    lista.cuenta = n;
  }
  if (lista.cuenta == 0) return terminar();
  for (const Jugada& j : lista)
    if (pos_.Gana(j) != Victoria::Ninguna) {
      resultado.jugada = j;
      resultado.puntuacion = GanarEn - 1;
      resultado.profundidad = 1;
      resultado.variante = {j};
      return terminar();
    }

  const std::uint64_t clave = pos_.Huella();
  std::vector<Jugada> orden = OrdenInicial(lista, clave);
  std::vector<int> exactas(orden.size(), -Infinito);
  resultado.jugada = orden[0];
  const int margen = std::max(0, limites.margen);

  const bool contraReloj = limites.tiempo.count() > 0 || limites.hasta != std::chrono::steady_clock::time_point{};
  // Every other helper one move deeper, so that the threads spread over two depths.
  const int primera = 1 + (std::max(0, limites.ayudante) % 2);
  std::chrono::steady_clock::duration ultimaProfundidad{}, penultimaProfundidad{};
  for (int profundidad = primera; profundidad <= std::min(limites.profundidad, PlyMaximo - 1); ++profundidad) {
    const auto inicioProfundidad = std::chrono::steady_clock::now();
    const Profundidad hecha = BuscarProfundidad(profundidad, orden, clave, margen);
    if (parado_ && profundidad > 1) {
      resultado.interrumpida = true;
      // The first move is the best of the depth before: searched in full
      // here, the best of the moves finished is at least as sound.
      if (limites.todoElTiempo && hecha.puntuaciones[0] > -Infinito &&
          !(orden[hecha.mejorIndice] == resultado.jugada)) {
        resultado.jugada = orden[hecha.mejorIndice];
        resultado.puntuacion = hecha.mejor;
        resultado.variante = hecha.variante;
      }
      break;
    }
    Reordenar(orden, exactas, hecha);
    resultado.jugada = orden[0];
    resultado.puntuacion = hecha.mejor;
    resultado.profundidad = profundidad;
    resultado.variante = hecha.variante;
    tt_->Guardar(clave, ATabla(hecha.mejor, 0), profundidad, Cota::Exacta, orden[0]);
    if (parado_) {
      resultado.interrumpida = true;
      break;
    }
    // A forced result found within the depth searched cannot change.
    if (std::abs(hecha.mejor) > UmbralGanado && GanarEn - std::abs(hecha.mejor) <= profundidad) break;
    // A forced move needs no thought when playing against the clock; asked
    // for a depth or a number of nodes, the caller wants its score too.
    if (orden.size() == 1 && profundidad >= 2 && contraReloj) break;
    if (!OtraProfundidad(inicioProfundidad, ultimaProfundidad, penultimaProfundidad)) break;
  }

  if (margen > 0 && resultado.profundidad > 0 && resultado.puntuacion < UmbralGanado) {
    const Jugada elegida = ElegirConMargen(orden, exactas, resultado.puntuacion, margen, clave);
    if (!(elegida == resultado.jugada)) {
      resultado.jugada = elegida;
      resultado.variante = {elegida};
    }
  }
  return terminar();
}

std::uint64_t Perft(Posicion& pos, int profundidad) {
  if (profundidad <= 0) return 1;
  ListaJugadas lista;
  pos.GenerarJugadas(lista);
  if (lista.cuenta == 0) {
    if (!pos.HayJugadas(Enemigo(pos.JugadorEnTurno()))) return 0;
    const Deshacer d = pos.Pasar();
    const std::uint64_t total = Perft(pos, profundidad);
    pos.DeshacerPaso(d);
    return total;
  }
  if (profundidad == 1) return static_cast<std::uint64_t>(lista.cuenta);
  std::uint64_t total = 0;
  for (const Jugada& j : lista) {
    if (pos.Gana(j) != Victoria::Ninguna) continue;
    const Deshacer d = pos.Hacer(j);
    total += Perft(pos, profundidad - 1);
    pos.DeshacerJugada(j, d);
  }
  return total;
}

}  // namespace motor
