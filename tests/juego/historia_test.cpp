#include "juego/historia.h"

#include <gtest/gtest.h>

#include <random>

#include "ayuda_juego.h"
#include "rules/movimiento.h"

namespace {

// The armies mirror each other by a half turn of the 5 by 5 board: a piece on square k faces its
// own kind on 26 - k, as with the infantry on 22 and 4. Square 13, the centre, starts empty, and a
// hostile case below relies on that.
const std::vector<Pieza> Ejercitos = {{21, 1, BAN}, {22, 1, INF}, {23, 1, GEN}, {24, 1, ELE}, {25, 1, CAB},
                                      {5, 2, BAN},  {4, 2, INF},  {3, 2, GEN},  {2, 2, ELE},  {1, 2, CAB}};

// Everything a game gives back, besides what FotoDe compares.
struct Todo {
  Foto foto;
  std::vector<RegistroJugada> jugadas;
  std::size_t hechas;
  bool deshacer, rehacer, sinGuardar;
  Asientos asientos;
  bool operator==(const Todo&) const = default;
};

Todo TodoDe(const Principal& p, const PartidaEnCurso& partida) {
  return {FotoDe(p, partida),     partida.Jugadas(),           partida.JugadasHechas(),   partida.PuedeDeshacer(),
          partida.PuedeRehacer(), partida.CambiosSinGuardar(), partida.AsientosActuales()};
}

class Historia : public ConPartida {
 protected:
  // A game of random moves with undo and redo on the way, against the
  // computer when asked.
  void Jugar(int movPorTurno, bool computadora, unsigned semilla) {
    Abrir(5, Ejercitos, 1, movPorTurno, computadora);
    // A seeded mt19937 gives the same numbers on every platform, and the plain remainder used
    // below keeps the choice of move repeatable too, which a standard distribution would not
    // promise.
    std::mt19937 azar(semilla);
    for (int vuelta = 0; vuelta < 60 && !partida->Terminada(); ++vuelta) {
      // Rounds 4, 13, 22 and so on undo instead of moving; the odd ones, such as 13, redo straight
      // away. The others leave the undone move behind, and the next move is played from there.
      if (vuelta % 9 == 4 && partida->PuedeDeshacer()) {
        partida->Deshacer();
        if (vuelta % 2 && partida->PuedeRehacer()) partida->Rehacer();
        continue;
      }
      std::vector<motor::Jugada> posibles;
      for (int k = 1; k <= 25; ++k)
        if (partida->PuedeElegir(k))
          for (int d : CasillasPermitidas(estado, k)) posibles.push_back({k, d});
      if (posibles.empty()) break;
      const motor::Jugada j = posibles[azar() % posibles.size()];
      ASSERT_TRUE(partida->QuiereMover(estado.JugadorActual, j.origen, j.destino));
      // Round 10 is a moving round, since 10 % 9 is 1. Marking the game here, with play still to
      // come, gives the saved mark a place inside the story.
      if (vuelta == 10) partida->MarcarGuardada();
      DejarJugarALaComputadora();
    }
    // Ending on an undo lets the story hold a move that is recorded but not done, so the redo side
    // is tested as well.
    if (partida->PuedeDeshacer()) partida->Deshacer();
  }

