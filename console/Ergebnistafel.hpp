#pragma once

#include "console/Konsole.hpp"
#include "evolution/Population.hpp"

// The result panel: the leading individual's four genes and its result.
void Ergebnistafel_zeigen(Konsole& konsole, const Individuum& bester, float ergebnis);
