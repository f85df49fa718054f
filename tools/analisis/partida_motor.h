// Games the engine plays against itself, kept as the game keeps a story:
// every move made through PartidaEnCurso, as a person's click would make it.
// For the analysis's calibration and its benchmark.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/historial.h"
#include "engine/posicion.h"
#include "juego/historia.h"
#include "juego/partida_en_curso.h"

namespace partidas_motor {

class SinComputadora : public Computadora {
 public:
  TareaBusqueda PensarTurno(const motor::Posicion&, const motor::PeticionMotor&) override { return {}; }
  TareaBusqueda Sugerencia(const motor::Posicion&, const motor::PeticionMotor&) override { return {}; }
  void Preparar(const motor::Posicion&, int) override {}
};

class DespachadorEnCola : public Despachador {
 public:
  void Publicar(std::function<void()> tarea) override { cola_.push_back(std::move(tarea)); }
  void Bombear() {
    while (!cola_.empty()) {
      auto tarea = std::move(cola_.front());
      cola_.pop_front();
      tarea();
    }
  }

 private:
  std::deque<std::function<void()>> cola_;
};

// Chooses the next unit move of the player in turn; nothing ends the game there.
using Eleccion = std::function<std::optional<motor::Jugada>(const motor::Posicion&, const motor::HistorialPartida&)>;

struct PartidaJugada {
  HistoriaPartida historia;
  int ganador = 0;  // 0: drawn, or stopped by a repetition or `maximo`
};

// Two people's game from `inicio`, both sides' moves chosen by `elegir`,
// until it ends, repeats itself or reaches `maximo` moves.
inline PartidaJugada Jugar(Principal inicio, const Eleccion& elegir, int maximo) {
  VistaPartida vista;
  SinComputadora computadora;
  DespachadorEnCola despachador;
  AjustesComputadora ajustes;
  PartidaEnCurso partida(inicio, vista, computadora, despachador, ajustes, 1, Asientos{});
  despachador.Bombear();
  for (int n = 0; n < maximo && !partida.Terminada() && !partida.Historial().OfrecerTablas(); ++n) {
    const std::optional<motor::Jugada> j = elegir(motor::Posicion::DesdePrincipal(inicio), partida.Historial());
    if (!j || !partida.QuiereMover(inicio.JugadorActual, j->origen, j->destino)) break;
    despachador.Bombear();
  }
  return {partida.Historia(), partida.Fin().ganador};
}

// The story with only its first `jugadas` moves.
inline HistoriaPartida Recortada(HistoriaPartida h, std::size_t jugadas) {
  if (h.pasos.size() > jugadas) h.pasos.resize(jugadas);
  h.hechas = std::min(h.hechas, h.pasos.size());
  h.guardadaEn.reset();
  return h;
}

}  // namespace partidas_motor
