#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Five times picks a row and twice gives one of its genes a fresh value within
// that gene's bounds; 25 draws. No row is spared, not even the leading one.
void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Lauf& lauf);
