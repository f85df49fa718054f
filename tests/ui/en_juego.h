// The game window under test: a board set up as the setup window hands it
// over, clicks on its pictures, and what the board shows.
#pragma once

#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/tablero.h"
#include "entorno.h"
#include "files/partida.h"
#include "rules/turnos.h"
#include "tablero_prueba.h"
#include "ui/apariencia.h"
#include "ui/cuadro_imagen.h"
#include "ui/frmEnJuego.h"
#include "ui/twips.h"

using Casillas = std::vector<int>;

class EnJuego : public EntornoVentanas {
 protected:
  // Sets up the table as the setup window hands it over, then opens the game.
  frmEnJuego& Abrir(int lado, const std::vector<Pieza>& piezas) {
    if (!principal) Arrancar();
    DimensionarTablero(estado, lado);
    CalcularPosiciones(estado, TopTableroTwips, LeftTableroTwips);
    for (const Pieza& u : piezas) {
      estado.Casillas[u.casilla].Jugador = static_cast<std::uint8_t>(u.jugador);
      estado.Casillas[u.casilla].TUnidad = static_cast<std::uint8_t>(u.tipo);
    }
    ventana = principal->AbrirEnJuego();
    return *ventana;
  }

  // "Cargar Juego en Red" on a shared file that holds this board, as the
  // player `propio`: the game window opens, then network play starts.
  frmEnJuego& AbrirEnRed(int lado, const std::vector<Pieza>& piezas, int propio, int jugadorActual) {
    if (!principal) Arrancar();
    const std::string compartido = (carpeta / "compartido.txt").string();
    EXPECT_FALSE(GuardarPartida(TableroCon(lado, piezas, jugadorActual), compartido).has_value());
    estado.JugadorActualRed = static_cast<std::uint8_t>(propio);
    dialogo.respuestas = {QString::fromStdString(compartido)};
    principal->CargarJuegoEnRed();
    EXPECT_TRUE(estado.JuegoEnRed);
    ventana = principal->EnJuego();
    return *ventana;
  }

  QWidget* Marco() const { return ventana->parentWidget(); }

