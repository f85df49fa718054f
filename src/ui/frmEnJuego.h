// The game window: the board, both armies, whose turn it is, the markers of
// the selected unit's moves and the last move. It is a view of the game that
// the main window's SesionJuego holds, and may be closed and opened again
// around it: clicks become "this player wants this move", and what the game
// tells it changed is drawn. It keeps no board of its own: on opening it
// builds every picture from the square table and the game, and after a
// change it brings those pictures in line with them again.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/principal.h"
#include "juego/partida_en_curso.h"
#include "marco_principal.h"
#include "sesion_juego.h"

class CoordenadasTablero;
class CuadroImagen;
class CursorCasilla;
class Deslizamiento;
class QLabel;
class QStyle;

class frmEnJuego : public QWidget, private VistaPartida {
  Q_OBJECT

 public:
  frmEnJuego(MarcoPrincipal& marco, SesionJuego& sesion);
  ~frmEnJuego() override;
  void Form_Load();
  // Once shown: moves made while no window was open are told now.
  void TrasMostrar();

  // Index is the square number, 1..TotalCasillas. A click on a picture is
  // a press on its square.
  void picUnidad_Click(int Index);
  void picMovimientoPermitido_Click(int Index);
  // The pointer position is in twips inside the board picture's border.
  void picTablero_MouseMove(QPointF twips);
  void picUnidad_MouseMove(int Index);
  void picMovimientoPermitido_MouseMove(int Index);

  // Where a press comes from: the picture of a unit or of a marker, or the
  // board itself (a click on it, or Space or Return on the cursor's square).
  enum class Pulsado { Tablero, Cuadro };
  // The one path of every press on a square. While a past move is shown it
  // only brings the board back to now, and a press on the board takes the
  // cursor there too; on a marked target it makes the move; on a unit it
  // selects it with its markers, or deselects it on a second press; anywhere
  // else it only takes the cursor there.
  void PulsarCasilla(int casilla, Pulsado donde = Pulsado::Tablero);
  // This player wants this move; false when the game refuses it.
  bool JugadorQuiereMover(int jugador, int origen, int destino);
  void picTablero_Click();
  // The board's keys: arrows move the cursor, Space or Return press its
  // square, Escape drops the selection. False for any other key.
  bool picTablero_KeyDown(int tecla);
  // The square under the keyboard's cursor.
  int CasillaCursor() const { return casillaCursor_; }
  // Whether closing now would lose moves of a local game in progress; the
  // player is asked first.
  bool PreguntaAlCerrar() const;

  // The picture of the unit on square n, or the marker of target n; null
  // where there is none (and for any n outside 1..64).
  CuadroImagen* picUnidad(int n) const;
  CuadroImagen* picMovimientoPermitido(int n) const;
  // The square of the unit that carries the selection mark.
  std::optional<int> UnidadSeleccionada() const;

  PartidaEnCurso& Partida() { return sesion_->Partida(); }
  const PartidaEnCurso& Partida() const { return sesion_->Partida(); }
  // A search of the computer's turn or of a hint is running.
  bool Pensando() const { return sesion_ && Partida().Pensando(); }
  bool JuegoTerminado() const { return sesion_ && Partida().Terminada(); }
  // Marks the best move of the player in turn, once found, without playing it.
  void SugerirMovimiento();
  // The move the board marks as the hint, if any.
  std::optional<motor::Jugada> SugerenciaMostrada() const { return sugerencia_; }
  void Deshacer();
  void Rehacer();
  void Revancha();

  // The board as it stood after the first `jugadas` moves in effect, with
  // that move's mark, while the game goes on unseen; now again for the
  // number of moves in effect. It takes no move meanwhile: any attempt, or a
  // change of the live game, brings the board back to now.
  void VerJugada(std::size_t jugadas);
  void VolverAlPresente();
  // The moves in effect shown, when a past position is.
  std::optional<std::size_t> JugadaVista() const { return viendo_; }
  // "Viendo la jugada 7 de 23 · Fin para volver" above the board.
  QLabel* lblViendo = nullptr;

 signals:
  // The board shows the position after `jugadas` moves; `presente` when it is the live one.
  void VistaCambiada(int jugadas, bool presente);

 public:
  CuadroImagen* picTablero = nullptr;
  QLabel* lblJ1 = nullptr;
  QLabel* lblJ1_Estado = nullptr;
  QLabel* lblJ2 = nullptr;
  QLabel* lblJ2_Estado = nullptr;
  // The rest of the turn, or who won: "En Turno"/"En Espera" stay as they are.
  QLabel* lblSituacion = nullptr;
  // The origin and destination of the last move.
  QWidget* marcaUltimaOrigen = nullptr;
  QWidget* marcaUltimaDestino = nullptr;
  // Between showing the computer's next move and making it.
  QTimer tmrComputadora;
  // The keyboard's cursor, and the outline around the selected unit.
  CursorCasilla* cursorTablero = nullptr;
  QWidget* marcoSeleccion = nullptr;
  // The row numbers right of the board, the column numbers below it.
  CoordenadasTablero* coordFilas = nullptr;
  CoordenadasTablero* coordColumnas = nullptr;
  // The last move's unit sliding to its square, over the board's pictures.
  Deslizamiento* deslizamiento = nullptr;
  // What the board told screen readers last: the move just made, the pass.
  QString UltimoAnuncio() const { return ultimoAnuncio_; }

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // A language chosen while the game is open reaches its texts at once.
  void changeEvent(QEvent* evento) override;

