/*
 * Feeds arbitrary text to the readers of saved games, board templates and settings, and checks
 * that what they accept survives being written and read again, in memory and on disk. The three
 * checks return an empty string when their properties hold and a message naming the first broken
 * one otherwise; text that a reader properly refuses counts as a pass. They share one temporary
 * folder per process and reuse fixed file names in it, so two of the same check must not run at
 * once. Roto turns a message into a crash.
 */
#include "comprobaciones.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/configuracion.h"
#include "core/disco.h"
#include "core/tablero.h"
#include "files/partida.h"

namespace {

// A folder of this process's own for the round trips through the disk, in
// memory where the system has such a folder, so that flushing costs nothing.
class CarpetaDeTrabajo {
 public:
  // If no folder can be made, ruta_ stays empty and Valida tells the checks to stop before they
  // build a path from it.
  CarpetaDeTrabajo() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path(ec);
    std::string plantilla = (base / "vto-fuzz-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string's own buffer, so plantilla holds
    // the real path only after the call succeeds.
    if (::mkdtemp(plantilla.data())) ruta_ = plantilla;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~CarpetaDeTrabajo() {
    std::error_code ec;
    if (!ruta_.empty()) std::filesystem::remove_all(ruta_, ec);
  }
  std::string Archivo(const char* nombre) const { return ruta_ + "/" + nombre; }
  bool Valida() const { return !ruta_.empty(); }

 private:
  std::string ruta_;
};

// Built on first use and kept for later calls, so many inputs share one folder. It is removed at
// normal exit; std::abort runs no static destructors, so a run ended by Roto leaves its files
// behind.
const CarpetaDeTrabajo& Trabajo() {
  static const CarpetaDeTrabajo carpeta;
  return carpeta;
}

// The text through the disk: written whole, read back the same, or refused
// as too large when it is.
std::string IdaYVueltaPorElDisco(std::string_view texto, const std::string& ruta) {
  std::string error;
  if (!ReemplazarArchivo(ruta, texto, &error)) return "no se pudo escribir la entrada: " + error;
  const std::optional<std::string> leido = LeerArchivo(ruta, &error);
  // The limit itself is allowed: a text of exactly TamanoMaximoArchivo bytes must come back, one
  // byte more must be refused. The refusal is recognised by the words "demasiado grande", so
  // rewording that message in the reader breaks this check.
  if (texto.size() > TamanoMaximoArchivo) {
    if (leido) return "se leyó un archivo mayor que el límite";
    if (error.find("demasiado grande") == std::string::npos)
      return "un archivo grande se rechazó por otra cosa: " + error;
    return {};
  }
  if (!leido) return "no se leyó lo escrito: " + error;
  if (*leido != texto) return "lo leído no es lo escrito";
  return {};
}

// A fixed 6x6 game with one GEN for each player. Being the same on every call, it makes a failure
// depend on the input text alone.
Principal PartidaEnCurso() {
  Principal p;
  DimensionarTablero(p, 6);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  p.Casillas[2] = {2, GEN, 380, 2520, 1, 2};
  p.Casillas[35] = {1, GEN, 6280, 6060, 6, 5};
  p.JugadorActual = 1;
  return p;
}

// Looks at the whole table, beyond the board's own side too. Player and unit type must be both
// zero or both set: player 1 with type 0 gives false != true and is reported.
std::string TablaJugable(const TablaCasillas& t) {
  for (int k = 1; k <= MaximoCasillas; ++k) {
    const Casilla& c = t[k];
    if (c.Jugador > 2 || c.TUnidad > GEN || (c.Jugador == 0) != (c.TUnidad == 0))
      return "la casilla " + std::to_string(k) + " quedó imposible";
  }
  return {};
}

}  // namespace

namespace {

std::string ComprobarPartidaEnDisco(std::string_view texto, const Principal& actual, const CargaPartida& carga) {
  if (!Trabajo().Valida()) return "sin carpeta de trabajo";
  const std::string ruta = Trabajo().Archivo("partida");
  if (std::string falta = IdaYVueltaPorElDisco(texto, ruta); !falta.empty()) return falta;
  const CargaPartida delDisco = CargarPartida(ruta, actual);
  // Compared before the early return for refusals, because a refused file must also give the same
  // table, side and turn as its refused text.
  if (delDisco.Aceptada() != carga.Aceptada()) return "el archivo y su texto no se leen igual";
  if (!(delDisco.Casillas == carga.Casillas) || delDisco.Lado != carga.Lado ||
      delDisco.JugadorActual != carga.JugadorActual)
    return "el archivo y su texto dan partidas distintas";
  if (!carga.Aceptada()) return {};
  Principal cargado = actual;
  AplicarPartida(cargado, carga);
  const std::string copia = Trabajo().Archivo("partida-guardada");
  if (const auto error = GuardarPartida(cargado, copia)) return "no se guardó: " + error->mensaje;
  // LeerArchivo gives an optional, and an empty one never equals a string, so a failed read is
  // reported here as well.
  if (LeerArchivo(copia) != TextoPartida(cargado)) return "guardar no escribió el texto de la partida";
  return {};
}

}  // namespace

std::string ComprobarPartida(std::string_view texto) {
  const Principal actual = PartidaEnCurso();
  const CargaPartida carga = LeerPartida(texto, "fuzz", actual);
  if (std::string falta = ComprobarPartidaEnDisco(texto, actual, carga); !falta.empty()) return falta;
  // A second, stricter reading of the same text. Whatever it accepts the loader must accept too,
  // but the loader may take texts that this one does not.
  const std::optional<PartidaCompleta> completa = ComprobarPartidaCompleta(texto);
  if (!carga.Aceptada()) {
    if (completa) return "un archivo completo fue rechazado: " + carga.Error->mensaje;
    // Only a text too large for any game is refused without a line.
    if ((carga.Error->linea < 1 && texto.size() <= TamanoMaximoArchivo) || carga.Error->mensaje.empty())
      return "rechazo sin línea o sin mensaje";
    if (!(carga.Casillas == actual.Casillas)) return "un rechazo devolvió una tabla cambiada";
    return {};
  }
  if (std::string falta = TablaJugable(carga.Casillas); !falta.empty()) return falta;

  Principal cargado = actual;
  AplicarPartida(cargado, carga);
  const std::string escrito = TextoPartida(cargado);
  // Starts as a copy of the loaded game, and the text is read against that game, so any difference
  // found below comes from writing and reading it.
  Principal releido = cargado;
  if (!AplicarPartida(releido, LeerPartida(escrito, "fuzz", cargado))) return "no se relee lo escrito";
  if (!(releido.Casillas == cargado.Casillas) || releido.TotalCasillas() != cargado.TotalCasillas() ||
      releido.JugadorActual != cargado.JugadorActual)
    return "escribir y releer cambió la partida";

  if (completa) {
    if (carga.Ganador != completa->Ganador) return "la línea de victoria no coincide";
    // Side and turn are taken from the strict reading, then the game is written out and compared
    // byte for byte with the input. The victory line is added separately, and only when there is a
    // winner.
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
  CalcularPosiciones(anterior, TopTableroTwips, LeftTableroTwips);
  anterior.Casillas[50] = {1, INF, 1, 2, 3, 4};
  // This one table is the base for the first reading, for the refusal check and for the reload, so
  // the results can be compared square by square.
  const TablaCasillas base = CasillasPlantillaNueva(anterior);
  const CargaPlantilla carga = LeerPlantilla(texto, "fuzz", base);
  if (!carga.Aceptada()) {
    if ((carga.Error->linea < 1 && texto.size() <= TamanoMaximoArchivo) || carga.Error->mensaje.empty())
      return "rechazo sin línea o sin mensaje";
    if (!(carga.Casillas == base)) return "un rechazo devolvió una tabla cambiada";
    return {};
  }
  if (std::string falta = TablaJugable(carga.Casillas); !falta.empty()) return falta;
  if (carga.Lado < LadoMinimo || carga.Lado > LadoMaximo) return "lado imposible";
  std::vector<int> conUnidad;
  for (int k = 1; k <= MaximoCasillas; ++k)
    if (carga.Casillas[k].Jugador != 0) conUnidad.push_back(k);
  // Vector comparison minds order, so the reader must list the occupied squares in ascending order
  // and without repeats.
  if (conUnidad != carga.CasillasConUnidad) return "las imágenes de unidad no son las casillas con jugador";

  // Saved from the setup board it gives, and loaded again onto a fresh one,
  // the template is the same board: every square of it, and the size.
  if (!Trabajo().Valida()) return "sin carpeta de trabajo";
  Principal montada = anterior;
  AplicarPlantilla(montada, carga);
  const std::string ruta = Trabajo().Archivo("plantilla");
  if (const auto error = GuardarPlantilla(montada, ruta)) return "no se guardó la plantilla: " + error->mensaje;
  const CargaPlantilla releida = CargarPlantilla(ruta, base);
  if (!releida.Aceptada()) return "no se relee la plantilla guardada: " + releida.Error->mensaje;
  if (releida.Lado != carga.Lado) return "guardar y releer cambió el tamaño de la plantilla";
  for (int k = 1; k <= MaximoCasillas; ++k) {
    // Squares past the template's board are expected to keep the base's content. With 36 squares
    // in all, 1 to 36 must match the first reading and 37 onwards the base.
    const Casilla& esperada = k <= montada.TotalCasillas() ? carga.Casillas[k] : base[k];
    if (!(releida.Casillas[k] == esperada)) return "guardar y releer cambió la casilla " + std::to_string(k);
  }
  return {};
}

std::string ComprobarConfiguracion(std::string_view texto) {
  // The settings file is read whole; its line ends at the first CR or LF,
  // and leading byte-order marks are no part of it.
  std::string_view sinMarca = texto;
  while (sinMarca.starts_with("\xEF\xBB\xBF")) sinMarca.remove_prefix(3);
  const std::string linea(sinMarca.substr(0, sinMarca.find_first_of("\r\n")));
  Principal p;
  // Defaults go in first, here and before both file readings below, so that a field the text lacks
  // has the same value in all three.
  RestablecerConfiguracion(p);
  const TablaCasillas antes = p.Casillas;
  LeerLineaConfiguracion(p, texto);
  // The two flag texts are the line's first two fields, taken as they stand.
  const std::size_t primero = linea.find(';');
  if (p.PermitirBanderas != linea.substr(0, primero)) return "PermitirBanderas no es el primer campo";
  // With "1;0;10" the first field is "1", resto is "0;10" and the second field is "0". Without any
  // semicolon the whole line is the first field and the second is expected empty.
  const std::string resto = primero == std::string::npos ? std::string() : linea.substr(primero + 1);
  if (p.LimiteFilas != resto.substr(0, resto.find(';'))) return "LimiteFilas no es el segundo campo";
  if (!(p.Casillas == antes)) return "leer la configuración tocó el tablero";
  if (p.TiempoRed < TiempoRedMinimo || p.TiempoRed > TiempoRedMaximo || p.MovPorTurno < MovPorTurnoMinimo ||
      p.MovPorTurno > MovPorTurnoMaximo || p.NivelComputadora < NivelComputadoraMinimo ||
      p.NivelComputadora > NivelComputadoraMaximo)
    return "un ajuste leído quedó fuera de su rango";

  // Through the file: what the settings writer writes is read back as the same settings.
  if (!Trabajo().Valida()) return "sin carpeta de trabajo";
  p.RutaConfiguracion = Trabajo().Archivo("configuracion");
  // Leaves the raw input in the settings file, which the reading below depends on.
  if (std::string falta = IdaYVueltaPorElDisco(texto, p.RutaConfiguracion); !falta.empty()) return falta;
  Principal delArchivo;
  delArchivo.RutaConfiguracion = p.RutaConfiguracion;
  RestablecerConfiguracion(delArchivo);
  const LecturaConfiguracion lectura = LeerConfiguracion(delArchivo);
  if (texto.size() > TamanoMaximoArchivo) {
    if (lectura != LecturaConfiguracion::Ilegible) return "un archivo de configuración enorme no se dio por ilegible";
    std::string error;
    // Here success is the failure: the writer must refuse to replace a settings file it could not
    // read, so an error is the expected result.
    if (EscribirConfiguracion(p, "0", "0", "10", "1", &error)) return "se reemplazó un archivo que no se pudo leer";
    return {};
  }
  if (lectura != LecturaConfiguracion::Leida) return "no se leyó el archivo de configuración";
  if (delArchivo.PermitirBanderas != p.PermitirBanderas || delArchivo.LimiteFilas != p.LimiteFilas ||
      delArchivo.TiempoRed != p.TiempoRed || delArchivo.MovPorTurno != p.MovPorTurno ||
      delArchivo.Jugador2Computadora != p.Jugador2Computadora || delArchivo.NivelComputadora != p.NivelComputadora)
    return "el archivo y su texto dan ajustes distintos";
  std::string error;
  // The computer-player setting and its level have no argument of their own, yet they are compared
  // after the reload with the other four.
  if (!EscribirConfiguracion(p, p.PermitirBanderas, p.LimiteFilas, std::to_string(p.TiempoRed),
                             std::to_string(p.MovPorTurno), &error))
    return "no se escribió la configuración: " + error;
  Principal releido;
  releido.RutaConfiguracion = p.RutaConfiguracion;
  RestablecerConfiguracion(releido);
  if (LeerConfiguracion(releido) != LecturaConfiguracion::Leida) return "no se relee la configuración escrita";
  if (releido.PermitirBanderas != p.PermitirBanderas || releido.LimiteFilas != p.LimiteFilas ||
      releido.TiempoRed != p.TiempoRed || releido.MovPorTurno != p.MovPorTurno ||
      releido.Jugador2Computadora != p.Jugador2Computadora || releido.NivelComputadora != p.NivelComputadora)
    return "escribir y releer cambió la configuración";
  return {};
}

// The message goes out before the abort, since nothing after it runs. The abnormal end is what
// lets a fuzzer record the input as a crash.
void Roto(const char* que) {
  std::fprintf(stderr, "propiedad rota: %s\n", que);
  std::abort();
}
