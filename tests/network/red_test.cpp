#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "carpeta_red.h"
#include "core/disco.h"
#include "lado_red.h"
#include "rules/movimiento.h"

namespace fs = std::filesystem;

namespace {

// Player 1's general walks 23 -> 19 -> 15 -> 10 and takes the flag on 5;
// player 2 shuffles its elephant meanwhile.
const std::vector<std::pair<int, int>> JugadasJ1 = {{23, 19}, {19, 15}, {15, 10}, {10, 5}};
const std::vector<std::pair<int, int>> JugadasJ2 = {{2, 7}, {7, 2}, {2, 7}, {7, 2}};

// Player 1's general one step from the flag on 5, player 1 to move.
Principal AUnPasoDeLaBandera() { return PartidaCon(5, {{10, 1, GEN}, {21, 1, BAN}, {3, 2, GEN}, {5, 2, BAN}}, 1); }

// Where the first `lineas` lines of a text written by the game end.
std::size_t TrasLineas(const std::string& texto, int lineas) {
  std::size_t corte = 0;
  for (int i = 0; i < lineas; ++i) corte = texto.find("\r\n", corte) + 2;
  return corte;
}

// Every case of the tables below goes by its `nombre`, in gtest's output and
// in the test's name.
template <typename Caso>
requires requires(const Caso& c) { c.nombre; }
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }
const auto PorNombre = [](const auto& caso) { return std::string(caso.param.nombre); };

class Red : public CarpetaRed {
 protected:
  // A conflict copy of the shared file, as Syncthing names it.
  std::string CopiaDeSincronizacion() const {
    return (carpeta / "partida-red.sync-conflict-20261218-201500-ABCDEFG").string();
  }
};

TEST_F(Red, LaCuentaAtrasLlegaAUnoYRefrescaCadaTiempoRedMasUnSegundos) {
  LadoRed a(1, ruta, 10);
  EmpezarCon(PartidaCon(5, Ejercitos, 1), {&a});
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
                         PorNombre);

struct ArchivoInicial {
  const char* nombre;
  bool saltosLF;  // written by hand or by another program, read leniently
  int escrituras;
};

class PrimerRefresco : public Red, public ::testing::WithParamInterface<ArchivoInicial> {};

TEST_P(PrimerRefresco, QuienCargaUnArchivoQueNombraAlOtroLoEscribeYDespuesReconstruye) {
  const ArchivoInicial caso = GetParam();
  LadoRed b(2, ruta, 2);
  const std::string texto = caso.saltosLF ? ConSaltos(Inicial, "\n") : Inicial;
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
                         PorNombre);

