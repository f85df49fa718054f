#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "carpeta_prueba.h"
#include "core/disco.h"
#include "lado_red.h"
#include "rules/movimiento.h"

namespace fs = std::filesystem;

namespace {

// Player 1's general walks 23 -> 19 -> 15 -> 10 and takes the flag on 5;
// player 2 shuffles its elephant meanwhile.
const std::vector<UnidadRed> Ejercitos = {{23, 1, GEN}, {21, 1, BAN}, {24, 1, ELE},
                                          {3, 2, GEN},  {5, 2, BAN},  {2, 2, ELE}};
const std::vector<std::pair<int, int>> JugadasJ1 = {{23, 19}, {19, 15}, {15, 10}, {10, 5}};
const std::vector<std::pair<int, int>> JugadasJ2 = {{2, 7}, {7, 2}, {2, 7}, {7, 2}};

class Red : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = temporal_.Ruta();
    ruta = (carpeta / "partida-red").string();
  }
  void TearDown() override { fs::remove_all(carpeta); }

  void Compartir(const Principal& partida) { ASSERT_TRUE(ReemplazarArchivo(ruta, TextoPartida(partida))); }
  std::string EnArchivo() const { return LeerArchivo(ruta).value_or("<sin archivo>"); }
  std::vector<std::string> Archivos() const {
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  // Both sides on the starting file, player 1 to move.
  void Empezar(LadoRed& a, LadoRed& b, int jugadorEnTurno = 1) {
    Compartir(PartidaCon(5, Ejercitos, jugadorEnTurno));
    ASSERT_TRUE(a.Cargar());
    ASSERT_TRUE(b.Cargar());
  }

  CarpetaDePrueba temporal_{"vto-red"};
  fs::path carpeta;
  std::string ruta;
};

TEST_F(Red, LaCuentaAtrasLlegaAUnoYRefrescaCadaTiempoRedMasUnSegundos) {
  LadoRed a(1, ruta, 10);
  Compartir(PartidaCon(5, Ejercitos, 1));
  ASSERT_TRUE(a.Cargar());
  EXPECT_TRUE(a.p.JuegoEnRed);
  EXPECT_TRUE(a.ventana.reloj);
  EXPECT_FALSE(a.p.TurnoEnviado);
  EXPECT_EQ(a.p.CuentaAtrasRed, 10);
  EXPECT_TRUE(a.ventana.titulos.empty()) << "the first caption comes one second after starting";

  std::vector<std::string> visibles;
  for (int s = 0; s < 12; ++s) {
    a.red.Tick();
    visibles.push_back(a.ventana.titulo);
  }
  std::vector<std::string> esperados;
  for (int n = 10; n >= 1; --n) esperados.push_back(TituloCuentaAtras(1, n));
  esperados.push_back("Actualizando...");
  esperados.push_back("Jugador -1- Actualización en: -10- segundos");
  EXPECT_EQ(visibles, esperados);
  EXPECT_EQ(a.ventana.titulos[10], "Jugador -1- Actualización en: -0- segundos")
      << "the text for 0 is replaced within the same tick";
  a.Segundos(21);
  EXPECT_EQ(a.red.Cuentas().refrescos, 3);
}

struct Ritmo {
  const char* nombre;
  int tiempoRed1, tiempoRed2, movPorTurno;
};
void PrintTo(const Ritmo& r, std::ostream* os) { *os << r.nombre; }

class PartidaEntera : public Red, public ::testing::WithParamInterface<Ritmo> {};

