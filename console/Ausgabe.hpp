#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Shows row 0, the leading individual after the ranking, with its result.
void Ausgabe(const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse, Lauf& lauf);
