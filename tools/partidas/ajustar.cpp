// Fits the weights of the static judgement to the ends of played games: each
// quiet position's score, through a logistic curve, should tell how its game
// ended for the player in turn. The search is left out: a quiet position
// (neither side can capture) is what the judgement is asked about.
//
//   vto_ajustar FILE... [--pasadas 20]
//       FILE: lines written by "vto_partidas posiciones". Prints the error of
//       the game's weights, then of the fitted ones, and the fitted weights.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/evaluacion.h"

namespace {

struct Muestra {
  motor::Posicion pos;
  double resultado;  // for the player in turn
  bool prueba;       // kept out of the fit, to see it generalise
};

bool Leer(const std::string& linea, Muestra& m) {
  std::istringstream s(linea);
  double paraUno;
  int lado, mov, turno, restantes;
  std::string casillas;
  if (!(s >> paraUno >> lado >> mov >> turno >> restantes >> casillas)) return false;
  if (lado < LadoMinimo || lado > LadoMaximo || static_cast<int>(casillas.size()) != lado * lado) return false;
  m.pos = motor::Posicion(lado, motor::ReglaBanderas::UnaGana, mov, turno, restantes);
  for (int k = 1; k <= lado * lado; ++k) {
    const char c = casillas[static_cast<std::size_t>(k - 1)];
    // Anything but a unit's letter is an empty square.
    const std::size_t tipo = std::string_view("?BICEG").find(c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
    if (tipo >= BAN && tipo != std::string_view::npos) m.pos.Poner(k, c >= 'a' ? 2 : 1, static_cast<int>(tipo));
  }
  m.resultado = turno == 1 ? paraUno : 1 - paraUno;
  return true;
}

// Neither side can capture: the player in turn has no capture, and no unit
// of his stands where an enemy unit could step.
bool Tranquila(const motor::Posicion& pos) {
  motor::ListaJugadas capturas;
  pos.GenerarCapturas(capturas);
  if (capturas.cuenta) return false;
  const int yo = pos.JugadorEnTurno();
  for (std::uint64_t m = pos.Ocupadas(yo); m; m &= m - 1)
    if (pos.Atacantes(motor::PrimeraCasilla(m), Enemigo(yo))) return false;
  return true;
}

double Prediccion(int puntos, double k) { return 1.0 / (1.0 + std::pow(10.0, -k * puntos / 400.0)); }

// Mean squared error over the fit's samples (prueba false) or the others.
double Error(const std::vector<Muestra>& muestras, const motor::PesosEvaluacion& w, double k, bool prueba) {
  const unsigned hilos = std::max(1u, std::thread::hardware_concurrency());
  std::vector<double> suma(hilos, 0);
  std::vector<long> cuenta(hilos, 0);
  std::vector<std::thread> t;
  for (unsigned h = 0; h < hilos; ++h)
    t.emplace_back([&, h] {
      for (std::size_t i = h; i < muestras.size(); i += hilos) {
        const Muestra& m = muestras[i];
        if (m.prueba != prueba) continue;
        const double d = m.resultado - Prediccion(motor::EvaluarCon(m.pos, w), k);
        suma[h] += d * d;
        ++cuenta[h];
      }
    });
  for (auto& x : t) x.join();
  double s = 0;
  long n = 0;
  for (unsigned h = 0; h < hilos; ++h) s += suma[h], n += cuenta[h];
  return n ? s / static_cast<double>(n) : 0;
}

void Imprimir(const motor::PesosEvaluacion& w) {
  auto lista = [](const int* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s;
  };
  std::printf(
      ".valores = {%s},\n.movilidad = {%s},\n.avance = {%s},\n.presionBandera = {%s},\n"
      ".defensaBandera = {%s},\n.peligroPocasUnidades = {%s},\n.bandera = %d,\n.restante = %d,\n"
      ".carrera = {%s},\n",
      lista(w.valores, 6).c_str(), lista(w.movilidad, 6).c_str(), lista(w.avance, 6).c_str(),
      lista(w.presionBandera, 10).c_str(), lista(w.defensaBandera, 6).c_str(), lista(w.peligroPocasUnidades, 3).c_str(),
      w.bandera, w.restante, lista(w.carrera, 9).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int pasadas = 20;
  std::vector<std::string> archivos;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pasadas") == 0 && i + 1 < argc)
      pasadas = std::atoi(argv[++i]);
    else
      archivos.emplace_back(argv[i]);
  }
  if (archivos.empty()) {
    std::fprintf(stderr, "uso: vto_ajustar ARCHIVO... [--pasadas 20]\n");
    return 1;
  }
  // The same game played twice (one level against itself) gives its lines twice.
  std::set<std::string> vistas;
  std::vector<Muestra> muestras;
  long leidas = 0;
  for (const std::string& a : archivos) {
    std::ifstream f(a);
    for (std::string linea; std::getline(f, linea);) {
      ++leidas;
      if (!vistas.insert(linea).second) continue;
      Muestra m;
      if (!Leer(linea, m) || !Tranquila(m.pos)) continue;
      // One block of lines in ten is kept out: lines of one game stay together.
      m.prueba = (leidas / 256) % 10 == 9;
      muestras.push_back(m);
    }
  }
  std::printf("%ld líneas, %zu posiciones tranquilas distintas\n", leidas, muestras.size());

  motor::PesosEvaluacion w = motor::Pesos();
  // The curve's steepness that fits the game's weights best.
  double k = 1.0;
  for (double paso = 0.5; paso > 0.001; paso /= 2) {
    const double e = Error(muestras, w, k, false);
    if (Error(muestras, w, k + paso, false) < e)
      k += paso;
    else if (k - paso > 0 && Error(muestras, w, k - paso, false) < e)
      k -= paso;
  }
  std::printf("K %.3f  error %.6f  (prueba %.6f)\n", k, Error(muestras, w, k, false), Error(muestras, w, k, true));

  // Every weight but the infantry's value, which keeps the scale.
  std::vector<int*> ajustables = {&w.valores[CAB], &w.valores[ELE], &w.valores[GEN], &w.restante};
  for (int t = INF; t <= GEN; ++t) ajustables.push_back(&w.movilidad[t]), ajustables.push_back(&w.avance[t]);
  for (int d = 1; d < 10; ++d) ajustables.push_back(&w.presionBandera[d]);
  for (int d = 1; d < 6; ++d) ajustables.push_back(&w.defensaBandera[d]);
  for (int u = 1; u < 3; ++u) ajustables.push_back(&w.peligroPocasUnidades[u]);
  for (int& c : w.carrera) ajustables.push_back(&c);

  double mejor = Error(muestras, w, k, false);
  for (int pasada = 0; pasada < pasadas; ++pasada) {
    bool cambio = false;
    for (int* p : ajustables) {
      // A step a tenth of the weight, doubled while it pays.
      const int paso = std::max(2, std::abs(*p) / 10);
      for (const int signo : {+1, -1}) {
        bool mejoro = false;
        for (int s = paso;; s *= 2) {
          *p += signo * s;
          const double e = Error(muestras, w, k, false);
          if (e >= mejor) {
            *p -= signo * s;
            break;
          }
          mejor = e;
          mejoro = cambio = true;
        }
        if (mejoro) break;
      }
    }
    std::printf("pasada %d  error %.6f  (prueba %.6f)\n", pasada + 1, mejor, Error(muestras, w, k, true));
    std::fflush(stdout);
    if (!cambio) break;
  }
  Imprimir(w);
  return 0;
}
