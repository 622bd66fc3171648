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

// A share of a whole in per cent with two decimals ("5.59 %"), the same in
// every locale.
inline std::string Anteil(long long anzahl, long long gesamt) {
  std::array<char, 32> puffer{};
  const auto ergebnis =
      std::to_chars(puffer.data(), puffer.data() + puffer.size(),
                    100.0 * static_cast<double>(anzahl) / static_cast<double>(gesamt), std::chars_format::fixed, 2);
  return std::string(puffer.data(), ergebnis.ptr) + " %";
}
