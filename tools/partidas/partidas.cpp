// Self-play for calibrating the levels, and the engine's own figures.
//
//   vto_partidas partidas --a 3 --b 2 [--partidas 400] [--hilos 16] [--semilla 1]
//                [--tiempo 300] [--lados 5,6,7,8] [--mov 1,2,3] [--finales DIR] [--limite 400]
//                [--hilosMotor 0] [--megas 8]
//       Level a against level b (or "codicioso", a player that takes whatever
//       it can) on seeded armies, each one played twice with colours swapped.
//       hilosMotor: threads of the top level's search, 0 as in the game. In
//       vto_duelo, "anteriorN" is level N of the other version built in.
//   vto_partidas profundidad [--tiempo 1000] [--hilos 1] [--todoElTiempo 0]
//       Depth and nodes a second of the top level reaches in mid-game positions.
//   vto_partidas firma
//       The bench signature checked by the tests.
//   vto_partidas posiciones --salida FILE [the options of partidas]
//       Plays like partidas and writes every position a turn starts from,
//       with how its game ended, for vto_ajustar.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "aperturas.h"
#ifdef VTO_CON_ANTERIOR
#include "anterior.h"
#endif
#include "ayuda_motor.h"
#include "engine/historial.h"
#include "engine/motor.h"
#include "firma.h"
#include "opciones.h"

namespace {

// A level of the engine, or 0 for the player that takes whatever it can.
class Jugador {
 public:
  Jugador(const std::string& nombre, std::shared_ptr<motor::TablaFinales> finales, const Opciones& op)
      : nivel_(Nivel(nombre)),
        tiempo_(op.Numero("tiempo", 300)),
        motor_(std::move(finales), static_cast<std::size_t>(op.Numero("megas", 8)),
               static_cast<int>(op.Numero("hilosMotor", 0))) {
#ifdef VTO_CON_ANTERIOR
    if (nombre.starts_with("anterior"))
      anterior_ =
          std::make_unique<anterior::Computadora>(op.Texto("finales", ""), static_cast<int>(op.Numero("megas", 8)),
                                                  static_cast<int>(op.Numero("hilosMotor", 0)));
#endif
  }

  static int Nivel(const std::string& nombre) {
    if (nombre == "codicioso") return 0;
    return std::atoi(nombre.c_str() + (nombre.starts_with("anterior") ? 8 : 0));
  }

  std::vector<motor::Jugada> Turno(const Principal& principal, const motor::Posicion& pos,
                                   const motor::HistorialPartida& historial, std::uint64_t semilla) {
#ifdef VTO_CON_ANTERIOR
    if (anterior_) {
      std::vector<motor::Jugada> jugadas;
      for (const auto& [origen, destino] :
           anterior_->JugarTurno(principal, nivel_, tiempo_, semilla, historial.HuellasAnteriores()))
        jugadas.push_back({origen, destino});
      return jugadas;
    }
#else
    (void)principal;
#endif
    if (nivel_ > 0) {
      motor::PeticionMotor p;
      p.nivel = nivel_;
      p.tiempo = tiempo_;
      p.semilla = semilla;
      p.historial = historial.HuellasAnteriores();
      return motor_.JugarTurno(pos, p);
    }
    std::mt19937_64 azar(semilla);
    motor::Posicion actual = pos;
    std::vector<motor::Jugada> jugadas;
    const int turno = pos.JugadorEnTurno();
    while (actual.JugadorEnTurno() == turno) {
      motor::ListaJugadas todas, capturas;
      actual.GenerarJugadas(todas);
      actual.GenerarCapturas(capturas);
      if (todas.cuenta == 0) break;
      motor::Jugada j = capturas.cuenta ? capturas[static_cast<int>(azar() % static_cast<unsigned>(capturas.cuenta))]
                                        : todas[static_cast<int>(azar() % static_cast<unsigned>(todas.cuenta))];
      for (const motor::Jugada& c : capturas)
        if (actual.Gana(c) != Victoria::Ninguna) j = c;
      jugadas.push_back(j);
      if (actual.Gana(j) != Victoria::Ninguna) break;
      actual.Hacer(j);
    }
    return jugadas;
  }

