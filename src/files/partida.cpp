/*
 * Turns a game in progress or a starting layout into text with one line per square, and back.
 * Reading has two steps: the Leer functions parse into a separate result that starts as a copy of
 * the current state, and the Aplicar functions copy an accepted result into the Principal, so a
 * rejected file changes nothing in play. Both readers share RecorrerCasillas, which tolerates
 * short lines and leaves unmentioned fields as they were. ComprobarPartidaCompleta is a separate,
 * strict path that accepts only text laid out as TextoPartida writes it, with or without the
 * winner line.
 */
#include "partida.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>

#include "core/disco.h"
#include "core/numeros.h"
#include "core/tablero.h"
#include "core/textos.h"

namespace {

// The range is inclusive and matches the width of the record field, so a value that passes it
// survives the narrowing casts in Guardar. The name appears in error messages.
struct Campo {
  const char* nombre;
  std::int64_t minimo;
  std::int64_t maximo;
};

// The six fields of a square line, in file order, with the range of their
// record field.
constexpr std::array<Campo, 6> Campos{{
    {"Jugador", 0, 255},
    {"TUnidad", 0, 255},
    {"PosXTwips", -32768, 32767},
    {"PosYTwips", -32768, 32767},
    {"PosX", 0, 255},
    {"PosY", 0, 255},
}};

// Fields count from 1, one more than their index in Campos. The casts do not check anything: 300
// would end up as 44 in an 8-bit field, so callers compare with the range first. Any other field
// number stores nothing.
void Guardar(Casilla& c, int campo, std::int64_t valor) {
  switch (campo) {
    case 1:
      c.Jugador = static_cast<std::uint8_t>(valor);
      break;
    case 2:
      c.TUnidad = static_cast<std::uint8_t>(valor);
      break;
    case 3:
      c.PosXTwips = static_cast<std::int16_t>(valor);
      break;
    case 4:
      c.PosYTwips = static_cast<std::int16_t>(valor);
      break;
    case 5:
      c.PosX = static_cast<std::uint8_t>(valor);
      break;
    case 6:
      c.PosY = static_cast<std::uint8_t>(valor);
      break;
  }
}

std::string FueraDeCampo(const std::string& nombre, std::int64_t valor, std::int64_t minimo, std::int64_t maximo) {
  //: %1 is a field of the file ("Jugador", "TUnidad", "PosXTwips"...) or "the player in turn".
  return Formatear(Traducir("Partida", "%1 vale %2, que no cabe en su campo (de %3 a %4)"),
                   {nombre, std::to_string(valor), std::to_string(minimo), std::to_string(maximo)});
}

std::string FueraDeCampo(const Campo& campo, std::int64_t valor) {
  return FueraDeCampo(campo.nombre, valor, campo.minimo, campo.maximo);
}

// What makes a record unplayable, or empty when it is fine.
std::string FaltaDeCasilla(const Casilla& c) {
  if (c.Jugador > 2)
    //: Jugador is the name of a field of the file: keep it.
    return Formatear(Traducir("Partida", "Jugador vale %1 y solo puede ser 0, 1 o 2"), {std::to_string(c.Jugador)});
  if (c.TUnidad > GEN)
    //: TUnidad is the name of a field of the file: keep it.
    return Formatear(Traducir("Partida", "TUnidad vale %1 y solo puede ser de 0 a 5"), {std::to_string(c.TUnidad)});
  // Owner and unit go together: this test and the next refuse a record where just one of them is
  // zero.
  if (c.Jugador != 0 && c.TUnidad == 0)
    //: Jugador and TUnidad are names of fields of the file: keep them.
    return Formatear(Traducir("Partida", "la casilla tiene Jugador %1 pero ninguna unidad (TUnidad 0)"),
                     {std::to_string(c.Jugador)});
  if (c.Jugador == 0 && c.TUnidad != 0)
    //: Jugador and TUnidad are names of fields of the file: keep them.
    return Formatear(Traducir("Partida", "la casilla tiene una unidad (TUnidad %1) pero ningún jugador (Jugador 0)"),
                     {std::to_string(c.TUnidad)});
  return {};
}

// The detail lands in the middle of a sentence, so callers pass it without a capital or a final
// full stop.
ErrorArchivo Rechazo(std::string_view nombreArchivo, int linea, const std::string& detalle) {
  return {linea, Formatear(Traducir("Partida", "No se puede cargar el archivo \"%1\": en la línea %2, %3."),
                           {nombreArchivo, std::to_string(linea), detalle})};
}

// A file has one line per square plus one for the player in turn: 5*5+1 = 26, up to 8*8+1 = 65.
// For other counts each caller chooses its own fallback.
std::optional<int> LadoPorLineas(std::size_t lineas) {
  switch (lineas) {
    case 26:
      return 5;
    case 37:
      return 6;
    case 50:
      return 7;
    case 65:
      return 8;
    default:
      return std::nullopt;
  }
}

struct Recorrido {
  std::optional<ErrorArchivo> error;
  std::vector<int> casillasLeidas;  // lines that stored at least one field
};

// The walk both readers share: each ';' closes a field of the record named by
// the line number; a field without its ';' is not stored.
Recorrido RecorrerCasillas(const std::vector<std::string_view>& lineas, std::string_view nombreArchivo,
                           TablaCasillas& tabla) {
  Recorrido r;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const std::string_view linea = lineas[i];
    // A line without ';', such as the one with the player in turn, is skipped but still counts,
    // because the record number is the position of the line in the file.
    if (linea.find(';') == std::string_view::npos) continue;
    const int k = static_cast<int>(i) + 1;
    // Must come before the table is indexed with k.
    if (!TablaCasillas::EsValida(k)) {
      r.error = Rechazo(nombreArchivo, k,
                        Traducir("Partida", "hay una casilla más allá de la 64, y el tablero mayor tiene 64"));
      return r;
    }
    // A reference into the caller's table: after an error, earlier lines and some fields of this
    // one are already written. Callers therefore pass a scratch copy and keep it only on success.
    Casilla& c = tabla[k];
    int campo = 1;
    std::size_t inicio = 0;
    // Stopping after the sixth field keeps the index into Campos in range; whatever follows the
    // sixth ';' is ignored.
    for (std::size_t j = 0; j < linea.size() && campo <= 6; ++j) {
      if (linea[j] != ';') continue;
      const std::int64_t valor = EnteroRedondeado(linea.substr(inicio, j - inicio));
      const Campo& regla = Campos[static_cast<std::size_t>(campo - 1)];
      if (valor < regla.minimo || valor > regla.maximo) {
        r.error = Rechazo(nombreArchivo, k, FueraDeCampo(regla, valor));
        return r;
      }
      Guardar(c, campo, valor);
      ++campo;
      inicio = j + 1;
    }
    // Checks the merged record, not just the fields in the line. With "1;" over an empty square,
    // Jugador becomes 1 while TUnidad stays 0, so the line is refused.
    if (const std::string falta = FaltaDeCasilla(c); !falta.empty()) {
      r.error = Rechazo(nombreArchivo, k, falta);
      return r;
    }
    r.casillasLeidas.push_back(k);
  }
  return r;
}

