// The setup window: board size, palette and the board on which the armies
// are set out.
#pragma once

#include <QPointF>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "core/principal.h"

class MarcoPrincipal;
class CoordenadasTablero;
class CuadroImagen;
class CursorCasilla;
class QComboBox;
class QPushButton;

// The square-table listing of "Ver Datos": one line per square of the board.
std::string ListadoCasillas(const Principal& p);

class frmNuevoJuego : public QWidget {
  Q_OBJECT

 public:
  explicit frmNuevoJuego(MarcoPrincipal& principal);
  ~frmNuevoJuego() override;
  void Form_Load();
  // Runs once the window is on screen (the board takes the focus).
  void TrasMostrar();

  // A template has been read into the state (table and board side): show its
  // board and its units. The size list keeps showing what it showed.
  void MostrarPlantilla();
  // The board picture for side `lado`, with the window fitted to it; neither
  // the size list nor the table is touched.
  void MostrarImagenTablero(int lado);
  // Rebuilds every unit picture from the table: one for each square
  // 1..TotalCasillas with an owner, at its PosYTwips (Left) and PosXTwips (Top).
  void MostrarUnidadesCargadas();

  // Unit picture k (1..64), or null when square k shows none.
  CuadroImagen* picUnidad(int k) const;
  // The square under the keyboard's cursor on the board.
  int CasillaCursor() const { return casillaCursor_; }

  void comTablero_Click();
  void comTablero_LostFocus();
  void ElegirTipo(int tipo);
  void picTablero_MouseMove(QPointF twips);
  void picTablero_Click();
  void picUnidad_MouseMove(int k);
  void picUnidad_MouseDown(int k, Qt::MouseButton boton);
  // The board's keys: arrows move the cursor, Space or Return click the
  // square under it, Supr presses the right button on its unit.
  bool picTablero_KeyDown(int tecla);
  // The keys 1 to 5 choose the palette's types from top to bottom.
  void TeclaTipo(int tipo);
  void btnEliminarUnidades_Click();
  void btnIniciar_Click();
  void Command1_Click();

  QComboBox* comTablero = nullptr;
  CuadroImagen* picINF = nullptr;
  CuadroImagen* picCAB = nullptr;
  CuadroImagen* picELE = nullptr;
  CuadroImagen* picGEN = nullptr;
  CuadroImagen* picBAN = nullptr;
  CuadroImagen* picTablero = nullptr;
  CursorCasilla* cursorTablero = nullptr;
  // The row numbers right of the board, the column numbers below it.
  CoordenadasTablero* coordFilas = nullptr;
  CoordenadasTablero* coordColumnas = nullptr;
  QPushButton* btnIniciar = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* btnEliminarUnidades = nullptr;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // A language chosen while the window is open reaches it at once.
  void changeEvent(QEvent* evento) override;

 private:
  // The constructor's steps: the board with its size list, the palette and
  // its keys, the column's buttons, and the order Tab follows.
  void CrearTablero();
  void CrearPaleta();
  void CrearBotones();
  void OrdenDeTabulacion();
  static QFont FuenteDeLaVentana();
  void PonerTextos();
  CuadroImagen* CuadroPaleta(int tipo) const;
  void CrearImagenUnidad(int k);
  void QuitarImagenUnidad(int k);
  void QuitarTodasLasImagenes();
  void AjustarVentana();
  double AltoBoton(QPushButton* boton) const;
  double PilaBotones() const;
  double TopDePaleta() const;
  void DisponerColumna();
  double AnchoColumna() const;
  void MoverCursor(int casilla);
  // Moves the cursor (or brings its description up to date) without saying
  // it: what changed is said instead.
  void CallarCursor(std::optional<int> casilla = std::nullopt);
  QString CuadroDicho(int k) const;
  bool HayUnidades() const;
  QRect RectanguloCasilla(int casilla) const;
  QString NombreUnidad(int k) const;

  MarcoPrincipal& principal_;
  Principal& estado_;
  // Element k shows the unit on square k; element 0 is the hidden template.
  std::array<CuadroImagen*, MaximoCasillas + 1> picUnidad_{};
  // The last pointer position over the board (twips) and the square under it.
  QPointF punteroTablero_;
  int casillaTablero_ = 0;
  int casillaCursor_ = 1;
  // Pixels the board and its units lie right of their place in the table,
  // when a large desktop font widens the column beside the board.
  int desplazamiento_ = 0;
  // The size list showed another board side since the armies were last
  // emptied: leaving the list empties them.
  bool tamanoCambiado_ = false;
  // The release that ends a double click on the palette is no click.
  bool dobleClic_ = false;
  bool cerrando_ = false;
  bool decirCursor_ = true;
  // The size list has said already that the armies go.
  bool callarQuitar_ = false;
};