TEST_F(Red, UnaUltimaLinea12DaLaDerrotaAlJugador1YApagaLaRed) {
  LadoRed a(1, ruta);
  EmpezarCon(PartidaCon(5, Ejercitos, 1), {&a});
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

  a.CerrarTablero();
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
  ASSERT_TRUE(ReemplazarArchivo(ruta, Inicial));
  b.Segundos(1);
  ASSERT_TRUE(b.EnTurno());
  b.entorno.fallarEscrituras = 1;  // the write at the end of the turn, so the refresh meets the clash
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

class ArchivoCortado : public Red, public ::testing::WithParamInterface<Corte> {};

// The other side's next file, cut at every byte: a reader never acts on it.
// Each cut meets a fresh pair, as one torn read between good ones would.
TEST_P(ArchivoCortado, NingunPrefijoEstrictoSeTomaPorUnArchivo) {
  const Corte c = GetParam();
  // A winning move does not pass the turn, so a won file names the winner.
  Principal siguiente = PartidaCon(5, Ejercitos, c.conVictoria ? 1 : 2);
  siguiente.Casillas[5].Jugador = 1;
  siguiente.Casillas[5].TUnidad = GEN;
  siguiente.Casillas[23].Jugador = siguiente.Casillas[23].TUnidad = 0;
  const std::string completo = TextoPartida(siguiente) + (c.conVictoria ? "11\r\n" : "");

  int cortados = 0;
  for (std::size_t corte = 0; corte < completo.size(); ++corte) {
    // The won file without its win line is the final position in its own
    // right, which is all an appending writer shows between its two steps;
    // a last line cut between its CR and its LF is the whole game too.
    if (PartidaCompletaEnRed(completo.substr(0, corte))) continue;
    ++cortados;
    LadoRed a(1, ruta), b(2, ruta);
    Empezar(a, b);
    b.Segundos(1);
    // a's finished turn could not be written when it ended
    a.entorno.fallarEscrituras = 1;
    ASSERT_TRUE(a.Mover(23, 19).realizada);
    LadoRed& lector = c.lectorPorEscribir ? a : b;
    const Principal antes = lector.p;
    const int aperturas = lector.ventana.aperturas;
    const int reemplazos = lector.entorno.reemplazos;

    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << completo.substr(0, corte);
    lector.Segundos(1);
    ASSERT_EQ(lector.p.Casillas, antes.Casillas) << "cut at " << corte;
    ASSERT_EQ(lector.p.JugadorActual, antes.JugadorActual) << "cut at " << corte;
    ASSERT_EQ(lector.ventana.aperturas, aperturas) << "cut at " << corte;
    ASSERT_EQ(lector.entorno.reemplazos, reemplazos) << "a torn file is not replaced either; cut at " << corte;
    ASSERT_TRUE(lector.p.JuegoEnRed) << "cut at " << corte;
    ASSERT_TRUE(lector.ventana.avisos.empty() && lector.ventana.advertencias.empty()) << "cut at " << corte;
    ASSERT_EQ(lector.red.Cuentas().omitidos, 1) << "cut at " << corte;
    ASSERT_EQ(EnArchivo(), completo.substr(0, corte));
  }
  EXPECT_EQ(cortados, static_cast<int>(completo.size()) - (c.conVictoria ? 3 : 1));
}

INSTANTIATE_TEST_SUITE_P(Cortes, ArchivoCortado,
                         ::testing::Values(Corte{"turno_esperando", false, false},
                                           Corte{"victoria_esperando", true, false},
                                           Corte{"turno_por_escribir", false, true}),
                         PorNombre);

struct LecturaInicial {
  const char* nombre;
  int lineasEnteras;  // the read stops after this many lines...
  int bytesDeMas;     // ...and this many bytes of the next
  bool aceptada;
};

class LecturaCortadaAlUnirse : public Red, public ::testing::WithParamInterface<LecturaInicial> {};

// Cut short, the file may still read leniently as a game; joining takes it
// only when it holds the whole game, and then the first turn is no clash.
TEST_P(LecturaCortadaAlUnirse, SoloSeUneAUnaPartidaEntera) {
  const LecturaInicial l = GetParam();
  LadoRed a(1, ruta);
  Compartir(PartidaCon(5, Ejercitos, 1));
  const std::string texto = EnArchivo();
  a.entorno.cortarSiguienteLectura = TrasLineas(texto, l.lineasEnteras) + static_cast<std::size_t>(l.bytesDeMas);
  const Principal antes = a.p;
  ASSERT_EQ(a.Cargar(), l.aceptada) << a.rechazo;
  if (!l.aceptada) {
    EXPECT_NE(a.rechazo.find(ruta), std::string::npos) << a.rechazo;
    EXPECT_EQ(a.p.Casillas, antes.Casillas);
    EXPECT_FALSE(a.p.JuegoEnRed);
    return;
  }
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p));
  EXPECT_TRUE(a.p.TurnoEnviado);
  EXPECT_EQ(a.red.Cuentas().conflictos, 0);
  EXPECT_TRUE(a.ventana.avisos.empty());
}

INSTANTIATE_TEST_SUITE_P(Cortes, LecturaCortadaAlUnirse,
                         ::testing::Values(LecturaInicial{"tras_veinte_casillas", 20, 0, false},
                                           LecturaInicial{"a_media_casilla", 24, 9, false},
                                           LecturaInicial{"sin_el_ultimo_salto", 25, 1, true}),
                         PorNombre);

TEST_F(Red, UnTurnoQueNoSePudoEscribirSeEscribeEnUnRefrescoPosterior) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  const std::string inicial = EnArchivo();
  a.entorno.fallarEscrituras = 3;  // at the end of the turn, then at two refreshes
  ASSERT_TRUE(a.Mover(23, 19).realizada);

  a.Segundos(2);
  b.Segundos(2);
  EXPECT_EQ(EnArchivo(), inicial) << "a failed replace leaves the old file whole";
  EXPECT_FALSE(a.p.TurnoEnviado);
  EXPECT_EQ(a.red.Cuentas().fallosEscritura, 3);
  EXPECT_TRUE(a.ventana.advertencias.empty()) << "two refreshes are not yet worth a message";
  EXPECT_FALSE(b.EnTurno());

  a.Segundos(1);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p));
  b.Segundos(1);
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(Archivos(), std::vector<std::string>{"partida-red"}) << "no temporary file left behind";
}

