#pragma once

// Two settings compared run for run: a run is fixed by its seed, so the runs
// of one seed under two settings are a pair, and every difference between
// them is the settings' doing. What the comparison counts, and its text.

#include <span>
#include <string>

#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"

struct Vergleichszahlen {
  long long laeufe = 0;
  // The runs whose final |result| is smaller with B than with A, larger,
  // and equal, the stored singles' magnitudes compared as the ranking
  // compares them.
  long long besser = 0;
  long long schlechter = 0;
  long long gleich = 0;
  // The runs that reach 0 (the best |result| exactly 0 in some generation)
  // with both settings, with A only, with B only, with neither.
  long long null_beide = 0;
  long long null_nur_a = 0;
  long long null_nur_b = 0;
  long long null_keine = 0;
};

// a[i] and b[i] are the ends of the runs of one seed; both spans are of the
// same length.
Vergleichszahlen Vergleich_zaehlen(std::span<const Endstand> a, std::span<const Endstand> b);

// The comparison's text: the seeds and both settings, the counts, and the
// exact sign test on better against worse and McNemar's exact test on A
// only against B only (the same test on the two discordant counts).
std::string Vergleich_bericht(std::span<const Endstand> a, std::span<const Endstand> b, Saatbereich saaten,
                              const Parameter& parameter_a, const Parameter& parameter_b);