bool TieneSoloDigitos(std::string_view t) {
  for (char ch : t)
    if (ch < '0' || ch > '9') return false;
  return !t.empty();
}

// A plain integer as the game writes it: no sign but a leading minus, no
// leading zeros, no "-0".
std::optional<std::int64_t> EnteroExacto(std::string_view t) {
  const bool negativo = !t.empty() && t.front() == '-';
  const std::string_view digitos = negativo ? t.substr(1) : t;
  // The widest value a field allows, 32767, has five digits, so the limit of six loses nothing
  // valid and means the conversion below cannot overflow; its result needs no check.
  if (!TieneSoloDigitos(digitos) || digitos.size() > 6) return std::nullopt;
  if (digitos.size() > 1 && digitos.front() == '0') return std::nullopt;
  if (negativo && digitos == "0") return std::nullopt;
  std::int64_t valor = 0;
  std::from_chars(t.data(), t.data() + t.size(), valor);
  return valor;
}

// Stricter than RecorrerCasillas: exactly six fields, each closed by ';', and nothing after the
// last. All six are stored before FaltaDeCasilla looks at the record, so no older contents play a
// part.
bool EsLineaDeCasillaExacta(std::string_view linea) {
  Casilla c;
  for (int campo = 1; campo <= 6; ++campo) {
    const std::size_t fin = linea.find(';');
    if (fin == std::string_view::npos) return false;
    const std::optional<std::int64_t> valor = EnteroExacto(linea.substr(0, fin));
    const Campo& regla = Campos[static_cast<std::size_t>(campo - 1)];
    if (!valor || *valor < regla.minimo || *valor > regla.maximo) return false;
    Guardar(c, campo, *valor);
    linea.remove_prefix(fin + 1);
  }
  return linea.empty() && FaltaDeCasilla(c).empty();
}

