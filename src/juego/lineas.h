// The program's own line files, the story and its analysis: each line a
// name and fields ended by ';'.
#pragma once

#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/textos.h"

// A line of numbers, ended by CR LF.
inline std::string LineaDeCampos(std::string_view nombre, std::initializer_list<long long> valores) {
  std::string fila(nombre);
  fila += ';';
  for (const long long v : valores) fila += std::to_string(v) + ';';
  return fila + "\r\n";
}

// Reading one line at a time. Lines are found as they are read, so that a
// huge file of empty lines costs no more memory than a small one. The first
// reason found is kept, a text marked with Traducible.
class LectorLineas {
 public:
  // `estricto`: only CR LF ends a line and a number stands as std::to_string
  // writes it, so that what is read is what would be written; otherwise CR,
  // LF or CR LF, and any decimal number.
  LectorLineas(std::string_view texto, bool estricto) : resto_(texto), estricto_(estricto) {}

  // The fields of the next line, which must be named `nombre` and hold `cuantos`.
  bool Linea(std::string_view nombre, std::size_t cuantos) {
    campos_.clear();
    siguiente_ = 0;
    if (resto_.empty()) return Fallo(Traducible("Historia", "termina antes de tiempo"));
    const std::size_t fin = estricto_ ? resto_.find("\r\n") : resto_.find_first_of("\r\n");
    if (fin == std::string_view::npos && estricto_) return Fallo(Traducible("Historia", "termina antes de tiempo"));
    std::string_view l = resto_.substr(0, fin);
    resto_.remove_prefix(fin == std::string_view::npos ? resto_.size() : fin);
    if (resto_.starts_with("\r\n"))
      resto_.remove_prefix(2);
    else if (!resto_.empty())
      resto_.remove_prefix(1);
    if (campos_.capacity() < 16) campos_.reserve(16);
    if (l.empty() || l.back() != ';') return Fallo(Traducible("Historia", "una línea no termina en punto y coma"));
    l.remove_suffix(1);
    while (campos_.size() <= cuantos + 1) {
      const std::size_t p = l.find(';');
      campos_.push_back(l.substr(0, p));
      if (p == std::string_view::npos) break;
      l.remove_prefix(p + 1);
    }
    if (campos_.front() != nombre || campos_.size() != cuantos + 1)
      return Fallo(Traducible("Historia", "falta una línea, o a una le falta o le sobra algo"));
    siguiente_ = 1;
    return true;
  }
  std::string_view Texto() { return campos_.at(siguiente_++); }
  bool Entero(long long minimo, long long maximo, long long& v) {
    const std::string_view t = Texto();
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || error != std::errc() || fin != t.data() + t.size() || v < minimo || v > maximo ||
        (estricto_ && std::to_string(v) != t))
      return Fallo(Traducible("Historia", "un número está fuera de su campo"));
    return true;
  }
  template <typename T>
  bool Leer(long long minimo, long long maximo, T& destino) {
    long long v = 0;
    if (!Entero(minimo, maximo, v)) return false;
    destino = static_cast<T>(v);
    return true;
  }
  bool Bool(bool& b) {
    long long v = 0;
    if (!Entero(0, 1, v)) return false;
    b = v == 1;
    return true;
  }
  bool Terminado() const { return resto_.empty(); }
  bool Fallo(const char* motivo) {
    if (!motivo_) motivo_ = motivo;
    return false;
  }
  const char* Motivo() const { return motivo_ ? motivo_ : ""; }

 private:
  std::string_view resto_;
  bool estricto_;
  std::vector<std::string_view> campos_;
  std::size_t siguiente_ = 0;
  const char* motivo_ = nullptr;
};
