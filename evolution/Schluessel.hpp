#pragma once

// A row's place in the ranking as one whole number: the magnitude of its
// stored single above, its row below. For finite singles the bits without the
// sign are ordered exactly as the magnitudes are (both zeros give 0), so no
// comparison needs a tolerance, and equal magnitudes fall back on the old
// order: the numbers are unique, and ordering them is the stable ranking.
// Each takes a 32-bit half, so that the vector unit makes keys by filling
// halves.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "evolution/Parameter.hpp"

using Schluessel = std::uint64_t;

inline constexpr unsigned Zeilenbits = 32;
inline constexpr Schluessel Zeilenmaske = (Schluessel{1} << Zeilenbits) - 1U;
static_assert(Hoechste_individuen <= Zeilenmaske + 1U, "the row must fit below the magnitude");

inline Schluessel Schluessel_von(float ergebnis, std::size_t zeile) {
  return (Schluessel{std::bit_cast<std::uint32_t>(ergebnis) & 0x7FFFFFFFU} << Zeilenbits) | zeile;
}

inline std::size_t Zeile(Schluessel schluessel) { return static_cast<std::size_t>(schluessel & Zeilenmaske); }
