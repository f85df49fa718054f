// The list of moves of the open game as a model for the list in the dock:
// rows are worked out when they are painted, so a long game costs a move no
// more than a short one.
#pragma once

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QStaticText>
#include <array>
#include <cstddef>
#include <vector>

#include "juego/analisis.h"
#include "juego/partida_en_curso.h"

class ModeloMovimientos : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // The game shown, or none.
  void Fijar(const Principal* estado, const PartidaEnCurso* partida);
  // Its analysis, whose marks follow each move; none.
  void FijarAnalisis(const AnalisisPartida* analisis);
  // The analysis of move `fila` arrived.
  void AnalisisDeJugada(std::size_t fila);
  // The game's moves changed from entry `desde` on.
  void Cambiado(std::size_t desde);
  // Every row again, in the language now installed.
  void Retraducir();
  // The font of the list, which undone and winning moves vary.
  void FijarFuente(const QFont& fuente);

  int rowCount(const QModelIndex& padre = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int papel) const override;

 private:
  void Escribir(std::size_t fila);

  const Principal* estado_ = nullptr;
  const PartidaEnCurso* partida_ = nullptr;
  const AnalisisPartida* analisis_ = nullptr;
  int filas_ = 0;
  std::size_t hechas_ = 0;
  // Plain, bold (a win), italic (undone) and both, made once: rows that share
  // a font share its engine, and the view lays them out without looking it up.
  std::array<QFont, 4> fuentes_;
  // Each row's text, made when its move changes, not at every paint.
  std::vector<QString> textos_;
};

// The list in the dock. It paints only the rows that changed or came into
// view: a list item view lays out and paints every visible row again on
// each insertion, which would make a move cost more with the list shown.
// A row wider than the list wraps onto more lines, so none is ever cut.
class VistaMovimientos : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit VistaMovimientos(QWidget* padre = nullptr);
  void FijarModelo(QAbstractItemModel* modelo);
  QAbstractItemModel* model() const { return modelo_; }
  // Scrolls the least that shows row `fila` whole.
  void MostrarFila(int fila);
  QRect RectanguloFila(int fila) const;
  // The width a row of this many characters of the list's text takes on one line.
  int AnchoParaCaracteres(int caracteres) const;
  // The board shows the position after `jugadas` moves (0: the start), of
  // `enEfecto` made: that move's row is the current one.
  void FijarActual(int jugadas, int enEfecto);
  int Actual() const { return actual_; }

 signals:
  // The player asks for the board after `jugadas` moves: a click on a row,
  // or Left/Right (one move), Home/End (start/now), Page Up/Page Down (ten).
  void Elegida(int jugadas);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;

 private:
  struct Fila {
    QString texto;
    QFont fuente;
    QColor color;
    QStaticText dibujo;
    bool lista = false;
    int alto = 0;  // 0 until measured at the list's width
  };
  int AltoFila() const;
  Fila& Preparar(int fila);
  void Olvidar(int desde, int hasta);
  // The heights of rows desde..hasta-1 at the list's width, and the tops of every row after them.
  void Medir(int desde, int hasta);
  int AnchoTexto() const;
  int FilaEn(int y) const;
  void AjustarBarras();
  void ActualizarFilas(int desde, int hasta);
  void ActualizarDesde(int fila);

  QAbstractItemModel* modelo_ = nullptr;
  std::vector<Fila> filas_;
  // arriba_[i] is the top of row i in the list, arriba_.back() the bottom of the last.
  std::vector<int> arriba_{0};
  int anchoMedido_ = -1;
  int actual_ = 0;
  int enEfecto_ = 0;
};
