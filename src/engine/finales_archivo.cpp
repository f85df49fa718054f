/*
 * Turns a solved pair of armies into a packed table, writes it to a file and reads it back.
 * Empaquetar reduces each state to two bits; Guardar puts a header with a checksum before them;
 * Cargar accepts a file when its size, signature, state count and checksum all agree, and
 * otherwise returns null. Both directions rely on the state numbering of Forma: a change there
 * that keeps the count would make old files wrong without these checks noticing.
 */
#include "finales_archivo.h"

#include <cstring>
#include <system_error>

#include "core/disco.h"
#include "finales_solucion.h"

namespace motor {

namespace finales {

namespace {

// 02: a player who cannot move passes. A file of 01, which counts such states
// as draws, is not loaded: its table is made again.
constexpr char Firma[8] = {'V', 'T', 'O', 'F', 'I', 'N', '0', '2'};

// 64-bit FNV-1a: the multiplication is meant to wrap.
std::uint64_t Fnv(const std::vector<std::uint8_t>& datos) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (std::uint8_t b : datos) h = (h ^ b) * 0x100000001B3ULL;
  return h;
}

std::filesystem::path RutaTabla(const std::filesystem::path& carpeta, const Forma& f) {
  return carpeta / ("m" + std::to_string(f.movPorTurno) + "_" + NombreEjercito(EjercitoNumero(f.a)) + "_" +
                    NombreEjercito(EjercitoNumero(f.b)) + ".vtf");
}

}  // namespace

std::unique_ptr<ParTabla> Empaquetar(const ParResuelto& r) {
  auto t = std::make_unique<ParTabla>();
  t->forma = r.forma;
  // Rounded up: 5 states take 2 bytes. Zero is a draw, so draws need no write.
  t->datos.assign((r.forma.estados + 3) / 4, 0);
  const Forma& f = r.forma;
  for (int o = 0; o < f.orientaciones; ++o)
    for (int rest = 1; rest <= f.movPorTurno; ++rest)
      for (std::uint64_t i = 0; i < f.posiciones[o]; ++i) {
        const std::uint64_t s = f.Estado(o, rest, i);
        if (r.distancia[s] == 0) continue;
        const unsigned v = r.gana[s] ? 1 : 2;
        // State 6 lies in byte 1 at bits 4 and 5, so a loss there adds 2 << 4 = 32.
        t->datos[s >> 2] = static_cast<std::uint8_t>(t->datos[s >> 2] | (v << ((s & 3) * 2)));
      }
  return t;
}

std::unique_ptr<ParTabla> Cargar(const std::filesystem::path& carpeta, const Forma& f) {
  const std::optional<std::string> archivo = LeerArchivo(RutaTabla(carpeta, f).string());
  const std::size_t bytesDatos = static_cast<std::size_t>((f.estados + 3) / 4);
  if (!archivo || archivo->size() != sizeof(Cabecera) + bytesDatos) return nullptr;
  Cabecera c{};
  std::memcpy(&c, archivo->data(), sizeof c);
  if (std::memcmp(c.firma, Firma, sizeof Firma) != 0 || c.estados != f.estados) return nullptr;
  auto t = std::make_unique<ParTabla>();
  t->forma = f;
  t->datos.assign(archivo->begin() + static_cast<std::ptrdiff_t>(sizeof c), archivo->end());
  if (Fnv(t->datos) != c.suma) return nullptr;
  return t;
}

bool Guardar(const std::filesystem::path& carpeta, const ParTabla& t, std::string* error) {
  // Every folder above it too: on a fresh account the user's data folder may not exist yet.
  std::error_code ignorado;
  std::filesystem::create_directories(carpeta, ignorado);
  Cabecera c{};
  std::memcpy(c.firma, Firma, sizeof Firma);
  c.estados = t.forma.estados;
  c.suma = Fnv(t.datos);
  // The header is stored as it lies in memory, so its layout is part of the format.
  std::string contenido(reinterpret_cast<const char*>(&c), sizeof c);
  contenido.append(reinterpret_cast<const char*>(t.datos.data()), t.datos.size());
  return ReemplazarArchivo(RutaTabla(carpeta, t.forma).string(), contenido, error);
}

}  // namespace finales

}  // namespace motor
