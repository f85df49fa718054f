/*
 * Holds a board position in three forms at once: owner and type by square, bit masks by player and
 * by type, and a running Zobrist key. Placing, removing, making and undoing a move must change
 * them together, or the generators, the win tests and the key stop agreeing. Steps and walking
 * distances come from tables built at compile time, so generating moves is a walk over mask bits
 * and short lists. A caller makes a move, keeps the record it gets back and undoes in reverse
 * order. The win test reads the piece still standing on the destination, so it has to be asked
 * before the move is made.
 */
#include "posicion.h"

#include <algorithm>

namespace motor {

using namespace movimientos;

namespace {

// One step of the splitmix64 generator: the state advances by a fixed odd constant and the result
// is a mixed copy of it. It uses no outside randomness, so the keys can be made at compile time
// and are the same in every run.
constexpr std::uint64_t SiguienteAzar(std::uint64_t& estado) {
  std::uint64_t z = (estado += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Players, types and squares index directly, so the entries for player 0 and square 0 are drawn
// but not used. Counts are held in a byte, hence 256 entries. Only player 2's turn has a key;
// player 1's is its absence.
struct Claves {
  std::uint64_t pieza[3][GEN + 1][MaximoCasillas + 1]{};
  std::uint64_t turno2 = 0;
  std::uint64_t restantes[256]{};
  std::uint64_t movPorTurno[256]{};
  std::uint64_t regla[3]{};
  std::uint64_t lado[LadoMaximo + 1]{};
};

// The order of the draws decides which number each key gets: a draw added or moved here changes
// the keys of everything after it.
constexpr Claves GenerarClaves() {
  Claves c;
  std::uint64_t estado = 0x5654'4F20'4D4F'544FULL;
  for (auto& jugador : c.pieza)
    for (auto& tipo : jugador)
      for (auto& casilla : tipo) casilla = SiguienteAzar(estado);
  c.turno2 = SiguienteAzar(estado);
  for (auto& r : c.restantes) r = SiguienteAzar(estado);
  for (auto& m : c.movPorTurno) m = SiguienteAzar(estado);
  for (auto& r : c.regla) r = SiguienteAzar(estado);
  for (auto& l : c.lado) l = SiguienteAzar(estado);
  return c;
}

constexpr Claves ClavesZobrist = GenerarClaves();

struct Paso {
  int fila;
  int columna;
};

// Same directions and order as CasillasPermitidas.
constexpr Paso PasosInf1[] = {{-1, 1}, {-1, 0}, {-1, -1}};
// Each step is the reverse of one in PasosInf1, which Atacantes relies on to look backwards from a
// target.
constexpr Paso PasosInf2[] = {{1, 1}, {1, 0}, {1, -1}};
constexpr Paso PasosCab[] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
constexpr Paso PasosEle[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
constexpr Paso PasosGen[] = {{-1, 1}, {-1, 0}, {-1, -1}, {0, 1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};

// Squares count from 1 along the rows. On a board 5 wide, square 7 is row 2, column 2, and step
// {-1, 1} leads to row 1, column 3, which is (1 - 1) * 5 + 3 = 3.
template <std::size_t N>
constexpr void LlenarVariante(TablaDestinos& t, int lado, int variante, const Paso (&pasos)[N]) {
  for (int casilla = 1; casilla <= lado * lado; ++casilla) {
    const int fila = (casilla - 1) / lado + 1;
    const int columna = (casilla - 1) % lado + 1;
    Destinos& d = t.d[lado - LadoMinimo][variante][casilla];
    for (const Paso& p : pasos) {
      const int f = fila + p.fila;
      const int c = columna + p.columna;
      // Tested by row and column, not by square number: a step right from the last column would
      // otherwise land on the first square of the next row.
      if (f < 1 || f > lado || c < 1 || c > lado) continue;
      const int destino = (f - 1) * lado + c;
      d.casillas[d.cuenta++] = static_cast<std::uint8_t>(destino);
      d.mascara |= Bit(destino);
    }
  }
}

constexpr TablaDestinos GenerarDestinos() {
  TablaDestinos t{};
  for (int lado = LadoMinimo; lado <= LadoMaximo; ++lado) {
    LlenarVariante(t, lado, Inf1, PasosInf1);
    LlenarVariante(t, lado, Inf2, PasosInf2);
    LlenarVariante(t, lado, Cab, PasosCab);
    LlenarVariante(t, lado, Ele, PasosEle);
    LlenarVariante(t, lado, Gen, PasosGen);
  }
  return t;
}

// Breadth-first from every square, at compile time: no guard on each lookup.
constexpr TablaDistancias GenerarDistancias(const TablaDestinos& destinos) {
  TablaDistancias t{};
  for (int lado = LadoMinimo; lado <= LadoMaximo; ++lado)
    for (int v = 0; v < NumVariantes; ++v)
      for (int desde = 1; desde <= lado * lado; ++desde) {
        std::uint8_t* fila = t.d[lado - LadoMinimo][v][desde];
        // 255 marks a square not visited yet, and stays on those the variant can't reach, such as
        // the rows behind an infantry.
        for (int k = 0; k <= MaximoCasillas; ++k) fila[k] = 255;
        // A square is given its distance before it is queued and is queued once, so one slot per
        // square is enough.
        int cola[MaximoCasillas]{};
        int cabeza = 0, fin = 0;
        fila[desde] = 0;
        cola[fin++] = desde;
        while (cabeza < fin) {
          const int k = cola[cabeza++];
          const Destinos& ds = destinos.d[lado - LadoMinimo][v][k];
          for (int i = 0; i < ds.cuenta; ++i) {
            const int h = ds.casillas[static_cast<std::size_t>(i)];
            if (fila[h] != 255) continue;
            // The queue gives squares out nearest first, so the first distance written is the
            // shortest and is not revised.
            fila[h] = static_cast<std::uint8_t>(fila[k] + 1);
            cola[fin++] = h;
          }
        }
      }
  return t;
}

}  // namespace

namespace movimientos {
constexpr TablaDestinos TodosLosDestinos = GenerarDestinos();
// Read out of the destinations, so it has to be defined after them.
constexpr TablaDistancias TodasLasDistancias = GenerarDistancias(TodosLosDestinos);
}  // namespace movimientos

ReglaBanderas ReglaDeTexto(const std::string& permitirBanderas) {
  if (permitirBanderas == "0") return ReglaBanderas::UnaGana;
  if (permitirBanderas == "1") return ReglaBanderas::UltimaGana;
  return ReglaBanderas::NoGanan;
}

// Side and moves per turn are clamped because they index the tables and keys. A count of moves
// left outside 1..movPorTurno_ means a full turn: with 3 per turn, both 0 and 5 become 3. The key
// comes last, since it reads all the other fields.
Posicion::Posicion(int lado, ReglaBanderas regla, int movPorTurno, int turno, int restantes)
    : lado_(static_cast<std::uint8_t>(std::clamp(lado, LadoMinimo, LadoMaximo))),
      movPorTurno_(static_cast<std::uint8_t>(std::clamp(movPorTurno, 1, 255))),
      regla_(regla) {
  turno_ = static_cast<std::uint8_t>(turno == 2 ? 2 : 1);
  restantes_ = static_cast<std::uint8_t>(restantes >= 1 && restantes <= movPorTurno_ ? restantes : movPorTurno_);
  huella_ = HuellaCalculada();
}

Posicion Posicion::DesdePrincipal(const Principal& p) {
  const int movPorTurno = std::max(1, int{p.MovPorTurno});
  // With 3 moves a turn and 1 made, 2 are left. With all of them made it still gives 1, since a
  // position with no moves left would not pass the turn.
  const int restantes = std::max(1, movPorTurno - int{p.MovRealizados});
  Posicion pos(p.TableroX(), ReglaDeTexto(p.PermitirBanderas), movPorTurno, p.JugadorActual == 2 ? 2 : 1, restantes);
  for (int k = 1; k <= pos.TotalCasillas(); ++k) {
    const Casilla& c = p.Casillas[k];
    if ((c.Jugador == 1 || c.Jugador == 2) && c.TUnidad >= BAN && c.TUnidad <= GEN) pos.Poner(k, c.Jugador, c.TUnidad);
  }
  return pos;
}

// Writes the squares, empty ones too, the player in turn and the moves made: 3 a turn with 2 left
// gives 1. Side, rule and moves per turn are not written, so `p` must already have the same ones.
void Posicion::CopiarEn(Principal& p) const {
  for (int k = 1; k <= TotalCasillas(); ++k) {
    p.Casillas[k].Jugador = jugador_[static_cast<std::size_t>(k)];
    p.Casillas[k].TUnidad = tipo_[static_cast<std::size_t>(k)];
  }
  p.JugadorActual = turno_;
  p.MovRealizados = static_cast<std::uint8_t>(movPorTurno_ - restantes_);
}

// The key from nothing, by the same terms that Hacer, Poner and Pasar update one at a time; a term
// added here must be added there. Moves left take part because the same board with 1 or 2 left
// plays differently.
std::uint64_t Posicion::HuellaCalculada() const {
  std::uint64_t h = ClavesZobrist.restantes[restantes_] ^ ClavesZobrist.movPorTurno[movPorTurno_] ^
                    ClavesZobrist.regla[static_cast<int>(regla_)] ^ ClavesZobrist.lado[lado_];
  if (turno_ == 2) h ^= ClavesZobrist.turno2;
  for (int k = 1; k <= TotalCasillas(); ++k)
    if (jugador_[static_cast<std::size_t>(k)] != 0)
      h ^= ClavesZobrist.pieza[jugador_[static_cast<std::size_t>(k)]][tipo_[static_cast<std::size_t>(k)]][k];
  return h;
}

// Expects valid values and an empty square: it doesn't clear the masks of a piece already there,
// and the caller must see to the key.
void Posicion::PonerSinHuella(int casilla, int jugador, int tipo) {
  jugador_[static_cast<std::size_t>(casilla)] = static_cast<std::uint8_t>(jugador);
  tipo_[static_cast<std::size_t>(casilla)] = static_cast<std::uint8_t>(tipo);
  ocupadas_[static_cast<std::size_t>(jugador)] |= Bit(casilla);
  piezas_[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(tipo)] |= Bit(casilla);
}

void Posicion::Poner(int casilla, int jugador, int tipo) {
  if (casilla < 1 || casilla > TotalCasillas() || (jugador != 1 && jugador != 2) || tipo < BAN || tipo > GEN) return;
  // Takes the old piece out of its masks and the key first; otherwise two pieces would hold the
  // same bit.
  Quitar(casilla);
  PonerSinHuella(casilla, jugador, tipo);
  huella_ ^= ClavesZobrist.pieza[jugador][tipo][casilla];
}

void Posicion::Quitar(int casilla) {
  if (casilla < 1 || casilla > TotalCasillas()) return;
  const auto k = static_cast<std::size_t>(casilla);
  const int jugador = jugador_[k];
  if (jugador == 0) return;
  const int tipo = tipo_[k];
  huella_ ^= ClavesZobrist.pieza[jugador][tipo][casilla];
  ocupadas_[static_cast<std::size_t>(jugador)] &= ~Bit(casilla);
  piezas_[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(tipo)] &= ~Bit(casilla);
  jugador_[k] = 0;
  tipo_[k] = 0;
}

// Flags don't move, and a unit goes one step, so there is no path to check. Captures and quiet
// moves come mixed, by origin and then in the order of the step tables.
void Posicion::GenerarJugadas(ListaJugadas& lista) const {
  lista.cuenta = 0;
  const int yo = turno_;
  const std::uint64_t propias = ocupadas_[static_cast<std::size_t>(yo)];
  std::uint64_t moviles = propias & ~piezas_[static_cast<std::size_t>(yo)][BAN];
  while (moviles) {
    const int origen = PrimeraCasilla(moviles);
    // Clears the lowest bit set, the unit just taken: 10110 becomes 10100.
    moviles &= moviles - 1;
    const Destinos& d = DestinosDe(lado_, tipo_[static_cast<std::size_t>(origen)], yo, origen);
    for (int i = 0; i < d.cuenta; ++i) {
      const int destino = d.casillas[static_cast<std::size_t>(i)];
      if (jugador_[static_cast<std::size_t>(destino)] == yo) continue;
      lista.jugadas[static_cast<std::size_t>(lista.cuenta++)] = {origen, destino};
    }
  }
}

void Posicion::GenerarCapturas(ListaJugadas& lista) const {
  lista.cuenta = 0;
  const int yo = turno_;
  const std::uint64_t enemigas = ocupadas_[static_cast<std::size_t>(Enemigo(yo))];
  std::uint64_t moviles = ocupadas_[static_cast<std::size_t>(yo)] & ~piezas_[static_cast<std::size_t>(yo)][BAN];
  while (moviles) {
    const int origen = PrimeraCasilla(moviles);
    moviles &= moviles - 1;
    const Destinos& d = DestinosDe(lado_, tipo_[static_cast<std::size_t>(origen)], yo, origen);
    // One test on the mask spares walking the list of a unit with nothing to take.
    if (!(d.mascara & enemigas)) continue;
    for (int i = 0; i < d.cuenta; ++i) {
      const int destino = d.casillas[static_cast<std::size_t>(i)];
      if (enemigas & Bit(destino)) lista.jugadas[static_cast<std::size_t>(lista.cuenta++)] = {origen, destino};
    }
  }
}

// Answers for either player, whoever is in turn: one destination not held by his own pieces is
// enough.
bool Posicion::HayJugadas(int jugador) const {
  const int yo = jugador;
  const std::uint64_t propias = ocupadas_[static_cast<std::size_t>(yo)];
  std::uint64_t moviles = propias & ~piezas_[static_cast<std::size_t>(yo)][BAN];
  while (moviles) {
    const int origen = PrimeraCasilla(moviles);
    moviles &= moviles - 1;
    if (DestinosDe(lado_, tipo_[static_cast<std::size_t>(origen)], yo, origen).mascara & ~propias) return true;
  }
  return false;
}

// Call before Hacer, while the captured piece is still on the destination. The counts include that
// piece, so 1 means this move takes the last.
Victoria Posicion::Gana(Jugada j) const {
  const int enemigo = Enemigo(turno_);
  const auto d = static_cast<std::size_t>(j.destino);
  if (jugador_[d] != enemigo) return Victoria::Ninguna;
  if (tipo_[d] == BAN) {
    if (regla_ == ReglaBanderas::UnaGana) return Victoria::PorBandera;
    if (regla_ == ReglaBanderas::UltimaGana && Banderas(enemigo) == 1) return Victoria::PorTodasLasBanderas;
    return Victoria::Ninguna;
  }
  return Unidades(enemigo) == 1 ? Victoria::PorEliminacion : Victoria::Ninguna;
}

std::uint64_t Posicion::Atacantes(int casilla, int jugador) const {
  const auto j = static_cast<std::size_t>(jugador);
  // An infantry reaches `casilla` from where the other player's infantry would
  // step to from it; the other types move alike both ways.
  const int otro = Enemigo(jugador);
  // The mask of this player's pieces that could step onto `casilla` now. Player 1's infantry moves
  // to a lower row, so one that hits row 4 stands in row 5, where Inf2's steps from row 4 lead.
  return (piezas_[j][INF] & DestinosVariante(lado_, otro == 1 ? Inf1 : Inf2, casilla).mascara) |
         (piezas_[j][CAB] & DestinosVariante(lado_, Cab, casilla).mascara) |
         (piezas_[j][ELE] & DestinosVariante(lado_, Ele, casilla).mascara) |
         (piezas_[j][GEN] & DestinosVariante(lado_, Gen, casilla).mascara);
}

// Whether one move by `jugador` would win, even if it isn't his turn.
bool Posicion::AmenazaGanar(int jugador) const {
  const int enemigo = Enemigo(jugador);
  const auto e = static_cast<std::size_t>(enemigo);
  const std::uint64_t banderas = piezas_[e][BAN];
  const bool banderaGana =
      regla_ == ReglaBanderas::UnaGana || (regla_ == ReglaBanderas::UltimaGana && std::has_single_bit(banderas));
  if (banderaGana) {
    for (std::uint64_t b = banderas; b; b &= b - 1)
      if (Atacantes(PrimeraCasilla(b), jugador)) return true;
  }
  const std::uint64_t unidades = ocupadas_[e] & ~banderas;
  // No bit set also fails this test, so PrimeraCasilla isn't asked about an empty mask.
  if (std::has_single_bit(unidades) && Atacantes(PrimeraCasilla(unidades), jugador)) return true;
  return false;
}

// For more than one move this is a bound, not a proof. Distances ignore pieces in the way and the
// moves spent on other captures, so true means a win may exist, while false rules it out within
// that many moves.
bool Posicion::AmenazaGanarCon(int jugador, int movimientos) const {
  if (movimientos <= 1) return AmenazaGanar(jugador);
  // What the last capture of a win may take: any flag where one wins, every
  // flag where the last one wins and he can take them all, every unit where
  // he can take them all. The unit that takes it walks there in that many
  // moves or fewer, whatever it takes on its way.
  const auto e = static_cast<std::size_t>(Enemigo(jugador));
  const std::uint64_t banderas = piezas_[e][BAN];
  const std::uint64_t unidades = ocupadas_[e] & ~banderas;
  std::uint64_t blancos = 0;
  if (regla_ == ReglaBanderas::UnaGana ||
      (regla_ == ReglaBanderas::UltimaGana && std::popcount(banderas) <= movimientos))
    blancos |= banderas;
  // With 2 moves, 3 enemy units can't all fall, so they are no targets; with 2 units, either may
  // be the last one taken.
  if (unidades && std::popcount(unidades) <= movimientos) blancos |= unidades;
  if (!blancos) return false;
  const auto j = static_cast<std::size_t>(jugador);
  for (int tipo = INF; tipo <= GEN; ++tipo)
    for (std::uint64_t m = piezas_[j][static_cast<std::size_t>(tipo)]; m; m &= m - 1) {
      const std::uint8_t* distancias = DistanciasDesde(lado_, tipo, jugador, PrimeraCasilla(m));
      for (std::uint64_t b = blancos; b; b &= b - 1)
        if (distancias[PrimeraCasilla(b)] <= movimientos) return true;
    }
  return false;
}

// The key Hacer would leave, without touching the board; the two must stay in step. XOR takes out
// a key already in and puts in one that isn't.
std::uint64_t Posicion::HuellaTras(Jugada j) const {
  const auto o = static_cast<std::size_t>(j.origen);
  const auto t = static_cast<std::size_t>(j.destino);
  const auto& pieza = ClavesZobrist.pieza[jugador_[o]][tipo_[o]];
  std::uint64_t h = huella_ ^ pieza[j.origen] ^ pieza[j.destino] ^ ClavesZobrist.restantes[restantes_];
  if (jugador_[t] != 0) h ^= ClavesZobrist.pieza[jugador_[t]][tipo_[t]][j.destino];
  // The last move of the turn passes it and refills the count. With one move per turn the two
  // count keys cancel, and just the turn key changes.
  if (restantes_ == 1) return h ^ ClavesZobrist.turno2 ^ ClavesZobrist.restantes[movPorTurno_];
  return h ^ ClavesZobrist.restantes[restantes_ - 1];
}

// Doesn't check the move: the origin must hold a piece and the destination must not hold one of
// the same player. Turn, count and key are saved whole, so undoing needs no arithmetic on them.
Deshacer Posicion::Hacer(Jugada j) {
  Deshacer d;
  d.turno = turno_;
  d.restantes = restantes_;
  d.huella = huella_;
  const auto o = static_cast<std::size_t>(j.origen);
  const auto t = static_cast<std::size_t>(j.destino);
  const int yo = jugador_[o];
  const int tipo = tipo_[o];
  std::uint64_t h = huella_;
  // Must come before the arrays are overwritten below, as they alone tell what was captured.
  if (jugador_[t] != 0) {
    d.jugadorCapturado = jugador_[t];
    d.tipoCapturado = tipo_[t];
    ocupadas_[d.jugadorCapturado] &= ~Bit(j.destino);
    piezas_[d.jugadorCapturado][d.tipoCapturado] &= ~Bit(j.destino);
    h ^= ClavesZobrist.pieza[d.jugadorCapturado][d.tipoCapturado][j.destino];
  }
  // Flips both squares at once: the origin's bit goes off and the destination's, clear until now,
  // goes on. The same flip undoes it.
  const std::uint64_t cambio = Bit(j.origen) | Bit(j.destino);
  ocupadas_[static_cast<std::size_t>(yo)] ^= cambio;
  piezas_[static_cast<std::size_t>(yo)][static_cast<std::size_t>(tipo)] ^= cambio;
  jugador_[t] = static_cast<std::uint8_t>(yo);
  tipo_[t] = static_cast<std::uint8_t>(tipo);
  jugador_[o] = 0;
  tipo_[o] = 0;
  h ^= ClavesZobrist.pieza[yo][tipo][j.origen] ^ ClavesZobrist.pieza[yo][tipo][j.destino];

  // The old count leaves the key here and the new one enters after the turn is settled: with 3 per
  // turn, 2 becomes 1, and 1 becomes 0 and then 3 for the other player.
  h ^= ClavesZobrist.restantes[restantes_];
  if (--restantes_ == 0) {
    turno_ = static_cast<std::uint8_t>(Enemigo(turno_));
    restantes_ = movPorTurno_;
    h ^= ClavesZobrist.turno2;
  }
  h ^= ClavesZobrist.restantes[restantes_];
  huella_ = h;
  return d;
}

// Valid only on the position Hacer left, with later moves already undone. The mover is read from
// the destination and put back on the origin before the captured piece, or an empty square,
// overwrites it.
void Posicion::DeshacerJugada(Jugada j, const Deshacer& d) {
  const auto o = static_cast<std::size_t>(j.origen);
  const auto t = static_cast<std::size_t>(j.destino);
  const int yo = jugador_[t];
  const int tipo = tipo_[t];
  const std::uint64_t cambio = Bit(j.origen) | Bit(j.destino);
  ocupadas_[static_cast<std::size_t>(yo)] ^= cambio;
  piezas_[static_cast<std::size_t>(yo)][static_cast<std::size_t>(tipo)] ^= cambio;
  jugador_[o] = static_cast<std::uint8_t>(yo);
  tipo_[o] = static_cast<std::uint8_t>(tipo);
  jugador_[t] = d.jugadorCapturado;
  tipo_[t] = d.tipoCapturado;
  if (d.jugadorCapturado != 0) {
    ocupadas_[d.jugadorCapturado] |= Bit(j.destino);
    piezas_[d.jugadorCapturado][d.tipoCapturado] |= Bit(j.destino);
  }
  turno_ = d.turno;
  restantes_ = d.restantes;
  huella_ = d.huella;
}

// Gives up all the moves left in the turn, not just one. No piece moves, so the record holds just
// turn, count and key, and it must go to DeshacerPaso: DeshacerJugada would move pieces.
Deshacer Posicion::Pasar() {
  Deshacer d;
  d.turno = turno_;
  d.restantes = restantes_;
  d.huella = huella_;
  huella_ ^= ClavesZobrist.restantes[restantes_] ^ ClavesZobrist.restantes[movPorTurno_] ^ ClavesZobrist.turno2;
  turno_ = static_cast<std::uint8_t>(Enemigo(turno_));
  restantes_ = movPorTurno_;
  return d;
}

void Posicion::DeshacerPaso(const Deshacer& d) {
  turno_ = d.turno;
  restantes_ = d.restantes;
  huella_ = d.huella;
}

// Compares the fields themselves, so two positions that share a key by chance still differ. Masks
// and key follow from these fields and are left out.
bool Posicion::operator==(const Posicion& otra) const {
  return jugador_ == otra.jugador_ && tipo_ == otra.tipo_ && lado_ == otra.lado_ && turno_ == otra.turno_ &&
         restantes_ == otra.restantes_ && movPorTurno_ == otra.movPorTurno_ && regla_ == otra.regla_;
}

}  // namespace motor
