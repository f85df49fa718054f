// The analysis kept after a game's story: a text read back is written again
// to the very same bytes, and whatever is read can be shown, beside its own
// story or another, without breaking anything.
#include <cstdint>
#include <string>

#include "comprobaciones.h"
#include "juego/analisis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
  const PartesHistoria partes = SepararAnalisis(texto);
  if (partes.historia.size() + partes.analisis.size() != texto.size() ||
      (!partes.analisis.empty() && partes.analisis.data() != partes.historia.data() + partes.historia.size()))
    Roto("las partes no son el archivo");
  const std::optional<AnalisisPartida> a = LeerAnalisis(partes.analisis);
  if (!a) return 0;
  const std::string escrito = TextoAnalisis(*a);
  if (escrito != partes.analisis) Roto("escrito de nuevo no da los mismos bytes");
  if (LeerAnalisis(escrito) != a) Roto("escrito y leído de nuevo no es el mismo análisis");
  for (const AnalisisJugada& j : a->jugadas) (void)TextoAccesibleJugada(*a, j);
  (void)a->Resumen(1);
  (void)a->Ventaja();
  if (const std::optional<HistoriaPartida> h = LeerHistoria(partes.historia)) {
    (void)AnalisisDe(*a, *h);
    (void)TextoAnalisisLegible(*h, *a);
  }
  return 0;
}
