#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Fills every gene with a random value within its bounds, row by row; the
// first 600 draws of the run.
void Anfangspopulation_erstellen(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Lauf& lauf);
