// What a player sets for their own comfort and finds again at the next start:
// kept in the user's own settings beside the language, never in the game's
// one-line settings file, whose format the other computer shares.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

class QSettings;

// Who starts a rematch: the player who lost (after a draw, the one who did
// not start), or always the one who did not start the game just played.
enum class InicioRevancha { Perdedor, ElOtro };

InicioRevancha LeerInicioRevancha(const QSettings& ajustes);
void GuardarInicioRevancha(QSettings& ajustes, InicioRevancha inicio);
// The player who starts the rematch of a game that `empezo` started and
// `ganador` won (0 for a draw).
int JugadorQueEmpiezaRevancha(InicioRevancha inicio, int empezo, int ganador);

// The main window's place and size without the list of moves, whether it
// was maximised, the side its list stands on, and whether the list was shown.
struct DisposicionVentana {
  QRect lugar;  // empty: none kept
  bool maximizada = false;
  QByteArray docks;
  bool listaVisible = false;
};
DisposicionVentana LeerDisposicion(const QSettings& ajustes);
void GuardarDisposicion(QSettings& ajustes, const DisposicionVentana& disposicion);
