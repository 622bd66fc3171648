#pragma once

// The figures of a run, one row per ranking: generation 0 (the first
// generation) to the last, as CSV for a person who studies how the run
// converges.

#include <cstdint>
#include <string>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"

// The figures of a population just ranked.
struct Generationsstand {
  int generation = 0;
  // Row 0: the best individual and its stored result.
  Individuum bester{};
  float ergebnis = 0.0F;
  // The median of the absolute results: the middle one, or the mean of the
  // middle two for an even population.
  double median_betrag = 0.0;
  float schlechtester_betrag = 0.0F;
  // How many of the individuals differ in their genes.
  int verschiedene = 0;
};

// How many individuals of a ranked population differ. Equal individuals have
// equal results, so they stand in one stretch of equal magnitudes: only such
// stretches are compared, in platz, which keeps its size from call to call.
int Verschiedene(const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse, std::vector<std::uint64_t>& platz);

Generationsstand Stand_erheben(int generation, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse,
                               std::vector<std::uint64_t>& platz);

// The header line, and one line for a stand; every row names the run's seed
// and its parameters, so the file says which run it is.
std::string Verlauf_kopf();
void Verlauf_zeile(std::string& text, const Generationsstand& stand, std::uint16_t saat, const Parameter& parameter);
