#pragma once

// The one random source of the run: a 15-bit linear congruential generator and
// the two rules that scale its values. Both rules scale by a multiplication and
// a truncating division by 32768, never by a remainder, so each result covers
// an almost equal share of the raw values.

#include <cstdint>

#include "evolution/Population.hpp"

void Zufall_setzen(std::uint16_t saat);

// 0 to 32767; advances the source by one step.
std::int16_t Zufallszahl();

// 0 to anzahl - 1; one raw draw.
std::int16_t Index_ziehen(std::int16_t anzahl);

// grenzen[0] to grenzen[1] - 1; one raw draw.
Gen Wert_ziehen(const Grenzpaar& grenzen);
