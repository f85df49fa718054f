// What network play tells the player, in Spanish; the windows show it translated.
#include "core/textos.h"
#include "red.h"

// segundos reaches only Traducir, as the count behind %n, while Formatear fills %1 with the
// player. With player 2 and 5 seconds the source reads "Jugador -2- Actualización en: -5-
// segundos".
std::string TituloCuentaAtras(int jugador, int segundos) {
  return Formatear(Traducir("Red", "Jugador -%1- Actualización en: -%n- segundos", nullptr, segundos),
                   {std::to_string(jugador)});
}

// The two paragraphs are translated and filled separately, so %1 is ruta in the first and copia in
// the second; joining them into one source string would need %1 and %2.
std::string TextoConflicto(const std::string& ruta, const std::string& copia) {
  return Formatear(Traducir("Red",
                            "El archivo compartido \"%1\" cambió antes de que se pudiera escribir la jugada de "
                            "este equipo."),
                   {ruta}) +
         "\r\n\r\n" +
         Formatear(
             Traducir("Red", "La jugada quedó guardada en \"%1\" y el Tablero muestra ahora el archivo compartido."),
             {copia});
}

// motivo lands after a colon and before the full stop, and goes in as given: pass it already
// translated, as a fragment such as "está vacío", with no capital or final stop.
std::string TextoArchivoInutilizable(const std::string& ruta, const std::string& motivo) {
  return Formatear(Traducir("Red", "No se puede usar el archivo compartido \"%1\": %2."), {ruta, motivo}) + "\r\n\r\n" +
         Traducir("Red", "El juego lo seguirá intentando en cada actualización y avisará cuando vuelva a funcionar.");
}

std::string TextoArchivoRecuperado(const std::string& ruta) {
  return Formatear(Traducir("Red", "El archivo compartido \"%1\" vuelve a funcionar. La partida sigue."), {ruta});
}

// The promise to retry holds only while the program stays open, so the text says so;
// TextoVictoriaEscrita is its counterpart once the write succeeds.
std::string TextoVictoriaSinEscribir(const std::string& ruta) {
  return Formatear(Traducir("Red",
                            "La victoria todavía no se pudo escribir en el archivo compartido \"%1\", así que el "
                            "otro equipo aún no la ve."),
                   {ruta}) +
         "\r\n\r\n" + Traducir("Red", "El juego lo seguirá intentando mientras el programa siga abierto.");
}

std::string TextoVictoriaEscrita(const std::string& ruta) {
  return Formatear(Traducir("Red",
                            "La victoria ya quedó escrita en el archivo compartido \"%1\": el otro equipo la "
                            "verá en su próxima actualización."),
                   {ruta});
}

// The numbers run against the parameters here: %1 is copia and %2 is ruta, so the list passed to
// Formatear has them swapped.
std::string TextoCopiaSincronizacion(const std::string& ruta, const std::string& copia) {
  return Formatear(Traducir("Red",
                            "El servicio de sincronización dejó una jugada de este equipo en la copia en "
                            "conflicto \"%1\", y el archivo compartido \"%2\" no la tiene."),
                   {copia, ruta}) +
         "\r\n\r\n" + Traducir("Red", "El Tablero sigue desde el archivo compartido.");
}
