// Where the stories of games are kept, in the user's data folder: the game
// in progress (written after every move, so that a game closed by accident,
// a lost power supply or a killed program loses nothing), the last one set
// aside, the stories of saved games keyed by the bytes of the file saved,
// and each side's story of a network game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analisis.h"
#include "historia.h"

// How many stories of saved games are kept; the oldest go first.
inline constexpr std::size_t HistoriasGuardadasMaximas = 500;
// And of network games, one per shared file and side.
inline constexpr std::size_t HistoriasDeRedMaximas = 50;

// A story read, or why it could not be (in Spanish, with the file's name).
struct LecturaHistoria {
  std::optional<HistoriaPartida> historia;
  std::string error;
  bool falta = false;  // there is none: no error
  // The analysis kept after the story, when it is one of this game; one that
  // cannot be read leaves the story as it is, with the reason.
  std::optional<AnalisisPartida> analisis;
  std::string errorAnalisis;
};

class AlmacenHistorias {
 public:
  explicit AlmacenHistorias(std::string carpeta);
  const std::string& Carpeta() const { return carpeta_; }

  std::string RutaEnCurso() const;   // the game in progress
  std::string RutaApartada() const;  // the last one the player chose not to continue
  // The story of a saved game whose file holds exactly `bytes`.
  std::string RutaDeArchivo(std::string_view bytes) const;
  // This side's story of the network game on shared file `ruta`.
  std::string RutaDeRed(const std::string& ruta, int jugador) const;

  // Read and checked; a story that is missing says so without an error.
  LecturaHistoria Leer(const std::string& ruta) const;
  // The game in progress is set aside in place of the last one set aside,
  // never deleted. False, with the reason, when it stays where it was.
  bool Apartar(std::string* error = nullptr) const;
  // After a story has been written: no more than the bounds are kept.
  void Recortar() const;

 private:
  std::string carpeta_;
};

// A 64-bit FNV-1a hash of the bytes, in 16 hexadecimal digits.
std::string HuellaDeBytes(std::string_view bytes);
