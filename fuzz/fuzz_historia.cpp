// The story of a game in progress, as this program keeps it: a file read back
// is the same story written again, and restoring it into a game (legal or
// refused) never breaks the game.
#include <cstdint>
#include <string>

#include "comprobaciones.h"
#include "core/tablero.h"
#include "juego/historia.h"

namespace {

// No computer thinks here: the seats that name it are given to people.
class SinComputadora : public Computadora {
 public:
  TareaBusqueda PensarTurno(const motor::Posicion&, const motor::PeticionMotor&) override { return {}; }
  TareaBusqueda Sugerencia(const motor::Posicion&, const motor::PeticionMotor&) override { return {}; }
  void Preparar(const motor::Posicion&, int) override {}
};

class SinDespacho : public Despachador {
 public:
  void Publicar(std::function<void()>) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
  std::optional<HistoriaPartida> h = LeerHistoria(texto);
  if (!h) return 0;
  if (LeerHistoria(TextoHistoria(*h)) != h) Roto("escrita y leída de nuevo no es la misma historia");
  h->asientos.jugador1.computadora = h->asientos.jugador2.computadora = false;

  Principal p;
  DimensionarTablero(p, 6);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  p.JugadorActual = 1;
  VistaPartida vista;
  SinComputadora computadora;
  SinDespacho despachador;
  AjustesComputadora ajustes;
  PartidaEnCurso partida(p, vista, computadora, despachador, ajustes, 1);
  const Principal antes = p;
  if (!partida.Restaurar(*h)) {
    if (!(p.Casillas == antes.Casillas) || p.TableroX() != antes.TableroX())
      Roto("una historia rechazada cambió el juego");
    return 0;
  }
  if (partida.Historia() != *h) Roto("la partida restaurada no cuenta la misma historia");
  while (partida.Deshacer()) {
  }
  while (partida.Rehacer()) {
  }
  return 0;
}
