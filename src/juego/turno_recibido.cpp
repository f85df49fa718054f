#include "turno_recibido.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "rules/movimiento.h"
#include "rules/turnos.h"

namespace {

// The options window takes 1 to 5 moves a turn.
constexpr int MovimientosPorTurnoMaximo = 5;
// Far more than any real turn needs (a few thousand on 8x8 with five moves):
// a hand-made file must not hold the window up.
constexpr long NodosMaximos = 200000;

class Busqueda {
 public:
  Busqueda(const Principal& antes, const TablaCasillas& despues, int jugador, bool gana)
      : p_(antes), despues_(despues), jugador_(jugador), gana_(gana) {
    p_.JugadorActual = static_cast<std::uint8_t>(jugador);
    p_.MovRealizados = 0;
  }

  std::optional<std::vector<motor::Jugada>> Buscar(int cuantas) {
    camino_.clear();
    sinSalida_.clear();
    if (!Desde(cuantas)) return std::nullopt;
    return camino_;
  }

 private:
  int Diferencias() const {
    int n = 0;
    for (int k = 1; k <= p_.TotalCasillas(); ++k) {
      const Casilla& a = p_.Casillas[k];
      const Casilla& b = despues_[k];
      if (a.Jugador != b.Jugador || a.TUnidad != b.TUnidad) ++n;
    }
    return n;
  }

  std::string Clave(int quedan) const {
    std::string clave(static_cast<std::size_t>(p_.TotalCasillas()) + 1, '\0');
    for (int k = 1; k <= p_.TotalCasillas(); ++k)
      clave[static_cast<std::size_t>(k)] = static_cast<char>(p_.Casillas[k].Jugador * 8 + p_.Casillas[k].TUnidad);
    clave[0] = static_cast<char>(quedan);
    return clave;
  }

  bool Desde(int quedan) {
    const int diferencias = Diferencias();
    if (quedan == 0) return diferencias == 0 && !(gana_ && camino_.empty());
    // A move changes two squares: what is left cannot be closed any faster.
    if (diferencias > 2 * quedan || ++nodos_ > NodosMaximos) return false;
    // The same board with as many moves left is reached by other orders of the same moves.
    std::string clave = Clave(quedan);
    if (sinSalida_.contains(clave)) return false;
    // Moves that put a unit where the file has it go first: they find the
    // turn soonest, and a turn read from them reads as it was likely played.
    for (const bool llegaASuSitio : {true, false}) {
      for (int origen = 1; origen <= p_.TotalCasillas(); ++origen) {
        if (!PuedeSeleccionarse(p_, origen)) continue;
        for (const int destino : CasillasPermitidas(p_, origen)) {
          const Casilla& meta = despues_[destino];
          const bool llega = meta.Jugador == p_.Casillas[origen].Jugador && meta.TUnidad == p_.Casillas[origen].TUnidad;
          if (llega != llegaASuSitio) continue;
          if (Probar(origen, destino, quedan)) return true;
        }
      }
    }
    sinSalida_.insert(std::move(clave));
    return false;
  }

  bool Probar(int origen, int destino, int quedan) {
    const bool victoria = ComprobarVictoria(p_, origen, destino) != Victoria::Ninguna;
    // A win ends the turn there and then.
    if (victoria != (gana_ && quedan == 1)) return false;
    const Casilla salida = p_.Casillas[origen];
    const Casilla llegada = p_.Casillas[destino];
    MoverUnidad(p_, origen, destino);
    camino_.push_back({origen, destino});
    if (Desde(quedan - 1)) return true;
    camino_.pop_back();
    p_.Casillas[origen] = salida;
    p_.Casillas[destino] = llegada;
    return false;
  }

  Principal p_;
  const TablaCasillas& despues_;
  int jugador_;
  bool gana_;
  std::vector<motor::Jugada> camino_;
  std::unordered_set<std::string> sinSalida_;
  long nodos_ = 0;
};

}  // namespace

bool MismasUnidades(const Principal& p, const TablaCasillas& otra) {
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    const Casilla& a = p.Casillas[k];
    const Casilla& b = otra[k];
    if (a.Jugador != b.Jugador || a.TUnidad != b.TUnidad) return false;
  }
  return true;
}

std::optional<std::vector<motor::Jugada>> JugadasHasta(const Principal& antes, const TablaCasillas& despues,
                                                       int jugador, int cuantas, bool gana) {
  if (cuantas < 1) return std::nullopt;
  return Busqueda(antes, despues, jugador, gana).Buscar(cuantas);
}

std::optional<std::vector<motor::Jugada>> JugadasDelTurno(const Principal& antes, const TablaCasillas& despues,
                                                          int jugador, bool gana) {
  const int porTurno = std::clamp<int>(antes.MovPorTurno, 1, MovimientosPorTurnoMaximo);
  Busqueda busqueda(antes, despues, jugador, gana);
  // A win may come before the turn's last move.
  for (int n = gana ? 1 : porTurno; n <= porTurno; ++n)
    if (auto jugadas = busqueda.Buscar(n)) return jugadas;
  for (int n = 1; n <= MovimientosPorTurnoMaximo; ++n) {
    if (n <= porTurno && (gana || n == porTurno)) continue;
    if (auto jugadas = busqueda.Buscar(n)) return jugadas;
  }
  return std::nullopt;
}