std::optional<int> JugadorDeLinea(std::string_view linea) {
  if (linea == "1") return 1;
  if (linea == "2") return 2;
  return std::nullopt;
}

// Keeps the last two digits, padded with a zero: 7 gives "07". Meant for values from 0 to 99.
std::string DosCifras(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// In std::tm months count from 0 and years from 1900, hence the additions: tm_mon 2 gives "03".
std::string NombreConMomento(const char* prefijo, const std::tm& m) {
  return std::string(prefijo) + DosCifras(m.tm_mday) + "-" + DosCifras(m.tm_mon + 1) + "-" +
         std::to_string(m.tm_year + 1900) + "-" + DosCifras(m.tm_hour) + "-" + DosCifras(m.tm_min) + "-" +
         DosCifras(m.tm_sec);
}

// A text no game file can be: refused before its lines are split, so that a
// huge input costs no more than its own bytes.
std::optional<ErrorArchivo> TextoDemasiadoGrande(std::string_view texto, std::string_view nombreArchivo) {
  if (texto.size() <= TamanoMaximoArchivo) return std::nullopt;
  return ErrorArchivo{
      0, Formatear(Traducir("Partida", "No se puede cargar el archivo \"%1\": es demasiado grande (pasa de %2 bytes)."),
                   {nombreArchivo, std::to_string(TamanoMaximoArchivo)})};
}

ErrorArchivo ErrorDeLectura(const std::string& ruta, const std::string& motivo) {
  if (motivo.empty()) return {0, Formatear(Traducir("Partida", "No se puede leer el archivo \"%1\"."), {ruta})};
  return {0, Formatear(Traducir("Partida", "No se puede leer el archivo \"%1\" (%2)."), {ruta, motivo})};
}

}  // namespace

// The order of the fields must stay that of Campos, since the readers know a field only by its
// position. The line with the turn is also part of the count from which LadoPorLineas gets the
// side.
std::string TextoPartida(const Principal& p) {
  std::string texto;
  // Only an estimate to save reallocations; longer lines simply make the string grow.
  texto.reserve(static_cast<std::size_t>(p.TotalCasillas()) * 24 + 8);
  for (int k = 1; k <= p.TotalCasillas(); ++k) {
    const Casilla& c = p.Casillas[k];
    for (int valor : {int{c.Jugador}, int{c.TUnidad}, int{c.PosXTwips}, int{c.PosYTwips}, int{c.PosX}, int{c.PosY}})
      texto += std::to_string(valor) + ";";
    texto += "\r\n";
  }
  texto += std::to_string(int{p.JugadorActual}) + "\r\n";
  return texto;
}

// Appended rather than "1" + std::to_string(...): GCC 12 at -O3 warns falsely of
// an overlapping copy (-Wrestrict) when a literal is prepended to a temporary.
std::string LineaVictoria(int ganador) { return std::string("1").append(std::to_string(ganador)).append("\r\n"); }

