#pragma once

#include <cstdint>
#include <vector>

#include "evolution/Zufall.hpp"

// The first so many raw values of a source seeded with saat: the one way the
// tests find out which values a phase must have drawn.
inline std::vector<int> Rohwerte_nach_saat(std::uint16_t saat, int anzahl) {
  Zufall zufall;
  Zufall_setzen(zufall, saat);
  std::vector<int> werte;
  werte.reserve(static_cast<std::size_t>(anzahl));
  for (int n = 0; n < anzahl; ++n) {
    werte.push_back(Zufallszahl(zufall));
  }
  return werte;
}
