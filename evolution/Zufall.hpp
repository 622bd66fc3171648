#pragma once

// The random source of a run: a 15-bit linear congruential generator and the
// two rules that scale its values. Both rules scale by a multiplication and a
// truncating division by 32768, never by a remainder, so each result covers
// an almost equal share of the raw values.

#include <cstdint>

#include "evolution/Population.hpp"

// Every run has a source of its own, so runs side by side on several threads
// never draw from each other's sequence. Before it is seeded it holds 1, so an
// unseeded source gives the sequence of seed 1.
struct Zufall {
  std::uint32_t zustand = 1;
};

// Only the run driver seeds, once; tests may seed to fix a run.
void Zufall_setzen(Zufall& zufall, std::uint16_t saat);

// 0 to 32767; advances the source by one step.
std::int16_t Zufallszahl(Zufall& zufall);

// The raw value r (0 to 32767) scaled to 0 to anzahl - 1.
std::int16_t Index_skalieren(std::int16_t r, std::int16_t anzahl);
// The raw value r (0 to 32767) scaled to grenzen[0] to grenzen[1] - 1.
Gen Wert_skalieren(std::int16_t r, const Grenzpaar& grenzen);

// One raw draw each, scaled as above.
std::int16_t Index_ziehen(Zufall& zufall, std::int16_t anzahl);
Gen Wert_ziehen(Zufall& zufall, const Grenzpaar& grenzen);
