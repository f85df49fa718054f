// Two processes play seeded random games against each other through one
// shared file, each ticking its network player every few milliseconds. The
// games are deterministic given their seeds, so every final position and
// winner is known beforehand from a local replay: a lost or repeated turn
// shows up as a different ending, and as a turn sent that never arrived.
//
//   vto_soak_red [--partidas 50] [--semilla 1] [--fallos 0.05]
//
// starts both sides (itself with --lado 1 and --lado 2), waits for them and
// compares what they wrote down.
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
#include <vector>

#include "carpeta_prueba.h"
#include "core/disco.h"
#include "lado_red.h"
#include "rules/movimiento.h"

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

constexpr int TopeMovimientos = 600;
constexpr int SegundosPorPartida = 120;

struct Opciones {
  int partidas = 50;
  unsigned semilla = 1;
  double fallos = 0.0;
  int lado = 0;  // 0: start both sides
  std::string carpeta;
};

struct Jugada {
  int origen, destino;
};

struct Partida {
  std::uint32_t semilla = 0;
  Principal inicial;
  // The local replay.
  std::string casillasFinales;
  int ganador = 0;
  int movimientos = 0;
};

std::string SinFinDeLinea(std::string t) {
  for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos;) t.replace(i, 2, "|");
  return t;
}

// The square lines only: a received win reads the player line as 11 or 12.
std::string Casillas(const Principal& p) {
  const std::string t = TextoPartida(p);
  return SinFinDeLinea(t.substr(0, t.rfind("\r\n", t.size() - 3) + 2));
}

