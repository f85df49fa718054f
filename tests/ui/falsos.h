// Scripted answers for message boxes and file dialogs, and a record of what
// the program asked.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/servicios.h"

class AvisosFalsos : public Avisos {
 public:
  struct Llamada {
    QString texto;
    QString titulo;
    Icono icono;
    bool pregunta;
    bool espera = true;  // a modal box: the caller waits for OK
  };

  void Informar(QWidget*, const QString& texto, const QString& titulo, Icono icono) override {
    llamadas.push_back({texto, titulo, icono, false});
    if (alInformar) alInformar(texto);
  }
  void Anunciar(QWidget*, const QString& texto, const QString& titulo, Icono icono) override {
    llamadas.push_back({texto, titulo, icono, false, false});
    if (alInformar) alInformar(texto);
  }
  bool Preguntar(QWidget*, const QString& texto, Icono icono, const QString& titulo) override {
    llamadas.push_back({texto, titulo, icono, true});
    if (alPreguntar) alPreguntar(texto);
    if (respuestas.empty()) return false;  // No is the default button
    const bool r = respuestas.front();
    respuestas.pop_front();
    return r;
  }

  QStringList Textos() const {
    QStringList t;
    for (const auto& l : llamadas) t << l.texto;
    return t;
  }

  std::vector<Llamada> llamadas;
  std::deque<bool> respuestas;
  // Called while a notice or a question is open, as its box would be on screen.
  std::function<void(const QString&)> alInformar;
  std::function<void(const QString&)> alPreguntar;
};

class DialogoFalso : public DialogoArchivos {
 public:
  std::optional<QString> Abrir(QWidget*, const Peticion& p) override { return Responder(p, false); }
  std::optional<QString> Guardar(QWidget*, const Peticion& p) override { return Responder(p, true); }

  struct Llamada {
    Peticion peticion;
    bool guardar;
  };
  std::vector<Llamada> llamadas;
  std::deque<std::optional<QString>> respuestas;  // nothing = cancelled

 private:
  std::optional<QString> Responder(const Peticion& p, bool guardar) {
    llamadas.push_back({p, guardar});
    if (respuestas.empty()) return std::nullopt;
    // Taken apart by hand: GCC 12 at -O3 wrongly sees an uninitialised
    // QString inside a copied std::optional<QString>.
    const bool cancelada = !respuestas.front().has_value();
    QString nombre = respuestas.front().value_or(QString());
    respuestas.pop_front();
    if (cancelada) return std::nullopt;
    return nombre;
  }
};
