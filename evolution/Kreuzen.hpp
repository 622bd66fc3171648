#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Breeds two children from each of the pairs into the last rows, the
// children of pair n into rows N - 1 - 2n and N - 2 - 2n of the N rows. The
// parents of pair n are rows 2n and 2n + 1, or as the selection draws them
// (a, then b, from the rows as ranked); each child then has the draws of its
// crossover. Every child is made before the first is written, so no child
// is a parent in the generation it is born in.
void Kreuzen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf);