  // A fresh game, in another state, restored from the text.
  std::unique_ptr<PartidaEnCurso> Restaurada(const std::string& texto, Principal& otro, VistaPrueba& vista2) {
    // The target differs on purpose in side, pieces, player to move and rules, so a later match
    // has to come from Restaurar. The caller owns otro and vista2, and both must outlive the
    // returned game.
    otro = TableroCon(6, {{31, 1, GEN}, {6, 2, GEN}}, 2);
    otro.MovPorTurno = 4;
    otro.PermitirBanderas = "1";
    auto p = std::make_unique<PartidaEnCurso>(otro, vista2, computadora_, despachador, ajustes, 9);
    despachador.Bombear();
    std::string motivo;
    const std::optional<HistoriaPartida> h = LeerHistoria(texto, &motivo);
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. After a
    // failure the game comes back unrestored and the caller's comparisons fail too.
    EXPECT_TRUE(h) << motivo;
    if (h) {
      EXPECT_TRUE(p->Restaurar(*h, &motivo)) << motivo;
    }
    return p;
  }
};

class HistoriaIdaYVuelta : public Historia, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(HistoriaIdaYVuelta, DevuelveLaPartidaExactamente) {
  const auto [movPorTurno, computadora] = GetParam();
  for (unsigned semilla : {1u, 2u, 3u}) {
    SCOPED_TRACE(semilla);
    Jugar(movPorTurno, computadora, semilla);
    const HistoriaPartida h = partida->Historia();
    const std::string texto = TextoHistoria(h);
    // An empty optional never equals a story, so a refusal to read fails here as well.
    EXPECT_EQ(LeerHistoria(texto), h) << "written, then read: the same story";

    Principal otro;
    VistaPrueba vista2;
    auto copia = Restaurada(texto, otro, vista2);
    EXPECT_EQ(TodoDe(otro, *copia), TodoDe(estado, *partida));
    EXPECT_EQ(otro.MovPorTurno, movPorTurno) << "the game's own rules";
    EXPECT_EQ(otro.PermitirBanderas, "0");
    EXPECT_EQ(otro.TableroX(), 5);
    EXPECT_TRUE(otro.Casillas == estado.Casillas);
    // Undo and redo go on alike, to the start and back.
    while (partida->PuedeDeshacer()) {
      // The loop asks only partida, but the comparison includes whether undo is possible, so the
      // copy has to reach the start at the same step.
      ASSERT_TRUE(copia->Deshacer());
      partida->Deshacer();
      ASSERT_EQ(TodoDe(otro, *copia), TodoDe(estado, *partida));
    }
    while (partida->PuedeRehacer()) {
      ASSERT_TRUE(copia->Rehacer());
      partida->Rehacer();
      // Only partida is driven here, and after the redo just the boards are compared, not the
      // whole snapshot.
      DejarJugarALaComputadora();
      ASSERT_EQ(FotoDe(otro, *copia).casillas, FotoDe(estado, *partida).casillas);
    }
  }
}

// Four combinations with three seeds each: twelve games.
INSTANTIATE_TEST_SUITE_P(Tabla, HistoriaIdaYVuelta,
                         ::testing::Combine(::testing::Values(1, 3), ::testing::Values(false, true)));

TEST_F(Historia, LosPasesLasTablasRechazadasYLaPosicionDelArchivoSeGuardanTambien) {
  // A network game: player 2's infantry on the bottom row is stuck.
  estado = TableroCon(5, {{13, 1, GEN}, {1, 1, BAN}, {24, 2, INF}, {5, 2, BAN}}, 1);
  estado.JugadorActualRed = 2;
  // Built by hand because Abrir has no parameter for the seats.
  partida = std::make_unique<PartidaEnCurso>(estado, vista, computadora_, despachador, ajustes, 7, Asientos::EnRed(2));
  despachador.Bombear();
  // The move is made on a copy: a network turn arrives as the whole board after it, and the game
  // must work out from its own untouched board that 13 went to 14.
  Principal despues = estado;
  MoverUnidad(despues, 13, 14);
  ASSERT_EQ(partida->RecibirTurno({despues.Casillas, 5, 2, std::nullopt}), Recepcion::Jugadas);
  despachador.Bombear();
  ASSERT_EQ(partida->Jugadas()[0].bloqueo, Bloqueo::TurnoPasado);
  const Principal otro = TableroCon(6, {{31, 1, BAN}, {32, 1, GEN}, {6, 2, BAN}, {5, 2, GEN}}, 2);
  // A board of side 6 cannot follow by moves from one of side 5, so this turn is taken as a new
  // position. The story must then carry a change of board in its middle.
  ASSERT_EQ(partida->RecibirTurno({otro.Casillas, 6, 2, std::nullopt}, true), Recepcion::Posicion);
  const HistoriaPartida h = partida->Historia();
  EXPECT_EQ(LeerHistoria(TextoHistoria(h)), h);
  Principal copiaEstado;
  VistaPrueba vista2;
  auto copia = Restaurada(TextoHistoria(h), copiaEstado, vista2);
  EXPECT_EQ(TodoDe(copiaEstado, *copia), TodoDe(estado, *partida));
  EXPECT_EQ(copiaEstado.TableroX(), 6);
  EXPECT_EQ(copiaEstado.JugadorActualRed, 2);
  EXPECT_TRUE(copia->PuedeElegir(5)) << "player 2's general, this computer's";
}

// What a file of this program must never do: crash, hang, or half-change a game.
struct CasoHostil {
  // Also used as the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* nombre;
  std::function<std::string(std::string)> cambio;
  bool legible;  // read, but refused by the rules when restored
};

// GoogleTest finds this by the argument's type; without it a failure would print the struct as raw
// bytes.
void PrintTo(const CasoHostil& c, std::ostream* os) { *os << c.nombre; }

// Changes the first match only. If the pattern is absent the text comes back whole, and a case
// expecting a refusal then fails because the good text is read.
std::string Reemplazar(std::string texto, const std::string& de, const std::string& a) {
  const std::size_t p = texto.find(de);
  if (p != std::string::npos) texto.replace(p, de.size(), a);
  return texto;
}

class HistoriaHostil : public Historia, public ::testing::WithParamInterface<CasoHostil> {};

TEST_P(HistoriaHostil, SeRechazaSinCambiarNada) {
  Jugar(1, false, 5);
  const std::string texto = GetParam().cambio(TextoHistoria(partida->Historia()));
  Principal otro = TableroCon(6, {{31, 1, GEN}, {6, 2, GEN}}, 2);
  VistaPrueba vista2;
  PartidaEnCurso p(otro, vista2, computadora_, despachador, ajustes, 9);
  despachador.Bombear();
  const Todo antes = TodoDe(otro, p);
  std::string motivo;
  const std::optional<HistoriaPartida> h = LeerHistoria(texto, &motivo);
  // Two ways to be refused: the reader returns nothing, or it returns a story that Restaurar turns
  // down. Either one must leave a reason in motivo.
  EXPECT_EQ(h.has_value(), GetParam().legible) << motivo;
  if (h) {
    EXPECT_FALSE(p.Restaurar(*h, &motivo));
  }
  EXPECT_FALSE(motivo.empty());
  EXPECT_EQ(TodoDe(otro, p), antes);
  // The side is not part of the snapshot, so it is checked apart.
  EXPECT_EQ(otro.TableroX(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, HistoriaHostil,
    ::testing::Values(
        CasoHostil{"vacio", [](std::string) { return std::string(); }, false},
        CasoHostil{"basura",
                   [](std::string) {
                     // The length is passed because the text holds zero bytes, where a plain
                     // literal would end. The literal is split so that the E is not read as
                     // another digit of the hex escape.
                     return std::string(
                         "\x7f"
                         "ELF\0\0garbage;;;\r\n",
                         17);
                   },
                   false},
        CasoHostil{"otra_version", [](std::string x) { return Reemplazar(x, "VTO-HISTORIA;1;", "VTO-HISTORIA;2;"); },
                   false},
        CasoHostil{"sin_fin", [](std::string x) { return x.substr(0, x.size() - 6); }, false},
        CasoHostil{"sobra_tras_el_fin", [](std::string x) { return x + "j;1;1;1;1;1;1;0;0;0;0;0;0;\r\n"; }, false},
        CasoHostil{"jugador_3", [](std::string x) { return Reemplazar(x, "\r\nj;1;1;", "\r\nj;1;3;"); }, false},
        CasoHostil{"casilla_rota", [](std::string x) { return Reemplazar(x, "casillas;5;23", "casillas;5;29"); },
                   false},
        CasoHostil{"enorme", [](std::string x) { return x + std::string(TamanoMaximoHistoria, ' '); }, false},
        CasoHostil{"mas_jugadas_hechas_que_jugadas",
                   [](std::string x) {
                     // p + 8 skips the word and its semicolon, so q ends the first number. That
                     // number stays and the rest of the line is replaced: "jugadas;12;11;" would
                     // become "jugadas;12;99999;".
                     const std::size_t p = x.find("jugadas;");
                     const std::size_t q = x.find(';', p + 8);
                     return x.substr(0, q + 1) + "99999;" + x.substr(x.find("\r\n", q));
                   },
                   false},
        CasoHostil{"en_red_sin_lado_propio", [](std::string x) { return Reemplazar(x, "asientos;0;", "asientos;1;"); },
                   false},
        // The last field of the seats is the network side in turn, which a
        // game on one computer never writes: it would be lost on the way back.
        CasoHostil{"turno_de_red_en_partida_local",
                   [](std::string x) {
                     // fin is the semicolon closing the seats line, so fin - 1 is the last
                     // character of its last field: "...;0;" becomes "...;2;".
                     const std::size_t fin = x.find(";\r\n", x.find("asientos;0;"));
                     return x.replace(fin - 1, 1, "2");
                   },
                   false},
        // Read whole, but the moves do not follow from the board.
        CasoHostil{"jugada_imposible",
                   [](std::string x) {
                     const std::size_t p = x.find("\r\nj;");
                     const std::size_t fin = x.find("\r\n", p + 2);
                     std::string j = x.substr(p + 2, fin - p - 2);
                     // The origin of the first move becomes a square with nobody on it.
                     std::vector<std::string> campos;
                     // Splits at semicolons and drops anything after the last one; the loop below
                     // puts a semicolon after each field, so only the changed field differs. As an
                     // example, "j;1;1;22;17;" becomes "j;1;1;13;17;". Square 13 is on the board,
                     // so the line still reads, and only the rules can refuse it.
                     for (std::size_t a = 0, b; (b = j.find(';', a)) != std::string::npos; a = b + 1)
                       campos.push_back(j.substr(a, b - a));
                     campos[3] = "13";
                     std::string nueva;
                     for (const auto& c : campos) nueva += c + ";";
                     return x.substr(0, p + 2) + nueva + x.substr(fin);
                   },
                   true}),
    [](const auto& fila) { return std::string(fila.param.nombre); });

TEST_F(Historia, CadaPrefijoEstrictoSeRechaza) {
  Jugar(2, true, 4);
  const std::string texto = TextoHistoria(partida->Historia());
  // Tries every third length, starting with the empty text, and stops short of the last two bytes:
  // for 100 bytes, 0, 3, 6 and so on up to 96.
  for (std::size_t n = 0; n + 2 < texto.size(); n += 3)
    ASSERT_FALSE(LeerHistoria(texto.substr(0, n))) << "the first " << n << " bytes";
}

}  // namespace
