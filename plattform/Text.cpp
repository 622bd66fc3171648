/*
 * Splits outside text into UTF-8 characters by their lead and continuation bytes, reads strictly
 * written decimal integers, and renders text for one-line messages. Utf8_zeichen builds on
 * Utf8_laenge. Sichtbar walks a text through Utf8_zeichen, copying whole multibyte characters and
 * escaping the rest byte by byte.
 */
#include "plattform/Text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

// The lead bytes C0, C1 and F5 to FF fall to 1, as continuation bytes do. Utf8_zeichen then turns
// a 1 for any byte from 0x80 up into 0, so none of them starts a character.
std::size_t Utf8_laenge(unsigned char erstes) {
  if (erstes >= 0xC2U && erstes <= 0xDFU) {
    return 2;
  }
  if (erstes >= 0xE0U && erstes <= 0xEFU) {
    return 3;
  }
  if (erstes >= 0xF0U && erstes <= 0xF4U) {
    return 4;
  }
  return 1;
}

std::size_t Utf8_zeichen(std::string_view text, std::size_t stelle) {
  const std::size_t laenge = Utf8_laenge(static_cast<unsigned char>(text[stelle]));
  if (laenge == 1) {
    return static_cast<unsigned char>(text[stelle]) < 0x80U ? 1 : 0;
  }
  // A character cut off by the end of the text counts as none: E2 as the last byte gives 0.
  if (stelle + laenge > text.size()) {
    return 0;
  }
  const std::string_view folge = text.substr(stelle + 1, laenge - 1);
  const bool ganz =
      std::all_of(folge.begin(), folge.end(), [](char c) { return Utf8_folgebyte(static_cast<unsigned char>(c)); });
  return ganz ? laenge : 0;
}

std::optional<long long> Ganzzahl_lesen(std::string_view text, long long von, long long bis, Nullen nullen) {
  const bool minus = von < 0 && text.starts_with('-');
  const std::string_view ziffern = minus ? text.substr(1) : text;
  if (ziffern.empty() || !std::all_of(ziffern.begin(), ziffern.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Zeros before the first other digit are dropped for the value, keeping one digit where all are
  // zeros: 0007 gives 7 and 000 gives 0. With Verboten the lengths then differ and the text is
  // refused, so only 0 stands for zero.
  const std::size_t erste = ziffern.find_first_not_of('0');
  const std::string_view wert_ziffern =
      erste == std::string_view::npos ? ziffern.substr(ziffern.size() - 1) : ziffern.substr(erste);
  if ((nullen == Nullen::Verboten && wert_ziffern.size() != ziffern.size()) || (minus && wert_ziffern == "0")) {
    return std::nullopt;
  }
  std::uint64_t betrag = 0;
  const auto [ende, fehler] = std::from_chars(wert_ziffern.data(), wert_ziffern.data() + wert_ziffern.size(), betrag);
  // The magnitude is read unsigned and held to INT64_MAX before the sign is applied, so that
  // negating it cannot overflow.
  if (fehler != std::errc{} || ende != wert_ziffern.data() + wert_ziffern.size() ||
      betrag > static_cast<std::uint64_t>(INT64_MAX)) {
    return std::nullopt;
  }
  const long long wert = minus ? -static_cast<long long>(betrag) : static_cast<long long>(betrag);
  if (wert < von || wert > bis) {
    return std::nullopt;
  }
  return wert;
}

std::string Sichtbar(std::string_view text) {
  constexpr std::string_view ziffern = "0123456789abcdef";
  std::string sichtbar;
  const auto escape = [&sichtbar, ziffern](unsigned char byte) {
    sichtbar += "\\x";
    sichtbar += ziffern[byte >> 4U];
    sichtbar += ziffern[byte & 0xFU];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t laenge = Utf8_zeichen(text, i);
    // U+0080 to U+009F are controls too: C2 80 to C2 9F.
    const bool c1 = laenge == 2 && byte == 0xC2U && static_cast<unsigned char>(text[i + 1]) < 0xA0U;
    // A lone byte E9 followed by no continuation bytes gives 0 from Utf8_zeichen and ends up as
    // \xe9, while C2 85 becomes \xc2\x85.
    if (laenge > 1 && !c1) {
      sichtbar.append(text.substr(i, laenge));
      i += laenge;
      continue;
    }
    if (c1) {
      escape(byte);
      escape(static_cast<unsigned char>(text[i + 1]));
      i += 2;
      continue;
    }
    if (byte == '\n') {
      sichtbar += "\\n";
    } else if (byte == '\t') {
      sichtbar += "\\t";
    } else if (byte == '\\') {
      sichtbar += "\\\\";
    } else if (byte < 0x20U || byte >= 0x7FU) {
      escape(byte);
    } else {
      sichtbar += static_cast<char>(byte);
    }
    ++i;
  }
  return sichtbar;
}
