// One computer of a network game without windows: its own state, the game
// window reduced to what network play sees of it, and the disk with faults
// that a test can switch on. The tests and the soak both play through it.
#pragma once

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/disco.h"
#include "core/tablero.h"
#include "files/partida.h"
#include "network/red.h"
#include "rules/turnos.h"
#include "tablero_prueba.h"

// The game window as its opening and closing treat the state.
class VentanaSimulada : public VistaRed {
 public:
  explicit VentanaSimulada(Principal& p) : p_(p) {}

  void Form_Load() {
    abierta = true;
    ++aperturas;
    if (p_.JugadorActual == 0) p_.JugadorActual = 1;
    p_.MovRealizados = 0;
    MostrarEstados();
  }
  // As the game window draws them: the turn, or how a won game ended for each side.
  void MostrarEstados() {
    if (ganador) {
      FijarEstados(*ganador == 1 ? "Victoria" : "Derrota", *ganador == 1 ? "Derrota" : "Victoria");
      titulo = *ganador == p_.JugadorActualRed ? "Victoria - Juego finalizado" : TituloDerrota;
      return;
    }
    titulo = p_.JuegoEnRed ? TituloActualizando : "En Juego";
    estado1 = EstadoJugador(p_, 1);
    estado2 = EstadoJugador(p_, 2);
  }
  // Closed by its close box: the game ends (network play is told apart).
  void Form_Unload() {
    abierta = false;
    if (!p_.JuegoEnRed) p_.JugadorActual = 1;
  }

  void CerrarEnJuego() override {
    if (!abierta) faltas.push_back("a rebuild closed a game window that was not open");
    abierta = false;
  }
  // The game takes the file's as it stands; its end shows on the labels.
  void RecibirPartida(const CargaPartida& carga, bool) override {
    if (abierta) faltas.push_back("the game took the file with its window still open");
    AplicarPartida(p_, carga);
    ++recibidas;
    if (carga.Ganador) ganador = carga.Ganador;
  }
  void AbrirEnJuego() override {
    if (!p_.JuegoEnRed || !reloj) faltas.push_back("the game window reopened with network play off");
    Form_Load();
  }
  void FijarTitulo(const std::string& t) override {
    titulo = t;
    titulos.push_back(t);
  }
  void FijarEstados(const std::string& j1, const std::string& j2) {
    estado1 = j1;
    estado2 = j2;
  }
  void Informar(const std::string& texto) override { avisos.push_back(texto); }
  void Advertir(const std::string& texto) override { advertencias.push_back(texto); }
  void Reloj(bool encendido) override { reloj = encendido; }

  bool abierta = false;
  int aperturas = 0;
  int recibidas = 0;
  std::optional<int> ganador;  // the game has ended so
  bool reloj = false;
  std::string titulo, estado1, estado2;
  std::vector<std::string> titulos;
  std::vector<std::string> avisos;
  std::vector<std::string> advertencias;  // the same with the warning icon
  std::vector<std::string> faltas;        // what the real window would not allow

 private:
  Principal& p_;
};

// The real disk, with a clock that stands still and faults on request.
class EntornoPrueba : public EntornoRed {
 public:
  LecturaRed Leer(const std::string& ruta) override {
    if (fallarLecturas > 0) {
      --fallarLecturas;
      return {std::nullopt, TextoErrorSistema(EIO), false};
    }
    LecturaRed l = EntornoRed::Leer(ruta);
    std::optional<std::string>& texto = l.texto;
    if (texto && cortarSiguienteLectura) {
      texto = texto->substr(0, std::min(texto->size(), *cortarSiguienteLectura));
      cortarSiguienteLectura.reset();
      return l;
    }
    if (texto && !texto->empty() && AlAzar()) {
      ++lecturasCortadas;
      texto = texto->substr(0, azar_() % texto->size());
      return l;
    }
    if (texto && AlAzar()) {
      ++lecturasFallidas;
      return {std::nullopt, "falló la lectura", false};
    }
    return l;
  }
  std::optional<std::string> Reemplazar(const std::string& ruta, const std::string& texto) override {
    ++reemplazos;
    if (fallarEscrituras > 0) {
      --fallarEscrituras;
      return motivoEscritura;
    }
    if (AlAzar()) {
      ++escriturasRechazadas;
      return std::string("no se pudo escribir");
    }
    return EntornoRed::Reemplazar(ruta, texto);
  }
  std::tm Momento() override {
    std::tm m{};  // 3 February 2021, 21:05:07
    m.tm_mday = 3;
    m.tm_mon = 1;
    m.tm_year = 121;
    m.tm_hour = 21;
    m.tm_min = 5;
    m.tm_sec = 7;
    return m;
  }

