#pragma once

// Small helpers for the texts written for people.

#include <cstddef>
#include <string>

// Right-aligned in a field of the given width; a longer text stays whole.
inline std::string Rechtsbuendig(const std::string& text, std::size_t breite) {
  return text.size() >= breite ? text : std::string(breite - text.size(), ' ') + text;
}
