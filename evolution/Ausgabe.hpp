#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// The last phase of a generation: hands row 0, the leading individual after
// the ranking, with its result to the run's display.
void Ausgabe(const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse, Lauf& lauf);
