#pragma once

// What one run has to itself besides the store: its random source, the
// console it shows itself on, and what its evaluation already knows. Every
// phase gets it from the run driver, so runs side by side on several threads
// cannot touch each other.

#include "console/Konsole.hpp"
#include "evolution/Population.hpp"
#include "evolution/Zufall.hpp"

struct Lauf {
  Zufall zufall;
  Konsole& konsole;
  // Row r holds the genes that Ergebnisse[r] was computed from. A result
  // depends on its own row's genes alone, so Fitness recomputes only the rows
  // whose genes differ from these, and Sortieren moves these rows along with
  // the others. All zero until the first evaluation: no individual has
  // x0 = 0, so no row counts as computed.
  Variablenfeld bewertet{};
};