 private:
  int nivel_;
  std::chrono::milliseconds tiempo_;
  motor::Motor motor_;
#ifdef VTO_CON_ANTERIOR
  std::unique_ptr<anterior::Computadora> anterior_;
#endif
};

// The order matters: Partidas uses the value as an index into its per-size counts, which are
// printed as wins, draws and losses of A.
enum class Final { GanaA, Tablas, GanaB };

struct Partida {
  Final final;
  int movimientos;
  int lado;
};

// A position as one line for vto_ajustar: side, moves a turn, player in
// turn, moves left, then the squares row by row (B I C E G for player 1,
// b i c e g for player 2, '.' empty).
std::string Texto(const motor::Posicion& pos) {
  std::string t = std::to_string(pos.Lado()) + ' ' + std::to_string(pos.MovPorTurno()) + ' ' +
                  std::to_string(pos.JugadorEnTurno()) + ' ' + std::to_string(pos.Restantes()) + ' ';
  for (int k = 1; k <= pos.TotalCasillas(); ++k)
    t += pos.TipoEn(k) == 0 ? '.' : (pos.JugadorEn(k) == 2 ? "?biceg" : "?BICEG")[pos.TipoEn(k)];
  return t;
}

// `posiciones`, when given, gets each position a turn starts from.
Partida Jugar(int indice, Jugador& a, Jugador& b, const Opciones& op, std::vector<std::string>* posiciones = nullptr) {
  const std::uint64_t semilla = static_cast<std::uint64_t>(op.Numero("semilla", 1));
  Principal p = Apertura(semilla * 100003 + static_cast<std::uint64_t>(indice / 2), op.Lista("lados", "5,6,7,8"),
                         op.Lista("mov", "1,2,3"));
  const bool aEsUno = indice % 2 == 0;
  motor::HistorialPartida historial;
  historial.Empezar(p);
  const int limite = static_cast<int>(op.Numero("limite", 400));
  int hechos = 0;
  while (hechos < limite) {
    if (ayuda::PasarSinJugadas(p) == ayuda::Paso::Tablas) break;
    const motor::Posicion pos = motor::Posicion::DesdePrincipal(p);
    if (posiciones) posiciones->push_back(Texto(pos));
    const int quien = p.JugadorActual;
    Jugador& juega = (quien == 1) == aEsUno ? a : b;
    const std::vector<motor::Jugada> jugadas = juega.Turno(
        p, pos, historial, semilla ^ (static_cast<std::uint64_t>(indice) << 20) ^ static_cast<std::uint64_t>(hechos));
    if (jugadas.empty()) break;
    for (const motor::Jugada& j : jugadas) {
      const ResultadoJugada r = RealizarMovimiento(p, j.origen, j.destino);
      if (!r.realizada) {
        std::fprintf(stderr, "jugada ilegal %d->%d en la partida %d\n", j.origen, j.destino, indice);
        std::exit(2);
      }
      ++hechos;
      if (r.victoria != Victoria::Ninguna)
        return {(quien == 1) == aEsUno ? Final::GanaA : Final::GanaB, hechos, p.TableroX()};
      historial.Anotar(p);
      if (historial.OfrecerTablas()) return {Final::Tablas, hechos, p.TableroX()};
    }
  }
  return {Final::Tablas, hechos, p.TableroX()};
}

// Plays games 0 to --partidas - 1 of a against b on --hilos threads and hands
// each to `anotar`, one at a time: its number, how it went and, when
// `conPosiciones`, the positions its turns started from.
template <typename Anotar>
void JugarTodas(const Opciones& op, const std::string& nombreA, const std::string& nombreB, bool conPosiciones,
                Anotar anotar) {
  const int total = static_cast<int>(op.Numero("partidas", 400));
  const int hilos = static_cast<int>(op.Numero("hilos", std::thread::hardware_concurrency()));
  auto finales = std::make_shared<motor::TablaFinales>(op.Texto("finales", ""));
  std::atomic<int> siguiente{0};
  std::mutex mutex;
  std::vector<std::thread> trabajadores;
  for (int h = 0; h < std::max(1, hilos); ++h)
    trabajadores.emplace_back([&] {
      Jugador a(nombreA, finales, op), b(nombreB, finales, op);
      for (int i; (i = siguiente++) < total;) {
        std::vector<std::string> posiciones;
        const Partida r = Jugar(i, a, b, op, conPosiciones ? &posiciones : nullptr);
        std::lock_guard bloqueo(mutex);
        anotar(i, r, posiciones);
      }
    });
  for (auto& t : trabajadores) t.join();
}

// Each game's positions and its end for player 1: 1 won, 0.5 drawn, 0 lost.
int Posiciones(const Opciones& op) {
  std::FILE* salida = std::fopen(op.Texto("salida", "posiciones.txt").c_str(), "w");
  if (!salida) return 1;
  JugarTodas(op, op.Texto("a", "6"), op.Texto("b", "6"), true,
             [&](int i, const Partida& r, const std::vector<std::string>& posiciones) {
               const bool aEsUno = i % 2 == 0;
               const char* paraUno = r.final == Final::Tablas ? "0.5" : (r.final == Final::GanaA) == aEsUno ? "1" : "0";
               for (const std::string& t : posiciones) std::fprintf(salida, "%s %s\n", paraUno, t.c_str());
             });
  return std::fclose(salida) == 0 ? 0 : 1;
}

int Partidas(const Opciones& op) {
  const std::string nombreA = op.Texto("a", "1");
  const std::string nombreB = op.Texto("b", "codicioso");
  int gana = 0, tablas = 0, pierde = 0;
  long movimientos = 0;
  std::map<int, std::array<int, 3>> porLado;
  // Each army is played twice with colours swapped: what each pair gave.
  std::map<int, std::vector<Final>> pares;
  const auto inicio = std::chrono::steady_clock::now();
  JugarTodas(op, nombreA, nombreB, false, [&](int i, const Partida& r, const std::vector<std::string>&) {
    (r.final == Final::GanaA ? gana : r.final == Final::Tablas ? tablas : pierde)++;
    porLado[r.lado][static_cast<std::size_t>(r.final)]++;
    pares[i / 2].push_back(r.final);
    movimientos += r.movimientos;
  });
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

  const double n = gana + tablas + pierde;
  const double puntos = (gana + 0.5 * tablas) / n;
  const double varianza =
      (gana * std::pow(1 - puntos, 2) + tablas * std::pow(0.5 - puntos, 2) + pierde * std::pow(puntos, 2)) / n;
  const double error = 1.96 * std::sqrt(varianza / n);
  auto elo = [](double s) { return s <= 0 ? -999.0 : s >= 1 ? 999.0 : -400.0 * std::log10(1.0 / s - 1.0); };
  std::printf("%s contra %s: +%d =%d -%d de %d  puntos %.1f%% (%.1f..%.1f)  Elo %+.0f (%+.0f..%+.0f)\n",
              nombreA.c_str(), nombreB.c_str(), gana, tablas, pierde, static_cast<int>(n), 100 * puntos,
              100 * (puntos - error), 100 * (puntos + error), elo(puntos), elo(puntos - error), elo(puntos + error));
  for (const auto& [lado, r] : porLado) std::printf("  %dx%d: +%d =%d -%d\n", lado, lado, r[0], r[1], r[2]);
  // A pair each side won once is an army that decided the game, whoever had it.
  int ambasA = 0, repartidas = 0, ambasB = 0, otras = 0;
  for (const auto& [par, dos] : pares) {
    if (dos.size() != 2) continue;
    const int a = (dos[0] == Final::GanaA) + (dos[1] == Final::GanaA);
    const int b = (dos[0] == Final::GanaB) + (dos[1] == Final::GanaB);
    (a == 2 ? ambasA : b == 2 ? ambasB : a == 1 && b == 1 ? repartidas : otras)++;
  }
  std::printf("  pares: %s gana las dos %d, una cada uno %d, %s las dos %d, con tablas %d\n", nombreA.c_str(), ambasA,
              repartidas, nombreB.c_str(), ambasB, otras);
  std::printf("  %.1f movimientos por partida, %.0f s\n", static_cast<double>(movimientos) / n, segundos);
  return 0;
}

int Profundidad(const Opciones& op) {
  const std::chrono::milliseconds tiempo(op.Numero("tiempo", 1000));
  const int hilos = static_cast<int>(op.Numero("hilos", 1));
  // As the top level thinks: to the end of the time, not only while a new depth may still fit.
  const bool todoElTiempo = op.Numero("todoElTiempo", 0) != 0;
  // An even game: the same army on both sides, nobody about to win.
  static const std::vector<std::string> medio5 = {"g.b.c", ".i.e.", ".....", ".E.I.", "C.B.G"};
  struct Caso {
    const char* nombre;
    const std::vector<std::string>* tablero;
    int movPorTurno;
  } casos[] = {{"5x5 medio juego", &medio5, 1},
               {"8x8 medio juego", &ayuda::Medio8, 1},
               {"8x8 medio juego, 3 por turno", &ayuda::Medio8, 3},
               {"8x8 inicio", &ayuda::Inicio8, 1}};
  for (const Caso& c : casos) {
    motor::Motor computadora(nullptr, 64);
    motor::LimitesBusqueda limites;
    limites.tiempo = tiempo;
    limites.todoElTiempo = todoElTiempo;
    const motor::ResultadoBusqueda r =
        computadora.Buscar(ayuda::PosicionDibujo(*c.tablero, c.movPorTurno), limites, {}, {}, hilos);
    std::printf("%-30s profundidad %2d  %9llu nodos  %.2f s  %.2f M nodos/s  puntos %d\n", c.nombre, r.profundidad,
                static_cast<unsigned long long>(r.nodos), r.segundos, static_cast<double>(r.nodos) / r.segundos / 1e6,
                r.puntuacion);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return EjecutarOrden(argc, argv, "uso: vto_partidas partidas|posiciones|profundidad|firma [--opcion valor]...",
                       {{"partidas", Partidas},
                        {"posiciones", Posiciones},
                        {"profundidad", Profundidad},
                        {"firma", [](const Opciones&) {
                           std::printf("%llu\n", static_cast<unsigned long long>(ayuda::NodosFirma()));
                           return 0;
                         }}});
}
