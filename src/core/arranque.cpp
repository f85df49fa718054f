#include "arranque.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "configuracion.h"
#include "disco.h"

void IniciarPrincipal(Principal& p, const std::string& carpetaPrograma) {
  IniciarPrincipal(p, carpetaPrograma, CarpetaEscribible(carpetaPrograma), CarpetaDatosUsuario());
}

void IniciarPrincipal(Principal& p, const std::string& carpetaPrograma, bool carpetaEscribible,
                      const std::string& carpetaUsuario) {
  p.LadoCasillaTwips = LadoCasillaTwipsInicial;
  p.MargenTwips = MargenTwipsInicial;

  p.CarpetaPrograma = carpetaPrograma;
  const std::string datos = carpetaEscribible ? carpetaPrograma : carpetaUsuario;
  std::error_code ignorado;
  if (!carpetaEscribible) std::filesystem::create_directories(carpetaUsuario, ignorado);
  p.RutaPlantillas = datos + "/plantillas";
  p.RutaJuegosGuardados = datos + "/jguardados";
  p.RutaConfiguracion = datos + "/" + NombreArchivoConfiguracion;
  CrearCarpeta(p.RutaPlantillas);
  CrearCarpeta(p.RutaJuegosGuardados);

  p.RutaJuegoRed.clear();
  p.JuegoEnRed = false;
  RestablecerConfiguracion(p);
  LeerConfiguracion(p);
}

std::string CarpetaDatosUsuario() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* casa = std::getenv("HOME");
    base = std::string(casa && *casa ? casa : ".") + "/.local/share";
  }
  return base + "/velmora-tarvon-ostrenza";
}

std::string TituloCreditos() { return "Velmora - Tarvon - Ostrenza · Equipo de desarrollo"; }

std::string TextoCreditos() {
  const char* const crlf = "\r\n";
  std::string t;
  auto linea = [&](const char* s) {
    t += s;
    t += crlf;
  };
  linea("Programación, reglas y dibujos:");
  linea("el equipo de Velmora - Tarvon - Ostrenza");
  t += crlf;
  linea("velmora.example.org  ·  juego@velmora.example.org");
  linea("Villa Ostrenza, Reino de Velmora");
  t += crlf;
  linea("Edición para computadora del juego de mesa de estrategia");
  linea("de la serie «Estandartes de Velmora».");
  t += crlf;
  linea("En nuestro sitio encontrará manuales, videos y novedades,");
  linea("y podrá pedir el juego de mesa: su caja trae el tablero,");
  linea("las fichas de los dos ejércitos y el reglamento ilustrado.");
  t += crlf;
  linea("Es software libre, con licencia MIT: puede copiarlo,");
  linea("cambiarlo y compartirlo libremente.");
  linea("Se entrega tal cual, sin garantía de ninguna clase.");
  t += crlf;
  t += "Velmora - Tarvon - Ostrenza - v2.0";
  t += crlf;
  t += crlf;
  return t;
}
