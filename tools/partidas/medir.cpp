// Figures of the engine that the benchmarks of one call cannot give: each
// run measures one thing, so that a whole-process timer can compare builds.
//
//   vto_medir profundidad --caso 0..3 [--hilos 1]   time to a fixed depth
//   vto_medir memoria --nivel N [--tiempo 300] [--semilla 7]  RSS after a whole game on 5x5
//   vto_medir pausa                                 what the window thread spends on a first move of level 6
//   vto_medir finales [--mov 1]                     time to make a 5x5 game's endgame tables in the background
//   vto_medir tiempo [--tiempo 3000] [--hilos 4] [--turnos 40]  how much of its time a level-6 turn uses
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "aperturas.h"
#include "ayuda_motor.h"
#include "engine/historial.h"
#include "engine/motor.h"

namespace {

// The engine as the game makes it: the table by level, unless an old build
// that fixes it at 32 MB.
#ifdef VTO_MOTOR_VIEJO
std::shared_ptr<motor::Motor> NuevoMotor(std::shared_ptr<motor::TablaFinales> f) {
  return std::make_shared<motor::Motor>(std::move(f), 32);
}
#else
std::shared_ptr<motor::Motor> NuevoMotor(std::shared_ptr<motor::TablaFinales> f) {
  return std::make_shared<motor::Motor>(std::move(f), 0);
}
#endif

long KibRss() {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);)
    if (linea.rfind("VmRSS:", 0) == 0) return std::atol(linea.c_str() + 6);
  return -1;
}

struct Caso {
  const char* nombre;
  const std::vector<std::string>* tablero;
  int movPorTurno;
  int profundidad;
};
// 5x5 middle game, 6x6 opening, 8x8 opening, 7x7 with three moves a turn.
// An even 5x5 game: the same army on both sides, nobody about to win.
const std::vector<std::string> Medio5Igualado = {"g.b.c", ".i.e.", ".....", ".E.I.", "C.B.G"};
const Caso Casos[] = {{"5x5 medio juego", &Medio5Igualado, 1, 15},
                      {"6x6 inicio", &ayuda::Inicio6, 1, 13},
                      {"8x8 inicio", &ayuda::Inicio8, 1, 12},
                      {"7x7 tres por turno", &ayuda::Medio7, 3, 13}};

int Profundidad(int caso, int hilos) {
  const Caso& c = Casos[caso];
  motor::Motor computadora(nullptr, 32);
  motor::LimitesBusqueda limites;
  limites.profundidad = c.profundidad;
#ifdef VTO_MOTOR_VIEJO
  (void)hilos;
  const motor::ResultadoBusqueda r = computadora.Buscar(ayuda::PosicionDibujo(*c.tablero, c.movPorTurno), limites);
#else
  const motor::ResultadoBusqueda r =
      computadora.Buscar(ayuda::PosicionDibujo(*c.tablero, c.movPorTurno), limites, {}, {}, hilos);
#endif
  std::printf("%s: profundidad %d, %llu nodos, %.3f s, jugada %d->%d, puntos %d\n", c.nombre, r.profundidad,
              static_cast<unsigned long long>(r.nodos), r.segundos, r.jugada.origen, r.jugada.destino, r.puntuacion);
  return 0;
}

// One whole game of the level against itself on one engine, as a game
// against the computer with hints would use it.
int Memoria(int nivel, int milisegundos, int semilla) {
  const long alEmpezar = KibRss();
  auto motor = NuevoMotor(std::make_shared<motor::TablaFinales>());
  Principal p = Apertura(static_cast<std::uint64_t>(semilla), {5}, {1});
  motor::HistorialPartida historial;
  historial.Empezar(p);
  int hechos = 0;
  while (hechos < 300) {
    if (ayuda::PasarSinJugadas(p) == ayuda::Paso::Tablas) break;
    motor::PeticionMotor peticion;
    peticion.nivel = nivel;
    peticion.tiempo = std::chrono::milliseconds(milisegundos);
    peticion.semilla = static_cast<std::uint64_t>(hechos);
    peticion.historial = historial.HuellasAnteriores();
    const auto jugadas = motor->JugarTurno(motor::Posicion::DesdePrincipal(p), peticion);
    if (jugadas.empty()) break;
    bool fin = false;
    for (const motor::Jugada& j : jugadas) {
      const ResultadoJugada r = RealizarMovimiento(p, j.origen, j.destino);
      ++hechos;
      historial.Anotar(p);
      if (r.victoria != Victoria::Ninguna || historial.OfrecerTablas()) fin = true;
    }
    if (fin) break;
  }
  const long alTerminar = KibRss();
#ifndef VTO_MOTOR_VIEJO
  motor->Liberar();  // the game window closes
#endif
  std::printf(
      "nivel %d: %d movimientos, RSS al empezar %ld KiB, al terminar %ld KiB (%+ld), cerrado el juego %ld KiB\n", nivel,
      hechos, alEmpezar, alTerminar, alTerminar - alEmpezar, KibRss());
  return 0;
}

