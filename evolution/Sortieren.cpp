#include "evolution/Sortieren.hpp"

#include <array>
#include <bit>
#include <cstdint>

#include "console/Statuszeile.hpp"

namespace {

// The magnitude of a stored single as a whole number. For finite singles these
// numbers are ordered exactly as the magnitudes are, equal magnitudes (both
// zeros too) give equal numbers, and no comparison needs a tolerance.
std::uint32_t Betrag(float wert) { return std::bit_cast<std::uint32_t>(wert) & 0x7FFFFFFFU; }

// A row taken out of its place until it is merged back in.
struct Nachzuegler {
  Individuum Var;
  float v;
  std::uint32_t betrag;
  std::int16_t herkunft;
};

}  // namespace

// A stable ranking has exactly one result: the rows by rising magnitude, rows
// of equal magnitude in their old order. So the ranking may use the order the
// population already has. After a generation most rows still stand ranked;
// only the children at the end and a few mutated rows do not. Those are taken
// out, ranked among themselves, and merged back, equal magnitudes by their old
// row, instead of being shifted row by row through the whole population.
void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  Status_schreiben(lauf.konsole, "Sortieren                         ");

  // The rows that keep their order move up to close the gaps; betrag and
  // herkunft hold their magnitudes and old rows.
  std::array<std::uint32_t, Individuen> betrag{};
  std::array<std::int16_t, Individuen> herkunft{};
  std::array<Nachzuegler, Individuen> nachzuegler{};
  std::int16_t r = 0;
  std::int16_t s = 0;
  for (std::int16_t i = 0; i < Individuen; ++i) {
    const std::uint32_t b = Betrag(Ergebnisse[i]);
    const bool faellt = r > 0 && b < betrag[r - 1];
    // A row above its successor while the successor still fits (a mutated
    // row, say) would otherwise push every row after it out of order.
    const bool spitze =
        i + 1 < Individuen && b > Betrag(Ergebnisse[i + 1]) && (r == 0 || Betrag(Ergebnisse[i + 1]) >= betrag[r - 1]);
    if (faellt || spitze) {
      nachzuegler[s] = {Variablen[i], Ergebnisse[i], b, i};
      ++s;
      continue;
    }
    Variablen[r] = Variablen[i];
    Ergebnisse[r] = Ergebnisse[i];
    betrag[r] = b;
    herkunft[r] = i;
    ++r;
  }

  // Straight insertion among the rows taken out, which lie in the order of
  // their old rows, so equal magnitudes keep it.
  for (std::int16_t i = 1; i < s; ++i) {
    const Nachzuegler x = nachzuegler[i];
    std::int16_t j = i;
    while (j >= 1 && nachzuegler[j - 1].betrag > x.betrag) {
      nachzuegler[j] = nachzuegler[j - 1];
      --j;
    }
    nachzuegler[j] = x;
  }

  // Merged from the back into the places freed at the end; once the rows
  // taken out are all placed, the rest already stand where they belong.
  for (std::int16_t z = Individuen - 1; s > 0; --z) {
    const Nachzuegler& n = nachzuegler[s - 1];
    if (r > 0 && (betrag[r - 1] > n.betrag || (betrag[r - 1] == n.betrag && herkunft[r - 1] > n.herkunft))) {
      Variablen[z] = Variablen[r - 1];
      Ergebnisse[z] = Ergebnisse[r - 1];
      --r;
    } else {
      Variablen[z] = n.Var;
      Ergebnisse[z] = n.v;
      --s;
    }
  }
}
