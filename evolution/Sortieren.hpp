#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Orders rows and results together by rising absolute result, keeping the
// order of equal magnitudes, so that row 0 holds the leading individual.
void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf);

// The working space of Sortieren for a population of so many rows.
Rangplatz Rangplatz_anlegen(int individuen);
