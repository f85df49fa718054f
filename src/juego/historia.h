// The whole story of a game in progress, enough to give it back exactly:
// the rules it is played by, who sits at each side, the position it started
// from and every move of its list, the undone ones too, each with the state
// it left. It is kept in a text file of this program's own, versioned, apart
// from the saved games, whose format does not change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "partida_en_curso.h"

// The state a position leaves besides its squares.
struct EstadoHistoria {
  int jugadorActual = 1;
  int movRealizados = 0;
  int turno = 1;
  FinJuego fin;
  bool operator==(const EstadoHistoria&) const = default;
};

// Owner and type of each square of a board of side `lado`; places on the
// screen are worked out again.
struct TableroHistoria {
  int lado = 5;
  std::vector<std::uint8_t> jugador;  // square k at index k-1
  std::vector<std::uint8_t> tipo;
  bool operator==(const TableroHistoria&) const = default;
};

struct PasoHistoria {
  RegistroJugada jugada;
  EstadoHistoria despues;
  // For a position taken from the shared file: that position.
  std::optional<TableroHistoria> tablero;
  bool operator==(const PasoHistoria&) const = default;
};

struct HistoriaPartida {
  std::string permitirBanderas = "0";
  int movPorTurno = 1;
  Asientos asientos;
  int jugadorActualRed = 0;
  TableroHistoria inicio;
  EstadoHistoria estadoInicio;
  std::vector<PasoHistoria> pasos;
  std::size_t hechas = 0;  // the moves in effect; the rest were undone
  // How many moves in effect the game had when last saved or loaded, if any.
  std::optional<std::size_t> guardadaEn;
  bool operator==(const HistoriaPartida&) const = default;
};

// No story comes near this: a game of 20000 moves on 8x8 is about 1.5 MB.
inline constexpr std::size_t TamanoMaximoHistoria = 4 * 1024 * 1024;
inline constexpr std::size_t JugadasMaximasHistoria = 50000;

// The board of a story on a Principal, laid out as the windows lay it out.
void PonerTablero(Principal& p, const TableroHistoria& t);
// The player in turn and the moves made of his turn, as a position left them.
void PonerEstado(Principal& p, const EstadoHistoria& e);
// The story's start on a Principal like `base`: its rules, board and turn.
Principal InicioDeHistoria(const HistoriaPartida& h, const Principal& base);

// The file's text, lines ended by CR LF.
std::string TextoHistoria(const HistoriaPartida& h);
// The story in the text, or nothing with the reason in *motivo (Spanish, to
// show after the file's name). Only what this program writes is taken: the
// header and version, every field in its range, nothing missing or left over.
// Whether the moves are legal is for PartidaEnCurso::Restaurar to say.
std::optional<HistoriaPartida> LeerHistoria(std::string_view texto, std::string* motivo = nullptr);
