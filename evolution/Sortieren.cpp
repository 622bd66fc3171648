#include "evolution/Sortieren.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "console/Statuszeile.hpp"

namespace {

// A row's place in the ranking as one whole number: the magnitude of its
// stored single above, its old row below. For finite singles the bits without
// the sign are ordered exactly as the magnitudes are (both zeros give 0), so
// no comparison needs a tolerance, and equal magnitudes fall back on the old
// order: the numbers are unique, and ordering them is the stable ranking.
using Schluessel = std::uint64_t;

static_assert(Individuen <= 256, "the old row must fit below the magnitude");

Schluessel Schluessel_der_zeile(float ergebnis, std::size_t zeile) {
  return (Schluessel{std::bit_cast<std::uint32_t>(ergebnis) & 0x7FFFFFFFU} << 8U) | zeile;
}

// A row stays in place only if it is below the next this many rows. A mutated
// row that came out large would otherwise stay and push every row after it
// out of order; looking a few rows ahead catches it even when its neighbour
// was mutated too.
constexpr std::size_t Vorausschau = 3;

// Row numbers, with room for one more that stands for "no row left".
using Zeilen = std::array<std::uint8_t, Individuen + 1>;
constexpr std::uint8_t Keine = Individuen;

// Below this many rows out of place straight insertion is the quicker way to
// rank them; above it (the first generation) a sort that scales.
constexpr std::size_t Wenige = 24;

void Einordnen(Zeilen& raus, std::size_t s, const std::array<Schluessel, Individuen + Vorausschau>& schluessel) {
  const auto kleiner = [&schluessel](std::uint8_t x, std::uint8_t y) { return schluessel[x] < schluessel[y]; };
  if (s > Wenige) {
    std::sort(raus.begin(), raus.begin() + static_cast<std::ptrdiff_t>(s), kleiner);
    return;
  }
  for (std::size_t i = 1; i < s; ++i) {
    const std::uint8_t Var = raus[i];
    std::size_t j = i;
    for (; j >= 1 && kleiner(Var, raus[j - 1]); --j) {
      raus[j] = raus[j - 1];
    }
    raus[j] = Var;
  }
}

}  // namespace

// A stable ranking has exactly one result, so it may use the order the
// population already has. After a generation most rows still stand ranked;
// only the children at the end and a few mutated rows do not. Those are taken
// out, ranked among themselves, and merged back in one pass, instead of being
// shifted row by row through the whole population.
void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  Status_schreiben(lauf.konsole, "Sortieren                         ");

  std::array<Schluessel, Individuen + Vorausschau> schluessel{};
  for (std::size_t i = 0; i < Individuen; ++i) {
    schluessel[i] = Schluessel_der_zeile(Ergebnisse[i], i);
  }
  std::fill(schluessel.begin() + Individuen, schluessel.end(), std::numeric_limits<Schluessel>::max());

  // The rows that keep their order, and the rest, both in the order of their
  // rows. Which way a row goes is as random as its result, so neither list
  // is chosen by a branch.
  Zeilen reihe{};
  Zeilen raus{};
  std::size_t r = 0;
  std::size_t s = 0;
  Schluessel letzter = 0;
  for (std::size_t i = 0; i < Individuen; ++i) {
    const Schluessel eigener = schluessel[i];
    const bool bleibt =
        eigener >= letzter && eigener < std::min({schluessel[i + 1], schluessel[i + 2], schluessel[i + 3]});
    reihe[r] = static_cast<std::uint8_t>(i);
    raus[s] = static_cast<std::uint8_t>(i);
    r += bleibt ? 1 : 0;
    s += bleibt ? 0 : 1;
    letzter = bleibt ? eigener : letzter;
  }
  if (s == 0) {
    return;
  }
  const std::size_t erster_raus = raus[0];
  Einordnen(raus, s, schluessel);
  reihe[r] = Keine;
  raus[s] = Keine;

  // The rows ahead of the first row taken out that also rank ahead of every
  // row taken out keep their places.
  std::size_t a = 0;
  while (a < erster_raus && schluessel[a] < schluessel[raus[0]]) {
    ++a;
  }

  const Variablenfeld alt_variablen = Variablen;
  const Ergebnisfeld alt_ergebnisse = Ergebnisse;
  const Variablenfeld alt_bewertet = lauf.bewertet;
  const auto setzen = [&](std::size_t z, std::uint8_t von) {
    Variablen[z] = alt_variablen[von];
    Ergebnisse[z] = alt_ergebnisse[von];
    lauf.bewertet[z] = alt_bewertet[von];
  };
  // Both lists end in Keine, whose key no row reaches.
  std::size_t z = a;
  for (std::size_t b = 0; b < s; ++b) {
    const Schluessel naechster_raus = schluessel[raus[b]];
    for (; schluessel[reihe[a]] < naechster_raus; ++a) {
      setzen(z++, reihe[a]);
    }
    setzen(z++, raus[b]);
  }
  for (; a < r; ++a) {
    setzen(z++, reihe[a]);
  }
}
