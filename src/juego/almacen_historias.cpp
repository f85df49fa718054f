/*
 * Names, reads, sets aside and trims the story files under one data folder. Saved and network
 * games find their story through a hash of the saved file's bytes or of the shared file's path, so
 * no index is kept. A read checks the story first, then the analysis after it, which is taken only
 * when it belongs to that story. Recortar works by file time, so it belongs after a write.
 */
#include "almacen_historias.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/disco.h"
#include "core/textos.h"

namespace fs = std::filesystem;

// Empty input gives the starting value itself, cbf29ce484222325; zero padding keeps every name the
// same length.
std::string HuellaDeBytes(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : bytes) {
    // Through unsigned char, since a negative char would be sign-extended and alter the upper bits
    // too.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  char texto[17];
  std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
  return texto;
}

AlmacenHistorias::AlmacenHistorias(std::string carpeta) : carpeta_(std::move(carpeta)) {}

std::string AlmacenHistorias::RutaEnCurso() const { return carpeta_ + "/partida-en-curso.txt"; }

std::string AlmacenHistorias::RutaApartada() const { return carpeta_ + "/partida-apartada.txt"; }

std::string AlmacenHistorias::RutaDeArchivo(std::string_view bytes) const {
  return carpeta_ + "/historias/" + HuellaDeBytes(bytes) + ".txt";
}

std::string AlmacenHistorias::RutaDeRed(const std::string& ruta, int jugador) const {
  return carpeta_ + "/red/" + HuellaDeBytes(ruta) + "-" + std::to_string(jugador) + ".txt";
}

LecturaHistoria AlmacenHistorias::Leer(const std::string& ruta) const {
  LecturaHistoria l;
  std::error_code ec;
  // Looks at the link itself: a broken link counts as present and ends in a read error, not in
  // falta.
  if (!fs::exists(fs::symlink_status(ruta, ec))) {
    l.falta = true;
    return l;
  }
  std::string motivo;
  const std::optional<std::string> texto = LeerArchivo(ruta, &motivo, TamanoMaximoHistoria);
  const PartesHistoria partes = texto ? SepararAnalisis(*texto) : PartesHistoria{};
  if (texto) l.historia = LeerHistoria(partes.historia, &motivo);
  if (l.historia && !partes.analisis.empty()) {
    std::string porque;
    l.analisis = LeerAnalisis(partes.analisis, &porque);
    if (l.analisis && !AnalisisDe(*l.analisis, *l.historia)) {
      l.analisis.reset();
      porque = Traducir("Analisis", "no es de esta partida");
    }
    if (!l.analisis)
      l.errorAnalisis =
          Formatear(Traducir("Analisis", "No se puede leer el análisis guardado en \"%1\": %2."), {ruta, porque});
  }
  if (!l.historia)
    l.error = Formatear(Traducir("Historia", "No se puede leer la partida guardada en \"%1\": %2."), {ruta, motivo});
  return l;
}

bool AlmacenHistorias::Apartar(std::string* error) const {
  std::error_code ec;
  fs::rename(RutaEnCurso(), RutaApartada(), ec);
  if (ec && error) *error = TextoErrorSistema(ec.value());
  return !ec;
}

void AlmacenHistorias::Recortar() const {
  for (const auto& [subcarpeta, maximo] :
       {std::pair{"historias", HistoriasGuardadasMaximas}, std::pair{"red", HistoriasDeRedMaximas}}) {
    std::vector<std::pair<fs::file_time_type, fs::path>> historias;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(carpeta_) / subcarpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
      std::error_code e;
      // A separate error code, so that a fault on one entry does not end the loop, which watches
      // ec.
      if (!it->is_regular_file(e)) continue;
      historias.emplace_back(it->last_write_time(e), it->path());
    }
    if (historias.size() <= maximo) continue;
    std::sort(historias.begin(), historias.end());
    // With 503 files and a bound of 500, k takes 0, 1 and 2: the oldest three.
    for (std::size_t k = 0; k + maximo < historias.size(); ++k) fs::remove(historias[k].second, ec);
  }
}
