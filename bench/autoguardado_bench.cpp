// The game in progress written after every move: what it costs the window
// thread, how soon the move is on disk, and what an autosave left behind
// costs the start-up. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "core/arranque.h"
#include "core/disco.h"
#include "juego/almacen_historias.h"
#include "partida_interminable.h"
#include "principal_qt.h"
#include "programa_bench.h"
#include "ui/cuadro_imagen.h"

namespace {

using Reloj = std::chrono::steady_clock;

// The user's data and settings folders are the benchmark's own, set before
// any window reads them: the real ones are never written.
struct DatosPropios {
  DatosPropios() {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(carpeta.Ruta().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((carpeta.Ruta() / "config").string()));
    qputenv("VTO_DATOS_DE_BENCH", "1");
    std::filesystem::create_directories(CarpetaDatosUsuario());
  }
  CarpetaDePrueba carpeta{"vto-bench-datos"};
};

// A person's pause before the click. Without it the run that waited for a
// write would start on a thread that had just slept and the other on a hot
// one, and the sleep alone costs the next move more than the autosave does.
constexpr auto PausaAntesDelClic = std::chrono::milliseconds(5);

// The window thread's own processor time, in microseconds: what other threads
// and the system do meanwhile is not in it.
double TiempoDelHilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() - 4)); }

// Until the event loop has nothing left to do: the autosave's 0 ms timer included.
void HastaQuieto() {
  do QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents));
}

std::optional<std::size_t> HechasEnDisco() {
  const AlmacenHistorias almacen(CarpetaDatosUsuario());
  const LecturaHistoria l = almacen.Leer(almacen.RutaEnCurso());
  if (!l.historia) return std::nullopt;
  return l.historia->hechas;
}

// A game of two people on the board that never ends, `jugadas` moves long.
struct PartidaLarga : DatosPropios, ProgramaDePrueba {
  PartidaLarga(std::size_t jugadas, bool autoguardado) : ProgramaDePrueba("vto-bench-autoguardado") {
    principal->AutoguardadoActivo = autoguardado;
    estado.PermitirBanderas = "1";
    estado.Jugador2Computadora = false;
    PonerPartidaInterminable(estado);
    ventana = principal->AbrirEnJuego();
    for (std::size_t k = 0; k < jugadas; ++k) {
      const JugadaEsperada j = JugadaInterminable(k);
      ventana->JugadorQuiereMover(j.jugador, j.origen, j.destino);
    }
    HastaQuieto();
    principal->EsperarHistorias();
  }
  // The last move taken back and its unit selected, nothing left to write:
  // the click on the marker is all that remains.
  JugadaEsperada PrepararUltima() {
    ventana->Deshacer();
    HastaQuieto();
    const JugadaEsperada j = JugadaInterminable(ventana->Partida().JugadasHechas());
    Clic(ventana->picUnidad(j.origen));
    HastaQuieto();
    principal->EsperarHistorias();
    std::this_thread::sleep_for(PausaAntesDelClic);
    return j;
  }
  // After the run: the game as long as it was, and on disk when it should be.
  void Comprobar(benchmark::State& state, std::size_t jugadas) {
    principal->EsperarHistorias();
    if (ventana->Partida().JugadasHechas() != jugadas) state.SkipWithError("the move was not made");
    if (HechasEnDisco() != (principal->AutoguardadoActivo ? std::optional(jugadas) : std::nullopt))
      state.SkipWithError("the autosave does not hold the game");
  }

  frmEnJuego* ventana = nullptr;
};

// The window thread's time for a move, from the click on the marker until
// the event loop is idle: the move, the list, and the autosave's text handed
// to its writer when it is on. Arguments: moves in the list, autosave on.
void BM_Jugada(benchmark::State& state) {
  const auto jugadas = static_cast<std::size_t>(state.range(0));
  PartidaLarga p(jugadas, state.range(1) != 0);
  std::vector<double> delHilo;
  for (auto _ : state) {
    const JugadaEsperada j = p.PrepararUltima();
    const double antes = TiempoDelHilo();
    const auto inicio = Reloj::now();
    Clic(p.ventana->picMovimientoPermitido(j.destino));
    HastaQuieto();
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
    delHilo.push_back(TiempoDelHilo() - antes);
    p.principal->EsperarHistorias();
  }
  state.counters["hilo_us"] = Mediana(delHilo);
  p.Comprobar(state, jugadas);
}
BENCHMARK(BM_Jugada)
    ->ArgNames({"jugadas", "autoguardado"})
    ->ArgsProduct({{300, 1000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// From the click on the marker until the writer has the move on disk.
void BM_EnDisco(benchmark::State& state) {
  const auto jugadas = static_cast<std::size_t>(state.range(0));
  PartidaLarga p(jugadas, true);
  for (auto _ : state) {
    const JugadaEsperada j = p.PrepararUltima();
    const auto inicio = Reloj::now();
    Clic(p.ventana->picMovimientoPermitido(j.destino));
    HastaQuieto();
    p.principal->EsperarHistorias();
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
  }
  p.Comprobar(state, jugadas);
}
BENCHMARK(BM_EnDisco)->ArgName("jugadas")->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Notices pass; the question is timed and answered No.
class AvisosCronometrados : public AvisosMudos {
 public:
  bool Preguntar(QWidget*, const QString&, Icono, const QString&) override {
    if (!pregunta) pregunta = Reloj::now();
    return false;
  }
  std::optional<Reloj::time_point> pregunta;
};

// Constructing the main window and its Form_Load, up to the question about
// the game left unfinished, or to the end of Form_Load when there is none.
// Argument: the moves of the autosave present, 0 for none.
void BM_ArranqueHastaLaPregunta(benchmark::State& state) {
  const auto jugadas = static_cast<std::size_t>(state.range(0));
  std::string texto;
  if (jugadas > 0) {
    PartidaLarga p(jugadas, false);
    texto = TextoHistoria(p.ventana->Partida().Historia());
  }
  DatosPropios datos;
  CarpetaDePrueba programa("vto-bench-arranque");
  for (const char* sub : {"img", "ico"})
    std::filesystem::create_directory_symlink(std::filesystem::path(VTO_CARPETA_PROGRAMA) / sub, programa.Ruta() / sub);
  const std::string ruta = AlmacenHistorias(CarpetaDatosUsuario()).RutaEnCurso();
  for (auto _ : state) {
    // No sets it aside: it is put back each time.
    if (jugadas > 0 && !ReemplazarArchivo(ruta, texto)) state.SkipWithError("cannot write the autosave");
    Principal estado;
    AvisosCronometrados avisos;
    DialogoMudo dialogo;
    const auto inicio = Reloj::now();
    auto principal = std::make_unique<frmPrincipal>(estado, avisos, dialogo);
    principal->Form_Load(QString::fromStdString(programa.Ruta().string()));
    const auto fin = avisos.pregunta.value_or(Reloj::now());
    state.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
    if (avisos.pregunta.has_value() != (jugadas > 0)) state.SkipWithError("the question was not asked as it should be");
    principal.reset();
    Procesar();
  }
}
BENCHMARK(BM_ArranqueHastaLaPregunta)
    ->ArgName("jugadas")
    ->Arg(0)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorrerBenchmarksQt(argc, argv); }
