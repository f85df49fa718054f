// Makes the 5x5 endgame tables and checks them.
//
//   vto_finales --carpeta DIR [--mov 1,2,3,4,5] [--hilos 16] [--piezas 4]
//               [--muestras 300] [--horizonte 9] [--ganadas 40]
//
// For each MovPorTurno: makes (or loads) every table, then compares a sample
// of random positions with a plain search through the rules, and plays a
// sample of won endgames with the top level against itself: each must end
// at the table's distance.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ayuda_motor.h"
#include "engine/motor.h"
#include "fuerza_bruta.h"

namespace {

// Checks the endgame tables against two independent witnesses, a plain search and real play, on
// random positions the tables cover. For each number of moves a turn, main makes the tables first
// and then shares them among worker threads that only query them. Each sample seeds its own
// generator from the moves per turn and its index, so a reported difference can be repeated
// whatever the number of threads. The counters are atomic, and they are read after the threads
// have joined.
Principal FinalAlAzar(std::mt19937_64& azar, int piezas, int movPorTurno) {
  for (;;) {
    Principal p;
    DimensionarTablero(p, 5);
    CalcularPosiciones(p, 240, 1200);
    const int n = ayuda::AlAzar(azar, 2, piezas);
    for (int i = 0; i < n; ++i) {
      Casilla* c;
      do c = &p.Casillas[ayuda::AlAzar(azar, 1, 25)];
      while (c->Jugador != 0);
      // The first two units go to player 1 and player 2, so neither side is ever empty.
      c->Jugador = static_cast<std::uint8_t>(i < 2 ? i + 1 : ayuda::AlAzar(azar, 1, 2));
      // The first two are never flags; each later one is a flag one time in three.
      c->TUnidad =
          static_cast<std::uint8_t>(i >= 2 && ayuda::AlAzar(azar, 0, 2) == 0 ? BAN : ayuda::AlAzar(azar, INF, GEN));
    }
    p.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
    p.PermitirBanderas = "0";
    p.JugadorActual = static_cast<std::uint8_t>(ayuda::AlAzar(azar, 1, 2));
    // Positions in the middle of a turn are drawn too, with 0 to movPorTurno - 1 moves already
    // made.
    p.MovRealizados = static_cast<std::uint8_t>(ayuda::AlAzar(azar, 0, movPorTurno - 1));
    if (motor::CubiertaPorFinales(motor::Posicion::DesdePrincipal(p), piezas)) return p;
  }
}

template <typename F>
void EnParalelo(int total, int hilos, F f) {
  // The counter hands each index to exactly one thread, and fast threads simply take more. f runs
  // on several threads at once, so whatever it shares must be atomic or locked. Joining before the
  // return keeps the captured references valid.
  std::atomic<int> siguiente{0};
  std::vector<std::thread> t;
  for (int h = 0; h < hilos; ++h)
    t.emplace_back([&] {
      for (int i; (i = siguiente++) < total;) f(i);
    });
  for (auto& x : t) x.join();
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> op;
  // Options come in pairs: a last name without a value is ignored, and so is a pair whose first
  // word lacks the dashes.
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strncmp(argv[i], "--", 2) == 0) op[argv[i] + 2] = argv[i + 1];
  auto numero = [&](const char* n, int omision) { return op.count(n) ? std::atoi(op[n].c_str()) : omision; };
  const std::string carpeta = op.count("carpeta") ? op["carpeta"] : "";
  const int hilos = numero("hilos", static_cast<int>(std::thread::hardware_concurrency()));
  const int piezas = numero("piezas", motor::PiezasFinales);
  const int muestras = numero("muestras", 300), horizonte = numero("horizonte", 9), ganadas = numero("ganadas", 40);
  std::vector<int> movimientos;
  std::stringstream lista(op.count("mov") ? op["mov"] : "1,2,3,4,5");
  for (std::string x; std::getline(lista, x, ',');) movimientos.push_back(std::atoi(x.c_str()));

