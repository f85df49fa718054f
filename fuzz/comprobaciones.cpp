#include "comprobaciones.h"

#include "core/configuracion.h"
#include "core/tablero.h"
#include "files/partida.h"

namespace {

Principal PartidaEnCurso() {
  Principal p;
  DimensionarTablero(p, 6);
  CalcularPosiciones(p, 240, 1200);
  p.Casillas[2] = {2, GEN, 380, 2520, 1, 2};
  p.Casillas[35] = {1, GEN, 6280, 6060, 6, 5};
  p.JugadorActual = 1;
  return p;
}

std::string TablaJugable(const TablaCasillas& t) {
  for (int k = 1; k <= MaximoCasillas; ++k) {
    const Casilla& c = t[k];
    if (c.Jugador > 2 || c.TUnidad > GEN || (c.Jugador == 0) != (c.TUnidad == 0))
      return "la casilla " + std::to_string(k) + " quedó imposible";
  }
  return {};
}

}  // namespace

std::string ComprobarPartida(std::string_view texto) {
  const Principal actual = PartidaEnCurso();
  const CargaPartida carga = LeerPartida(texto, "fuzz", actual);
  const std::optional<PartidaCompleta> completa = ComprobarPartidaCompleta(texto);
  if (!carga.Aceptada()) {
    if (completa) return "un archivo completo fue rechazado: " + carga.error->mensaje;
    if (carga.error->linea < 1 || carga.error->mensaje.empty()) return "rechazo sin línea o sin mensaje";
    if (!(carga.Casillas == actual.Casillas)) return "un rechazo devolvió una tabla cambiada";
    return {};
  }
  if (std::string falta = TablaJugable(carga.Casillas); !falta.empty()) return falta;

  Principal cargado = actual;
  AplicarPartida(cargado, carga);
  const std::string escrito = TextoPartida(cargado);
  Principal releido = cargado;
  if (!AplicarPartida(releido, LeerPartida(escrito, "fuzz", cargado))) return "no se relee lo escrito";
  if (!(releido.Casillas == cargado.Casillas) || releido.TotalCasillas() != cargado.TotalCasillas() ||
      releido.JugadorActual != cargado.JugadorActual)
    return "escribir y releer cambió la partida";

  if (completa) {
    if (carga.Ganador != completa->Ganador) return "la línea de victoria no coincide";
    Principal exacto = cargado;
    exacto.FijarLadoTablero(completa->Lado);
    exacto.JugadorActual = static_cast<std::uint8_t>(completa->JugadorEnTurno);
    std::string esperado = TextoPartida(exacto);
    if (completa->Ganador) esperado += LineaVictoria(*completa->Ganador);
    if (esperado != texto) return "un archivo completo no es el que el juego escribiría";
  }
  return {};
}

std::string ComprobarPlantilla(std::string_view texto) {
  Principal anterior;
  DimensionarTablero(anterior, 8);
  CalcularPosiciones(anterior, 240, 1200);
  anterior.Casillas[50] = {1, INF, 1, 2, 3, 4};
  const TablaCasillas base = CasillasPlantillaNueva(anterior);
  const CargaPlantilla carga = LeerPlantilla(texto, "fuzz", base);
  if (!carga.Aceptada()) {
    if (carga.error->linea < 1 || carga.error->mensaje.empty()) return "rechazo sin línea o sin mensaje";
    if (!(carga.Casillas == base)) return "un rechazo devolvió una tabla cambiada";
    return {};
  }
  if (std::string falta = TablaJugable(carga.Casillas); !falta.empty()) return falta;
  if (carga.Lado < LadoMinimo || carga.Lado > LadoMaximo) return "lado imposible";
  std::vector<int> conUnidad;
  for (int k = 1; k <= MaximoCasillas; ++k)
    if (carga.Casillas[k].Jugador != 0) conUnidad.push_back(k);
  if (conUnidad != carga.CasillasConUnidad) return "las imágenes de unidad no son las casillas con jugador";
  return {};
}

std::string ComprobarConfiguracion(std::string_view texto) {
  // The settings file is read whole; its line ends at the first CR or LF.
  const std::string linea(texto.substr(0, texto.find_first_of("\r\n")));
  Principal p;
  RestablecerConfiguracion(p);
  const TablaCasillas antes = p.Casillas;
  LeerLineaConfiguracion(p, texto);
  // The two flag texts are the line's first two fields, taken as they stand.
  const std::size_t primero = linea.find(';');
  if (p.PermitirBanderas != linea.substr(0, primero)) return "PermitirBanderas no es el primer campo";
  const std::string resto = primero == std::string::npos ? std::string() : linea.substr(primero + 1);
  if (p.LimiteFilas != resto.substr(0, resto.find(';'))) return "LimiteFilas no es el segundo campo";
  if (!(p.Casillas == antes)) return "leer la configuración tocó el tablero";
  return {};
}
