#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// So many passes a generation: each picks a row and twice gives one of its
// genes a fresh value within that gene's bounds; five draws a pass. No row is
// spared, not even the leading one, unless the best is to be kept: then a
// pass that picks row 0 makes all its draws and changes nothing, so the draws
// stay those of the run without it.
void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf);
