// Two processes play seeded random games against each other through one
// shared file, each ticking its network player every few milliseconds. The
// games are deterministic given their seeds, so every final position and
// winner is known beforehand from a local replay: a lost or repeated turn
// shows up as a different ending, and as a turn sent that never arrived.
//
//   vto_soak_red [--partidas 50] [--desde 0] [--semilla 1] [--fallos 0.05]
//                [--carpeta1 A --carpeta2 B] [--tope 600] [--segundos-por-partida 120]
//
// starts both sides (itself with --lado 1 and --lado 2), waits for them and
// compares what they wrote down. Each side plays on the file in its own
// folder; by default both folders are one, and two folders kept in step by a
// sync service (scripts/pareja-syncthing.sh) put the service in between.
// --tope takes only games of at most that many moves; --desde starts at that
// game of the seed, which plays as it does within the whole run.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "carpeta_prueba.h"
#include "core/disco.h"
#include "lado_red.h"
#include "rules/movimiento.h"

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

// Also the hard ceiling in Repetir, so a --tope above 600 admits no longer games.
constexpr int TopeMovimientos = 600;

struct Opciones {
  int partidas = 50;
  int desde = 0;  // the first game's number
  unsigned semilla = 1;
  double fallos = 0.0;
  int lado = 0;  // 0: start both sides
  int tope = TopeMovimientos;
  int segundosPorPartida = 120;
  std::string carpeta;      // where the two sides leave their records: never synced
  std::string carpetas[2];  // of the shared file, for sides 1 and 2
};

long long Nanosegundos() {
  // The monotonic clock is one for every process of the machine.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Reloj::now().time_since_epoch()).count();
}

struct Jugada {
  int origen, destino;
};

// semilla seeds the choices of both players, and inicial is the text side 1 puts on the shared
// file. The replay fields are filled by Repetir when the game ends in a win.
struct Partida {
  std::uint32_t semilla = 0;
  Principal inicial;
  // The local replay.
  std::string casillasFinales;
  int ganador = 0;
  int movimientos = 0;
};

// Leer reads the records word by word with >>, so a position must fit on one line; each line end
// becomes a bar.
std::string SinFinDeLinea(std::string t) {
  for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos;) t.replace(i, 2, "|");
  return t;
}

// The square lines only: a received win reads the player line as 11 or 12.
std::string Casillas(const Principal& p) {
  const std::string t = TextoPartida(p);
  // Starting the search at size - 3 skips the final line end and finds the one before the last
  // line; the + 2 keeps that one. The text must end in a line end and hold at least two lines:
  // "a\r\nb\r\n" has size 6, rfind gives 1, and the result is "a|".
  return SinFinDeLinea(t.substr(0, t.rfind("\r\n", t.size() - 3) + 2));
}

// Both armies, mirrored, in the two home rows of each side.
Principal Disposicion(std::mt19937& azar) {
  // The order of the draws from azar is part of the game: adding, removing or moving one changes
  // the games that a seed gives, in the replay and on both sides alike.
  Principal p;
  // Boards of 5 to 8 squares a side.
  const int lado = 5 + static_cast<int>(azar() % 4);
  DimensionarTablero(p, lado);
  CalcularPosiciones(p, TopTableroTwips, LeftTableroTwips);
  p.PermitirBanderas = azar() % 3 == 0 ? "1" : "0";
  p.MovPorTurno = static_cast<std::uint8_t>(1 + azar() % 3);
  std::vector<int> casas;
  // Player 1's two home rows are the highest-numbered squares: with side 5 and 25 squares, k runs
  // from 16 to 25.
  for (int k = p.TotalCasillas() - 2 * lado + 1; k <= p.TotalCasillas(); ++k) casas.push_back(k);
  std::shuffle(casas.begin(), casas.end(), azar);
  // One piece of each type, perhaps a second BAN and up to three extras: 9 pieces at most, which
  // still fit in the 10 home squares of the smallest board. A longer list would read past the end
  // of casas.
  std::vector<int> tipos = {BAN, INF, CAB, ELE, GEN};
  if (p.PermitirBanderas == "1") tipos.push_back(BAN);
  const int extra = static_cast<int>(azar() % 4);
  // Draws one of four consecutive type codes starting at INF, so BAN must stay out of that range
  // for the number of flags to be as set above.
  for (int i = 0; i < extra; ++i) tipos.push_back(INF + static_cast<int>(azar() % 4));
  for (std::size_t i = 0; i < tipos.size(); ++i) {
    const int k = casas[i];
    for (const auto& [casilla, jugador] : {std::pair{k, 1}, std::pair{CasillaSimetrica(p, k), 2}}) {
      p.Casillas[casilla].Jugador = static_cast<std::uint8_t>(jugador);
      p.Casillas[casilla].TUnidad = static_cast<std::uint8_t>(tipos[i]);
    }
  }
  p.JugadorActual = static_cast<std::uint8_t>(1 + azar() % 2);
  return p;
}