// Plays the scripted game; at every start of a turn both states and the
// file hold the same game.
TEST_P(PartidaEntera, AmbosLadosCoincidenEnCadaTurnoHastaLaVictoria) {
  const Ritmo r = GetParam();
  LadoRed a(1, ruta, r.tiempoRed1, r.movPorTurno), b(2, ruta, r.tiempoRed2, r.movPorTurno);
  Empezar(a, b);
  std::map<LadoRed*, std::vector<std::pair<int, int>>> guion = {{&a, JugadasJ1}, {&b, JugadasJ2}};
  std::map<LadoRed*, bool> estabaEnTurno;
  int turnosComprobados = 0;

  for (int s = 0; s < 500 && (a.p.JuegoEnRed || b.p.JuegoEnRed); ++s) {
    for (LadoRed* l : {&a, &b}) {
      LadoRed& otro = l == &a ? b : a;
      if (l->EnTurno() && !estabaEnTurno[l]) {
        ++turnosComprobados;
        EXPECT_EQ(l->p.Casillas, otro.p.Casillas) << "turn " << turnosComprobados;
        EXPECT_EQ(EnArchivo(), TextoPartida(l->p)) << "turn " << turnosComprobados;
        EXPECT_EQ(l->ventana.estado1, EstadoJugador(l->p, 1));
      }
      estabaEnTurno[l] = l->EnTurno();
      if (l->EnTurno() && !guion[l].empty()) {
        const auto [o, d] = guion[l].front();
        guion[l].erase(guion[l].begin());
        ASSERT_TRUE(l->Mover(o, d).realizada) << o << " -> " << d;
      }
      l->red.Tick();
    }
  }

  EXPECT_EQ(turnosComprobados, r.movPorTurno == 1 ? 7 : 3);
  EXPECT_EQ(a.p.Casillas[5].Jugador, 1);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p) + "11\r\n");
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
  EXPECT_EQ(a.ventana.titulo, "Victoria - Juego finalizado");
  EXPECT_EQ(b.ventana.titulo, "Derrota - Juego finalizado");
  for (LadoRed* l : {&a, &b}) {
    EXPECT_EQ(l->ventana.estado1, "Victoria");
    EXPECT_EQ(l->ventana.estado2, "Derrota");
    EXPECT_FALSE(l->p.JuegoEnRed);
    EXPECT_FALSE(l->ventana.reloj);
    EXPECT_EQ(l->red.Fase(), FaseRed::Apagada);
    EXPECT_TRUE(l->ventana.faltas.empty());
    EXPECT_EQ(l->red.Cuentas().conflictos, 0);
  }
  EXPECT_TRUE(a.ventana.avisos.empty());
  EXPECT_EQ(
      b.ventana.avisos,
      std::vector<std::string>{"JUGADOR -1- HA VENCIDO\r\n\r\nCierre la ventana del Tablero para iniciar otro juego"});
  EXPECT_EQ(Archivos(), std::vector<std::string>{"partida-red"});
}

