// The options window: the four settings, this computer's network player, the
// start of network play, the computer as player 2 with its level, and the
// player's own comforts (the language, who starts a rematch).
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class MarcoPrincipal;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Spanish sources; the window shows them translated.
inline constexpr const char* MensajeSegundos =
    QT_TRANSLATE_NOOP("frmOpciones", "DEBE colocar un valor entre 5 y 300 segundos de actualización");
inline constexpr const char* MensajeMovimientos =
    QT_TRANSLATE_NOOP("frmOpciones", "DEBE colocar un valor entre 1 y 5 Movimientos por Turno");

class frmOpciones : public QWidget {
  Q_OBJECT

 public:
  explicit frmOpciones(MarcoPrincipal& principal);
  ~frmOpciones() override;
  // Rereads the settings file and presets every control from it.
  void Form_Load();

  QCheckBox* chkPermitirBanderas = nullptr;
  QLabel* lblBandera = nullptr;
  QCheckBox* chkLimiteFilas = nullptr;
  QLabel* lblLimiteFilas = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtMovPorTurno = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* lblRed = nullptr;
  QPushButton* btnCargarJuegoRed = nullptr;
  QLabel* lblJugadorActualRed = nullptr;
  QComboBox* comJugadorActualRed = nullptr;
  QLabel* lblActualizacion = nullptr;
  QLineEdit* txtTiempoRed = nullptr;
  QLabel* lblComputadora = nullptr;
  QCheckBox* chkJugador2Computadora = nullptr;
  QLabel* lblJugador2Computadora = nullptr;
  QLabel* lblNivel = nullptr;
  QComboBox* comNivel = nullptr;
  QLabel* lblIdioma = nullptr;
  QComboBox* comIdioma = nullptr;
  // Units slide to their squares; kept in the user's own settings.
  QCheckBox* chkAnimarMovimientos = nullptr;
  QLabel* lblAnimarMovimientos = nullptr;
  QLabel* lblRevancha = nullptr;
  QComboBox* comRevancha = nullptr;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // A language chosen here, or anywhere, reaches the window at once.
  void changeEvent(QEvent* evento) override;

 private:
  void chkPermitirBanderas_Click();
  void chkLimiteFilas_Click();
  void lblBandera_Click();
  void lblLimiteFilas_Click();
  void txtTiempoRed_Change();
  void txtMovPorTurno_Change();
  void comJugadorActualRed_Click(int indice);
  void btnCargarJuegoRed_Click();
  void chkJugador2Computadora_Click();
  void lblJugador2Computadora_Click();
  void comNivel_Click(int indice);
  void comIdioma_Click(int indice);
  void MostrarNivelActivo();
  // The constructor's steps, in the order the controls are made: the rules'
  // and network play's, the computer's, then the player's own comforts.
  void CrearReglasYRed();
  void CrearComputadora();
  void CrearComodidades();
  void OrdenDeTabulacion();
  // The event filters, the controls' signals and the Escape key.
  void Conectar();
  void PonerTextos();
  void AjustarALaLetra();
  void AjustarMarco();
  // The game window, if one is open, follows the computer's settings at once.
  void AvisarContrincante();

  // The two value checks; a failure shows its message and puts the focus
  // back into its box.
  bool ComprobarSegundos();
  bool ComprobarMovimientos();
  void DevolverFoco(QLineEdit* caja);

  void EscribirConAjustes();
  void EscribirConTextos();
  void Escribir(const std::string& tiempo, const std::string& movimientos);

  void FocoCambiado(QWidget* antes, QWidget* ahora);
  void OtraVentanaActivada();

  MarcoPrincipal& principal_;
  bool abriendo_ = false;
  bool errorEscrituraAvisado_ = false;
  // The settings file is there but could not be read: it is never replaced.
  bool configuracionIlegible_ = false;
  bool devolviendoFoco_ = false;
  bool cierrePendiente_ = false;
  Qt::FocusReason razonSalida_ = Qt::OtherFocusReason;
  // The control whose press moved the focus out of a box that then refused:
  // that press is dropped, so the click does not act behind the message.
  QPointer<QWidget> pulsacionDescartada_;
  QMetaObject::Connection conexionFoco_;
  QMetaObject::Connection conexionVentanaApp_;
  QMetaObject::Connection conexionArea_;
  // Each control's own place, from which a text of another length is fitted.
  std::vector<std::pair<QWidget*, QRect>> lugares_;
};
