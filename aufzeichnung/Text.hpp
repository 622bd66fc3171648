#pragma once

// Small helpers for the texts written for people.

#include <array>
#include <charconv>
#include <cstddef>
#include <string>

// Right-aligned in a field of the given width; a longer text stays whole.
inline std::string Rechtsbuendig(const std::string& text, std::size_t breite) {
  return text.size() >= breite ? text : std::string(breite - text.size(), ' ') + text;
}

// A number with so many decimals, the same in every locale.
inline std::string Fest(double wert, int stellen) {
  std::array<char, 32> puffer{};
  const auto ergebnis =
      std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed, stellen);
  return {puffer.data(), ergebnis.ptr};
}

// A share of a whole in per cent with two decimals ("5.59 %").
inline std::string Anteil(long long anzahl, long long gesamt) {
  return Fest(100.0 * static_cast<double>(anzahl) / static_cast<double>(gesamt), 2) + " %";
}