// The result starts with the squares, side and turn of the current game, so on an error, or for
// anything the text does not give, those values remain.
CargaPartida LeerPartida(std::string_view texto, std::string_view nombreArchivo, const Principal& actual) {
  CargaPartida carga;
  carga.Casillas = actual.Casillas;
  carga.Lado = actual.TableroX();
  carga.JugadorActual = actual.JugadorActual;
  // The assignment is intended: it stores the error, if there is one, and tests it in one step.
  if ((carga.Error = TextoDemasiadoGrande(texto, nombreArchivo))) return carga;

  const std::vector<std::string_view> lineas = DividirLineasVistas(texto);
  TablaCasillas leidas = actual.Casillas;
  Recorrido r = RecorrerCasillas(lineas, nombreArchivo, leidas);
  if (r.error) {
    carga.Error = std::move(r.error);
    return carga;
  }
  // The last line holds the turn only if it has no ';'. It is read both as a number and, by
  // GanadorDeLinea, as an exact text.
  if (!lineas.empty() && lineas.back().find(';') == std::string_view::npos) {
    const std::int64_t jugador = EnteroRedondeado(lineas.back());
    // The limits are those of the 8-bit field, not of the rules: 0 or 3 passes here, while
    // ComprobarPartidaCompleta takes only 1 or 2.
    if (jugador < 0 || jugador > 255) {
      carga.Error = Rechazo(nombreArchivo, static_cast<int>(lineas.size()),
                            FueraDeCampo(Traducir("Partida", "el jugador en turno"), jugador, 0, 255));
      return carga;
    }
    carga.JugadorActual = static_cast<std::uint8_t>(jugador);
    carga.Ganador = GanadorDeLinea(lineas.back());
  }
  // From here on nothing can fail, so the scratch table can replace the current squares.
  carga.Casillas = leidas;
  if (const std::optional<int> lado = LadoPorLineas(lineas.size())) carga.Lado = *lado;
  return carga;
}

// The winner is not copied: a caller that needs it reads it from the load result.
bool AplicarPartida(Principal& p, const CargaPartida& carga) {
  if (!carga.Aceptada()) return false;
  p.FijarLadoTablero(carga.Lado);
  p.Casillas = carga.Casillas;
  p.JugadorActual = carga.JugadorActual;
  return true;
}

// Works on a local Principal, so the current game is left alone; only its squares, square size and
// margin are carried over before the board is set to side 5 and its units removed.
TablaCasillas CasillasPlantillaNueva(const Principal& actual) {
  Principal nueva;
  nueva.Casillas = actual.Casillas;
  nueva.LadoCasillaTwips = actual.LadoCasillaTwips;
  nueva.MargenTwips = actual.MargenTwips;
  DimensionarTablero(nueva, 5);
  CalcularPosiciones(nueva, TopTableroTwips, LeftTableroTwips);
  QuitarUnidades(nueva);
  return nueva.Casillas;
}

// The turn is not read, although its line still counts towards the side. On an error the squares
// are those of the base.
CargaPlantilla LeerPlantilla(std::string_view texto, std::string_view nombreArchivo, const TablaCasillas& base) {
  CargaPlantilla carga;
  carga.Casillas = base;
  if ((carga.Error = TextoDemasiadoGrande(texto, nombreArchivo))) return carga;
  const std::vector<std::string_view> lineas = DividirLineasVistas(texto);
  TablaCasillas leidas = base;
  Recorrido r = RecorrerCasillas(lineas, nombreArchivo, leidas);
  if (r.error) {
    carga.Error = std::move(r.error);
    return carga;
  }
  carga.Casillas = leidas;
  // Lists only squares that the file itself mentions and that hold a unit; a unit inherited from
  // the base on a line that was not read is left out.
  for (int k : r.casillasLeidas)
    if (carga.Casillas[k].Jugador != 0) carga.CasillasConUnidad.push_back(k);
  // Unlike LeerPartida, an unknown line count gives the smallest side, not the current one.
  carga.Lado = LadoPorLineas(lineas.size()).value_or(LadoMinimo);
  return carga;
}

bool AplicarPlantilla(Principal& p, const CargaPlantilla& carga) {
  if (!carga.Aceptada()) return false;
  p.FijarLadoTablero(carga.Lado);
  p.Casillas = carga.Casillas;
  return true;
}

// A file that cannot be read gives the same fallback values as a rejected text, so the caller
// handles both failures alike.
CargaPartida CargarPartida(const std::string& ruta, const Principal& actual) {
  std::string motivo;
  const std::optional<std::string> texto = LeerArchivo(ruta, &motivo);
  if (!texto) {
    CargaPartida carga;
    carga.Casillas = actual.Casillas;
    carga.Lado = actual.TableroX();
    carga.JugadorActual = actual.JugadorActual;
    carga.Error = ErrorDeLectura(ruta, motivo);
    return carga;
  }
  return LeerPartida(*texto, ruta, actual);
}

CargaPlantilla CargarPlantilla(const std::string& ruta, const TablaCasillas& base) {
  std::string motivo;
  const std::optional<std::string> texto = LeerArchivo(ruta, &motivo);
  if (!texto) {
    CargaPlantilla carga;
    carga.Casillas = base;
    carga.Error = ErrorDeLectura(ruta, motivo);
    return carga;
  }
  return LeerPlantilla(*texto, ruta, base);
}