INSTANTIATE_TEST_SUITE_P(Ritmos, PartidaEntera,
                         ::testing::Values(Ritmo{"cada_segundo", 0, 0, 1}, Ritmo{"relojes_distintos", 3, 7, 1},
                                           Ritmo{"dos_movimientos_por_turno", 2, 1, 2}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

struct ArchivoInicial {
  const char* nombre;
  bool saltosLF;  // written by hand or by another program, read leniently
  int escrituras;
};
void PrintTo(const ArchivoInicial& a, std::ostream* os) { *os << a.nombre; }

class PrimerRefresco : public Red, public ::testing::WithParamInterface<ArchivoInicial> {};

TEST_P(PrimerRefresco, QuienCargaUnArchivoQueNombraAlOtroLoEscribeYDespuesReconstruye) {
  const ArchivoInicial caso = GetParam();
  LadoRed b(2, ruta, 2);
  std::string texto = TextoPartida(PartidaCon(5, Ejercitos, 1));
  if (caso.saltosLF)
    for (std::size_t i = 0; (i = texto.find("\r\n", i)) != std::string::npos;) texto.erase(i, 1);
  ASSERT_TRUE(ReemplazarArchivo(ruta, texto));
  ASSERT_TRUE(b.Cargar());
  const int aperturas = b.ventana.aperturas;

  b.Segundos(3);
  EXPECT_TRUE(b.p.TurnoEnviado);
  EXPECT_EQ(EnArchivo(), TextoPartida(b.p)) << "the file holds the state that this side loaded";
  EXPECT_EQ(b.entorno.reemplazos, caso.escrituras) << "bytes already on disk are not written again";
  EXPECT_EQ(b.ventana.aperturas, aperturas);

  b.Segundos(9);
  EXPECT_EQ(b.ventana.aperturas, aperturas + 3) << "one rebuild at each later refresh";
  EXPECT_EQ(b.ventana.titulo, "Actualizando...");
  EXPECT_TRUE(b.p.JuegoEnRed);
  EXPECT_TRUE(b.ventana.reloj);
  EXPECT_EQ(b.entorno.reemplazos, caso.escrituras);
  EXPECT_TRUE(b.ventana.faltas.empty());
}

INSTANTIATE_TEST_SUITE_P(Archivos, PrimerRefresco,
                         ::testing::Values(ArchivoInicial{"guardado_por_el_juego", false, 0},
                                           ArchivoInicial{"con_saltos_LF", true, 1}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(Red, UnaUltimaLinea12DaLaDerrotaAlJugador1YApagaLaRed) {
  LadoRed a(1, ruta);
  Compartir(PartidaCon(5, Ejercitos, 1));
  ASSERT_TRUE(a.Cargar());
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  a.Segundos(1);
  ASSERT_TRUE(a.p.TurnoEnviado);

  Principal final = PartidaCon(5, {{19, 1, GEN}, {21, 1, BAN}, {3, 2, GEN}, {5, 2, BAN}, {24, 2, ELE}}, 2);
  ASSERT_TRUE(ReemplazarArchivo(ruta, TextoPartida(final) + "12\r\n"));
  a.Segundos(1);

  EXPECT_EQ(a.p.Casillas, final.Casillas);
  EXPECT_EQ(a.ventana.estado1, "Derrota");
  EXPECT_EQ(a.ventana.estado2, "Victoria");
  EXPECT_EQ(a.ventana.titulo, "Derrota - Juego finalizado");
  EXPECT_EQ(
      a.ventana.avisos,
      std::vector<std::string>{"JUGADOR -2- HA VENCIDO\r\n\r\nCierre la ventana del Tablero para iniciar otro juego"});
  EXPECT_FALSE(a.p.JuegoEnRed);
  EXPECT_FALSE(a.ventana.reloj);
  EXPECT_FALSE(PuedeSeleccionarse(a.p, 19)) << "nothing can move after the end";

  const auto titulos = a.ventana.titulos.size();
  a.Segundos(5);
  EXPECT_EQ(a.ventana.titulos.size(), titulos);
  EXPECT_EQ(a.ventana.avisos.size(), 1u);
}

TEST_F(Red, CerrarElTableroTerminaLaRedSoloEnEseLado) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  ASSERT_TRUE(b.p.TurnoEnviado);

  a.ventana.Form_Unload();
  a.Segundos(3);
  EXPECT_EQ(a.red.Fase(), FaseRed::Apagada);
  EXPECT_TRUE(a.ventana.titulos.empty());
  EXPECT_EQ(a.p.JugadorActual, 1);

  const int aperturas = b.ventana.aperturas;
  b.Segundos(3);
  EXPECT_TRUE(b.p.JuegoEnRed);
  EXPECT_EQ(b.ventana.aperturas, aperturas + 3) << "the other side goes on waiting and rebuilding";
  EXPECT_EQ(b.ventana.titulo, "Actualizando...");
}

TEST_F(Red, UnaEscrituraQueSeAdelantaAlPrimerRefrescoDelOtroNoSePierde) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  a.Segundos(1);
  ASSERT_TRUE(a.p.TurnoEnviado);
  const std::string turnoDeA = EnArchivo();
  ASSERT_EQ(turnoDeA, TextoPartida(a.p));

  b.Segundos(1);
  EXPECT_EQ(b.entorno.reemplazos, 0) << "the waiting side's first write must not land on a newer file";
  EXPECT_EQ(EnArchivo(), turnoDeA);
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(b.ventana.estado2, "En Turno");
}

// Both computers chose player 1: each plays a turn on its own screen, and the
// one that writes second finds the file changed under it.
TEST_F(Red, UnTurnoQueNoPuedeEscribirseQuedaEnUnaCopiaDeConflictoYSeAvisaUnaVez) {
  LadoRed a(1, ruta), b(1, ruta);
  Empezar(a, b);
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  ASSERT_TRUE(b.Mover(24, 19).realizada);
  const std::string turnoDeB = TextoPartida(b.p);
  a.Segundos(1);
  const std::string turnoDeA = EnArchivo();
  b.Segundos(1);

  const std::string copia = ruta + "-conflicto-03-02-2021-21-05-07";
  EXPECT_EQ(EnArchivo(), turnoDeA) << "the turn already on disk is not overwritten";
  EXPECT_EQ(LeerArchivo(copia).value_or(""), turnoDeB);
  EXPECT_EQ(b.p.Casillas, a.p.Casillas) << "the board now shows the shared file";
  EXPECT_TRUE(b.p.TurnoEnviado);
  EXPECT_EQ(b.ventana.avisos, std::vector<std::string>{TextoConflicto(ruta, copia)});

  // A second clash within the same second gets its own copy and no message.
  ASSERT_TRUE(ReemplazarArchivo(ruta, TextoPartida(PartidaCon(5, Ejercitos, 1))));
  b.Segundos(1);
  ASSERT_TRUE(b.EnTurno());
  ASSERT_TRUE(b.Mover(24, 25).realizada);
  ASSERT_TRUE(ReemplazarArchivo(ruta, turnoDeA));
  b.Segundos(1);
  EXPECT_TRUE(LeerArchivo(copia + "-2").has_value());
  EXPECT_EQ(b.red.Cuentas().conflictos, 2);
  EXPECT_EQ(b.ventana.avisos.size(), 1u);
}

struct Corte {
  const char* nombre;
  bool conVictoria;        // the file being written ends with the win line
  bool lectorPorEscribir;  // the reader has a finished turn of its own to write
};
void PrintTo(const Corte& c, std::ostream* os) { *os << c.nombre; }

class ArchivoCortado : public Red, public ::testing::WithParamInterface<Corte> {};

// The other side's next file, cut at every byte: a reader never acts on it.
TEST_P(ArchivoCortado, NingunPrefijoEstrictoSeTomaPorUnArchivo) {
  const Corte c = GetParam();
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  // a's finished turn waits for its next refresh to be written
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  // A winning move does not pass the turn, so a won file names the winner.
  Principal siguiente = PartidaCon(5, Ejercitos, c.conVictoria ? 1 : 2);
  siguiente.Casillas[5].Jugador = 1;
  siguiente.Casillas[5].TUnidad = GEN;
  siguiente.Casillas[23].Jugador = siguiente.Casillas[23].TUnidad = 0;
  const std::string completo = TextoPartida(siguiente) + (c.conVictoria ? "11\r\n" : "");
  LadoRed& lector = c.lectorPorEscribir ? a : b;
  const Principal antes = lector.p;
  const int aperturas = lector.ventana.aperturas;

  int cortados = 0;
  for (std::size_t corte = 0; corte < completo.size(); ++corte) {
    // The won file without its win line is the final position in its own
    // right, which is all an appending writer shows between its two steps.
    if (ComprobarPartidaCompleta(completo.substr(0, corte))) continue;
    ++cortados;
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << completo.substr(0, corte);
    lector.Segundos(1);
    ASSERT_EQ(lector.p.Casillas, antes.Casillas) << "cut at " << corte;
    ASSERT_EQ(lector.p.JugadorActual, antes.JugadorActual) << "cut at " << corte;
    ASSERT_EQ(lector.ventana.aperturas, aperturas) << "cut at " << corte;
    ASSERT_EQ(lector.entorno.reemplazos, 0) << "cut at " << corte;
    ASSERT_TRUE(lector.p.JuegoEnRed) << "cut at " << corte;
    ASSERT_TRUE(lector.ventana.avisos.empty()) << "cut at " << corte;
  }
  EXPECT_EQ(cortados, static_cast<int>(completo.size()) - (c.conVictoria ? 1 : 0));
  EXPECT_EQ(lector.red.Cuentas().omitidos, cortados);
  EXPECT_EQ(EnArchivo().size(), completo.size() - 1) << "a torn file is not replaced either";
}

INSTANTIATE_TEST_SUITE_P(Cortes, ArchivoCortado,
                         ::testing::Values(Corte{"turno_esperando", false, false},
                                           Corte{"victoria_esperando", true, false},
                                           Corte{"turno_por_escribir", false, true}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

struct LecturaInicial {
  const char* nombre;
  int lineasEnteras;  // the read stops after this many lines...
  int bytesDeMas;     // ...and this many bytes of the next
};
void PrintTo(const LecturaInicial& l, std::ostream* os) { *os << l.nombre; }

class LecturaCortadaAlEmpezar : public Red, public ::testing::WithParamInterface<LecturaInicial> {};

// Cut short, the file still reads leniently as the game just loaded; taken for
// the file's bytes, it would make this side's first turn look like a clash.
TEST_P(LecturaCortadaAlEmpezar, NoSeTomaPorElArchivoCargado) {
  const LecturaInicial l = GetParam();
  LadoRed a(1, ruta);
  Compartir(PartidaCon(5, Ejercitos, 1));
  const std::string texto = EnArchivo();
  std::size_t corte = 0;
  for (int i = 0; i < l.lineasEnteras; ++i) corte = texto.find("\r\n", corte) + 2;
  a.entorno.cortarSiguienteLectura = corte + static_cast<std::size_t>(l.bytesDeMas);
  ASSERT_TRUE(a.Cargar());

  ASSERT_TRUE(a.Mover(23, 19).realizada);
  a.Segundos(1);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p));
  EXPECT_TRUE(a.p.TurnoEnviado);
  EXPECT_EQ(a.red.Cuentas().conflictos, 0);
  EXPECT_TRUE(a.ventana.avisos.empty());
}

INSTANTIATE_TEST_SUITE_P(Cortes, LecturaCortadaAlEmpezar,
                         ::testing::Values(LecturaInicial{"tras_veinte_casillas", 20, 0},
                                           LecturaInicial{"a_media_casilla", 24, 9},
                                           LecturaInicial{"sin_el_ultimo_salto", 25, 1}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(Red, UnArchivoQueFaltaVariosRefrescosSeEsperaYLaPartidaSigue) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  const fs::path apartado = carpeta / "apartado";
  fs::rename(ruta, apartado);

  for (int s = 0; s < 4; ++s) {
    a.Segundos(1);
    b.Segundos(1);
  }
  EXPECT_FALSE(fs::exists(ruta)) << "a missing file is not created from memory";
  EXPECT_FALSE(a.p.TurnoEnviado);
  EXPECT_EQ(a.p.Casillas[19].Jugador, 1) << "the move waits in memory";
  EXPECT_EQ(a.red.Cuentas().omitidos, 4);
  EXPECT_EQ(b.red.Cuentas().omitidos, 4);
  EXPECT_TRUE(a.p.JuegoEnRed && b.p.JuegoEnRed);

  fs::rename(apartado, ruta);
  a.Segundos(1);
  EXPECT_TRUE(a.p.TurnoEnviado);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p));
  b.Segundos(1);
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
}

TEST_F(Red, UnTurnoQueNoSePudoEscribirSeEscribeEnUnRefrescoPosterior) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  const std::string inicial = EnArchivo();
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  a.entorno.fallarEscrituras = 2;

  a.Segundos(2);
  b.Segundos(2);
  EXPECT_EQ(EnArchivo(), inicial) << "a failed replace leaves the old file whole";
  EXPECT_FALSE(a.p.TurnoEnviado);
  EXPECT_EQ(a.red.Cuentas().fallosEscritura, 2);
  EXPECT_FALSE(b.EnTurno());

  a.Segundos(1);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p));
  b.Segundos(1);
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(Archivos(), std::vector<std::string>{"partida-red"}) << "no temporary file left behind";
}

