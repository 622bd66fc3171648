#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Orders rows and results together by rising absolute result, keeping the
// order of equal magnitudes, so that row 0 holds the leading individual.
// After its first ranking of a store it trusts lauf.rang: every row changed
// since must have gone through Zeile_geaendert, as the phases' changes do,
// or the store been declared new with Alle_zeilen_neu.
void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf);

// The working space of Sortieren for a population of so many rows.
Rangplatz Rangplatz_anlegen(int individuen);
