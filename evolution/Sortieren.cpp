#include "evolution/Sortieren.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// A row's place in the ranking as one whole number: the magnitude of its
// stored single above, its row below. For finite singles the bits without the
// sign are ordered exactly as the magnitudes are (both zeros give 0), so no
// comparison needs a tolerance, and equal magnitudes fall back on the old
// order: the numbers are unique, and ordering them is the stable ranking.
using Schluessel = std::uint64_t;

constexpr Schluessel Zeilenbits = 16;
static_assert(Hoechste_individuen <= (1 << Zeilenbits), "the row must fit below the magnitude");
constexpr Schluessel Keiner = std::numeric_limits<Schluessel>::max();

std::size_t Zeile(Schluessel schluessel) { return schluessel & ((Schluessel{1} << Zeilenbits) - 1U); }

// A row stays in place only if it ranks below the next this many rows. A
// mutated row that came out large would otherwise stay and push every row
// after it out of order; looking a few rows ahead catches it even when its
// neighbour was mutated too.
constexpr std::size_t Vorausschau = 3;

// Up to this many rows taken out are ranked by straight insertion: they are
// few after a generation, and stretches of them come in order already. Over
// all the runs of the classic population this beats a general sort, the first
// generation's many rows included: such a sort keeps guessing which way a
// random comparison goes, and guesses wrong half the time. Beyond it the
// insertion's quadratic cost would rule, as in the first generation of a large
// population; the keys are unique, so any sort gives the stable order.
constexpr std::size_t Einfuegen_bis = 256;

void Ordnen(Schluessel* liste, std::size_t anzahl) {
  if (anzahl > Einfuegen_bis) {
    std::sort(liste, liste + anzahl);
    return;
  }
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

Rangplatz Rangplatz_anlegen(int individuen) {
  const auto n = static_cast<std::size_t>(individuen);
  return {
      .schluessel = std::vector<Schluessel>(n + Vorausschau + 1),
      .reihe = std::vector<Schluessel>(n + 1),
      .raus = std::vector<Schluessel>(n + 1),
      .alt_variablen = Variablenfeld(n),
      .alt_ergebnisse = Ergebnisfeld(n),
  };
}

// A stable ranking has exactly one result, so it may use the order the
// population already has. After a generation most rows still stand ranked;
// only the children at the end and a few mutated rows do not. Those are taken
// out, ranked among themselves, and merged back in one pass, instead of being
// shifted row by row through the whole population.
void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Sortieren);
  const std::size_t individuen = Variablen.size();
  Schluessel* const schluessel = lauf.rang.schluessel.data();
  Schluessel* const reihe = lauf.rang.reihe.data();
  Schluessel* const raus = lauf.rang.raus.data();

  const float* const ergebnisse = Ergebnisse.data();
  for (std::size_t i = 0; i < individuen; ++i) {
    schluessel[i] = (Schluessel{std::bit_cast<std::uint32_t>(ergebnisse[i]) & 0x7FFFFFFFU} << Zeilenbits) | i;
  }
  std::fill(schluessel + individuen, schluessel + individuen + Vorausschau + 1, Keiner);

  // The rows that keep their order (reihe) and the rest (raus), each in the
  // order of its rows, by their keys.
  std::size_t r = 0;
  std::size_t s = 0;
  Schluessel letzter = 0;
  for (std::size_t i = 0; i < individuen;) {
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
  Individuum* const alt_variablen = lauf.rang.alt_variablen.data();
  float* const alt_ergebnisse = lauf.rang.alt_ergebnisse.data();
  std::copy(Variablen.begin() + static_cast<std::ptrdiff_t>(a), Variablen.end(), alt_variablen + a);
  std::copy(Ergebnisse.begin() + static_cast<std::ptrdiff_t>(a), Ergebnisse.end(), alt_ergebnisse + a);
  Individuum* const variablen = Variablen.data();
  float* const neue_ergebnisse = Ergebnisse.data();
  std::size_t z = a;
  const auto setzen = [&](Schluessel von) {
    variablen[z] = alt_variablen[Zeile(von)];
    neue_ergebnisse[z] = alt_ergebnisse[Zeile(von)];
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
