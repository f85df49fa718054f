#include "colocacion.h"

#include "core/tablero.h"

namespace {

bool EsTipoDeUnidad(int tipo) { return tipo >= BAN && tipo <= GEN; }

// A square counts as occupied when its record holds anything; the setup
// window shows a picture for it, so a twin like that cannot take a unit.
bool TieneUnidad(const Casilla& c) { return c.Jugador != 0 || c.TUnidad != 0; }

bool HayBandera(const Principal& p) {
  for (int k = 1; k <= p.TotalCasillas(); ++k)
    if (p.Casillas[k].TUnidad == BAN) return true;
  return false;
}

ResultadoColocacion Rechazo(const char* mensaje) {
  return {ResultadoColocacion::Tipo::Rechazada, Traducir("Colocacion", mensaje), 0, 0};
}

}  // namespace

ResultadoColocacion ColocarUnidad(Principal& p, std::optional<int> casilla) {
  // A click beside the squares is no placement at all, whatever is selected.
  if (!casilla) return {};
  if (!EsTipoDeUnidad(p.TUnidadElegida)) return Rechazo(MsgSeleccionarUnidad);

  const int s = *casilla;
  const int total = p.TotalCasillas();
  if (s < 1 || s > total) return {};
  if (p.Casillas[s].Jugador != 0) return {};
  if (p.LimiteFilas == "0" && s <= total - 2 * p.TableroX()) return Rechazo(MsgSoloDosFilas);
  if (p.PermitirBanderas == "0" && p.TUnidadElegida == BAN && HayBandera(p)) return Rechazo(MsgUnaBandera);

  // The centre of an odd board is its own twin and stays empty; an occupied
  // twin (after an asymmetric template) leaves the board as it was.
  const int m = CasillaSimetrica(p, s);
  if (m == s || TieneUnidad(p.Casillas[m]) || TieneUnidad(p.Casillas[s])) return {};

  p.Casillas[s].Jugador = 1;
  p.Casillas[s].TUnidad = p.TUnidadElegida;
  p.Casillas[m].Jugador = 2;
  p.Casillas[m].TUnidad = p.TUnidadElegida;
  return {ResultadoColocacion::Tipo::Colocada, {}, s, m};
}

std::vector<int> QuitarPareja(Principal& p, int k) {
  std::vector<int> vaciadas;
  if (k < 1 || k > p.TotalCasillas()) return vaciadas;
  // After an asymmetric template the twin may be empty: then k goes alone.
  for (int casilla : {k, CasillaSimetrica(p, k)}) {
    Casilla& c = p.Casillas[casilla];
    if (!TieneUnidad(c)) continue;
    c.Jugador = 0;
    c.TUnidad = 0;
    vaciadas.push_back(casilla);
  }
  return vaciadas;
}

ResultadoInicio ComprobarInicio(const Principal& p) {
  bool hayBandera = false;
  bool tipoPresente[GEN + 1] = {};
  int unidades = 0;
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    const Casilla& c = p.Casillas[k];
    if (c.Jugador != 1) continue;
    if (c.TUnidad == BAN) {
      hayBandera = true;
    } else if (c.TUnidad >= INF && c.TUnidad <= GEN) {
      tipoPresente[c.TUnidad] = true;
      ++unidades;
    }
  }

  const bool faltaTipo = !(tipoPresente[INF] && tipoPresente[CAB] && tipoPresente[ELE] && tipoPresente[GEN]);
  if (unidades == 0) return {false, Traducir("Colocacion", MsgColocarUnidades)};
  if (unidades < 3) return {false, Traducir("Colocacion", MsgTresUnidades)};

  std::string pregunta;
  if (!hayBandera) pregunta += Traducir("Colocacion", AvisoFaltaBandera) + "\r\n";
  if (faltaTipo) pregunta += Traducir("Colocacion", AvisoFaltaTipo) + "\r\n";
  pregunta += Traducir("Colocacion", PreguntaIniciar);
  return {true, pregunta};
}
