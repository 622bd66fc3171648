#pragma once

// The figures of a run, one row per ranking: generation 0 (the first
// generation) to 100, as CSV for a person who studies how the run converges.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "evolution/Population.hpp"

// The figures of a population just ranked.
struct Generationsstand {
  int generation = 0;
  // Row 0: the best individual and its stored result.
  Individuum bester{};
  float ergebnis = 0.0F;
  // The median of the 150 absolute results: the mean of the 75th and 76th.
  double median_betrag = 0.0;
  float schlechtester_betrag = 0.0F;
  // How many of the 150 individuals differ in their genes.
  int verschiedene = 0;
};

Generationsstand Stand_erheben(int generation, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse);

inline constexpr std::string_view Verlauf_kopf = "generation,x0,x1,x2,x3,result,median_abs,worst_abs,distinct,seed\r\n";

// The header and one row per stand, each line ended by CR LF; every row
// names the run's seed, so the file says which run it is.
std::string Verlauf_csv(std::span<const Generationsstand> staende, std::uint16_t saat);