TEST_F(Red, UnaVictoriaQueNoSePudoEscribirSeAnunciaEnUnRefrescoPosterior) {
  LadoRed a(1, ruta, 1), b(2, ruta, 1);
  EmpezarCon(AUnPasoDeLaBandera(), {&a, &b});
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

// What the shared file can become while a game goes on, and how it comes back.
struct Inutilizable {
  const char* nombre;
  const char* motivo;
  bool enLectura;  // both sides see it; otherwise only the side that must write
  // Breaks the file, or the writes of side a; gives the means to mend it.
  std::function<std::function<void()>(const std::string& ruta, LadoRed& a)> romper;
};

std::function<void()> Apartar(const std::string& ruta) {
  const std::string apartado = ruta + "-apartado";
  fs::rename(ruta, apartado);
  // Put back unless a side has written it again meanwhile.
  return [=] {
    if (!fs::exists(ruta))
      fs::rename(apartado, ruta);
    else
      fs::remove(apartado);
  };
}
std::function<std::function<void()>(const std::string&, LadoRed&)> Sustituir(std::string contenido) {
  return [contenido](const std::string& ruta, LadoRed&) {
    const std::string bueno = LeerArchivo(ruta).value();
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << contenido;
    return [=] {
      if (LeerArchivo(ruta) == contenido) std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bueno;
    };
  };
}
// The shared file marked read-only on the real disk: the disk module refuses
// to replace it, root included, and the player shows the disk module's words.
std::function<void()> SoloLectura(const std::string& ruta) {
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  return [=] {
    std::error_code e;
    fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add, e);
  };
}
std::function<std::function<void()>(const std::string&, LadoRed&)> EscriturasRechazadas(std::string motivo) {
  return [motivo](const std::string&, LadoRed& a) {
    a.entorno.fallarEscrituras = 1000;
    a.entorno.motivoEscritura = motivo;
    return [&a] { a.entorno.fallarEscrituras = 0; };
  };
}

class ArchivoInutilizable : public Red, public ::testing::WithParamInterface<Inutilizable> {};

// a's turn ends while the file is unusable: each side that meets the fault
// says so once, after three refreshes, keeps trying, and says so again when
// the file is back; the turn then goes through and the game is played out.
TEST_P(ArchivoInutilizable, SeAvisaUnaVezYLaPartidaSigueCuandoVuelve) {
  const Inutilizable caso = GetParam();
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  ASSERT_TRUE(b.p.TurnoEnviado);
  const auto arreglar = caso.romper(ruta, a);
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  const Principal jugada = a.p;

  for (int s = 0; s < 6; ++s) {
    a.Segundos(1);
    b.Segundos(1);
  }
  const std::vector<std::string> aviso = {TextoArchivoInutilizable(ruta, caso.motivo)};
  EXPECT_EQ(a.ventana.advertencias, aviso);
  EXPECT_EQ(b.ventana.advertencias, caso.enLectura ? aviso : std::vector<std::string>{});
  EXPECT_EQ(a.p.Casillas, jugada.Casillas) << "the move waits in memory";
  EXPECT_TRUE(a.p.JuegoEnRed && b.p.JuegoEnRed);

  arreglar();
  for (int s = 0; s < 2; ++s) {
    a.Segundos(1);
    b.Segundos(1);
  }
  ASSERT_TRUE(b.EnTurno());
  EXPECT_EQ(b.p.Casillas, jugada.Casillas);
  EXPECT_EQ(EnArchivo(), TextoPartida(jugada));
  const std::vector<std::string> vuelve = {TextoArchivoRecuperado(ruta)};
  EXPECT_EQ(a.ventana.avisos, vuelve);
  EXPECT_EQ(b.ventana.avisos, caso.enLectura ? vuelve : std::vector<std::string>{});

  // The rest of the game, with no further message.
  std::vector<std::pair<int, int>> j1(JugadasJ1.begin() + 1, JugadasJ1.end()), j2 = JugadasJ2;
  for (int s = 0; s < 100 && (a.p.JuegoEnRed || b.p.JuegoEnRed); ++s) {
    for (auto [l, guion] : {std::pair{&a, &j1}, std::pair{&b, &j2}}) {
      if (l->EnTurno() && !guion->empty()) {
        ASSERT_TRUE(l->Mover(guion->front().first, guion->front().second).realizada);
        guion->erase(guion->begin());
      }
      l->red.Tick();
    }
  }
  EXPECT_EQ(b.ventana.titulo, "Derrota - Juego finalizado");
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
  EXPECT_EQ(a.ventana.advertencias.size(), 1u);
  EXPECT_EQ(a.ventana.avisos, vuelve);
  EXPECT_EQ(Archivos(), std::vector<std::string>{"partida-red"});
}

