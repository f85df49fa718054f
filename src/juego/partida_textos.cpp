// What the game in progress writes for the player: the list of moves, the
// line of the turn or the end, and the notices of how a game ends.
#include <algorithm>

#include "core/tablero.h"
#include "core/textos.h"
#include "nombres.h"
#include "partida_en_curso.h"

std::string TextoJugada(const Principal& p, const RegistroJugada& r) {
  // Tested before anything else, since such an entry has no squares or unit to name and the text
  // below would be built from zeros.
  if (r.posicionNueva) return Traducir("PartidaEnCurso", "posición nueva del archivo compartido");
  std::string texto =
      NombreTipoUnidad(r.tipo) + " " + CuadroConFilaColumna(p, r.origen) + " → " + CuadroConFilaColumna(p, r.destino);
  if (r.capturada != 0) texto += " × " + NombreTipoUnidad(r.capturada);
  return texto;
}

std::string TextoEntradaLista(const Principal& p, const RegistroJugada& r) {
  std::string texto = std::to_string(r.turno) + ". " + NombreJugador(r.jugador) + ": " + TextoJugada(p, r);
  // At most one ending is added, and a win is tested first. The block is kept on the move that
  // came before it, so the player who passes is the enemy of r.jugador.
  if (r.victoria != Victoria::Ninguna)
    texto += Traducir("PartidaEnCurso", " — gana");
  else if (r.bloqueo == Bloqueo::TurnoPasado)
    // The pass is a turn of its own: a line of its own under the move, numbered as the next turn.
    texto += "\n" + std::to_string(r.turno + 1) + ". " + NombreJugador(Enemigo(r.jugador)) + ": " +
             Traducir("PartidaEnCurso", "pasa, no puede mover");
  else if (r.bloqueo == Bloqueo::Tablas || r.tablasAcordadas)
    texto += Traducir("PartidaEnCurso", " — tablas");
  return texto;
}

// Once the game is over only `fin` counts; the move counters in `p` are read only while it is in
// progress.
std::string TextoSituacion(const Principal& p, const FinJuego& fin) {
  switch (fin.desenlace) {
    case Desenlace::Victoria:
      return Formatear(Traducir("PartidaEnCurso", "Gana el %1"), {NombreJugador(fin.ganador)});
    case Desenlace::TablasAcordadas:
    case Desenlace::TablasSinMovimiento:
      return Traducir("PartidaEnCurso", "Tablas");
    case Desenlace::EnCurso:
      break;
  }
  const int porTurno = std::max<int>(1, p.MovPorTurno);
  // With one move a turn there is nothing to count down, so the line is empty.
  if (porTurno == 1) return {};
  // Never below 1: with 3 moves a turn and 1 made it gives 2, and with 3 made the 0 is raised to
  // 1.
  const int quedan = std::max(1, porTurno - p.MovRealizados);
  // The verb changes with the number, so each form is a whole sentence to translate; the number
  // goes in after the translation, which is looked up with its %1 and %2 still in place.
  const char* const resto = quedan == 1 ? Traducible("PartidaEnCurso", "Queda %1 de %2 movimientos")
                                        : Traducible("PartidaEnCurso", "Quedan %1 de %2 movimientos");
  return Formatear(Traducir("PartidaEnCurso", resto), {std::to_string(quedan), std::to_string(porTurno)});
}

std::string TextoPosicionRecibida(int jugador) {
  return Formatear(Traducir("PartidaEnCurso",
                            "El archivo compartido trae una posición a la que no llevan las jugadas del %1 en su "
                            "turno."),
                   {NombreJugador(jugador)}) +
         "\r\n\r\n" + Traducir("PartidaEnCurso", "El Tablero la muestra tal como está en el archivo.");
}

// Takes the loser and works out the winner: for 1, player 1 resigns and player 2 wins. The closing
// sentence stays last, where TextoFinLocal looks for it.
std::string TextoRendicion(int jugador) {
  return Formatear(Traducir("PartidaEnCurso", "JUGADOR -%1- SE RINDE"), {std::to_string(jugador)}) + "\r\n\r\n" +
         Formatear(Traducir("Turnos", "JUGADOR -%1- GANA"), {std::to_string(Enemigo(jugador))}) + "\r\n\r\n" +
         Traducir("Turnos", "Cierre la ventana del Tablero para iniciar otro juego");
}

std::string TextoFinLocal(const std::string& texto) {
  const std::string cierre = Traducir("Turnos", "Cierre la ventana del Tablero para iniciar otro juego");
  std::string cuerpo = texto;
  // The size test comes first because the subtraction is unsigned and would wrap on a shorter
  // text. The match is against the translated sentence, so `texto` must be in the language in use
  // now.
  if (cuerpo.size() >= cierre.size() && cuerpo.compare(cuerpo.size() - cierre.size(), cierre.size(), cierre) == 0)
    cuerpo.resize(cuerpo.size() - cierre.size());
  else
    cuerpo += "\r\n\r\n";
  return cuerpo + Traducir("PartidaEnCurso",
                           "Juego > Revancha vuelve a empezar con los mismos ejércitos; o cierre la ventana del "
                           "Tablero para iniciar otro juego.");
}

// Ends with the same closing sentence as a resignation, so TextoFinLocal can swap it for the
// rematch.
std::string TextoTablasAcordadas() {
  return Traducir("PartidaEnCurso", "El juego termina en tablas.") + "\r\n\r\n" +
         Traducir("Turnos", "Cierre la ventana del Tablero para iniciar otro juego");
}
