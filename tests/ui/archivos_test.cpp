#include <QAction>
#include <QComboBox>

#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"
#include "ui/frmNuevoJuego.h"
#include "ui/twips.h"

namespace {

class ComandosDeArchivo : public EntornoVentanas {
 protected:
  std::string Ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }

  // A 6x6 game with a few units and player 2 in turn.
  void PrepararPartida6x6() {
    DimensionarTablero(estado, 6);
    CalcularPosiciones(estado, 240, 1200);
    estado.Casillas[31] = {1, GEN, 0, 0, 0, 0};
    estado.Casillas[6] = {2, GEN, 0, 0, 0, 0};
    estado.Casillas[33] = {1, BAN, 0, 0, 0, 0};
    estado.Casillas[4] = {2, BAN, 0, 0, 0, 0};
    CalcularPosiciones(estado, 240, 1200);
    estado.JugadorActual = 2;
  }
};

TEST_F(ComandosDeArchivo, GuardarJuegoPideNombreConFechaYEscribeElArchivo) {
  frmPrincipal& w = Arrancar();
  PrepararPartida6x6();
  dialogo.respuestas = {QString::fromStdString(Ruta("partida"))};
  w.mnuGuardarJuego_Click();
  ASSERT_EQ(dialogo.llamadas.size(), 1u);
  const auto& p = dialogo.llamadas[0].peticion;
  EXPECT_TRUE(dialogo.llamadas[0].guardar);
  EXPECT_EQ(p.titulo, "Guardar Juego");
  EXPECT_EQ(p.carpeta.toStdString(), estado.RutaJuegosGuardados);
  EXPECT_TRUE(p.nombre.startsWith("JuegoGuardado-"));
  EXPECT_EQ(p.nombre.size(), QString("JuegoGuardado-03-02-2021-21-05-07").size());
  EXPECT_EQ(p.filtros, FiltrosArchivosDeTexto());
  EXPECT_EQ(*LeerArchivo(Ruta("partida")), TextoPartida(estado)) << "no extension added";
  EXPECT_TRUE(avisos.llamadas.empty());
}

TEST_F(ComandosDeArchivo, GuardarCanceladoNoEscribeNada) {
  frmPrincipal& w = Arrancar();
  w.mnuGuardarJuego_Click();
  w.mnuGuardarPlantilla_Click();
  EXPECT_EQ(dialogo.llamadas.size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(carpeta / "jguardados"));
  EXPECT_TRUE(avisos.llamadas.empty());
}

TEST_F(ComandosDeArchivo, UnGuardadoFallidoLoDiceYConservaElArchivo) {
  frmPrincipal& w = Arrancar();
  PrepararPartida6x6();
  dialogo.respuestas = {QString::fromStdString(Ruta("no-hay/partida"))};
  w.mnuGuardarJuego_Click();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("no-hay/partida"));
}

TEST_F(ComandosDeArchivo, CargarDesdeLaConfiguracionLaCambiaPorLaVentanaDeJuego) {
  frmPrincipal& w = Arrancar();
  PrepararPartida6x6();
  ASSERT_TRUE(ReemplazarArchivo(Ruta("partida.txt"), TextoPartida(estado)));
  const TablaCasillas guardada = estado.Casillas;
  w.mnuNuevoJuego->trigger();
  ASSERT_NE(w.NuevoJuego(), nullptr);
  EXPECT_EQ(estado.TableroX(), 5);
  estado.JugadorActual = 1;

  dialogo.respuestas = {QString::fromStdString(Ruta("partida.txt"))};
  w.mnuCargarJuego_Click();
  Procesar();
  EXPECT_EQ(dialogo.llamadas.back().peticion.titulo, "Cargar Juego");
  EXPECT_TRUE(dialogo.llamadas.back().peticion.nombre.isEmpty());
  EXPECT_EQ(w.NuevoJuego(), nullptr);
  ASSERT_NE(w.EnJuego(), nullptr);
  EXPECT_EQ(estado.TableroX(), 6);
  EXPECT_EQ(estado.JugadorActual, 2) << "player 2 in turn, with a full set of moves";
  EXPECT_EQ(estado.MovRealizados, 0);
  for (int k = 1; k <= 36; ++k) EXPECT_EQ(estado.Casillas[k], guardada[k]) << k;
  EXPECT_EQ(estado.RutaJuegoRed, Ruta("partida.txt"));
  EXPECT_FALSE(estado.CargaCancelada);
  EXPECT_TRUE(w.UltimaCargaAceptada());
}

TEST_F(ComandosDeArchivo, CargaCanceladaDejaTodoComoEstaba) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  estado.RutaJuegoRed = "anterior";
  w.mnuCargarJuego_Click();
  EXPECT_TRUE(estado.CargaCancelada);
  EXPECT_FALSE(w.UltimaCargaAceptada());
  EXPECT_EQ(estado.RutaJuegoRed, "anterior");
  EXPECT_NE(w.NuevoJuego(), nullptr);
  EXPECT_EQ(w.EnJuego(), nullptr);
}

