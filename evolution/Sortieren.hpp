#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Orders rows and results together by rising absolute result, keeping the
// order of equal magnitudes, so that row 0 holds the leading individual. The
// run's ranking does it (lauf.rang), from the order the last ranking left and
// the rows written since.
void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf);
