#pragma once

// The random source of a run: a 15-bit linear congruential generator and the
// two rules that scale its values. Both rules scale by a multiplication and a
// truncating division by 32768, never by a remainder, so each result covers
// an almost equal share of the raw values. Defined here, small as they are,
// so that every phase that draws has them inline.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"

// Every run has a source of its own, so runs side by side on several threads
// never draw from each other's sequence. Before it is seeded it holds 1, so an
// unseeded source gives the sequence of seed 1.
struct Zufall {
  std::uint32_t zustand = 1;
};

// Only the run driver seeds, once; tests may seed to fix a run.
inline void Zufall_setzen(Zufall& zufall, std::uint16_t saat) { zufall.zustand = saat; }

// 0 to 32767; advances the source by one step.
inline std::int16_t Zufallszahl(Zufall& zufall) {
  zufall.zustand = zufall.zustand * 22695477U + 1U;
  return static_cast<std::int16_t>((zufall.zustand >> 16U) & 0x7FFFU);
}

inline constexpr int Hoechster_rohwert = 32767;

// The raw value r (0 to 32767) scaled to 0 to anzahl - 1. The product is at
// most 32767 * 32768 and cannot overflow 32 bits.
inline std::int32_t Index_skalieren(std::int16_t r, std::int32_t anzahl) {
  const std::int32_t produkt = std::int32_t{r} * anzahl;
  return produkt / 32768;
}

// The raw value r (0 to 32767) scaled to grenzen[0] to grenzen[1] - 1.
inline Gen Wert_skalieren(std::int16_t r, const Grenzpaar& grenzen) {
  const auto spanne = static_cast<std::int16_t>(grenzen[1] - grenzen[0]);
  const std::int32_t produkt = std::int32_t{spanne} * std::int32_t{r};
  return static_cast<Gen>(grenzen[0] + produkt / 32768);
}

// What the in-bounds draw needs of every bounds row, checked when the program
// is compiled: a span above zero that fits the signed 16-bit difference, a
// product with the largest raw value that fits 32 bits, and a largest value
// that still fits a gene.
static_assert(std::all_of(Grenzwerte.begin(), Grenzwerte.end(), [](const Grenzpaar& g) {
  const int spanne = g[1] - g[0];
  return spanne > 0 && spanne <= std::numeric_limits<std::int16_t>::max() &&
         std::int64_t{spanne} * Hoechster_rohwert <= std::numeric_limits<std::int32_t>::max() &&
         g[0] + (spanne * std::int64_t{Hoechster_rohwert}) / 32768 < g[1];
}));

// Likewise the index draw for the largest count it is used with.
static_assert(std::int64_t{Hoechster_rohwert} * Hoechste_individuen <= std::numeric_limits<std::int32_t>::max());

// One raw draw each, scaled as above.
inline std::int32_t Index_ziehen(Zufall& zufall, std::int32_t anzahl) {
  return Index_skalieren(Zufallszahl(zufall), anzahl);
}
inline Gen Wert_ziehen(Zufall& zufall, const Grenzpaar& grenzen) {
  return Wert_skalieren(Zufallszahl(zufall), grenzen);
}