INSTANTIATE_TEST_SUITE_P(Tabla, ArchivoInutilizable,
                         ::testing::Values(Inutilizable{"falta", "el archivo o la carpeta no existe", true,
                                                        [](const std::string& r, LadoRed&) { return Apartar(r); }},
                                           Inutilizable{"basura", "está incompleto o no es una partida del juego", true,
                                                        Sustituir("esto no es una partida\r\n")},
                                           Inutilizable{"cortado", "está incompleto o no es una partida del juego",
                                                        true, Sustituir(Inicial.substr(0, 300))},
                                           Inutilizable{"vacio", "está vacío", true, Sustituir("")},
                                           Inutilizable{"carpeta", "es una carpeta", true,
                                                        [](const std::string& r, LadoRed&) {
                                                          auto volver = Apartar(r);
                                                          fs::create_directory(r);
                                                          return std::function<void()>([=] {
                                                            fs::remove(r);
                                                            volver();
                                                          });
                                                        }},
                                           Inutilizable{"solo_lectura", "el archivo está protegido contra escritura",
                                                        false,
                                                        [](const std::string& r, LadoRed&) { return SoloLectura(r); }},
                                           Inutilizable{"disco_lleno", "no queda espacio en el disco", false,
                                                        EscriturasRechazadas("no queda espacio en el disco")}),
                         PorNombre);

// With the file gone for good, the side that wrote it last puts it back from
// memory; nobody else writes over a file that is not there.
TEST_F(Red, QuienEscribioUltimoRehaceElArchivoQueFalta) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  const std::string escrito = EnArchivo();
  fs::remove(ruta);
  for (int s = 0; s < 2; ++s) {
    a.Segundos(1);
    b.Segundos(1);
  }
  EXPECT_FALSE(fs::exists(ruta)) << "two refreshes may still be a write going on";
  a.Segundos(1);
  EXPECT_FALSE(fs::exists(ruta)) << "a never wrote the file";
  b.Segundos(1);
  EXPECT_EQ(EnArchivo(), escrito);
  EXPECT_EQ(b.red.Cuentas().reescrituras, 1);
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  EXPECT_EQ(EnArchivo(), TextoPartida(a.p)) << "the turn goes on the file put back";
}

// The winner's disk is full and the winner closes the board: the win is kept
// as it was, tried at every refresh after the window closed, and reaches the
// other side once the disk has room.
TEST_F(Red, UnaVictoriaEnUnDiscoLlenoLlegaAlOtroLadoTrasCerrarElTablero) {
  LadoRed a(1, ruta, 1), b(2, ruta, 1);
  EmpezarCon(AUnPasoDeLaBandera(), {&a, &b});
  b.Segundos(2);
  const std::string antes = EnArchivo();
  a.entorno.fallarEscrituras = 1000;
  ASSERT_EQ(a.Mover(10, 5).victoria, Victoria::PorBandera);
  const std::string ganada = TextoPartida(a.p) + "11\r\n";
  EXPECT_EQ(a.red.Fase(), FaseRed::VictoriaPorPublicar);

  a.CerrarTablero();
  EXPECT_TRUE(a.ventana.reloj) << "the timer goes on for the win";
  EXPECT_EQ(a.ventana.advertencias, std::vector<std::string>{TextoVictoriaSinEscribir(ruta)});
  // The player starts something else meanwhile.
  DimensionarTablero(a.p, 6);
  a.p.JugadorActual = 1;

  a.Segundos(8);
  b.Segundos(8);
  EXPECT_EQ(EnArchivo(), antes);
  EXPECT_FALSE(b.ventana.titulo == "Derrota - Juego finalizado");
  a.entorno.fallarEscrituras = 0;
  a.Segundos(2);
  EXPECT_EQ(EnArchivo(), ganada);
  EXPECT_EQ(a.red.Fase(), FaseRed::Apagada);
  EXPECT_FALSE(a.ventana.reloj);
  EXPECT_EQ(a.ventana.avisos.back(), TextoVictoriaEscrita(ruta));
  b.Segundos(2);
  EXPECT_EQ(b.ventana.titulo, "Derrota - Juego finalizado");
  EXPECT_EQ(b.ventana.avisos.back(), TextoVictoriaRecibida(1));
  EXPECT_EQ(b.p.Casillas[5].Jugador, 1);
}

