// Saved games and templates: the square table and the player in turn as text,
// and back. Reading never touches the state: it yields a result that the
// caller applies once the whole file has been accepted.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/principal.h"

// Why a file was refused or could not be read or written. The message is
// ready for a message box: it names the file and, when there is one, the line.
struct ErrorArchivo {
  int linea = 0;  // 1-based; 0 when the fault is not in one line (reading, writing)
  std::string mensaje;
};

// A saved game read onto a copy of the current state.
struct CargaPartida {
  std::optional<ErrorArchivo> Error;  // refused: nothing to apply
  TablaCasillas Casillas;             // all 64 records as they will stand (as they were if refused)
  int Lado = LadoMinimo;              // TableroX = TableroY after the load
  std::uint8_t JugadorActual = 0;     // the file's player line, or as it was
  // The last line was "11" or "12", the win line of a network game; the
  // lenient load then sets JugadorActual to 11 or 12, as the game always has.
  std::optional<int> Ganador;

  bool Aceptada() const { return !Error.has_value(); }
};

// A template read onto a fresh setup board.
struct CargaPlantilla {
  std::optional<ErrorArchivo> Error;
  TablaCasillas Casillas;
  int Lado = LadoMinimo;
  std::vector<int> CasillasConUnidad;  // ascending: the unit pictures to create

  bool Aceptada() const { return !Error.has_value(); }
};

// Lines 1..TotalCasillas "J;T;PosXTwips;PosYTwips;PosX;PosY;" and the bare
// JugadorActual line, each ended by CR LF. Templates have the same text.
// Readers take CR LF, LF or CR alone, skip a leading byte-order mark and
// empty last lines, and refuse a text larger than TamanoMaximoArchivo.
std::string TextoPartida(const Principal& p);
// "1" and the winner, CR LF: the line a won network game appends.
std::string LineaVictoria(int ganador);

// Reads a saved game by the walking rules onto a copy of `actual`. Refuses
// (with the file name in the message) a square line beyond 64, a field that
// does not fit its width, an owner outside 0..2, a type outside 0..5, an owner
// without a type or the reverse, and a player line beyond 8 bits. A field
// that is not a number reads as 0, like every lenient number of the game.
CargaPartida LeerPartida(std::string_view texto, std::string_view nombreArchivo, const Principal& actual);
// Takes the loaded table, board size and player into the state; a refused
// load changes nothing and gives false.
bool AplicarPartida(Principal& p, const CargaPartida& carga);

// The table a freshly opened setup window holds: 5x5 positions for a board at
// the windows' place for it, no units on any of the 64 squares, the positions of
// records 26..64 left as `actual` has them.
TablaCasillas CasillasPlantillaNueva(const Principal& actual);
// Reads a template onto `base` (normally CasillasPlantillaNueva): same walking
// and refusals as a saved game; the size from the line count, otherwise 5x5;
// the closing line is not used.
CargaPlantilla LeerPlantilla(std::string_view texto, std::string_view nombreArchivo, const TablaCasillas& base);
// Takes the table and board size into the state; JugadorActual stays. A
// refused load changes nothing and gives false.
bool AplicarPlantilla(Principal& p, const CargaPlantilla& carga);

// The same readers on a file; a file that cannot be read is refused with a
// message naming it.
CargaPartida CargarPartida(const std::string& ruta, const Principal& actual);
CargaPlantilla CargarPlantilla(const std::string& ruta, const TablaCasillas& base);
// Replaces the file as a whole with TextoPartida (and the win line when a
// winner is given); on failure the old file stays and the error names it.
std::optional<ErrorArchivo> GuardarPartida(const Principal& p, const std::string& ruta,
                                           std::optional<int> ganador = std::nullopt);
std::optional<ErrorArchivo> GuardarPlantilla(const Principal& p, const std::string& ruta);

// Proposed names, without extension: "JuegoGuardado-dd-mm-yyyy-hh-mm-ss" and
// "Plantilla-dd-mm-yyyy-hh-mm-ss", hours 00..23.
std::string NombreJuegoGuardado(const std::tm& momento);
// The name proposed for an analysis exported as text.
std::string NombreAnalisis(const std::tm& momento);
std::string NombrePlantilla(const std::tm& momento);
std::tm MomentoLocalActual();
// The name a save dialog gave, with ".txt" added when it has no extension,
// so that the load dialog's first filter lists the file; a name that would
// then pass 255 bytes stays as it was.
std::string ConExtensionTxt(const std::string& ruta);

// What the network side needs before it acts on the shared file: the file is
// whole and exactly as the game writes it. Every square line holds six plain
// integers, each closed by ';' and within its rules, for 25, 36, 49 or 64
// squares; then the player line 1 or 2; then, when the game was won, the line
// 11 or 12; every line ends with CR LF. A torn file fails this.
struct PartidaCompleta {
  int Lado = LadoMinimo;
  int JugadorEnTurno = 0;      // 1 or 2, from the player line
  std::optional<int> Ganador;  // 1 or 2, from the win line
};
std::optional<PartidaCompleta> ComprobarPartidaCompleta(std::string_view texto);
// The winner named by a win line ("11" or "12"), or nothing.
std::optional<int> GanadorDeLinea(std::string_view linea);
