#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Breeds two children from each leading pair (rows 0 and 1, 2 and 3, ...) into
// the last rows, the children of rows n and n + 1 into rows N - 1 - n and
// N - 2 - n of the N rows; two draws per pair.
void Kreuzen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf);