  auto tabla = std::make_shared<motor::TablaFinales>(carpeta, piezas);
  motor::EstadisticasFinales suma;
  for (int m : movimientos) {
    const motor::EstadisticasFinales e = tabla->GenerarTodas(m, hilos);
    std::printf(
        "MovPorTurno %d: %d tablas, %llu estados (%llu ganan, %llu pierden, %llu tablas), %.1f MB, "
        "distancia máxima %d, %.1f s\n",
        m, e.pares, static_cast<unsigned long long>(e.estados), static_cast<unsigned long long>(e.ganadas),
        static_cast<unsigned long long>(e.perdidas), static_cast<unsigned long long>(e.tablas),
        static_cast<double>(e.bytes) / 1e6, e.distanciaMaxima, e.segundos);
    std::fflush(stdout);
    suma.pares += e.pares;
    suma.estados += e.estados;
    suma.bytes += e.bytes;
    suma.segundos += e.segundos;

    // Against a plain search through the rules.
    std::atomic<int> iguales{0}, decididas{0};
    std::mutex mutex;
    EnParalelo(muestras, hilos, [&](int i) {
      std::mt19937_64 azar(static_cast<std::uint64_t>(m) * 1000003 + static_cast<std::uint64_t>(i));
      const Principal p = FinalAlAzar(azar, piezas, m);
      const motor::Posicion pos = motor::Posicion::DesdePrincipal(p);
      // Both can be read without a check, because FinalAlAzar returns only positions the tables
      // cover.
      const std::optional<motor::ValorFinal> v = tabla->Resolver(pos);
      const std::optional<motor::ResultadoFinal> r = tabla->Sondear(pos);
      int esperado = 0;
      // A draw, or an end beyond the horizon, is 0 for the search. With horizon 9, a win in 5 is
      // expected as Seguro - 5, a loss in 4 as 4 - Seguro, and a win in 11 as 0.
      if (v->resultado != motor::ResultadoFinal::Tablas && v->distancia <= horizonte)
        esperado =
            v->resultado == motor::ResultadoFinal::Gana ? ayuda::Seguro - v->distancia : v->distancia - ayuda::Seguro;
      const int visto = ayuda::FuerzaBruta(p, horizonte);
      // The two ways of asking the table must agree with each other as well as with the search.
      if (visto == esperado && r == v->resultado) {
        ++iguales;
      } else {
        // Keeps the lines of different threads apart; the counters do not need it.
        std::lock_guard bloqueo(mutex);
        std::printf("  DIFERENTE muestra %d: tabla %d en %d, búsqueda %d\n", i, static_cast<int>(v->resultado),
                    v->distancia, visto);
      }
      decididas += esperado != 0;
    });
    std::printf("  contra la búsqueda completa a %d movimientos: %d de %d iguales (%d con resultado a la vista)\n",
                horizonte, iguales.load(), muestras, decididas.load());

    // The top level against itself from won endgames of the most units.
    std::atomic<int> exactas{0}, intentos{0};
    EnParalelo(ganadas, hilos, [&](int i) {
      std::mt19937_64 azar(static_cast<std::uint64_t>(m) * 7777 + static_cast<std::uint64_t>(i));
      Principal p;
      std::optional<motor::ValorFinal> v;
      // Draws again until the position has the full number of units and is won for the player in
      // turn.
      do {
        p = FinalAlAzar(azar, piezas, m);
        v = tabla->Resolver(motor::Posicion::DesdePrincipal(p));
      } while (motor::Posicion::DesdePrincipal(p).TotalPiezas() < piezas ||
               v->resultado != motor::ResultadoFinal::Gana);
      // Each game has its own engine, and all of them share the tables.
      motor::Motor computadora(tabla, 1);
      const int ganador = p.JugadorActual;
      int hechos = 0;
      Victoria victoria = Victoria::Ninguna;
      // Stops once the game has run past the table's distance, so a win that is not being reached
      // cannot loop for ever.
      while (victoria == Victoria::Ninguna && hechos <= v->distancia) {
        if (ayuda::PasarSinJugadas(p) == ayuda::Paso::Tablas) break;
        motor::PeticionMotor peticion;
        peticion.tiempo = std::chrono::milliseconds(100);
        for (const motor::Jugada& j : computadora.JugarTurno(motor::Posicion::DesdePrincipal(p), peticion)) {
          victoria = RealizarMovimiento(p, j.origen, j.destino).victoria;
          ++hechos;
          // The win may come before the turn's last move; the rest must not be played.
          if (victoria != Victoria::Ninguna) break;
        }
      }
      ++intentos;
      // Winning is not enough: the player who started must win, and in exactly as many moves as
      // the table says. An earlier win counts as a miss too.
      if (victoria != Victoria::Ninguna && p.JugadorActual == ganador && hechos == v->distancia) ++exactas;
    });
    std::printf("  finales ganados de %d unidades: %d de %d ganados en la distancia de la tabla\n", piezas,
                exactas.load(), intentos.load());
    std::fflush(stdout);
  }
  std::printf("total: %d tablas, %llu estados, %.1f MB, %.1f s\n", suma.pares,
              static_cast<unsigned long long>(suma.estados), static_cast<double>(suma.bytes) / 1e6, suma.segundos);
  return 0;
}
