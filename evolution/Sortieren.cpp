#include "evolution/Sortieren.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "console/Statuszeile.hpp"

namespace {

// A row's place in the ranking as one whole number: the magnitude of its
// stored single above, its row below. For finite singles the bits without the
// sign are ordered exactly as the magnitudes are (both zeros give 0), so no
// comparison needs a tolerance, and equal magnitudes fall back on the old
// order: the numbers are unique, and ordering them is the stable ranking.
using Schluessel = std::uint64_t;

static_assert(Individuen <= 256, "the row must fit below the magnitude");

constexpr Schluessel Zeilenbits = 8;
constexpr Schluessel Keiner = std::numeric_limits<Schluessel>::max();

std::size_t Zeile(Schluessel schluessel) { return schluessel & ((Schluessel{1} << Zeilenbits) - 1U); }

// A row stays in place only if it ranks below the next this many rows. A
// mutated row that came out large would otherwise stay and push every row
// after it out of order; looking a few rows ahead catches it even when its
// neighbour was mutated too.
constexpr std::size_t Vorausschau = 3;

using Schluesselfeld = std::array<Schluessel, Individuen + Vorausschau + 1>;
using Schluesselliste = std::array<Schluessel, Individuen + 1>;

// Straight insertion among the rows taken out: they are few, and stretches of
// them come in order already. Over all the runs there are this beats a
// general sort, the first generation's many rows included: such a sort keeps
// guessing which way a random comparison goes, and guesses wrong half the time.
void Ordnen(Schluesselliste& liste, std::size_t anzahl) {
  for (std::size_t i = 1; i < anzahl; ++i) {
    const Schluessel v = liste[i];
    std::size_t j = i;
    for (; j >= 1 && liste[j - 1] > v; --j) {
      liste[j] = liste[j - 1];
    }
    liste[j] = v;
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

  // Every entry is written before it is read: no need to clear them first.
  // NOLINTBEGIN(cppcoreguidelines-pro-type-member-init)
  Schluesselfeld schluessel;
  Schluesselliste reihe;
  Schluesselliste raus;
  // NOLINTEND(cppcoreguidelines-pro-type-member-init)
  // Read as the whole array's bits, so that the loop can take several rows at once.
  const auto bits = std::bit_cast<std::array<std::uint32_t, Individuen>>(Ergebnisse);
  for (std::size_t i = 0; i < Individuen; ++i) {
    schluessel[i] = (Schluessel{bits[i] & 0x7FFFFFFFU} << Zeilenbits) | i;
  }
  std::fill(schluessel.begin() + Individuen, schluessel.end(), Keiner);

  // The rows that keep their order (reihe) and the rest (raus), each in the
  // order of its rows, by their keys.
  std::size_t r = 0;
  std::size_t s = 0;
  Schluessel letzter = 0;
  for (std::size_t i = 0; i < Individuen;) {
    const Schluessel eigener = schluessel[i];
    if (eigener < letzter || eigener > std::min({schluessel[i + 1], schluessel[i + 2], schluessel[i + 3]})) {
      raus[s++] = eigener;
      ++i;
      continue;
    }
    reihe[r++] = eigener;
    ++i;
    // Along a rising stretch every row stays as long as the next few rise
    // too: the one comparison that comes into view decides, and the rule
    // above need not be asked again.
    if (schluessel[i - 1] < schluessel[i] && schluessel[i] < schluessel[i + 1] &&
        schluessel[i + 1] < schluessel[i + 2] && schluessel[i + 2] < schluessel[i + 3]) {
      do {
        reihe[r++] = schluessel[i];
        ++i;
      } while (schluessel[i + 2] < schluessel[i + 3]);
    }
    letzter = schluessel[i - 1];
  }
  if (s == 0) {
    return;
  }
  const std::size_t erster_raus = Zeile(raus[0]);
  Ordnen(raus, s);
  reihe[r] = Keiner;
  raus[s] = Keiner;

  // The rows ahead of the first row taken out that also rank ahead of every
  // row taken out keep their places; from there on every row is placed anew.
  std::size_t a = 0;
  while (a < erster_raus && reihe[a] < raus[0]) {
    ++a;
  }
  const auto ab = static_cast<std::ptrdiff_t>(a);
  Variablenfeld alt_variablen;
  Ergebnisfeld alt_ergebnisse;
  Variablenfeld alt_bewertet;
  std::copy(Variablen.begin() + ab, Variablen.end(), alt_variablen.begin() + ab);
  std::copy(Ergebnisse.begin() + ab, Ergebnisse.end(), alt_ergebnisse.begin() + ab);
  std::copy(lauf.bewertet.begin() + ab, lauf.bewertet.end(), alt_bewertet.begin() + ab);
  std::size_t z = a;
  const auto setzen = [&](Schluessel von) {
    Variablen[z] = alt_variablen[Zeile(von)];
    Ergebnisse[z] = alt_ergebnisse[Zeile(von)];
    lauf.bewertet[z] = alt_bewertet[Zeile(von)];
    ++z;
  };
  // Both lists end in Keiner, which no row's key reaches.
  for (std::size_t b = 0; b < s; ++b) {
    while (reihe[a] < raus[b]) {
      setzen(reihe[a++]);
    }
    setzen(raus[b]);
  }
  while (a < r) {
    setzen(reihe[a++]);
  }
}
