#pragma once

// What one run has to itself besides the store: its settings, its random
// source, where it shows itself, whether it is to stop, and the working space
// of its ranking. Every phase gets it from the run driver, so runs side by
// side on several threads cannot touch each other. Made once for a run, or
// once for a thread that runs one seed after another.

#include <cstdint>
#include <stop_token>
#include <vector>

#include "evolution/Anzeige.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"
#include "evolution/Zufall.hpp"

// What Sortieren works in: a key for every row and the rows it places anew,
// sized once for the population instead of in every generation.
struct Rangplatz {
  std::vector<std::uint64_t> schluessel;
  std::vector<std::uint64_t> reihe;
  std::vector<std::uint64_t> raus;
  Variablenfeld alt_variablen;
  Ergebnisfeld alt_ergebnisse;
};

struct Lauf {
  Parameter parameter;
  Zufall zufall;
  Anzeige& anzeige;
  // Asked once a generation: a census stops its runs under way through it.
  std::stop_token halt;
  Rangplatz rang;
};

// A run of these settings, shown on anzeige, with its working space made.
Lauf Lauf_anlegen(const Parameter& parameter, Anzeige& anzeige, std::stop_token halt = {});

// The store of such a run: every row, and every result still to be computed.
Variablenfeld Variablen_anlegen(const Parameter& parameter);
Ergebnisfeld Ergebnisse_anlegen(const Parameter& parameter);
