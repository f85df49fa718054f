/*
 * Prepares the program's state before the window opens and supplies the credits text. The short
 * IniciarPrincipal asks the system whether the program folder is writable and where the user's
 * data goes, then hands both to the long one, which fills Principal with paths and settings.
 * Folder creation reports no failure, so start-up carries on without them. The credits functions
 * touch no state beyond the translations they look up.
 */
#include "arranque.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "configuracion.h"
#include "disco.h"
#include "textos.h"

void IniciarPrincipal(Principal& p, const std::string& carpetaPrograma) {
  IniciarPrincipal(p, carpetaPrograma, CarpetaEscribible(carpetaPrograma), CarpetaDatosUsuario());
}

void IniciarPrincipal(Principal& p, const std::string& carpetaPrograma, bool carpetaEscribible,
                      const std::string& carpetaUsuario) {
  p.LadoCasillaTwips = LadoCasillaTwipsInicial;
  p.MargenTwips = MargenTwipsInicial;

  p.CarpetaPrograma = carpetaPrograma;
  const std::string datos = carpetaEscribible ? carpetaPrograma : carpetaUsuario;
  // The game in progress, the stories and the endgame tables go to the
  // user's folder whatever the program folder is, so it is made either way.
  std::error_code ignorado;
  // Must come before the CrearCarpeta calls below: those make one level only, and would fail
  // silently if the user's folder were missing.
  if (!carpetaUsuario.empty()) std::filesystem::create_directories(carpetaUsuario, ignorado);
  p.RutaPlantillas = datos + "/plantillas";
  p.RutaJuegosGuardados = datos + "/jguardados";
  p.RutaConfiguracion = datos + "/" + NombreArchivoConfiguracion;
  CrearCarpeta(p.RutaPlantillas);
  CrearCarpeta(p.RutaJuegosGuardados);

  p.RutaJuegoRed.clear();
  p.JuegoEnRed = false;
  // Defaults go first because a missing or unreadable file leaves the settings untouched; the
  // paths set above tell the read where to look.
  RestablecerConfiguracion(p);
  LeerConfiguracion(p);
}

std::string CarpetaDelEjecutable() {
  std::string ruta(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", ruta.data(), ruta.size());
    if (n < 0) return {};
    // readlink cuts a long path without an error and adds no terminator, so a full buffer may mean
    // a cut path: 256 bytes read into 256 are tried again with 512.
    if (static_cast<std::size_t>(n) < ruta.size()) {
      ruta.resize(static_cast<std::size_t>(n));
      break;
    }
    ruta.resize(ruta.size() * 2);
  }
  const std::size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) return {};
  // For "/juego" the slash is at 0 and the folder is "/"; an empty result would read as a failure.
  return barra == 0 ? std::string("/") : ruta.substr(0, barra);
}

std::string CarpetaDatosUsuario() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  // A variable set to nothing counts as unset; without HOME either, the path starts at the current
  // folder.
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* casa = std::getenv("HOME");
    base = std::string(casa && *casa ? casa : ".") + "/.local/share";
  }
  return base + "/velmora-tarvon-ostrenza";
}

std::string TituloCreditos() {
  return Formatear(Traducir("Creditos", "%1 · Equipo de desarrollo"), {TituloVentanaPrincipal});
}

// Each paragraph is one text with its lines parted by "\n", so that a
// translation breaks its lines where its own words fall; the box gets CR LF.
std::string TextoCreditos() {
  const std::string parrafos[] = {
      Formatear(Traducir("Creditos", "Programación, reglas y dibujos:\nel equipo de %1"), {TituloVentanaPrincipal}),
      "velmora.example.org  ·  juego@velmora.example.org\nVilla Ostrenza, Reino de Velmora",
      Traducir("Creditos",
               "Edición para computadora del juego de mesa de estrategia\n"
               "de la serie «Estandartes de Velmora»."),
      Traducir("Creditos",
               "En nuestro sitio encontrará manuales, videos y novedades,\n"
               "y podrá pedir el juego de mesa: su caja trae el tablero,\n"
               "las fichas de los dos ejércitos y el reglamento ilustrado."),
      Traducir("Creditos",
               "Es software libre, con licencia MIT: puede copiarlo,\n"
               "cambiarlo y compartirlo libremente.\n"
               "Se entrega tal cual, sin garantía de ninguna clase."),
  };
  const char* const crlf = "\r\n";
  std::string t;
  for (const std::string& parrafo : parrafos) {
    for (const char c : parrafo) {
      if (c == '\n')
        t += crlf;
      else
        t += c;
    }
    // One CR LF ends the paragraph's last line, the second leaves a blank line: "a\nb" becomes
    // "a\r\nb\r\n\r\n".
    t += crlf;
    t += crlf;
  }
  t += TituloVentanaPrincipal;
  t += " - v2.0";
  t += crlf;
  t += crlf;
  return t;
}
