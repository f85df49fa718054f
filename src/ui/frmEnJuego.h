// The game window: the board, both armies, whose turn it is, and the markers
// of the selected unit's moves. It keeps no board of its own: on opening it
// builds every picture from the square table, and after a move it brings its
// pictures in line with the table again. Against the computer, player 2's
// moves come from the engine and go through the same clicks.
#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "computadora.h"
#include "core/principal.h"
#include "engine/historial.h"
#include "engine/posicion.h"
#include "rules/turnos.h"

class CuadroImagen;
class QLabel;
class QStyle;
class frmPrincipal;

class frmEnJuego : public QWidget {
  Q_OBJECT

 public:
  explicit frmEnJuego(frmPrincipal& principal);
  ~frmEnJuego() override;
  void Form_Load();

  // Index is the square number, 1..TotalCasillas.
  void picUnidad_Click(int Index);
  void picMovimientoPermitido_Click(int Index);
  // The pointer position is in twips inside the board picture's border.
  void picTablero_MouseMove(QPointF twips);
  void picUnidad_MouseMove(int Index);
  void picMovimientoPermitido_MouseMove(int Index);

  // The picture of the unit on square n, or the marker of target n; null
  // where there is none (and for any n outside 1..64).
  CuadroImagen* picUnidad(int n) const;
  CuadroImagen* picMovimientoPermitido(int n) const;
  // The square of the unit that carries the selection mark.
  std::optional<int> UnidadSeleccionada() const;

  // Whether the computer plays player 2 now: a local game, the option on,
  // the game not over; and whether it is its turn.
  bool ComputadoraJuega() const;
  bool ComputadoraEnTurno() const;
  // A search of the computer's turn or of a hint is running.
  bool Pensando() const { return pensador_.Pensando(); }
  // The option, the level or network play changed: the computer takes its
  // turn, or leaves it.
  void ContrincanteCambiado();
  // Marks the best move of the player in turn, once found, without playing it.
  void SugerirMovimiento();
  // The move the board marks as the hint, if any.
  std::optional<motor::Jugada> SugerenciaMostrada() const;
  bool JuegoTerminado() const { return terminado_; }

  CuadroImagen* picTablero = nullptr;
  QLabel* lblJ1 = nullptr;
  QLabel* lblJ1_Estado = nullptr;
  QLabel* lblJ2 = nullptr;
  QLabel* lblJ2_Estado = nullptr;
  // Between showing the computer's next move and making it.
  QTimer tmrComputadora;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Form_Unload();
  CuadroImagen* CrearUnidad(int casilla);
  void ColocarUnidad(CuadroImagen* unidad, int casilla);
  void MostrarImagenUnidad(CuadroImagen* unidad, int casilla);
  void CrearMarcador(int casilla);
  void QuitarMarcadores();
  void Seleccionar(CuadroImagen* unidad, bool seleccionada);
  // A click's work on a unit and on a marker, for the person and the computer alike.
  void SeleccionarUnidad(int Index);
  void MoverA(int Index);
  void MostrarEstados();
  void TerminarJuego(int ganador, Victoria victoria);
  void TerminarEnTablas();
  void InhabilitarUnidades();

  // After a move that did not win: the draw offer, then whoever plays next.
  void TrasMovimiento();
  void EmpezarTurnoComputadora();
  void JugadasRecibidas(const std::vector<motor::Jugada>& jugadas);
  // Selects the unit of the computer's next move; tmrComputadora then moves it.
  void MostrarJugadaComputadora();
  void tmrComputadora_Timer();
  void DetenerComputadora();
  void MostrarSugerencia(motor::Jugada jugada);
  void QuitarSugerencia();
  void ActualizarMenuSugerencia();
  void PonerTitulo();
  void PrepararFinales();
  motor::PeticionMotor Peticion(int nivel, std::chrono::milliseconds tiempo) const;

  // The square of a unit picture or of a marker, 0 for neither.
  int CasillaDe(const CuadroImagen* cuadro) const;
  QString TextoCuadro(int casilla) const;

  frmPrincipal& principal_;
  Principal& estado_;
  // Slot 0 is never used: an element's index is the number of its square.
  std::array<CuadroImagen*, MaximoCasillas + 1> picUnidad_{};
  std::array<CuadroImagen*, MaximoCasillas + 1> picMovimientoPermitido_{};
  std::vector<CuadroImagen*> marcadoresLibres_;
  // Pictures keep only a guarded pointer to their style, so it may go first.
  std::unique_ptr<QStyle> estiloInactivo_;

  enum class Busqueda { Ninguna, Turno, Sugerencia };
  Busqueda busqueda_ = Busqueda::Ninguna;
  Pensador pensador_;
  // The rest of the computer's turn, played one by one.
  std::deque<motor::Jugada> jugadasComputadora_;
  bool terminado_ = false;
  motor::HistorialPartida historial_;
  std::uint64_t semilla_ = 0;
  QWidget* marcoSugerenciaOrigen_ = nullptr;
  QWidget* marcoSugerenciaDestino_ = nullptr;
  std::optional<motor::Jugada> sugerencia_;
};