// The larger of the row gap and the column gap, so a diagonal step counts as one: 3 rows and 1
// column apart give 3.
int Distancia(const Principal& p, int a, int b) {
  return std::max(std::abs(FilaDeCasilla(p, a) - FilaDeCasilla(p, b)),
                  std::abs(ColumnaDeCasilla(p, a) - ColumnaDeCasilla(p, b)));
}

// A player who mostly wins when he can, captures when he can and otherwise
// heads for the enemy flags; the choice depends only on the board and his
// own random sequence, so a replay makes the same choice.
std::optional<Jugada> ElegirJugada(const Principal& p, std::mt19937& azar) {
  // One move may stand in several lists. The random pick is an index into a list, so the order in
  // which squares are scanned and moves are added matters for the replay as much as the seed does.
  std::vector<Jugada> todas, ganadoras, capturas, avances;
  const int enemigo = Enemigo(p.JugadorActual);
  for (int o = 1; o <= p.TotalCasillas(); ++o) {
    if (!PuedeSeleccionarse(p, o)) continue;
    for (int d : CasillasPermitidas(p, o)) {
      todas.push_back({o, d});
      if (ComprobarVictoria(p, o, d) != Victoria::Ninguna) ganadoras.push_back({o, d});
      if (p.Casillas[d].Jugador == enemigo) capturas.push_back({o, d});
      // The move counts as an advance if it comes nearer to at least one enemy flag; the break
      // keeps it from being added twice when it nears two.
      for (int b = 1; b <= p.TotalCasillas(); ++b) {
        if (p.Casillas[b].Jugador == enemigo && p.Casillas[b].TUnidad == BAN &&
            Distancia(p, d, b) < Distancia(p, o, b)) {
          avances.push_back({o, d});
          break;
        }
      }
    }
  }
  if (todas.empty()) return std::nullopt;
  // One throw serves all three tests. A win is taken on 0 to 8, a capture on 0 to 5, an advance on
  // 0 to 6, and what is left falls to any move. With captures and advances but no win, a 6 passes
  // over the capture and advances, while a 7 picks from all moves. A call that finds a move uses
  // two draws, this one and the index.
  const auto tirada = static_cast<unsigned>(azar() % 10);
  const auto una = [&](const std::vector<Jugada>& v) { return v[azar() % v.size()]; };
  if (!ganadoras.empty() && tirada < 9) return una(ganadoras);
  if (!capturas.empty() && tirada < 6) return una(capturas);
  if (!avances.empty() && tirada < 7) return una(avances);
  return una(todas);
}

// Each player has a sequence of his own, so a side can make its choices without knowing how many
// draws the other has used.
std::mt19937 AzarDelLado(std::uint32_t semilla, int lado) {
  std::seed_seq s{semilla, static_cast<std::uint32_t>(lado)};
  return std::mt19937(s);
}

