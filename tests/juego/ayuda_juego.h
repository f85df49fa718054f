// A game under test: a view that writes down what it is told, a computer
// that answers from a script or with the first legal moves, and a
// despachador whose answers run only when the test pumps them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "juego/partida_en_curso.h"
#include "tablero_prueba.h"

// Answers are posted from the search's thread while the test waits on its own, so the mutex guards
// each use of the queue.
class DespachadorManual : public Despachador {
 public:
  void Publicar(std::function<void()> tarea) override {
    std::lock_guard bloqueo(mutex_);
    cola_.push_back(std::move(tarea));
    llegada_.notify_all();
  }
  // Runs what has been posted so far, and what that posts in turn.
  int Bombear() {
    int corridas = 0;
    for (;;) {
      std::function<void()> tarea;
      {
        // The lock covers taking the task out, not running it: a task that posts another would
        // otherwise block on a mutex its own thread holds.
        std::lock_guard bloqueo(mutex_);
        if (cola_.empty()) return corridas;
        tarea = std::move(cola_.front());
        cola_.pop_front();
      }
      tarea();
      ++corridas;
    }
  }
  // Waits for something to be posted, without running it.
  bool EsperarPublicacion() {
    std::unique_lock bloqueo(mutex_);
    // A task posted earlier meets the condition at once. False means ten seconds went by with the
    // queue still empty.
    return llegada_.wait_for(bloqueo, std::chrono::seconds(10), [this] { return !cola_.empty(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable llegada_;
  std::deque<std::function<void()>> cola_;
};

// Plays the first legal moves of the position, the whole turn, at once; or,
// while `retener` is set, waits for it to be cleared or for the stop.
class ComputadoraPrueba : public Computadora {
 public:
  TareaBusqueda Turno(const motor::Posicion& pos, const motor::PeticionMotor&) override {
    // Counted when the turn is asked for, not when the search runs, so a test can tell a new
    // request from a replay.
    ++pedidos;
    // The position is captured by copy, so later moves in the game don't reach the search. `this`
    // is a bare pointer: the computer has to outlive the task.
    return [this, pos](std::stop_token parar) {
      Esperar(parar);
      std::vector<motor::Jugada> jugadas;
      motor::Posicion p = pos;
      const int turno = p.Turno();
      // Follows one side until the turn passes: with two moves a turn it collects two. A winning
      // move is listed but not made, and a side with no moves gets a shorter or empty list.
      while (p.Turno() == turno) {
        motor::ListaJugadas lista;
        p.GenerarJugadas(lista);
        if (lista.cuenta == 0) break;
        jugadas.push_back(lista[0]);
        if (p.Gana(lista[0]) != Victoria::Ninguna) break;
        p.Hacer(lista[0]);
      }
      return jugadas;
    };
  }
  TareaBusqueda Sugerencia(const motor::Posicion& pos, const motor::PeticionMotor&) override {
    return [this, pos](std::stop_token parar) {
      Esperar(parar);
      motor::ListaJugadas lista;
      pos.GenerarJugadas(lista);
      return lista.cuenta ? std::vector<motor::Jugada>{lista[0]} : std::vector<motor::Jugada>{};
    };
  }
  void Preparar(const motor::Posicion&, int nivel) override { preparados.push_back(nivel); }

  void Soltar() {
    std::lock_guard bloqueo(mutex_);
    retener_ = false;
    cambio_.notify_all();
  }
  void Retener() {
    std::lock_guard bloqueo(mutex_);
    retener_ = true;
  }

  int pedidos = 0;
  std::vector<int> preparados;

 private:
  void Esperar(std::stop_token parar) {
    std::unique_lock bloqueo(mutex_);
    std::condition_variable_any& cambio = cambio_;
    // The result is ignored, so a stopped search still returns its moves, and dropping them is
    // left to the game. Waiting on a stop_token needs condition_variable_any.
    cambio.wait(bloqueo, parar, [this] { return !retener_; });
  }
  std::mutex mutex_;
  std::condition_variable_any cambio_;
  bool retener_ = false;
};

// The lists grow in call order over the whole test, so a test that wants the effect of one step
// clears them first.
class VistaPrueba : public VistaPartida {
 public:
  void CasillasCambiadas(const std::vector<int>& casillas) override {
    cambiadas.insert(cambiadas.end(), casillas.begin(), casillas.end());
  }
  void JugadasCambiadas(std::size_t desde) override { listaDesde.push_back(desde); }
  void EstadoCambiado() override { ++estados; }
  void TurnoTerminado(int jugador) override { turnosTerminados.push_back(jugador); }
  void PartidaTerminada(const FinJuego& fin) override { fines.push_back(fin); }
  void Informar(const std::string& texto) override { mensajes.push_back(texto); }
  bool PreguntarTablas() override {
    ++preguntas;
    return aceptarTablas;
  }
  void JugadaComputadoraAnunciada(motor::Jugada jugada) override { anunciadas.push_back(jugada); }
  void SugerenciaEncontrada(motor::Jugada jugada) override { sugerencias.push_back(jugada); }

  std::vector<int> cambiadas;
  std::vector<std::size_t> listaDesde;
  int estados = 0;
  std::vector<int> turnosTerminados;
  std::vector<FinJuego> fines;
  std::vector<std::string> mensajes;
  int preguntas = 0;
  bool aceptarTablas = false;
  std::vector<motor::Jugada> anunciadas;
  std::vector<motor::Jugada> sugerencias;
};

// Everything undo must give back exactly.
struct Foto {
  TablaCasillas casillas;
  int jugadorActual;
  int movRealizados;
  FinJuego fin;
  int turno;
  std::vector<std::uint64_t> huellas;
  int sinCaptura;
  bool ofreceTablas;
  bool operator==(const Foto&) const = default;
};

inline Foto FotoDe(const Principal& p, const PartidaEnCurso& partida) {
  const motor::HistorialPartida& h = partida.Historial();
  // The values fill Foto by position. Neighbouring int fields would swap without an error, so a
  // new field needs the same place in both.
  return {p.Casillas,      p.JugadorActual,       p.MovRealizados,           partida.Fin(),
          partida.Turno(), h.HuellasAnteriores(), h.MovimientosSinCaptura(), h.OfrecerTablas()};
}

class ConPartida : public ::testing::Test {
 protected:
  PartidaEnCurso& Abrir(int lado, const std::vector<Pieza>& piezas, int jugadorActual = 1, int movPorTurno = 1,
                        bool computadora = false) {
    // The Principal is complete before the game is built on it, because opening already prepares
    // the computer and passes a blocked turn.
    estado = TableroCon(lado, piezas, jugadorActual);
    estado.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
    estado.PermitirBanderas = "0";
    estado.Jugador2Computadora = computadora;
    estado.NivelComputadora = 2;
    partida = std::make_unique<PartidaEnCurso>(estado, vista, computadora_, despachador, ajustes, 7);
    despachador.Bombear();
    return *partida;
  }
  // The computer's answer arrives, and its moves are made one by one.
  void DejarJugarALaComputadora() {
    // With two moves a turn, one pass pumps the answer, two more make a move each, and then the
    // person is in turn. The cap of 100 ends a game that never hands the turn back. A failed
    // ASSERT leaves only this helper, not the calling test.
    for (int vuelta = 0; vuelta < 100 && partida->ComputadoraEnTurno(); ++vuelta) {
      if (partida->JugadaAnunciada()) {
        partida->HacerJugadaComputadora();
        continue;
      }
      if (!partida->Pensando()) break;
      ASSERT_TRUE(despachador.EsperarPublicacion());
      despachador.Bombear();
    }
  }

  Principal estado;
  VistaPrueba vista;
  ComputadoraPrueba computadora_;
  DespachadorManual despachador;
  AjustesComputadora ajustes;
  // Null until Abrir. Declared last, so it is destroyed first, while the objects it was given
  // still exist.
  std::unique_ptr<PartidaEnCurso> partida;
};
