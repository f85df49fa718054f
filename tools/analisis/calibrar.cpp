// Measurements behind the analysis's numbers, on games the engine plays
// against itself at the levels that think on one thread (up to 5), whose
// random choice among moves near the best makes every game another.
//
//   vto_calibrar curva [--partidas 400] [--hilos 8] [--niveles 3,4,5] [--lados 5,6,7,8] [--mov 1,2,3]
//                [--iguales 1] [--nodos N] [--semilla 1]
//       Analyses every game and fits the logistic curve of the analysis's
//       scores (for the player in turn) to the games' results: the score at
//       which that player wins three games in four. --iguales 1 gives both
//       sides the same level.
//   vto_calibrar presupuestos [--partidas 24] [--hilos 8] [--nodos 100000,300000,1000000] [--referencia 10000000]
//       The same games analysed with each budget: seconds a position and how
//       far the marks stand from those of the reference budget.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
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

#include "aperturas.h"
#include "engine/evaluacion.h"
#include "engine/motor.h"
#include "juego/analisis.h"
#include "opciones.h"
#include "partida_motor.h"

namespace {

// A game between two of the levels, drawn at random for each side.
partidas_motor::PartidaJugada Partida(std::uint64_t semilla, const Opciones& op) {
  // Both levels are drawn even when iguales is set, so the first side's level for a given seed is
  // the same with and without it.
  std::mt19937_64 azar(semilla);
  const std::vector<int> niveles = op.Lista("niveles", "3,4,5");
  int nivel[2] = {niveles[azar() % niveles.size()], niveles[azar() % niveles.size()]};
  if (op.Numero("iguales", 0)) nivel[1] = nivel[0];
  const Principal inicio = Apertura(semilla, op.Lista("lados", "5,6,7,8"), op.Lista("mov", "1,2,3"));
  motor::Motor computadora(nullptr, 4, 1);
  std::uint64_t vuelta = 0;
  const auto elegir = [&](const motor::Posicion& pos, const motor::HistorialPartida& h) {
    motor::PeticionMotor p;
    p.nivel = nivel[pos.JugadorEnTurno() - 1];
    p.tiempo = std::chrono::milliseconds(200);
    // Each move gets its own seed. Games stop at 300 moves, so game seeds 10 and 11, starting at
    // 79190 and 87109, never reach each other's values.
    p.semilla = semilla * 7919 + vuelta++;
    p.historial = h.HuellasAnteriores();
    return computadora.Sugerir(pos, p);
  };
  return partidas_motor::Jugar(inicio, elegir, 300);
}

// Runs `tarea(i)` for i in 0..n-1 on `hilos` threads.
template <typename F>
void EnHilos(int n, int hilos, F tarea) {
  // The shared counter hands out each index once, so a thread that drew short games simply takes
  // more. `tarea` runs on several threads at once and must lock whatever it shares.
  std::atomic<int> siguiente{0};
  std::vector<std::thread> t;
  for (int h = 0; h < std::max(1, hilos); ++h)
    t.emplace_back([&] {
      for (int i; (i = siguiente++) < n;) tarea(i);
    });
  // The threads hold references to this function's locals, so they must end before it returns.
  for (auto& x : t) x.join();
}

struct Muestra {
  double puntos;
  double resultado;  // for the player in turn: 1, 1/2, 0
  int lado;
  int movPorTurno;
};

// `escala` is the score worth three games in four: puntos = escala gives 1 / (1 + 1/3) = 0.75, 0
// gives 0.5 and -escala gives 0.25.
double Probabilidad(double puntos, double escala) { return 1 / (1 + std::pow(3.0, -puntos / escala)); }

double LogVerosimilitud(const std::vector<Muestra>& m, double escala) {
  double s = 0;
  for (const Muestra& x : m) {
    // Keeps both logarithms finite. A score of 10000 with scale 10 would round p to 1, and a won
    // game would then add 0 * log(0), which is not a number.
    const double p = std::clamp(Probabilidad(x.puntos, escala), 1e-12, 1 - 1e-12);
    // A draw weighs both logarithms by a half, which pulls p towards 0.5.
    s += x.resultado * std::log(p) + (1 - x.resultado) * std::log(1 - p);
  }
  return s;
}

// The scale that makes the results most likely: the likelihood has one peak.
double Ajustar(const std::vector<Muestra>& m) {
  // Golden-section search: the answer always lies between 10 and 5000. With no samples each
  // comparison is a tie, which moves `a`, so the result drifts to 5000.
  double a = 10, b = 5000;
  for (int i = 0; i < 200; ++i) {
    // The first probes are about 1916 and 3094. If the lower one is likelier the peak lies below
    // 3094 and `b` moves there; otherwise `a` moves up to 1916.
    const double c = b - (b - a) / 1.618033988749895, d = a + (b - a) / 1.618033988749895;
    if (LogVerosimilitud(m, c) > LogVerosimilitud(m, d))
      b = d;
    else
      a = c;
  }
  return (a + b) / 2;
}

// Plays and analyses the games in parallel, then pools their samples on one thread for the fit,
// its spread and the tables.
int Curva(const Opciones& op) {
  const int partidas = static_cast<int>(op.Numero("partidas", 400));
  const int hilos = static_cast<int>(op.Numero("hilos", 8));
  const std::uint64_t semilla = static_cast<std::uint64_t>(op.Numero("semilla", 1));
  OpcionesAnalisis opciones;
  if (op.valores.count("nodos"))
    opciones.presupuesto = PresupuestoAnalisis{static_cast<std::uint64_t>(op.Numero("nodos", 0)), 8};
  std::mutex mutex;
  // One slot for each game, filled by index, so the order in which threads finish changes neither
  // the pooled samples nor which games the resampling picks.
  std::vector<std::vector<Muestra>> porPartida(static_cast<std::size_t>(partidas));
  std::array<int, 3> finales{};
  std::array<int, NumeroMarcas> marcas{};
  long long jugadas = 0;
  double segundos = 0;
  EnHilos(partidas, hilos, [&](int i) {
    const partidas_motor::PartidaJugada p = Partida(semilla * 1000003 + static_cast<std::uint64_t>(i), op);
    const std::optional<PartidaAnalizable> a = PartidaParaAnalizar(p.historia);
    // Such a game leaves its slot empty and enters none of the totals, though the printed number
    // of games still includes it.
    if (!a) return;
    const auto inicio = std::chrono::steady_clock::now();
    const AnalisisPartida r = Analizar(*a, opciones);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::vector<Muestra> muestras;
    for (const AnalisisJugada& j : r.jugadas) {
      // Only scores in points that are not already won or lost feed the curve; the marks below
      // still count all the moves.
      if (j.antes.clase != Valoracion::Clase::Puntos || Ganada(j.antes) || Perdida(j.antes)) continue;
      const double resultado = p.ganador == 0 ? 0.5 : p.ganador == j.jugador ? 1 : 0;
      muestras.push_back({static_cast<double>(j.antes.valor), resultado, a->lado, p.historia.movPorTurno});
    }
    // The analysis is done by now, so threads wait for each other only while adding up.
    std::lock_guard bloqueo(mutex);
    porPartida[static_cast<std::size_t>(i)] = std::move(muestras);
    finales[static_cast<std::size_t>(p.ganador)]++;
    for (const AnalisisJugada& j : r.jugadas) marcas[static_cast<std::size_t>(j.marca)]++;
    jugadas += static_cast<long long>(r.jugadas.size());
    segundos += s;
  });
  std::vector<Muestra> todas;
  for (const auto& m : porPartida) todas.insert(todas.end(), m.begin(), m.end());
  const double escala = Ajustar(todas);
  // The spread of the fit, from games drawn again with replacement.
  std::mt19937_64 azar(semilla);
  // Whole games are drawn, not single positions, because the positions of one game share its
  // result and are not independent evidence.
  std::vector<double> escalas;
  for (int b = 0; b < 40; ++b) {
    std::vector<Muestra> remuestra;
    for (int k = 0; k < partidas; ++k) {
      const auto& m = porPartida[azar() % porPartida.size()];
      remuestra.insert(remuestra.end(), m.begin(), m.end());
    }
    escalas.push_back(Ajustar(remuestra));
  }
  std::sort(escalas.begin(), escalas.end());
  std::printf("%d partidas (gana 1: %d, gana 2: %d, tablas o cortadas: %d), %zu posiciones\n", partidas, finales[1],
              finales[2], finales[0], todas.size());
  // Of the 40 sorted scales, indices 1 and 38 leave out one at each end, 2.5% a side.
  std::printf("puntos a 3 de 4: %.0f (95%%: %.0f..%.0f)\n", escala, escalas[1], escalas[38]);
  std::map<int, std::vector<Muestra>> porLado, porMov;
  for (const Muestra& m : todas) {
    porLado[m.lado].push_back(m);
    porMov[m.movPorTurno].push_back(m);
  }
  for (const auto& [lado, m] : porLado) std::printf("  %dx%d: %.0f (%zu)\n", lado, lado, Ajustar(m), m.size());
  for (const auto& [mov, m] : porMov) std::printf("  %d por turno: %.0f (%zu)\n", mov, Ajustar(m), m.size());
  std::printf("  puntos      posiciones  ganadas   curva\n");
  // Bands include their lower edge only: a score of 0 falls in 0..100, not -100..0. Scores outside
  // -600..600 took part in the fit but show in no row. The curve is read at the middle of the
  // band, 50 for 0..100.
  for (int desde = -600; desde < 600; desde += 100) {
    double suma = 0;
    int n = 0;
    for (const Muestra& m : todas)
      if (m.puntos >= desde && m.puntos < desde + 100) {
        suma += m.resultado;
        ++n;
      }
    if (n > 0)
      std::printf("  %4d..%4d  %10d  %6.1f%%  %6.1f%%\n", desde, desde + 100, n, 100 * suma / n,
                  100 * Probabilidad(desde + 50, escala));
  }
  // The seconds are summed over all the threads, so this is the time of one move's analysis, not
  // the run's elapsed time divided by moves.
  std::printf("marcas de %lld jugadas: ?! %d  ? %d  ?? %d; %.3f s por jugada\n", jugadas, marcas[1], marcas[2],
              marcas[3], segundos / static_cast<double>(std::max(1LL, jugadas)));
  return 0;
}

// Each game is played once and analysed with every budget in turn, so the rows differ by budget
// and not by the games drawn.
int Presupuestos(const Opciones& op) {
  const int partidas = static_cast<int>(op.Numero("partidas", 24));
  const int hilos = static_cast<int>(op.Numero("hilos", 8));
  const std::uint64_t semilla = static_cast<std::uint64_t>(op.Numero("semilla", 2));
  std::vector<int> nodos = op.Lista("nodos", "100000,300000,1000000,3000000");
  // The reference goes last and is measured like the rest; its own row compares it with itself,
  // giving 100% equal marks and no difference.
  nodos.push_back(static_cast<int>(op.Numero("referencia", 10000000)));
  const std::size_t referencia = nodos.size() - 1;
  struct Cuenta {
    double segundos = 0;
    // `falsas` counts marks of Error or above where the reference has none, `perdidas` the
    // reverse. A milder mark on either side counts in neither, only as not equal.
    long long posiciones = 0, jugadas = 0, iguales = 0, falsas = 0, perdidas = 0;
    double diferencia = 0;
  };
  std::map<int, std::vector<Cuenta>> porLado;
  std::mutex mutex;
  EnHilos(partidas, hilos, [&](int i) {
    const partidas_motor::PartidaJugada p = Partida(semilla * 1000003 + static_cast<std::uint64_t>(i), op);
    const std::optional<PartidaAnalizable> a = PartidaParaAnalizar(p.historia);
    if (!a) return;
    std::vector<AnalisisPartida> r;
    std::vector<double> s;
    for (int n : nodos) {
      OpcionesAnalisis opciones;
      opciones.presupuesto = PresupuestoAnalisis{static_cast<std::uint64_t>(n), n > 1000000 ? 16u : 4u};
      const auto inicio = std::chrono::steady_clock::now();
      r.push_back(Analizar(*a, opciones));
      s.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    // Looking up a board size may insert it in the map, so that too needs the lock. The resize
    // creates zeroed counts the first time and changes nothing afterwards.
    std::lock_guard bloqueo(mutex);
    auto& cuentas = porLado[a->lado];
    cuentas.resize(nodos.size());
    for (std::size_t b = 0; b < nodos.size(); ++b) {
      Cuenta& c = cuentas[b];
      c.segundos += s[b];
      c.posiciones += static_cast<long long>(a->posiciones.size());
      for (std::size_t k = 0; k < r[b].jugadas.size(); ++k) {
        const AnalisisJugada& j = r[b].jugadas[k];
        // Index k is the same move in both, since all the budgets analysed the same game.
        const AnalisisJugada& ref = r[referencia].jugadas[k];
        ++c.jugadas;
        c.iguales += j.marca == ref.marca;
        c.falsas += j.marca >= Marca::Error && ref.marca == Marca::Ninguna;
        c.perdidas += j.marca == Marca::Ninguna && ref.marca >= Marca::Error;
        c.diferencia += std::abs(j.perdida - ref.perdida);
      }
    }
  });
  for (const auto& [lado, cuentas] : porLado) {
    std::printf("%dx%d\n       nodos  s/posición  marca igual  ?/?? de más  ?/?? de menos  |Δ pérdida|\n", lado, lado);
    for (std::size_t b = 0; b < nodos.size(); ++b) {
      const Cuenta& c = cuentas[b];
      // Divides by at least 1, so a row without moves prints zeros.
      const double n = static_cast<double>(std::max(1LL, c.jugadas));
      std::printf("  %10d  %10.3f  %10.1f%%  %10.1f%%  %12.1f%%  %10.1f\n", nodos[b],
                  c.segundos / static_cast<double>(std::max(1LL, c.posiciones)),
                  100.0 * static_cast<double>(c.iguales) / n, 100.0 * static_cast<double>(c.falsas) / n,
                  100.0 * static_cast<double>(c.perdidas) / n, 100 * c.diferencia / n);
    }
  }
  return 0;
}

}  // namespace

// A new measurement needs a function that takes the options and returns the exit code, with its
// name in this table and in the usage text.
int main(int argc, char** argv) {
  return EjecutarOrden(argc, argv, "uso: vto_calibrar curva|presupuestos [--opcion valor]...",
                       {{"curva", Curva}, {"presupuestos", Presupuestos}});
}
