/*
 * Counts how the runs of the same seeds differ under settings A and B, and turns the counts into a
 * report. Vergleich_zaehlen walks the two spans in step, index i being one seed in both.
 * Vergleich_bericht formats the counts as aligned lines with shares of all runs and adds an exact
 * test for each pair of discordant counts.
 */
#include "aufzeichnung/Vergleichsbericht.hpp"

#include <cmath>

#include "aufzeichnung/Text.hpp"
#include "aufzeichnung/Vorzeichentest.hpp"
#include "aufzeichnung/Zensusbericht.hpp"

Vergleichszahlen Vergleich_zaehlen(std::span<const Endstand> a, std::span<const Endstand> b) {
  Vergleichszahlen z;
  z.laeufe = static_cast<long long>(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const float betrag_a = std::fabs(a[i].ergebnis);
    const float betrag_b = std::fabs(b[i].ergebnis);
    // A pair whose magnitudes are neither smaller nor larger, including one with a NaN, enters
    // neither count and so ends up in gleich.
    z.besser += betrag_b < betrag_a ? 1 : 0;
    z.schlechter += betrag_b > betrag_a ? 1 : 0;
    const bool null_a = a[i].bester_betrag == 0.0F;
    const bool null_b = b[i].bester_betrag == 0.0F;
    z.null_beide += null_a && null_b ? 1 : 0;
    z.null_nur_a += null_a && !null_b ? 1 : 0;
    z.null_nur_b += !null_a && null_b ? 1 : 0;
  }
  // The remainders: with 10 runs, 4 better and 3 worse, gleich is 3.
  z.gleich = z.laeufe - z.besser - z.schlechter;
  z.null_keine = z.laeufe - z.null_beide - z.null_nur_a - z.null_nur_b;
  return z;
}

std::string Vergleich_bericht(std::span<const Endstand> a, std::span<const Endstand> b, Saatbereich saaten,
                              const Parameter& parameter_a, const Parameter& parameter_b) {
  const Vergleichszahlen z = Vergleich_zaehlen(a, b);
  std::string text = Saatenzeile(saaten) + ", each with two settings\n";
  text += "A: " + Einstellungszeile(parameter_a) + "\n";
  text += "B: " + Einstellungszeile(parameter_b) + "\n\n";
  const auto zeile = [&text, &z](const std::string& was, long long anzahl) {
    text += "  " + was + std::string(14 - was.size(), ' ') + Rechtsbuendig(std::to_string(anzahl), 6) + "  " +
            Rechtsbuendig(Anteil(anzahl, z.laeufe), 8) + "\n";
  };
  text += "final |result|, B against A, seed by seed:\n";
  zeile("B better", z.besser);
  zeile("B worse", z.schlechter);
  zeile("equal", z.gleich);
  // Ties are left out; only the runs where B was better or worse enter the test.
  text += "sign test, better against worse: p = " + Drei_stellen(Vorzeichentest(z.besser, z.schlechter)) + "\n\n";
  text += "runs that reach 0 (best |result| exactly 0 in some generation):\n";
  zeile("A and B", z.null_beide);
  zeile("A only", z.null_nur_a);
  zeile("B only", z.null_nur_b);
  zeile("neither", z.null_keine);
  text +=
      "McNemar's exact test, A only against B only: p = " + Drei_stellen(Vorzeichentest(z.null_nur_a, z.null_nur_b)) +
      "\n";
  return text;
}
