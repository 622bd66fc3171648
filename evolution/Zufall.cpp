/*
 * Draws 15-bit raw values from a run's linear congruential state and scales them to an index or a
 * gene value; each draw advances the state one step.
 */
#include "evolution/Zufall.hpp"

void Zufall_setzen(Zufall& zufall, std::uint16_t saat) { zufall.zustand = saat; }

std::int16_t Zufallszahl(Zufall& zufall) {
  // Unsigned arithmetic wraps modulo 2^32; only bits 16 to 30 of the new state are returned, so
  // the result lies in 0 to 32767.
  zufall.zustand = zufall.zustand * 22695477U + 1U;
  return static_cast<std::int16_t>((zufall.zustand >> 16U) & 0x7FFFU);
}

std::int16_t Index_skalieren(std::int16_t r, std::int16_t anzahl) {
  // At most 32767 * 150: the 32-bit product cannot overflow.
  const std::int32_t produkt = std::int32_t{r} * std::int32_t{anzahl};
  // Example: r = 16384, anzahl = 100 gives 1638400 / 32768 = 50.
  return static_cast<std::int16_t>(produkt / 32768);
}

Gen Wert_skalieren(std::int16_t r, const Grenzpaar& grenzen) {
  const auto spanne = static_cast<std::int16_t>(grenzen[1] - grenzen[0]);
  // At most 29999 * 32767, which still fits in 32 bits.
  const std::int32_t produkt = std::int32_t{spanne} * std::int32_t{r};
  // Example: grenzen {-100, 100}, r = 32767 gives 6553400 / 32768 = 199, so the value is 99.
  return static_cast<Gen>(grenzen[0] + produkt / 32768);
}

std::int16_t Index_ziehen(Zufall& zufall, std::int16_t anzahl) { return Index_skalieren(Zufallszahl(zufall), anzahl); }

Gen Wert_ziehen(Zufall& zufall, const Grenzpaar& grenzen) { return Wert_skalieren(Zufallszahl(zufall), grenzen); }
