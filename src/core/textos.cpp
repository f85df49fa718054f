/*
 * Looks up and fills in the messages shown to the player, through one translator pointer shared by
 * all threads.
 */
#include "textos.h"

#include <atomic>

namespace {
// The engine's thread may build a message while the windows start.
std::atomic<FuncionTraductor> traductorInstalado{nullptr};

std::string ConNumero(std::string texto, int n) {
  const std::string numero = std::to_string(n);
  for (std::size_t i = texto.find("%n"); i != std::string::npos; i = texto.find("%n", i + numero.size()))
    texto.replace(i, 2, numero);
  return texto;
}
}  // namespace

void InstalarTraductor(FuncionTraductor traductor) { traductorInstalado.store(traductor); }

std::string Traducir(const char* contexto, const char* texto, const char* desambiguacion, int n) {
  // Loaded once into a local, so that a change of translator between the test and the call cannot
  // leave a null pointer to call.
  if (const FuncionTraductor traductor = traductorInstalado.load())
    return traductor(contexto, texto, desambiguacion, n);
  return n >= 0 ? ConNumero(texto, n) : std::string(texto);
}

std::string Formatear(std::string_view plantilla, const std::vector<std::string_view>& argumentos) {
  std::string resultado;
  resultado.reserve(plantilla.size() + 32);
  for (std::size_t i = 0; i < plantilla.size(); ++i) {
    const char c = plantilla[i];
    // One digit is read: "%12" is argument 1 followed by a "2". The template "%1: %2" with "a%2"
    // and "b" gives "a%2: b", since the scan covers the template and not the result.
    if (c == '%' && i + 1 < plantilla.size() && plantilla[i + 1] >= '1' && plantilla[i + 1] <= '9') {
      const auto indice = static_cast<std::size_t>(plantilla[i + 1] - '1');
      if (indice < argumentos.size()) {
        resultado += argumentos[indice];
        ++i;
        continue;
      }
    }
    resultado += c;
  }
  return resultado;
}