 private:
  // What the game tells its view.
  void CasillasCambiadas(const std::vector<int>& casillas) override;
  void EstadoCambiado() override;
  void PartidaTerminada(const FinJuego& fin) override;
  void JugadaComputadoraAnunciada(motor::Jugada jugada) override;
  void SugerenciaEncontrada(motor::Jugada jugada) override;

  void Form_Unload();
  CuadroImagen* CrearUnidad(int casilla);
  void RetirarUnidad(int casilla);
  void ColocarUnidad(CuadroImagen* unidad, int casilla);
  void MostrarImagenUnidad(CuadroImagen* unidad, int casilla);
  void CrearMarcador(int casilla);
  void QuitarMarcadores();
  void Seleccionar(CuadroImagen* unidad, bool seleccionada);
  void QuitarSeleccion();
  // The selection mark and the markers of the unit on `casilla`, for the
  // person and for the computer's announced move alike.
  void MostrarSeleccion(int casilla);
  void MoverCursor(int casilla);
  // The square's box in the window, in pixels.
  QRect RectanguloCasilla(int casilla) const;
  // Spoken by a screen reader at once, and kept as the board's description.
  void Anunciar(const QString& texto);
  void DescribirCursor();
  void AnunciarJugadasNuevas();
  QString TextoAnuncio(const RegistroJugada& r) const;
  void MostrarEstados();
  // "Jugador 1", and the computer named under the side it plays.
  void PonerNombres();
  void MostrarUnidadesActivas(bool activas);
  void MostrarUltimaJugada();
  void MostrarSugerencia(motor::Jugada jugada);
  void QuitarSugerencia();
  void PonerTitulo();
  void tmrComputadora_Timer();

  // The table the pictures show: the live one, or a past one while browsing.
  const TablaCasillas& Tabla() const;
  // The pictures of these squares follow Tabla().
  void Redibujar(const std::vector<int>& casillas);
  void CambiarVista(std::optional<std::size_t> viendo);
  // The pictures of the move just made, taken before the board follows it.
  struct FotoJugada {
    QPixmap unidad, capturada, fondo;
    QRect desde, hasta;
  };
  std::optional<FotoJugada> FotografiarJugada(const std::vector<int>& casillas) const;
  // The slots of square n, 0..64.
  CuadroImagen*& Unidad(int n) { return picUnidad_[static_cast<std::size_t>(n)]; }
  CuadroImagen* Unidad(int n) const { return picUnidad_[static_cast<std::size_t>(n)]; }
  CuadroImagen*& Marcador(int n) { return picMovimientoPermitido_[static_cast<std::size_t>(n)]; }
  CuadroImagen* Marcador(int n) const { return picMovimientoPermitido_[static_cast<std::size_t>(n)]; }
  // The square of a unit picture or of a marker, 0 for neither.
  int CasillaDe(const CuadroImagen* cuadro) const;
  QString TextoCuadro(int casilla) const;

  MarcoPrincipal& marco_;
  // Gone first when the game ends with the window still closing.
  QPointer<SesionJuego> sesion_;
  Principal& estado_;
  // Slot 0 is never used: an element's index is the number of its square.
  std::array<CuadroImagen*, MaximoCasillas + 1> picUnidad_{};
  std::array<CuadroImagen*, MaximoCasillas + 1> picMovimientoPermitido_{};
  // Pictures off the board wait hidden for the next use: an undo or a
  // capture moves a few boxes instead of building and destroying widgets.
  std::vector<CuadroImagen*> unidadesLibres_;
  std::vector<CuadroImagen*> marcadoresLibres_;
  // Pictures keep only a guarded pointer to their style, so it may go first.
  std::unique_ptr<QStyle> estiloInactivo_;
  bool unidadesActivas_ = true;
  QWidget* marcoSugerenciaOrigen_ = nullptr;
  QWidget* marcoSugerenciaDestino_ = nullptr;
  std::optional<motor::Jugada> sugerencia_;
  int casillaCursor_ = 1;
  QPointF punteroTablero_;
  QString ultimoAnuncio_;
  std::optional<std::size_t> viendo_;
  // The moves the pictures show: one more is a move to slide.
  std::size_t jugadasDibujadas_ = 0;
  // The seats the player labels name.
  Asientos asientosNombrados_;
};
