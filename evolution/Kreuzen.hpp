#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Breeds two children from each of the 13 leading pairs (rows 0 and 1 up to
// 24 and 25) into rows 149 down to 124; 26 draws.
void Kreuzen(Variablenfeld& Variablen, Lauf& lauf);