  // A busy share, for the soak: with this probability a read fails or comes
  // back cut short, and a replace is refused.
  void FallarAlAzar(double probabilidad, unsigned semilla) {
    probabilidad_ = probabilidad;
    azar_.seed(semilla);
  }

  int reemplazos = 0;
  int fallarEscrituras = 0;  // the next ones are refused, for this reason
  std::string motivoEscritura = "no queda espacio en el disco";
  int fallarLecturas = 0;
  std::optional<std::size_t> cortarSiguienteLectura;  // bytes the next read gives
  int lecturasCortadas = 0, lecturasFallidas = 0, escriturasRechazadas = 0;

 private:
  bool AlAzar() { return probabilidad_ > 0 && std::uniform_real_distribution<double>(0, 1)(azar_) < probabilidad_; }
  double probabilidad_ = 0;
  std::mt19937 azar_;
};

// One side: a Principal, its game window and its player.
struct LadoRed {
  LadoRed(int jugador, const std::string& ruta, int tiempoRed = 0, int movPorTurno = 1) {
    p.JugadorActualRed = static_cast<std::uint8_t>(jugador);
    p.TiempoRed = static_cast<std::int16_t>(tiempoRed);
    p.MovPorTurno = static_cast<std::uint8_t>(movPorTurno);
    p.PermitirBanderas = "0";
    p.RutaJuegoRed = ruta;
  }
  LadoRed(const LadoRed&) = delete;

  // "Cargar Juego en Red": the file checked, the load, the game window, then
  // network play. A refusal is kept in `rechazo`.
  bool Cargar() {
    const UnionRed u = PrepararUnion(p.RutaJuegoRed, p, entorno);
    rechazo = u.error.value_or("");
    if (!u.Aceptada() || !AplicarPartida(p, u.carga)) return false;
    ventana.Form_Load();
    red.Iniciar(u.texto);
    return true;
  }
  // The game window's close box.
  void CerrarTablero() {
    ventana.Form_Unload();
    red.TableroCerrado();
  }
  void Segundos(int n) {
    for (int i = 0; i < n; ++i) red.Tick();
  }
  // The click on a marker, with the game window's end of a network game.
  ResultadoJugada Mover(int origen, int destino) {
    const ResultadoJugada r = RealizarMovimiento(p, origen, destino);
    if (r.victoria != Victoria::Ninguna && p.JuegoEnRed) {
      ventana.ganador = p.JugadorActual;
      ventana.MostrarEstados();
      red.AnunciarVictoria();
    } else if (r.turnoPasado && p.JuegoEnRed) {
      red.TurnoTerminado();
    }
    return r;
  }
  bool EnTurno() const { return p.JuegoEnRed && p.JugadorActual == p.JugadorActualRed && !p.TurnoEnviado; }

  Principal p;
  std::string rechazo;
  VentanaSimulada ventana{p};
  EntornoPrueba entorno;
  JugadorRed red{p, ventana, entorno};
};

// A board laid out as the windows do, with the given units.
using UnidadRed = Pieza;
inline Principal PartidaCon(int lado, const std::vector<UnidadRed>& unidades, int jugadorActual) {
  return TableroCon(lado, unidades, jugadorActual);
}