  static void Clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() - 4));
  }
  void ClicUnidad(int n) { Clic(ventana->picUnidad(n)); }
  void ClicMarcador(int n) {
    Clic(ventana->picMovimientoPermitido(n));
    Procesar();
  }
  void Mover(int origen, int destino) {
    ClicUnidad(origen);
    ClicMarcador(destino);
  }

  // The squares named by every picture of that size on screen; a box that
  // shows without the right name counts as square 0.
  Casillas Visibles(int ladoTwips, const QString& prefijo) const {
    Casillas r;
    for (auto* c : ventana->findChildren<CuadroImagen*>()) {
      if (!c->isVisible() || c->size() != twipsTamano(ladoTwips, ladoTwips)) continue;
      r.push_back(c->objectName().startsWith(prefijo) ? c->objectName().mid(prefijo.size()).toInt() : 0);
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  Casillas Unidades() const { return Visibles(LadoUnidadTwips, "picUnidad_"); }
  Casillas Marcadores() const { return Visibles(LadoMarcadorTwips, "picMovimientoPermitido_"); }
  // Pictures on screen at a unit's place on square n, whatever their names.
  int ImagenesEn(int n) const {
    int cuenta = 0;
    for (auto* c : ventana->findChildren<CuadroImagen*>())
      cuenta += c->isVisible() && c->geometry() == EnCasilla(n, LadoUnidadTwips);
    return cuenta;
  }

  std::optional<int> Seleccionada() const {
    std::optional<int> s;
    for (int n : Unidades()) {
      if (ventana->picUnidad(n)->aspecto() == CuadroImagen::Aspecto::TresDimensiones) {
        EXPECT_FALSE(s) << "two units selected: " << *s << " and " << n;
        s = n;
      }
    }
    return s;
  }

  // The share of the inner pixels that the picture shows exactly as its image.
  static double PuntosComoSuImagen(CuadroImagen* p) {
    const QImage vista = p->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage imagen = p->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint desplazamiento = p->contentsRect().center() - imagen.rect().center();
    int iguales = 0, total = 0;
    for (int y = 10; y < 50; ++y) {
      for (int x = 10; x < 50; ++x, ++total)
        iguales += vista.pixel(x + desplazamiento.x(), y + desplazamiento.y()) == imagen.pixel(x, y);
    }
    return double(iguales) / total;
  }

  qint64 ImagenDe(int tipo, int jugador) {
    return principal->imagenes().Imagen(RutaImagenUnidad(estado, tipo, jugador)).cacheKey();
  }
  QRect EnCasilla(int n, int lado) const {
    return twips(estado.Casillas[n].PosYTwips, estado.Casillas[n].PosXTwips, lado, lado);
  }
  // The board shows exactly the table's units, each with its own picture and
  // no other picture at its place.
  void TableroComoLaTabla() {
    Casillas ocupadas;
    for (int n = 1; n <= estado.TotalCasillas(); ++n) {
      const Casilla& c = estado.Casillas[n];
      if (c.Jugador == 0) continue;
      ocupadas.push_back(n);
      ASSERT_NE(ventana->picUnidad(n), nullptr) << n;
      EXPECT_EQ(ventana->picUnidad(n)->pixmap().cacheKey(), ImagenDe(c.TUnidad, c.Jugador)) << n;
      EXPECT_EQ(ImagenesEn(n), 1) << n;
    }
    EXPECT_EQ(Unidades(), ocupadas);
  }

  // What a message about a move must find already on screen: every unit
  // where the table has it, the turn's labels as the game stands, and the
  // mark on the last move.
  ::testing::AssertionResult AlDia() const {
    Casillas ocupadas;
    for (int n = 1; n <= estado.TotalCasillas(); ++n)
      if (estado.Casillas[n].Jugador != 0) ocupadas.push_back(n);
    if (Unidades() != ocupadas) return ::testing::AssertionFailure() << "the units are not where the table has them";
    for (const auto& [etiqueta, jugador] : {std::pair{ventana->lblJ1_Estado, 1}, std::pair{ventana->lblJ2_Estado, 2}})
      if (etiqueta->text() != QString::fromStdString(EstadoJugador(estado, jugador)))
        return ::testing::AssertionFailure() << "player " << jugador << " shows " << etiqueta->text().toStdString();
    const PartidaEnCurso& partida = ventana->Partida();
    const QString situacion = QString::fromStdString(TextoSituacion(estado, partida.Fin()));
    if (ventana->lblSituacion->text() != situacion)
      return ::testing::AssertionFailure() << "the situation shows " << ventana->lblSituacion->text().toStdString();
    if (const auto ultima = partida.UltimaJugada()) {
      const QWidget* marca = ventana->marcaUltimaDestino;
      if (!marca->isVisible() || !marca->geometry().contains(EnCasilla(ultima->destino, LadoUnidadTwips)))
        return ::testing::AssertionFailure() << "the last move's mark is not on " << ultima->destino;
    }
    return ::testing::AssertionSuccess();
  }

  frmEnJuego* ventana = nullptr;
};

// A 5x5 board in play, player 1 in turn. Player 1: a general in the centre
// with player 2's infantry ahead of it, infantry at the back, its flag, and
// an elephant on 25 boxed in by its own cavalry and infantry. Player 2's
// cavalry on 4 can take back on 8.
inline const std::vector<Pieza> Partida = {
    {13, 1, GEN}, {22, 1, INF}, {23, 1, BAN}, {24, 1, CAB}, {20, 1, INF},
    {25, 1, ELE}, {8, 2, INF},  {3, 2, BAN},  {1, 2, GEN},  {4, 2, CAB},
};