// What the window thread does at the first computer move of level 6 on
// 5x5: make the tables and the engine, copy the board, start the tables'
// threads. The search itself runs on the worker thread.
int Pausa() {
  double peor = 0, total = 0;
  constexpr int Veces = 20;
  const Principal p = ayuda::Dibujo(ayuda::Inicio5);
  for (int i = 0; i < Veces; ++i) {
    const auto inicio = std::chrono::steady_clock::now();
    auto finales = std::make_shared<motor::TablaFinales>();
    auto motor = NuevoMotor(finales);
    const motor::Posicion pos = motor::Posicion::DesdePrincipal(p);
    finales->Preparar(pos);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    peor = std::max(peor, ms);
    total += ms;
  }
  std::printf("hilo de la ventana en la primera jugada: media %.3f ms, peor %.3f ms\n", total / Veces, peor);
  return 0;
}

// The tables a 5x5 game of `movPorTurno` reaches, made as the game makes
// them in the background, in memory.
int Finales(int movPorTurno) {
  const auto inicio = std::chrono::steady_clock::now();
  motor::TablaFinales finales;
  finales.Preparar(ayuda::PosicionDibujo(ayuda::Inicio5, movPorTurno));
  finales.EsperarPreparacion();
  std::printf("tablas de finales para %d por turno: %.2f s\n", movPorTurno,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
  return 0;
}

// Level-6 turns from seeded openings a few moves in (sides 5 to 8, 1 to 3
// moves a turn): the wall time of each turn against the time it was given.
int Tiempo(int milisegundos, int hilos, int turnos) {
  double suma = 0, menor = 1e9, mayor = 0;
  int pasados = 0;
  for (int t = 0; t < turnos; ++t) {
    Principal p = Apertura(500 + static_cast<std::uint64_t>(t), {5, 6, 7, 8}, {1, 2, 3});
#ifdef VTO_MOTOR_VIEJO
    (void)hilos;
    motor::Motor computadora(nullptr, 32);
#else
    motor::Motor computadora(nullptr, 0, hilos);
#endif
    motor::PeticionMotor rapida;
    rapida.nivel = 1;
    for (int k = 0; k < 4; ++k) {
      if (ayuda::PasarSinJugadas(p) == ayuda::Paso::Tablas) break;
      for (const motor::Jugada& j : computadora.JugarTurno(motor::Posicion::DesdePrincipal(p), rapida))
        RealizarMovimiento(p, j.origen, j.destino);
    }
    motor::PeticionMotor peticion;
    peticion.nivel = 6;
    peticion.tiempo = std::chrono::milliseconds(milisegundos);
    const auto inicio = std::chrono::steady_clock::now();
    const auto jugadas = computadora.JugarTurno(motor::Posicion::DesdePrincipal(p), peticion);
    const double parte =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() / milisegundos;
    std::printf("turno %d (%zu jugadas): %.4f del tiempo (%+.1f ms)\n", t, jugadas.size(), parte,
                (parte - 1) * milisegundos);
    suma += parte;
    menor = std::min(menor, parte);
    mayor = std::max(mayor, parte);
    pasados += parte > 1 ? 1 : 0;
  }
  std::printf(
      "nivel 6 a %d ms en %d hilos: media %.3f del tiempo, menor %.3f, mayor %.3f (%+.1f ms), %d de %d turnos "
      "pasados\n",
      milisegundos, hilos, suma / turnos, menor, mayor, (mayor - 1) * milisegundos, pasados, turnos);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: vto_medir profundidad|memoria|pausa|finales [--opcion valor]...\n");
    return 1;
  }
  std::map<std::string, int> op;
  for (int i = 2; i + 1 < argc; i += 2)
    if (std::strncmp(argv[i], "--", 2) == 0)
      op.insert_or_assign(std::string(argv[i]).substr(2), std::atoi(argv[i + 1]));
  auto valor = [&](const char* n, int omision) { return op.count(n) ? op[n] : omision; };
  const std::string orden = argv[1];
  if (orden == "profundidad") return Profundidad(std::clamp(valor("caso", 0), 0, 3), valor("hilos", 1));
  if (orden == "memoria") return Memoria(valor("nivel", 1), valor("tiempo", 300), valor("semilla", 7));
  if (orden == "pausa") return Pausa();
  if (orden == "finales") return Finales(valor("mov", 1));
  if (orden == "tiempo") return Tiempo(valor("tiempo", 3000), valor("hilos", 4), valor("turnos", 40));
  std::fprintf(stderr, "orden desconocida: %s\n", orden.c_str());
  return 1;
}
