// A game under test: a view that writes down what it is told, with the
// scripted computer and the hand-pumped despachador of computadora_prueba.h.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "computadora_prueba.h"
#include "juego/partida_en_curso.h"
#include "tablero_prueba.h"

// Nothing here is cleared, so a test sees what was told since the view was built, across several
// games if Abrir runs more than once. Order is kept within one kind of call, not between kinds.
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
  // Answers at once from aceptarTablas, which a test sets beforehand; left alone, the draw is
  // refused.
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

// p must be the state that partida plays on, or the picture mixes two games. The values match
// Foto's fields by position, and two swapped ints would still compile.
inline Foto FotoDe(const Principal& p, const PartidaEnCurso& partida) {
  const motor::HistorialPartida& h = partida.Historial();
  return {p.Casillas,
          p.JugadorActual,
          p.MovRealizados,
          partida.Fin(),
          partida.NumeroTurno(),
          h.HuellasAnteriores(),
          h.MovimientosSinCaptura(),
          h.OfrecerTablas()};
}

class ConPartida : public ::testing::Test {
 protected:
  PartidaEnCurso& Abrir(int lado, const std::vector<Pieza>& piezas, int jugadorActual = 1, int movPorTurno = 1,
                        bool computadora = false, const char* permitirBanderas = "0") {
    estado = TableroCon(lado, piezas, jugadorActual);
    estado.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
    estado.PermitirBanderas = permitirBanderas;
    estado.Jugador2Computadora = computadora;
    estado.NivelComputadora = 2;
    // estado is filled in first because the game is built on it. On a second Abrir the old game is
    // destroyed only once the new one exists.
    partida = std::make_unique<PartidaEnCurso>(estado, vista, computadora_, despachador, ajustes, 7);
    despachador.Bombear();
    return *partida;
  }
  // The computer's answer arrives, and its moves are made one by one.
  void DejarJugarALaComputadora() {
    // A move still being searched takes two rounds: one waits and pumps, the next finds it
    // announced and makes it. The limit of 100 keeps a computer that never gives up the turn from
    // hanging the test.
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
  // Declared last so that it is destroyed first, while the members it was built from still exist.
  std::unique_ptr<PartidaEnCurso> partida;
};