TEST_F(ComandosDeArchivo, UnArchivoRechazadoLoDiceYNoCambiaNada) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  const TablaCasillas antes = estado.Casillas;
  ASSERT_TRUE(ReemplazarArchivo(Ruta("malo.txt"), "0;0;380;1340;1;1;\r\n3;2;380;2520;1;2;\r\n1\r\n"));
  dialogo.respuestas = {QString::fromStdString(Ruta("malo.txt")), QString::fromStdString(Ruta("no-existe.txt"))};
  w.mnuCargarJuego_Click();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("malo.txt"));
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("línea 2"));
  w.mnuCargarJuego_Click();
  ASSERT_EQ(avisos.llamadas.size(), 2u);
  EXPECT_TRUE(avisos.llamadas[1].texto.contains("no-existe.txt"));
  EXPECT_FALSE(w.UltimaCargaAceptada());
  EXPECT_FALSE(estado.CargaCancelada);
  EXPECT_EQ(estado.Casillas, antes);
  EXPECT_NE(w.NuevoJuego(), nullptr);
  EXPECT_EQ(w.EnJuego(), nullptr);
  EXPECT_TRUE(w.mnuGuardarPlantilla->isVisible());
}

TEST_F(ComandosDeArchivo, PlantillaDe8x8VuelveAUnaVentanaDeConfiguracionNueva) {
  frmPrincipal& w = Arrancar();
  DimensionarTablero(estado, 8);
  CalcularPosiciones(estado, 240, 1200);
  estado.Casillas[57] = {1, GEN, estado.Casillas[57].PosXTwips, estado.Casillas[57].PosYTwips, 8, 1};
  estado.Casillas[8] = {2, GEN, estado.Casillas[8].PosXTwips, estado.Casillas[8].PosYTwips, 1, 8};
  const TablaCasillas guardada = estado.Casillas;
  w.mnuNuevoJuego->trigger();  // the open setup window's own units are discarded by the load
  ASSERT_TRUE(ReemplazarArchivo(Ruta("plantilla"), TextoPartida([&] {
                                  Principal copia;
                                  copia.FijarLadoTablero(8);
                                  copia.Casillas = guardada;
                                  return copia;
                                }())));
  dialogo.respuestas = {QString::fromStdString(Ruta("plantilla"))};
  w.mnuCargarPlantilla_Click();
  Procesar();
  EXPECT_EQ(dialogo.llamadas.back().peticion.titulo, "Cargar Plantilla");
  EXPECT_EQ(dialogo.llamadas.back().peticion.carpeta.toStdString(), estado.RutaPlantillas);
  frmNuevoJuego* v = w.NuevoJuego();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(estado.TableroX(), 8);
  EXPECT_EQ(estado.Casillas[57].Jugador, 1);
  auto* lista = v->findChild<QComboBox*>("comTablero");
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->currentText(), "5x5") << "the size list is not changed by a template";
  auto* unidad = v->findChild<CuadroImagen*>("picUnidad_57");
  ASSERT_NE(unidad, nullptr);
  EXPECT_EQ(unidad->pos(), QPoint(twips(estado.Casillas[57].PosYTwips), twips(estado.Casillas[57].PosXTwips)));
  EXPECT_NE(v->findChild<CuadroImagen*>("picUnidad_8"), nullptr);
  auto* tablero = v->findChild<CuadroImagen*>("picTablero");
  ASSERT_NE(tablero, nullptr);
  EXPECT_EQ(v->parentWidget()->height(), twips(240) + tablero->height() + twips(600));
}

TEST_F(ComandosDeArchivo, PlantillaRechazadaDejaLaVentanaAbiertaComoEstaba) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  frmNuevoJuego* antes = w.NuevoJuego();
  estado.Casillas[16] = {1, INF, estado.Casillas[16].PosXTwips, estado.Casillas[16].PosYTwips, 4, 1};
  const TablaCasillas tabla = estado.Casillas;
  std::string texto;
  for (int k = 1; k <= 65; ++k) texto += "0;0;380;1340;1;1;\r\n";
  ASSERT_TRUE(ReemplazarArchivo(Ruta("grande"), texto));
  dialogo.respuestas = {QString::fromStdString(Ruta("grande"))};
  w.mnuCargarPlantilla_Click();
  Procesar();
  ASSERT_EQ(avisos.llamadas.size(), 1u);
  EXPECT_TRUE(avisos.llamadas[0].texto.contains("grande"));
  EXPECT_EQ(w.NuevoJuego(), antes);
  EXPECT_EQ(estado.Casillas, tabla);
}

TEST_F(ComandosDeArchivo, GuardarPlantillaAntesDeCualquierJuegoCierraConCero) {
  frmPrincipal& w = Arrancar();
  w.mnuNuevoJuego->trigger();
  dialogo.respuestas = {QString::fromStdString(Ruta("p"))};
  w.mnuGuardarPlantilla_Click();
  const auto& p = dialogo.llamadas.back().peticion;
  EXPECT_EQ(p.titulo, "Guardar Plantilla");
  EXPECT_TRUE(p.nombre.startsWith("Plantilla-"));
  const std::string texto = *LeerArchivo(Ruta("p"));
  EXPECT_EQ(DividirLineas(texto).size(), 26u);
  EXPECT_TRUE(texto.starts_with("0;0;380;1340;1;1;\r\n"));
  EXPECT_TRUE(texto.ends_with(";\r\n0\r\n"));
}

}  // namespace