// Plays the game on one board, both players taking their own sequences.
bool Repetir(Partida& partida) {
  // Played on a copy, because partida.inicial must stay as the starting position that goes on the
  // file.
  Principal p = partida.inicial;
  // Element 0 is a filler, so that the player number, 1 or 2, is the index.
  std::mt19937 azar[3] = {{}, AzarDelLado(partida.semilla, 1), AzarDelLado(partida.semilla, 2)};
  for (int n = 1; n <= TopeMovimientos; ++n) {
    // Kept before the move, since the move may pass the turn and the winner is the one who made
    // it.
    const int mueve = p.JugadorActual;
    const auto jugada = ElegirJugada(p, azar[mueve]);
    // A player left without moves makes the game unusable, and PartidaNumero goes on to the next
    // candidate.
    if (!jugada) return false;
    const ResultadoJugada r = RealizarMovimiento(p, jugada->origen, jugada->destino);
    if (r.victoria != Victoria::Ninguna) {
      partida.casillasFinales = Casillas(p);
      partida.ganador = mueve;
      partida.movimientos = n;
      return true;
    }
  }
  return false;
}

// The n-th game of a seed: the first of its candidates that ends within `tope` moves.
Partida PartidaNumero(unsigned semilla, int n, int tope) {
  // The same three arguments give the same game in the launcher and in both sides, so no
  // description of it has to travel between them. The loop ends only when a candidate qualifies.
  for (std::uint32_t intento = 0;; ++intento) {
    Partida partida;
    std::seed_seq s{semilla, static_cast<unsigned>(n), intento};
    std::mt19937 azar(s);
    // Drawn before the layout, from the same generator; swapping the two lines would give other
    // games.
    partida.semilla = static_cast<std::uint32_t>(azar());
    partida.inicial = Disposicion(azar);
    if (Repetir(partida) && partida.movimientos <= tope) return partida;
  }
}

std::string Marca(const fs::path& carpeta, const char* que, int partida) {
  return (carpeta / (std::string(que) + "-" + std::to_string(partida))).string();
}

// Looks only at the folder itself, not below it. An error, such as a missing folder, ends the
// count with what was found so far.
int CopiasDeSincronizacion(const std::string& carpeta) {
  int n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
    if (it->path().filename().string().find(".sync-conflict-") != std::string::npos) ++n;
  return n;
}

// Besides holding the results, the record of side 2 tells side 1 by its existence that the next
// game may be written.
std::string Registro(const fs::path& carpeta, int lado, int partida) {
  return (carpeta / ("registro-" + std::to_string(lado) + "-" + std::to_string(partida))).string();
}