// A side killed right after its move ended the turn: the turn was written
// when it ended, not at a refresh that never came.
TEST_F(Red, UnLadoMuertoTrasTerminarSuTurnoNoPierdeLaJugada) {
  auto a = std::make_unique<LadoRed>(1, ruta, 10);
  LadoRed b(2, ruta, 10);
  Empezar(*a, b);
  b.Segundos(11);
  ASSERT_TRUE(b.p.TurnoEnviado);
  ASSERT_TRUE(a->Mover(23, 19).realizada);
  const Principal jugada = a->p;
  EXPECT_EQ(a->red.Cuentas().refrescos, 0);
  a.reset();

  b.Segundos(11);
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(b.p.Casillas, jugada.Casillas);
  EXPECT_EQ(EnArchivo(), TextoPartida(jugada)) << "the same bytes as a refresh would have written";
}

// A side killed in the middle of a replace leaves its hidden temporary file;
// joining removes the game's own that are older than a minute, and nothing else.
TEST_F(Red, AlUnirseSeQuitanLosTemporalesViejosDelJuego) {
  Compartir(PartidaCon(5, Ejercitos, 1));
  const auto hace = [](std::chrono::seconds s) { return fs::file_time_type::clock::now() - s; };
  const std::vector<std::pair<std::string, std::chrono::seconds>> restos = {
      {".partida-red.tmp123456", std::chrono::seconds(120)},       // ours, old: goes
      {".otra.txt.tmp42", std::chrono::seconds(3600)},             // ours, for another file: goes
      {".partida-red.tmp654321", std::chrono::seconds(5)},         // a write going on now: stays
      {".syncthing.partida-red.tmp", std::chrono::seconds(3600)},  // the sync service's: stays
      {"notas.tmp1", std::chrono::seconds(3600)},                  // not hidden: not ours
  };
  for (const auto& [nombre, edad] : restos) {
    std::ofstream(carpeta / nombre) << "x";
    fs::last_write_time(carpeta / nombre, hace(edad));
  }
  LadoRed a(1, ruta);
  ASSERT_TRUE(a.Cargar());
  EXPECT_EQ(Archivos(), (std::vector<std::string>{".partida-red.tmp654321", ".syncthing.partida-red.tmp", "notas.tmp1",
                                                  "partida-red"}));
}

struct ArchivoHostil {
  const char* nombre;
  // Makes the file at `ruta` (its folder exists) and gives the path to join.
  std::function<std::string(const fs::path& carpeta, const std::string& ruta, LadoRed& lado)> preparar;
  const char* motivo;  // the refusal's reason, or null when joining takes it
  int jugadorEnTurno = 1;
};

std::function<std::string(const fs::path&, const std::string&, LadoRed&)> Contenido(std::string texto) {
  return [texto](const fs::path&, const std::string& ruta, LadoRed&) {
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
  };
}

class UnirseA : public Red, public ::testing::WithParamInterface<ArchivoHostil> {};