// Returns an empty optional on success. A winner adds one line after the turn: winner 2 gives
// "12".
std::optional<ErrorArchivo> GuardarPartida(const Principal& p, const std::string& ruta, std::optional<int> ganador) {
  std::string texto = TextoPartida(p);
  if (ganador) texto += LineaVictoria(*ganador);
  std::string motivo;
  if (ReemplazarArchivo(ruta, texto, &motivo)) return std::nullopt;
  if (motivo.empty())
    return ErrorArchivo{0, Formatear(Traducir("Partida", "No se puede guardar el archivo \"%1\"."), {ruta})};
  return ErrorArchivo{0, Formatear(Traducir("Partida", "No se puede guardar el archivo \"%1\" (%2)."), {ruta, motivo})};
}

// Written with the turn line as well, though LeerPlantilla ignores its value: without it a 5x5
// layout would have 25 lines and LadoPorLineas would not recognise it.
std::optional<ErrorArchivo> GuardarPlantilla(const Principal& p, const std::string& ruta) {
  return GuardarPartida(p, ruta);
}

std::string ConExtensionTxt(const std::string& ruta) {
  const std::filesystem::path nombre = std::filesystem::path(ruta).filename();
  // A name typed to the limit is kept as typed rather than made too long.
  constexpr std::size_t NombreMaximo = 255;
  // Only the last part of the path is examined, so a dot in a folder name does not count as an
  // extension. A name of 251 bytes still gets the suffix, reaching exactly 255; one of 252 is
  // kept.
  if (nombre.empty() || nombre.has_extension() || nombre.string().size() + 4 > NombreMaximo) return ruta;
  return ruta + ".txt";
}

std::string NombreJuegoGuardado(const std::tm& momento) { return NombreConMomento("JuegoGuardado-", momento); }

std::string NombrePlantilla(const std::tm& momento) { return NombreConMomento("Plantilla-", momento); }

std::string NombreAnalisis(const std::tm& momento) { return NombreConMomento("Analisis-", momento); }

std::tm MomentoLocalActual() {
  const std::time_t ahora = std::time(nullptr);
  std::tm momento{};
  // Fills the local variable instead of the static buffer that std::localtime shares between
  // callers.
  localtime_r(&ahora, &momento);
  return momento;
}

std::optional<PartidaCompleta> ComprobarPartidaCompleta(std::string_view texto) {
  std::vector<std::string_view> lineas;
  while (!texto.empty()) {
    const std::size_t fin = texto.find("\r\n");
    // Even the last line needs its line ending, so a text cut off in the middle of a line is
    // refused.
    if (fin == std::string_view::npos) return std::nullopt;
    const std::string_view linea = texto.substr(0, fin);
    // Refuses a lone carriage return or line feed, which the search for the pair passes over.
    if (linea.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    lineas.push_back(linea);
    texto.remove_prefix(fin + 2);
  }
  PartidaCompleta completa;
  if (!lineas.empty()) {
    completa.Ganador = GanadorDeLinea(lineas.back());
    // The winner line must go before the lines are counted: a finished 5x5 game has 27, and only
    // the remaining 26 give side 5. It cannot be mistaken for the turn, which is a single digit.
    if (completa.Ganador) lineas.pop_back();
  }
  if (lineas.empty()) return std::nullopt;
  const std::optional<int> jugador = JugadorDeLinea(lineas.back());
  const std::optional<int> lado = LadoPorLineas(lineas.size());
  if (!jugador || !lado) return std::nullopt;
  // Removed only after the count, which includes it; what is left is one line per square.
  lineas.pop_back();
  for (std::string_view linea : lineas)
    if (!EsLineaDeCasillaExacta(linea)) return std::nullopt;
  completa.Lado = *lado;
  completa.JugadorEnTurno = *jugador;
  return completa;
}

// The counterpart of LineaVictoria: a "1" followed by the winning player. The comparison is exact,
// so spaces or extra digits mean no winner.
std::optional<int> GanadorDeLinea(std::string_view linea) {
  if (linea == "11") return 1;
  if (linea == "12") return 2;
  return std::nullopt;
}
