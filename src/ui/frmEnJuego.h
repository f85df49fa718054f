// The game window: the board, both armies, whose turn it is, and the markers
// of the selected unit's moves. It keeps no board of its own: on opening it
// builds every picture from the square table, and after a move it brings its
// pictures in line with the table again.
#pragma once

#include <QPointF>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/principal.h"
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

  CuadroImagen* picTablero = nullptr;
  QLabel* lblJ1 = nullptr;
  QLabel* lblJ1_Estado = nullptr;
  QLabel* lblJ2 = nullptr;
  QLabel* lblJ2_Estado = nullptr;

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
  void MostrarEstados();
  void TerminarJuego(int ganador, Victoria victoria);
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
};
