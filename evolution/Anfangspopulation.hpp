#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Fills every gene with a random value within its bounds, row by row: the
// first four draws per row of the run. Every result is then still to be
// computed.
void Anfangspopulation_erstellen(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse,
                                 Lauf& lauf);
