// The shared file's text as a game: its normal form, whether it is whole,
// and the checks of joining.
#include <utility>

#include "core/disco.h"
#include "core/textos.h"
#include "red.h"

namespace {

// Whether each square of the board holds the row and column of its own
// place, as the game writes them.
bool CasillasEnSuSitio(const CargaPartida& carga) {
  for (int k = 1; k <= carga.Lado * carga.Lado; ++k) {
    const Casilla& c = carga.Casillas[k];
    if (c.PosX != (k - 1) / carga.Lado + 1 || c.PosY != (k - 1) % carga.Lado + 1) return false;
  }
  return true;
}

std::string MotivoNoEntera() {
  return Traducir("Red", "no es una partida entera (25, 36, 49 o 64 casillas y después el jugador en turno, 1 o 2)");
}

}  // namespace

std::string TextoNormalizado(std::string_view texto) {
  std::string normal;
  for (std::string_view linea : DividirLineasVistas(texto)) normal.append(linea).append("\r\n");
  return normal;
}

std::optional<PartidaCompleta> PartidaCompletaEnRed(std::string_view texto) {
  // A last line without its end may be a write still going on.
  if (texto.empty() || (texto.back() != '\n' && texto.back() != '\r')) return std::nullopt;
  return ComprobarPartidaCompleta(TextoNormalizado(texto));
}

UnionRed PrepararUnion(const std::string& ruta, const Principal& actual, EntornoRed& entorno) {
  UnionRed u;
  const auto rechazar = [&](const std::string& motivo) {
    u.error = Formatear(Traducir("Red", "No se puede jugar en red con el archivo \"%1\": %2."), {ruta, motivo});
    return u;
  };
  LecturaRed l = entorno.Leer(ruta);
  if (!l.texto) return rechazar(l.motivo);
  u.texto = std::move(*l.texto);
  // The last line may lack its end here: this is the file as it stands, not
  // one being written, and the first write puts the end back.
  const std::string normal = TextoNormalizado(u.texto);
  if (normal.empty()) return rechazar(Traducir("Red", "está vacío"));
  const std::optional<PartidaCompleta> completa = ComprobarPartidaCompleta(normal);
  if (!completa) {
    const CargaPartida carga = LeerPartida(normal, ruta, actual);
    if (!carga.Aceptada()) {
      u.error = carga.Error->mensaje;
      return u;
    }
    return rechazar(MotivoNoEntera());
  }
  if (completa->Ganador)
    return rechazar(
        Formatear(Traducir("Red", "esa partida ya terminó: ganó el jugador %1"), {std::to_string(*completa->Ganador)}));
  u.carga = LeerPartida(normal, ruta, actual);
  if (!u.carga.Aceptada()) {
    u.error = u.carga.Error->mensaje;
    return u;
  }
  // Without its last line end the file may be a read torn just after the
  // first digit of a square line, the squares before it passing for a
  // smaller board with that digit as the player: those squares would stand
  // in the rows and columns of the larger one.
  const std::size_t fin = u.texto.find_last_not_of("\r\n");
  if (fin + 1 == u.texto.size() && !CasillasEnSuSitio(u.carga)) return rechazar(MotivoNoEntera());
  return u;
}