TEST_F(Red, UnaVictoriaQueNoSePudoEscribirSeAnunciaEnUnRefrescoPosterior) {
  LadoRed a(1, ruta, 1), b(2, ruta, 1);
  Compartir(PartidaCon(5, {{10, 1, GEN}, {21, 1, BAN}, {3, 2, GEN}, {5, 2, BAN}}, 1));
  ASSERT_TRUE(a.Cargar());
  ASSERT_TRUE(b.Cargar());
  b.Segundos(2);
  const std::string antes = EnArchivo();
  a.entorno.fallarEscrituras = 1;

  ASSERT_EQ(a.Mover(10, 5).victoria, Victoria::PorBandera);
  EXPECT_EQ(EnArchivo(), antes);
  EXPECT_FALSE(a.p.JuegoEnRed) << "the game is over on this side at once";
  EXPECT_EQ(a.red.Fase(), FaseRed::VictoriaPorPublicar);
  EXPECT_TRUE(a.ventana.reloj) << "kept on to try again";

  a.Segundos(2);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p) + "11\r\n");
  EXPECT_EQ(a.red.Fase(), FaseRed::Apagada);
  EXPECT_FALSE(a.ventana.reloj);
  EXPECT_EQ(a.ventana.titulo, "Victoria - Juego finalizado") << "the countdown is not shown after the end";

  b.Segundos(2);
  EXPECT_EQ(b.ventana.titulo, "Derrota - Juego finalizado");
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
}

}  // namespace
