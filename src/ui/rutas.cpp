/*
 * Carries file paths between raw bytes and QString without losing bytes that are not UTF-8. RutaQt
 * decodes the valid sequences and turns each other byte into a lone low surrogate; RutaNativa
 * reverses both, so bytes passed through the two come back unchanged. RutaVisible gives a copy for
 * display only: its replacement characters no longer hold the original bytes.
 */
#include "rutas.h"

namespace {

constexpr char16_t BaseEscape = 0xDC00;  // + the byte, for 0x80..0xFF

// Length of the valid UTF-8 sequence at texto[i], or 0 when the byte there
// starts none: overlong forms, encoded surrogates and values above U+10FFFF
// are no UTF-8, so a lone surrogate can only come from an escaped byte.
std::size_t LargoUtf8(std::string_view texto, std::size_t i, char32_t* valor) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    *valor = c;
    return 1;
  }
  std::size_t largo = 0;
  char32_t v = 0;
  char32_t minimo = 0;
  if ((c & 0xE0) == 0xC0) {
    largo = 2, v = c & 0x1F, minimo = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    largo = 3, v = c & 0x0F, minimo = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    largo = 4, v = c & 0x07, minimo = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, and the bytes below are never
  // read past it.
  if (i + largo > texto.size()) return 0;
  for (std::size_t k = 1; k < largo; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach.
  if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *valor = v;
  return largo;
}

void AnadirUtf8(std::string& salida, char32_t v) {
  if (v < 0x80) {
    salida += static_cast<char>(v);
  } else if (v < 0x800) {
    salida += static_cast<char>(0xC0 | (v >> 6));
    salida += static_cast<char>(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    salida += static_cast<char>(0xE0 | (v >> 12));
    salida += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    salida += static_cast<char>(0xF0 | (v >> 18));
    salida += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
    salida += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (v & 0x3F));
  }
}

bool EsByteEscapado(char16_t c) { return c >= BaseEscape + 0x80 && c <= BaseEscape + 0xFF; }

}  // namespace

QString RutaQt(std::string_view bytes) {
  QString ruta;
  // Enough for any input: one to three bytes give one UTF-16 unit, four give two, and an escaped
  // byte one.
  ruta.reserve(static_cast<qsizetype>(bytes.size()));
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t v = 0;
    const std::size_t largo = LargoUtf8(bytes, i, &v);
    if (largo == 0) {
      // Byte 0xFF becomes U+DCFF. Only this byte is consumed, so decoding resumes at the next one,
      // which may start a valid sequence. Bytes under 0x80 never get here.
      ruta += QChar(static_cast<char16_t>(BaseEscape + static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    if (v >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      const char32_t resto = v - 0x10000;
      ruta += QChar(static_cast<char16_t>(0xD800 + (resto >> 10)));
      ruta += QChar(static_cast<char16_t>(0xDC00 + (resto & 0x3FF)));
    } else {
      ruta += QChar(static_cast<char16_t>(v));
    }
    i += largo;
  }
  return ruta;
}

std::string RutaNativa(const QString& ruta) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(ruta.size()));
  for (qsizetype i = 0; i < ruta.size(); ++i) {
    const char16_t c = ruta[i].unicode();
    // Pairs must be tested before escapes, since the low half can fall in the escape range:
    // U+1F480 is D83D DC80, and its second unit is no escaped byte.
    if (QChar::isHighSurrogate(c) && i + 1 < ruta.size() && QChar::isLowSurrogate(ruta[i + 1].unicode())) {
      AnadirUtf8(bytes, QChar::surrogateToUcs4(c, ruta[i + 1].unicode()));
      ++i;
    } else if (EsByteEscapado(c)) {
      bytes += static_cast<char>(c - BaseEscape);
    } else if (QChar::isSurrogate(c)) {
      // A lone surrogate outside the escape range stands for no byte, so it is written as U+FFFD
      // and cannot be recovered.
      AnadirUtf8(bytes, QChar::ReplacementCharacter);
    } else {
      AnadirUtf8(bytes, c);
    }
  }
  return bytes;
}

QString RutaVisible(const QString& ruta) {
  QString visible = ruta;
  for (qsizetype i = 0; i < visible.size(); ++i) {
    const char16_t c = visible[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < visible.size() && QChar::isLowSurrogate(visible[i + 1].unicode()))
      ++i;
    else if (QChar::isSurrogate(c))
      visible[i] = QChar::ReplacementCharacter;
  }
  return visible;
}
