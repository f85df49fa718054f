#include "finales_solucion.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/textos.h"

namespace motor {

namespace finales {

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

std::shared_ptr<const ParResuelto> Generador::Resolver(int movPorTurno, int a, int b, std::stop_token parar) {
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

void Generador::Usado(const Clave& clave) {
  auto it = std::find(grandes_.begin(), grandes_.end(), clave);
  if (it == grandes_.end()) return;
  grandes_.erase(it);
  grandes_.push_back(clave);
}

}  // namespace finales

}  // namespace motor