// Both armies, mirrored, in the two home rows of each side.
Principal Disposicion(std::mt19937& azar) {
  Principal p;
  const int lado = 5 + static_cast<int>(azar() % 4);
  DimensionarTablero(p, lado);
  CalcularPosiciones(p, 240, 1200);
  p.PermitirBanderas = azar() % 3 == 0 ? "1" : "0";
  p.MovPorTurno = static_cast<std::uint8_t>(1 + azar() % 3);
  std::vector<int> casas;
  for (int k = p.TotalCasillas() - 2 * lado + 1; k <= p.TotalCasillas(); ++k) casas.push_back(k);
  std::shuffle(casas.begin(), casas.end(), azar);
  std::vector<int> tipos = {BAN, INF, CAB, ELE, GEN};
  if (p.PermitirBanderas == "1") tipos.push_back(BAN);
  const int extra = static_cast<int>(azar() % 4);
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

int Distancia(const Principal& p, int a, int b) {
  return std::max(std::abs(FilaDeCasilla(p, a) - FilaDeCasilla(p, b)),
                  std::abs(ColumnaDeCasilla(p, a) - ColumnaDeCasilla(p, b)));
}

// A player who mostly wins when he can, captures when he can and otherwise
// heads for the enemy flags; the choice depends only on the board and his
// own random sequence, so a replay makes the same choice.
std::optional<Jugada> ElegirJugada(const Principal& p, std::mt19937& azar) {
  std::vector<Jugada> todas, ganadoras, capturas, avances;
  const int enemigo = Enemigo(p.JugadorActual);
  for (int o = 1; o <= p.TotalCasillas(); ++o) {
    if (!PuedeSeleccionarse(p, o)) continue;
    for (int d : CasillasPermitidas(p, o)) {
      todas.push_back({o, d});
      if (ComprobarVictoria(p, o, d) != Victoria::Ninguna) ganadoras.push_back({o, d});
      if (p.Casillas[d].Jugador == enemigo) capturas.push_back({o, d});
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
  const auto tirada = azar() % 10;
  const auto una = [&](const std::vector<Jugada>& v) { return v[azar() % v.size()]; };
  if (!ganadoras.empty() && tirada < 9) return una(ganadoras);
  if (!capturas.empty() && tirada < 6) return una(capturas);
  if (!avances.empty() && tirada < 7) return una(avances);
  return una(todas);
}

std::mt19937 AzarDelLado(std::uint32_t semilla, int lado) {
  std::seed_seq s{semilla, static_cast<std::uint32_t>(lado)};
  return std::mt19937(s);
}

// Plays the game on one board, both players taking their own sequences.
bool Repetir(Partida& partida) {
  Principal p = partida.inicial;
  std::mt19937 azar[3] = {{}, AzarDelLado(partida.semilla, 1), AzarDelLado(partida.semilla, 2)};
  for (int n = 1; n <= TopeMovimientos; ++n) {
    const int mueve = p.JugadorActual;
    const auto jugada = ElegirJugada(p, azar[mueve]);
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

// The n-th game of a seed: the first of its candidates that ends.
Partida PartidaNumero(unsigned semilla, int n) {
  for (std::uint32_t intento = 0;; ++intento) {
    Partida partida;
    std::seed_seq s{semilla, static_cast<unsigned>(n), intento};
    std::mt19937 azar(s);
    partida.semilla = static_cast<std::uint32_t>(azar());
    partida.inicial = Disposicion(azar);
    if (Repetir(partida)) return partida;
  }
}

std::string Registro(const fs::path& carpeta, int lado, int partida) {
  return (carpeta / ("registro-" + std::to_string(lado) + "-" + std::to_string(partida))).string();
}

bool Esperar(const std::function<bool()>& listo, Reloj::time_point limite) {
  while (!listo()) {
    if (Reloj::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int JugarLado(const Opciones& o) {
  const fs::path carpeta(o.carpeta);
  const std::string ruta = (carpeta / "partida-red").string();
  std::mt19937 ritmo(static_cast<unsigned>(::getpid()) ^ o.semilla);
  for (int g = 0; g < o.partidas; ++g) {
    const Partida partida = PartidaNumero(o.semilla, g);
    const auto limite = Reloj::now() + std::chrono::seconds(SegundosPorPartida);
    const std::string textoInicial = TextoPartida(partida.inicial);
    if (o.lado == 1) {
      // The next game goes on the file only once the other side is done.
      if (g > 0 && !Esperar([&] { return fs::exists(Registro(carpeta, 2, g - 1)); }, limite)) return 2;
      if (!ReemplazarArchivo(ruta, textoInicial)) return 2;
    } else {
      const auto enJuego = [&] {
        const auto t = LeerArchivo(ruta);
        const auto c = t ? ComprobarPartidaCompleta(*t) : std::nullopt;
        return c && !c->Ganador;
      };
      if (!Esperar(enJuego, limite)) return 2;
    }

    LadoRed lado(o.lado, ruta, static_cast<int>(ritmo() % 3), partida.inicial.MovPorTurno);
    lado.p.PermitirBanderas = partida.inicial.PermitirBanderas;
    lado.entorno.FallarAlAzar(o.fallos, static_cast<unsigned>(ritmo()));
    JugadorRed& red = lado.red;
    const EntornoPrueba& disco = lado.entorno;
    std::mt19937 azar = AzarDelLado(partida.semilla, o.lado);
    std::ostringstream registro;
    const auto anotarSiRecibe = [&](bool antes) {
      if (!antes && lado.EnTurno()) registro << "recibido " << SinFinDeLinea(TextoPartida(lado.p)) << "\n";
    };

    const CargaPartida carga = CargarPartida(ruta, lado.p);
    if (!AplicarPartida(lado.p, carga)) return 2;
    lado.ventana.Form_Load();
    red.Iniciar();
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
          registro << "enviado " << SinFinDeLinea(TextoPartida(lado.p)) << "\n";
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
             << " " << disco.lecturasFallidas << " " << disco.escriturasRechazadas << "\n";
    if (!ReemplazarArchivo(Registro(carpeta, o.lado, g), registro.str())) return 2;
  }
  return 0;
}

struct Lectura {
  std::vector<std::string> enviados, recibidos;
  int ganador = 0;
  std::string casillas;
  std::vector<long> cuentas;
};

Lectura Leer(const fs::path& carpeta, int lado, int g) {
  Lectura l;
  std::istringstream entrada(LeerArchivo(Registro(carpeta, lado, g)).value_or(""));
  std::string clave;
  while (entrada >> clave) {
    std::string resto;
    if (clave == "enviado" || clave == "recibido") {
      entrada >> resto;
      (clave == "enviado" ? l.enviados : l.recibidos).push_back(resto);
    } else if (clave == "final") {
      entrada >> l.ganador >> l.casillas;
    } else if (clave == "cuentas") {
      for (long v; l.cuentas.size() < 10 && entrada >> v;) l.cuentas.push_back(v);
    }
  }
  return l;
}

int Lanzar(Opciones o, const char* programa) {
  const fs::path carpeta = NuevaCarpetaUnica("vto-soak-red");
  o.carpeta = carpeta.string();
  const auto inicio = Reloj::now();

  pid_t hijos[2] = {};
  for (int lado = 1; lado <= 2; ++lado) {
    const std::vector<std::string> args = {programa,
                                           "--lado",
                                           std::to_string(lado),
                                           "--partidas",
                                           std::to_string(o.partidas),
                                           "--semilla",
                                           std::to_string(o.semilla),
                                           "--fallos",
                                           std::to_string(o.fallos),
                                           "--carpeta",
                                           o.carpeta};
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    hijos[lado - 1] = ::fork();
    if (hijos[lado - 1] == 0) {
      ::execv(programa, argv.data());
      std::_Exit(127);
    }
  }
  int fallos = 0;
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
  std::vector<long> suma1(10, 0), suma2(10, 0);
  for (int g = 0; g < o.partidas && !fallos; ++g) {
    const Partida esperada = PartidaNumero(o.semilla, g);
    const Lectura l1 = Leer(carpeta, 1, g), l2 = Leer(carpeta, 2, g);
    const auto falla = [&](const std::string& que) {
      std::cerr << "partida " << g << ": " << que << "\n";
      ++fallos;
    };
    if (l1.ganador != esperada.ganador || l2.ganador != esperada.ganador) falla("el ganador no es el esperado");
    if (l1.casillas != esperada.casillasFinales || l2.casillas != esperada.casillasFinales)
      falla("la posición final no es la esperada");
    if (l1.enviados != l2.recibidos || l2.enviados != l1.recibidos) falla("un turno enviado no llegó tal cual");
    if (l1.cuentas.size() != 10 || l2.cuentas.size() != 10) {
      falla("registro incompleto");
      continue;
    }
    if (l1.cuentas[0] + l2.cuentas[0] != esperada.movimientos) falla("movimientos distintos de la repetición");
    movimientos += l1.cuentas[0] + l2.cuentas[0];
    turnos += static_cast<long>(l1.enviados.size() + l2.enviados.size()) + 1;
    for (int i = 0; i < 10; ++i) {
      suma1[static_cast<std::size_t>(i)] += l1.cuentas[static_cast<std::size_t>(i)];
      suma2[static_cast<std::size_t>(i)] += l2.cuentas[static_cast<std::size_t>(i)];
    }
  }

  std::printf("partidas %d, movimientos %ld, turnos %ld, %.1f s, fallos inyectados %.2f\n", o.partidas, movimientos,
              turnos, segundos, o.fallos);
  const char* nombres[] = {
      "movimientos",      "refrescos",        "omitidos",          "escrituras",        "fallos escritura",
      "reconstrucciones", "copias conflicto", "lecturas cortadas", "lecturas fallidas", "escrituras rechazadas"};
  for (int i = 1; i < 10; ++i)
    std::printf("  %-22s lado 1 %7ld   lado 2 %7ld\n", nombres[i], suma1[static_cast<std::size_t>(i)],
                suma2[static_cast<std::size_t>(i)]);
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
    else if (clave == "--semilla")
      o.semilla = static_cast<unsigned>(std::stoul(valor));
    else if (clave == "--fallos")
      o.fallos = std::stod(valor);
    else if (clave == "--lado")
      o.lado = std::stoi(valor);
    else if (clave == "--carpeta")
      o.carpeta = valor;
  }
  if (o.lado == 0) return Lanzar(o, argv[0]);
  return JugarLado(o);
}