// The condition is tested before the clock, so something already true still counts when the limit
// has passed.
bool Esperar(const std::function<bool()>& listo, Reloj::time_point limite) {
  while (!listo()) {
    if (Reloj::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int JugarLado(const Opciones& o) {
  const fs::path carpeta(o.carpeta);
  const std::string ruta = (fs::path(o.carpetas[o.lado - 1]) / "partida-red").string();
  std::mt19937 ritmo(static_cast<unsigned>(::getpid()) ^ o.semilla);
  for (int g = o.desde; g < o.desde + o.partidas; ++g) {
    const Partida partida = PartidaNumero(o.semilla, g, o.tope);
    const auto limite = Reloj::now() + std::chrono::seconds(o.segundosPorPartida);
    const std::string textoInicial = TextoPartida(partida.inicial);
    if (o.lado == 1) {
      // The next game goes on the file only once the other side is done,
      // and play starts once the other side has joined it.
      if (g > o.desde && !Esperar([&] { return fs::exists(Registro(carpeta, 2, g - 1)); }, limite)) return 2;
      if (!ReemplazarArchivo(ruta, textoInicial)) return 2;
      if (!Esperar([&] { return fs::exists(Marca(carpeta, "unido", g)); }, limite)) {
        std::cerr << "lado 1, partida " << g << ": el otro lado no se unió a tiempo\n";
        return 2;
      }
    } else {
      // Through a sync service the game arrives a moment after it was written.
      if (!Esperar([&] { return LeerArchivo(ruta) == textoInicial; }, limite)) {
        std::cerr << "lado 2, partida " << g << ": la partida no llegó a tiempo\n";
        return 2;
      }
    }

    LadoRed lado(o.lado, ruta, static_cast<int>(ritmo() % 3), partida.inicial.MovPorTurno);
    lado.p.PermitirBanderas = partida.inicial.PermitirBanderas;
    lado.entorno.FallarAlAzar(o.fallos, static_cast<unsigned>(ritmo()));
    JugadorRed& red = lado.red;
    const EntornoPrueba& disco = lado.entorno;
    std::mt19937 azar = AzarDelLado(partida.semilla, o.lado);
    std::ostringstream registro;
    const auto anotarSiRecibe = [&](bool antes) {
      if (!antes && lado.EnTurno())
        registro << "recibido " << Nanosegundos() << " " << SinFinDeLinea(TextoPartida(lado.p)) << "\n";
    };

    // A read of the busy share may fail or come back torn: joining tries again.
    while (!lado.Cargar()) {
      if (Reloj::now() > limite) {
        std::cerr << "lado " << o.lado << ", partida " << g << ": " << lado.rechazo << "\n";
        return 2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (o.lado == 2 && !ReemplazarArchivo(Marca(carpeta, "unido", g), "")) return 2;
    if (TextoPartida(lado.p) != textoInicial) anotarSiRecibe(false);

    int movimientos = 0, ganador = 0;
    while (red.Fase() != FaseRed::Apagada) {
      if (Reloj::now() > limite) {
        std::cerr << "lado " << o.lado << ", partida " << g << ": sin terminar a tiempo\n";
        return 1;
      }
      if (lado.EnTurno()) {
        const auto jugada = ElegirJugada(lado.p, azar);
        if (!jugada) return 1;
        const ResultadoJugada r = RealizarMovimiento(lado.p, jugada->origen, jugada->destino);
        ++movimientos;
        if (r.victoria != Victoria::Ninguna) {
          ganador = o.lado;
          red.AnunciarVictoria();
        } else if (r.turnoPasado) {
          registro << "enviado " << Nanosegundos() << " " << SinFinDeLinea(TextoPartida(lado.p)) << "\n";
          red.TurnoTerminado();
        }
      }
      const bool antes = lado.EnTurno();
      red.Tick();
      anotarSiRecibe(antes);
      std::this_thread::sleep_for(std::chrono::microseconds(ritmo() % 4000));
    }
    if (!ganador) ganador = lado.ventana.estado1 == "Victoria" ? 1 : 2;

    const CuentasRed& c = red.Cuentas();
    registro << "final " << ganador << " " << Casillas(lado.p) << "\n"
             << "cuentas " << movimientos << " " << c.refrescos << " " << c.omitidos << " " << c.escrituras << " "
             << c.fallosEscritura << " " << c.reconstrucciones << " " << c.conflictos << " " << disco.lecturasCortadas
             << " " << disco.lecturasFallidas << " " << disco.escriturasRechazadas << " " << c.copiasSincronizacion
             << " " << c.reescrituras << " " << lado.ventana.advertencias.size() << "\n";
    if (!ReemplazarArchivo(Registro(carpeta, o.lado, g), registro.str())) return 2;
  }
  return 0;
}

constexpr std::size_t Cuentas = 13;
constexpr std::size_t TamanoMaximoRegistro = 64 * 1024 * 1024;

struct Lectura {
  bool hay = false;  // the side wrote its record of the game
  std::size_t bytes = 0;
  std::vector<std::string> enviados, recibidos;
  std::vector<long long> cuandoEnviados, cuandoRecibidos;
  int ganador = 0;
  std::string casillas;
  std::vector<long> cuentas;
};

Lectura Leer(const fs::path& carpeta, int lado, int g) {
  Lectura l;
  // A long game's record is far larger than any game file.
  const std::optional<std::string> texto = LeerArchivo(Registro(carpeta, lado, g), nullptr, TamanoMaximoRegistro);
  l.hay = texto.has_value();
  l.bytes = texto ? texto->size() : 0;
  std::istringstream entrada(texto.value_or(""));
  std::string clave;
  while (entrada >> clave) {
    std::string resto;
    if (clave == "enviado" || clave == "recibido") {
      long long cuando = 0;
      entrada >> cuando >> resto;
      (clave == "enviado" ? l.enviados : l.recibidos).push_back(resto);
      (clave == "enviado" ? l.cuandoEnviados : l.cuandoRecibidos).push_back(cuando);
    } else if (clave == "final") {
      entrada >> l.ganador >> l.casillas;
    } else if (clave == "cuentas") {
      for (long v; l.cuentas.size() < Cuentas && entrada >> v;) l.cuentas.push_back(v);
    }
  }
  return l;
}

int Lanzar(Opciones o, const char* programa) {
  const fs::path carpeta = NuevaCarpetaUnica("vto-soak-red");
  o.carpeta = carpeta.string();
  for (std::string& c : o.carpetas)
    if (c.empty()) c = o.carpeta;
  const auto inicio = Reloj::now();

  pid_t hijos[2] = {};
  for (int lado = 1; lado <= 2; ++lado) {
    const std::vector<std::string> args = {programa,
                                           "--lado",
                                           std::to_string(lado),
                                           "--partidas",
                                           std::to_string(o.partidas),
                                           "--desde",
                                           std::to_string(o.desde),
                                           "--semilla",
                                           std::to_string(o.semilla),
                                           "--fallos",
                                           std::to_string(o.fallos),
                                           "--tope",
                                           std::to_string(o.tope),
                                           "--segundos-por-partida",
                                           std::to_string(o.segundosPorPartida),
                                           "--carpeta",
                                           o.carpeta,
                                           "--carpeta1",
                                           o.carpetas[0],
                                           "--carpeta2",
                                           o.carpetas[1]};
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    hijos[lado - 1] = ::fork();
    if (hijos[lado - 1] == 0) {
      ::execv(programa, argv.data());
      std::_Exit(127);
    }
  }
  int fallos = 0, partidasFallidas = 0;
  for (pid_t hijo : hijos) {
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      std::cerr << "un lado terminó mal (" << estado << ")\n";
      ++fallos;
    }
  }
  const double segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();

  long movimientos = 0, turnos = 0;
  std::vector<long> suma1(Cuentas, 0), suma2(Cuentas, 0);
  std::vector<double> demoras;  // ms from a turn's end on one side to its sight on the other
  // Every game is checked, a side that ended badly or not: one fault must
  // not hide the next.
  int registrosLargos = 0;
  for (int g = o.desde; g < o.desde + o.partidas; ++g) {
    const Partida esperada = PartidaNumero(o.semilla, g, o.tope);
    const Lectura l1 = Leer(carpeta, 1, g), l2 = Leer(carpeta, 2, g);
    bool buena = true;
    const auto falla = [&](const std::string& que) {
      std::cerr << "partida " << g << ": " << que << "\n";
      ++fallos;
      if (std::exchange(buena, false)) ++partidasFallidas;
    };
    for (const Lectura* l : {&l1, &l2})
      if (l->bytes > TamanoMaximoArchivo) ++registrosLargos;
    if (!l1.hay || !l2.hay) {
      falla(!l1.hay ? "el lado 1 no dejó registro" : "el lado 2 no dejó registro");
      continue;
    }
    if (l1.ganador != esperada.ganador || l2.ganador != esperada.ganador) falla("el ganador no es el esperado");
    if (l1.casillas != esperada.casillasFinales || l2.casillas != esperada.casillasFinales)
      falla("la posición final no es la esperada");
    if (l1.enviados != l2.recibidos || l2.enviados != l1.recibidos) falla("un turno enviado no llegó tal cual");
    if (l1.cuentas.size() != Cuentas || l2.cuentas.size() != Cuentas) {
      falla("registro incompleto");
      continue;
    }
    if (l1.cuentas[0] + l2.cuentas[0] != esperada.movimientos) falla("movimientos distintos de la repetición");
    movimientos += l1.cuentas[0] + l2.cuentas[0];
    turnos += static_cast<long>(l1.enviados.size() + l2.enviados.size()) + 1;
    for (std::size_t i = 0; i < Cuentas; ++i) {
      suma1[i] += l1.cuentas[i];
      suma2[i] += l2.cuentas[i];
    }
    for (const auto& [de, a] : {std::pair{&l1, &l2}, std::pair{&l2, &l1}})
      for (std::size_t i = 0; i < de->cuandoEnviados.size() && i < a->cuandoRecibidos.size(); ++i)
        demoras.push_back(static_cast<double>(a->cuandoRecibidos[i] - de->cuandoEnviados[i]) / 1e6);
  }
  const int copias = CopiasDeSincronizacion(o.carpetas[0]) +
                     (o.carpetas[1] != o.carpetas[0] ? CopiasDeSincronizacion(o.carpetas[1]) : 0);

  std::printf("partidas %d, movimientos %ld, turnos %ld, %.1f s, fallos inyectados %.2f\n", o.partidas, movimientos,
              turnos, segundos, o.fallos);
  const char* nombres[Cuentas] = {
      "movimientos",           "refrescos",        "omitidos",          "escrituras",        "fallos escritura",
      "reconstrucciones",      "copias conflicto", "lecturas cortadas", "lecturas fallidas", "escrituras rechazadas",
      "copias sincronización", "reescrituras",     "advertencias"};
  for (std::size_t i = 1; i < Cuentas; ++i)
    std::printf("  %-22s lado 1 %7ld   lado 2 %7ld\n", nombres[i], suma1[i], suma2[i]);
  std::printf("  copias *.sync-conflict-* en las carpetas: %d\n", copias);
  std::printf("  registros de más de %zu bytes: %d\n", TamanoMaximoArchivo, registrosLargos);
  if (!demoras.empty()) {
    std::sort(demoras.begin(), demoras.end());
    const auto cuantil = [&](double q) {
      return demoras[static_cast<std::size_t>(q * static_cast<double>(demoras.size() - 1))];
    };
    std::printf(
        "  de una jugada a su vista en el otro lado: mediana %.1f ms, p90 %.1f ms, máximo %.1f ms (%zu turnos)\n",
        cuantil(0.5), cuantil(0.9), demoras.back(), demoras.size());
  }
  if (partidasFallidas) std::printf("  partidas con fallos: %d de %d\n", partidasFallidas, o.partidas);
  std::printf("%s\n", fallos ? "FALLO" : "todas las partidas terminan igual en los dos lados, sin turnos perdidos");
  if (!fallos)
    fs::remove_all(carpeta);
  else
    std::fprintf(stderr, "registros en %s\n", carpeta.c_str());
  return fallos ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Opciones o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string clave = argv[i], valor = argv[i + 1];
    if (clave == "--partidas")
      o.partidas = std::stoi(valor);
    else if (clave == "--desde")
      o.desde = std::stoi(valor);
    else if (clave == "--semilla")
      o.semilla = static_cast<unsigned>(std::stoul(valor));
    else if (clave == "--fallos")
      o.fallos = std::stod(valor);
    else if (clave == "--lado")
      o.lado = std::stoi(valor);
    else if (clave == "--carpeta")
      o.carpeta = valor;
    else if (clave == "--carpeta1")
      o.carpetas[0] = valor;
    else if (clave == "--carpeta2")
      o.carpetas[1] = valor;
    else if (clave == "--tope")
      o.tope = std::stoi(valor);
    else if (clave == "--segundos-por-partida")
      o.segundosPorPartida = std::stoi(valor);
  }
  if (o.lado == 0) return Lanzar(o, argv[0]);
  return JugarLado(o);
}
