// What the network player does when the watch on the shared file says it
// may have changed: the other side's turn is taken at once, and anything
// else leaves no trace for the refresh to trip over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "carpeta_red.h"
#include "core/disco.h"
#include "lado_red.h"

namespace fs = std::filesystem;

namespace {

// The starting game with one unit moved, and whose turn it is then.
Principal Tras(int origen, int destino, int jugadorEnTurno) {
  Principal p = PartidaCon(5, Ejercitos, jugadorEnTurno);
  p.Casillas[destino].Jugador = p.Casillas[origen].Jugador;
  p.Casillas[destino].TUnidad = p.Casillas[origen].TUnidad;
  p.Casillas[origen].Jugador = p.Casillas[origen].TUnidad = 0;
  return p;
}

class Vigia : public CarpetaRed {
 public:
  Vigia() : CarpetaRed("vto-red-vigia") {}
  void Escribir(const std::string& texto) const { std::ofstream(ruta, std::ios::binary | std::ios::trunc) << texto; }
};

struct Espera {
  const char* nombre;
  int segundosAntes;  // of player 2's clock before player 1 moves
  bool vigia;         // the watch reports the change
};
void PrintTo(const Espera& e, std::ostream* os) { *os << e.nombre; }

class TurnoQueLlega : public Vigia, public ::testing::WithParamInterface<Espera> {};

// Player 2 refreshes every 10 s. A reported change hands it the turn at
// once, without a write and without touching the countdown; the refreshes
// keep their rhythm and their captions, with the watch or without it.
TEST_P(TurnoQueLlega, SeTomaEnCuantoSeAvisaYElRefrescoSigueASuRitmo) {
  const Espera e = GetParam();
  LadoRed a(1, ruta), b(2, ruta, 10);
  Empezar(a, b);
  b.Segundos(e.segundosAntes);
  const int refrescos = b.red.Cuentas().refrescos;
  const int cuenta = b.p.CuentaAtrasRed;
  const int reemplazos = b.entorno.reemplazos;
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  ASSERT_EQ(EnArchivo(), TextoPartida(a.p));

  const int aperturas = b.ventana.aperturas;
  if (e.vigia) b.red.ArchivoCambiado();
  EXPECT_EQ(b.EnTurno(), e.vigia);
  EXPECT_EQ(b.ventana.aperturas, aperturas + (e.vigia ? 1 : 0));
  EXPECT_EQ(b.p.CuentaAtrasRed, cuenta);
  if (e.vigia) {
    EXPECT_EQ(b.p.Casillas, a.p.Casillas);
    b.red.ArchivoCambiado();
    EXPECT_EQ(b.ventana.aperturas, aperturas + 1) << "a change already taken is not taken twice";
  }

  b.ventana.titulos.clear();
  b.Segundos(cuenta + 1);
  std::vector<std::string> esperados;
  for (int n = cuenta; n >= 1; --n) esperados.push_back(TituloCuentaAtras(2, n));
  esperados.push_back(TituloCuentaAtras(2, 0));
  esperados.push_back("Actualizando...");
  EXPECT_EQ(b.ventana.titulos, esperados);
  EXPECT_EQ(b.red.Cuentas().refrescos, refrescos + 1);
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
  EXPECT_EQ(b.ventana.aperturas, aperturas + 1) << "one rebuild for the turn, by whichever saw it first";
  EXPECT_EQ(b.entorno.reemplazos, reemplazos);
  EXPECT_EQ(b.red.Cuentas().conflictos, 0);
  EXPECT_TRUE(b.ventana.avisos.empty() && b.ventana.advertencias.empty() && b.ventana.faltas.empty());

  // And back: player 1, whose turn is sent, takes the answer as it lands.
  ASSERT_TRUE(b.Mover(2, 7).realizada);
  a.red.ArchivoCambiado();
  EXPECT_TRUE(a.EnTurno());
  EXPECT_EQ(a.p.Casillas, b.p.Casillas);
}

INSTANTIATE_TEST_SUITE_P(Esperas, TurnoQueLlega,
                         ::testing::Values(Espera{"recien_unido", 0, true},
                                           Espera{"turno_enviado_a_media_cuenta", 15, true},
                                           Espera{"sin_vigia", 15, false}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

struct CambioSinEfecto {
  const char* nombre;
  // Sets the sides up and changes the file; gives the side that is told.
  std::function<LadoRed&(Vigia&, LadoRed& a, LadoRed& b)> cambiar;
};
void PrintTo(const CambioSinEfecto& c, std::ostream* os) { *os << c.nombre; }

// Player 2 has refreshed once and sent its turn; then the file becomes `texto`.
std::function<LadoRed&(Vigia&, LadoRed&, LadoRed&)> EsperandoYLuego(std::string texto) {
  return [texto](Vigia& v, LadoRed&, LadoRed& b) -> LadoRed& {
    b.Segundos(1);
    v.Escribir(texto);
    return b;
  };
}

class SinEfecto : public Vigia, public ::testing::WithParamInterface<CambioSinEfecto> {};

// Nothing a refresh would do with such a file happens: no rebuild, no write,
// no message, no failed refresh counted, so two refreshes later there is
// still no warning (three failures in a row bring one).
TEST_P(SinEfecto, NoReconstruyeNiEscribeNiCuentaUnFallo) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  LadoRed& lado = GetParam().cambiar(*this, a, b);
  const Principal antes = lado.p;
  const std::string archivo = EnArchivo();
  const bool abierta = lado.ventana.abierta;
  const int aperturas = lado.ventana.aperturas;
  const int reemplazos = lado.entorno.reemplazos;
  const CuentasRed cuentas = lado.red.Cuentas();

  for (int i = 0; i < RefrescosAntesDeAvisar; ++i) lado.red.ArchivoCambiado();
  EXPECT_EQ(lado.p.Casillas, antes.Casillas);
  EXPECT_EQ(lado.p.JugadorActual, antes.JugadorActual);
  EXPECT_EQ(lado.p.TurnoEnviado, antes.TurnoEnviado);
  EXPECT_EQ(lado.p.JuegoEnRed, antes.JuegoEnRed);
  EXPECT_EQ(lado.ventana.abierta, abierta);
  EXPECT_EQ(lado.ventana.aperturas, aperturas);
  EXPECT_EQ(lado.entorno.reemplazos, reemplazos);
  EXPECT_EQ(EnArchivo(), archivo);
  EXPECT_EQ(lado.red.Cuentas().omitidos, cuentas.omitidos);
  EXPECT_EQ(lado.red.Cuentas().reconstrucciones, cuentas.reconstrucciones);
  EXPECT_TRUE(lado.ventana.avisos.empty() && lado.ventana.advertencias.empty());

  lado.Segundos(RefrescosAntesDeAvisar - 1);
  EXPECT_TRUE(lado.ventana.advertencias.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, SinEfecto,
    ::testing::Values(CambioSinEfecto{"a_medio_escribir",
                                      EsperandoYLuego(TextoPartida(Tras(23, 19, 2)).substr(0, 400))},
                      CambioSinEfecto{"basura", EsperandoYLuego("esto no es una partida\r\n")},
                      CambioSinEfecto{"vacio", EsperandoYLuego("")},
                      CambioSinEfecto{"los_mismos_bytes", EsperandoYLuego(Inicial)},
                      CambioSinEfecto{"quitado",
                                      [](Vigia& v, LadoRed&, LadoRed& b) -> LadoRed& {
                                        b.Segundos(1);
                                        fs::remove(v.ruta);
                                        return b;
                                      }},
                      // A refresh would write its turn over this: the same game.
                      CambioSinEfecto{"la_misma_partida_con_saltos_LF",
                                      [](Vigia& v, LadoRed&, LadoRed& b) -> LadoRed& {
                                        v.Escribir(ConSaltos(Inicial, "\n"));
                                        return b;
                                      }},
                      CambioSinEfecto{"en_el_turno_propio",
                                      [](Vigia& v, LadoRed& a, LadoRed&) -> LadoRed& {
                                        v.Escribir(TextoPartida(Tras(2, 7, 1)));
                                        return a;
                                      }},
                      CambioSinEfecto{"con_el_tablero_cerrado",
                                      [](Vigia&, LadoRed& a, LadoRed& b) -> LadoRed& {
                                        b.Segundos(1);
                                        b.CerrarTablero();
                                        EXPECT_TRUE(a.Mover(23, 19).realizada);
                                        return b;
                                      }}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// A writer in place shows every prefix of its file on the way: none is
// taken, none leaves a trace, and the whole file then is.
TEST_F(Vigia, NingunPrefijoSeTomaYElArchivoEnteroSi) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  b.Segundos(1);
  const std::string completo = TextoPartida(Tras(23, 19, 2));
  const int aperturas = b.ventana.aperturas;
  for (std::size_t corte = 0; corte < completo.size(); ++corte) {
    const std::string prefijo = completo.substr(0, corte);
    if (PartidaCompletaEnRed(prefijo)) continue;
    Escribir(prefijo);
    b.red.ArchivoCambiado();
    ASSERT_EQ(b.ventana.aperturas, aperturas) << "cut at " << corte;
    ASSERT_FALSE(b.EnTurno()) << "cut at " << corte;
  }
  Escribir(completo);
  b.red.ArchivoCambiado();
  EXPECT_TRUE(b.EnTurno());
  EXPECT_EQ(b.p.Casillas, Tras(23, 19, 2).Casillas);
  EXPECT_EQ(b.red.Cuentas().omitidos, 0);
  EXPECT_EQ(b.entorno.reemplazos, 0);
  EXPECT_TRUE(b.ventana.advertencias.empty());
}

// The sync service kept the other version and put player 1's turn in a
// conflict copy: player 1 hears of it as soon as its file changes back.
TEST_F(Vigia, UnaCopiaEnConflictoSeAvisaEnCuantoCambiaElArchivo) {
  LadoRed a(1, ruta), b(2, ruta);
  Empezar(a, b);
  ASSERT_TRUE(a.Mover(23, 19).realizada);
  const std::string copia = temporal_ / "partida-red.sync-conflict-20261218-201500-ABCDEFG";
  fs::rename(ruta, copia);
  ASSERT_TRUE(ReemplazarArchivo(ruta, Inicial));

  a.red.ArchivoCambiado();
  b.red.ArchivoCambiado();
  EXPECT_EQ(a.ventana.avisos, std::vector<std::string>{TextoCopiaSincronizacion(ruta, copia)});
  EXPECT_TRUE(a.EnTurno()) << "the file gives player 1 its turn again";
  EXPECT_EQ(a.p.Casillas, PartidaCon(5, Ejercitos, 1).Casillas);
  EXPECT_TRUE(b.ventana.avisos.empty());
  EXPECT_EQ(b.red.Cuentas().reconstrucciones, 0);
}

TEST_F(Vigia, UnaVictoriaSeVeEnCuantoLlega) {
  LadoRed a(1, ruta), b(2, ruta, 10);
  ASSERT_TRUE(
      ReemplazarArchivo(ruta, TextoPartida(PartidaCon(5, {{10, 1, GEN}, {21, 1, BAN}, {3, 2, GEN}, {5, 2, BAN}}, 1))));
  ASSERT_TRUE(a.Cargar());
  ASSERT_TRUE(b.Cargar());
  ASSERT_EQ(a.Mover(10, 5).victoria, Victoria::PorBandera);

  b.red.ArchivoCambiado();
  EXPECT_EQ(b.ventana.titulo, "Derrota - Juego finalizado");
  EXPECT_EQ(b.ventana.avisos, std::vector<std::string>{TextoVictoriaRecibida(1)});
  EXPECT_EQ(b.p.Casillas, a.p.Casillas);
  EXPECT_FALSE(b.p.JuegoEnRed);
  EXPECT_FALSE(b.ventana.reloj);
  EXPECT_EQ(b.red.Fase(), FaseRed::Apagada);
}

}  // namespace