// Every odd file gets a clear answer when joining: refused with the file's
// name and the reason, nothing changed; or taken, as the game it holds, and
// then played on with the other side.
TEST_P(UnirseA, UnArchivoRaroSeRechazaClaroOSeJuegaBien) {
  const ArchivoHostil caso = GetParam();
  LadoRed b(2, ruta);
  const Principal antes = b.p;
  b.p.RutaJuegoRed = caso.preparar(carpeta, ruta, b);

  const bool unido = b.Cargar();
  if (caso.motivo) {
    ASSERT_FALSE(unido);
    EXPECT_EQ(b.rechazo, "No se puede jugar en red con el archivo \"" + b.p.RutaJuegoRed + "\": " + caso.motivo + ".");
    EXPECT_EQ(b.p.Casillas, antes.Casillas);
    EXPECT_EQ(b.p.JugadorActual, antes.JugadorActual);
    EXPECT_FALSE(b.p.JuegoEnRed);
    EXPECT_EQ(b.ventana.aperturas, 0);
    return;
  }
  ASSERT_TRUE(unido) << b.rechazo;
  const Principal esperada = PartidaCon(5, Ejercitos, caso.jugadorEnTurno);
  EXPECT_EQ(b.p.Casillas, esperada.Casillas);
  EXPECT_EQ(b.p.JugadorActual, caso.jugadorEnTurno) << "as the file says";

  // The other side joins the same game; the turns go through both ways.
  LadoRed a(1, ruta);
  b.Segundos(1);
  ASSERT_TRUE(a.Cargar()) << a.rechazo;
  LadoRed& primero = caso.jugadorEnTurno == 1 ? a : b;
  LadoRed& segundo = caso.jugadorEnTurno == 1 ? b : a;
  primero.Segundos(1);
  segundo.Segundos(1);
  ASSERT_TRUE(primero.EnTurno());
  ASSERT_TRUE(primero.Mover(caso.jugadorEnTurno == 1 ? 23 : 2, caso.jugadorEnTurno == 1 ? 19 : 7).realizada);
  segundo.Segundos(1);
  ASSERT_TRUE(segundo.EnTurno());
  EXPECT_EQ(segundo.p.Casillas, primero.p.Casillas);
  ASSERT_TRUE(segundo.Mover(caso.jugadorEnTurno == 1 ? 2 : 23, caso.jugadorEnTurno == 1 ? 7 : 19).realizada);
  primero.Segundos(1);
  EXPECT_TRUE(primero.EnTurno());
  EXPECT_EQ(primero.p.Casillas, segundo.p.Casillas);
  EXPECT_EQ(LeerArchivo(ruta), TextoPartida(primero.p)) << "written as the game writes it";
  EXPECT_EQ(a.red.Cuentas().conflictos + b.red.Cuentas().conflictos, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, UnirseA,
    ::testing::Values(
        ArchivoHostil{"enlace_simbolico",
                      [](const fs::path& c, const std::string& ruta, LadoRed&) {
                        std::ofstream(ruta, std::ios::binary) << Inicial;
                        fs::create_directory(c / "otra");
                        fs::create_symlink(ruta, c / "otra" / "enlace");
                        return (c / "otra" / "enlace").string();
                      },
                      nullptr},
        ArchivoHostil{"enlace_roto",
                      [](const fs::path& c, const std::string&, LadoRed&) {
                        fs::create_symlink(c / "no-hay", c / "enlace");
                        return (c / "enlace").string();
                      },
                      "el archivo o la carpeta no existe"},
        ArchivoHostil{"tuberia",
                      [](const fs::path&, const std::string& ruta, LadoRed&) {
                        if (::mkfifo(ruta.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo";
                        return ruta;
                      },
                      "no es un archivo común, sino una tubería con nombre"},
        ArchivoHostil{"carpeta",
                      [](const fs::path&, const std::string& ruta, LadoRed&) {
                        fs::create_directory(ruta);
                        return ruta;
                      },
                      "es una carpeta"},
        ArchivoHostil{"enorme", Contenido(Inicial + std::string(TamanoMaximoArchivo, '\n')),
                      "es demasiado grande, más de 65536 bytes, para ser un archivo del juego"},
        ArchivoHostil{"vacio", Contenido(""), "está vacío"},
        ArchivoHostil{"solo_lineas_vacias", Contenido("\r\n\r\n\n"), "está vacío"},
        ArchivoHostil{"ganada", Contenido(Inicial + "12\r\n"), "esa partida ya terminó: ganó el jugador 2"},
        ArchivoHostil{"sin_jugador", Contenido(Inicial.substr(0, Inicial.size() - 3)),
                      "no es una partida entera (25, 36, 49 o 64 casillas y después el jugador en turno, 1 o 2)"},
        ArchivoHostil{"error_de_lectura",
                      [](const fs::path&, const std::string& ruta, LadoRed& lado) {
                        std::ofstream(ruta, std::ios::binary) << Inicial;
                        lado.entorno.fallarLecturas = 1;
                        return ruta;
                      },
                      "error de entrada o salida del disco"},
        ArchivoHostil{"solo_CR", Contenido(ConSaltos(Inicial, "\r")), nullptr},
        ArchivoHostil{"solo_LF", Contenido(ConSaltos(Inicial, "\n")), nullptr},
        ArchivoHostil{"marca_de_orden", Contenido("\xEF\xBB\xBF" + Inicial), nullptr},
        ArchivoHostil{"linea_vacia_al_final", Contenido(TextoPartida(PartidaCon(5, Ejercitos, 2)) + "\r\n"), nullptr,
                      2},
        ArchivoHostil{"sin_el_ultimo_salto", Contenido(Inicial.substr(0, Inicial.size() - 2)), nullptr},
        // A 6x6 game read torn just after the first digit of square 26: its
        // first 25 squares and that "1" look like a 5x5 game.
        ArchivoHostil{"cortado_tras_la_primera_cifra_de_una_casilla", Contenido([] {
                        const std::string texto =
                            TextoPartida(PartidaCon(6, {{26, 1, GEN}, {31, 1, BAN}, {3, 2, GEN}, {5, 2, BAN}}, 2));
                        return texto.substr(0, TrasLineas(texto, 25) + 1);
                      }()),
                      "no es una partida entera (25, 36, 49 o 64 casillas y después el jugador en turno, 1 o 2)"}),
    PorNombre);

// The sync service kept the other version of the file and put this side's
// turn in a conflict copy: this side is told, the other is not, and the game
// goes on from the file.
TEST_F(Red, UnaCopiaEnConflictoDelServicioDeSincronizacionSeAvisaAlQuePerdioSuTurno) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  const std::string inicial = EnArchivo();
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  const std::string turno = EnArchivo();
  ASSERT_NE(turno, inicial);
  const std::string copia = CopiaDeSincronizacion();
  ASSERT_TRUE(ReemplazarArchivo(copia, turno));
  ASSERT_TRUE(ReemplazarArchivo(ruta, inicial));

  a.Segundos(1);
  b.Segundos(1);
  EXPECT_EQ(a.ventana.avisos, std::vector<std::string>{TextoCopiaSincronizacion(ruta, copia)});
  EXPECT_TRUE(b.ventana.avisos.empty());
  EXPECT_EQ(a.red.Cuentas().copiasSincronizacion, 1);
  EXPECT_TRUE(a.EnTurno()) << "the file gives a its turn again";
  EXPECT_EQ(a.p.Casillas, PartidaCon(5, Ejercitos, 1).Casillas);
  ASSERT_TRUE(a.Mover(24, 19).realizada);
  b.Segundos(1);
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
  a.Segundos(3);
  EXPECT_EQ(a.ventana.avisos.size(), 1u) << "one copy, one message";
}

// A conflict copy of the very turn the shared file holds, dropped after the
// turn arrived: nothing was lost, and nobody is told otherwise.
TEST_F(Red, UnaCopiaEnConflictoDeLoQueElArchivoYaTieneNoSeAvisa) {
  for (const bool comoLF : {false, true}) {
    SCOPED_TRACE(comoLF ? "the same game in LF" : "the same bytes");
    LadoRed a(1, ruta), b(2, ruta);
    Empezar(a, b);
    b.Segundos(1);
    ASSERT_TRUE(a.Mover(23, 19).realizada);
    const std::string turno = EnArchivo();
    b.Segundos(1);
    ASSERT_TRUE(b.EnTurno()) << "the turn arrived";
    const std::string copia = CopiaDeSincronizacion();
    ASSERT_TRUE(ReemplazarArchivo(copia, comoLF ? ConSaltos(turno, "\n") : turno));
    a.Segundos(2);
    b.Segundos(2);
    EXPECT_TRUE(a.ventana.avisos.empty());
    EXPECT_TRUE(b.ventana.avisos.empty());
    EXPECT_EQ(a.red.Cuentas().copiasSincronizacion, 0);
    ASSERT_TRUE(b.Mover(2, 7).realizada);
    a.Segundos(1);
    EXPECT_TRUE(a.EnTurno()) << "play goes on";
    EXPECT_TRUE(a.ventana.avisos.empty());
    fs::remove(copia);
  }
}

// A file the other side writes in another line end is whole once its last
// line is ended, and only then.
TEST(PartidaEnteraEnRed, CualquierFinDeLineaPeroCadaLineaTerminada) {
  const std::string lf = ConSaltos(Inicial, "\n"), cr = ConSaltos(Inicial, "\r");
  const struct {
    const char* caso;
    std::string texto;
    bool entera;
  } casos[] = {
      {"CR LF", Inicial, true},
      {"LF solo", lf, true},
      {"CR solo", cr, true},
      {"marca de orden", "\xEF\xBB\xBF" + Inicial, true},
      {"líneas vacías al final", Inicial + "\r\n\n\r", true},
      {"cortado entre CR y LF", Inicial.substr(0, Inicial.size() - 1), true},
      {"LF sin el último", lf.substr(0, lf.size() - 1), false},
      {"CR sin el último", cr.substr(0, cr.size() - 1), false},
      {"sin el último salto", Inicial.substr(0, Inicial.size() - 2), false},
      {"dos marcas de orden", "\xEF\xBB\xBF\xEF\xBB\xBF" + Inicial, false},
      {"línea vacía en medio", "\r\n" + Inicial, false},
      {"vacío", "", false},
  };
  for (const auto& c : casos) EXPECT_EQ(PartidaCompletaEnRed(c.texto).has_value(), c.entera) << c.caso;
  const auto victoria = PartidaCompletaEnRed(ConSaltos(Inicial + "11\r\n", "\n"));
  ASSERT_TRUE(victoria) << "a won game in LF";
  EXPECT_EQ(victoria->Ganador, 1);
  EXPECT_EQ(victoria->JugadorEnTurno, 1);
}

TEST(NombresDeRed, CopiasDeSincronizacionYTemporales) {
  EXPECT_TRUE(EsCopiaDeSincronizacion("partida.sync-conflict-20240101-101010-ABCDEFG.txt", "partida.txt"));
  EXPECT_TRUE(EsCopiaDeSincronizacion("partida-red.sync-conflict-20240101-101010-ABCDEFG", "partida-red"));
  EXPECT_FALSE(EsCopiaDeSincronizacion("otra.sync-conflict-20240101-101010-ABCDEFG.txt", "partida.txt"));
  EXPECT_FALSE(EsCopiaDeSincronizacion("partida.txt", "partida.txt"));
  EXPECT_TRUE(EsTemporalDelJuego(".partida.txt.tmp12"));
  for (const char* otro : {".partida.txt.tmp", "partida.tmp12", ".tmp12", ".syncthing.partida.tmp", ".a.tmp1x"})
    EXPECT_FALSE(EsTemporalDelJuego(otro)) << otro;
}

struct NombreCompartido {
  const char* nombre;
  std::string archivo;
};

std::string Repetido(const std::string& trozo, int veces) {
  std::string texto;
  for (int i = 0; i < veces; ++i) texto += trozo;
  return texto;
}

class PonerDeNuevo : public Red, public ::testing::WithParamInterface<NombreCompartido> {};

// Putting back a file that has gone never overwrites one that a sync service
// has swapped in meanwhile, whatever the length of its name.
TEST_P(PonerDeNuevo, UnArchivoQueFaltaVuelveSinPisarElQueVolvio) {
  const std::string& nombre = GetParam().archivo;
  ruta = (carpeta / nombre).string();
  EntornoRed disco;
  EXPECT_EQ(disco.CrearSiFalta(ruta, "uno\r\n"), std::nullopt);
  EXPECT_EQ(EnArchivo(), "uno\r\n");
  EXPECT_EQ(disco.CrearSiFalta(ruta, "dos\r\n"), "el archivo volvió a aparecer mientras se escribía");
  EXPECT_EQ(EnArchivo(), "uno\r\n");
  EXPECT_EQ(Archivos(), std::vector<std::string>{nombre}) << "no temporary left behind";
}

// A side killed between writing its temporary and linking it in leaves the
// temporary behind: it fits the folder, and joining takes it for the game's own.
TEST_P(PonerDeNuevo, ElTemporalQueQuedaSeQuitaAlUnirse) {
  const fs::path temporal = RutaTemporal((carpeta / GetParam().archivo).string());
  EXPECT_EQ(temporal.parent_path(), carpeta);
  std::ofstream(temporal) << "x";
  ASSERT_TRUE(fs::exists(temporal)) << temporal.filename().string().size() << " bytes";
  EXPECT_TRUE(EsTemporalDelJuego(temporal.filename().string()));
  fs::last_write_time(temporal, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  EXPECT_EQ(QuitarTemporalesViejos(carpeta), 1);
  EXPECT_EQ(Archivos(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tabla, PonerDeNuevo,
                         ::testing::Values(NombreCompartido{"corto", "partida-red"},
                                           NombreCompartido{"de_250_bytes", std::string(246, 'p') + ".txt"},
                                           NombreCompartido{"de_255_bytes_con_acentos",
                                                            "x" + Repetido("\xC3\xB1", 127)}),
                         PorNombre);

}  // namespace
