#pragma once

// What one run has to itself besides the store: its settings, its random
// source, where it shows itself, whether it is to stop, and its ranking. Every
// phase gets it from the run driver, so runs side by side on several threads
// cannot touch each other. Made once for a run, or once for a thread that
// runs one seed after another.

#include <cstdint>
#include <stop_token>
#include <vector>

#include "evolution/Abstammung.hpp"
#include "evolution/Anzeige.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"
#include "evolution/Rangordnung.hpp"
#include "evolution/Zufall.hpp"

// What crossover works in: a generation's children, where parents may come
// from any row made before any of them is written, so that no child becomes
// a parent in the generation it is born in; and for the roulette, the
// running sums of the rows' weights.
struct Kreuzungsplatz {
  Variablenfeld kinder;
  Ergebnisfeld ergebnisse;
  std::vector<std::uint32_t> eltern;
  std::vector<Kreuzung> wie;
  std::vector<double> gewichte;
};

struct Lauf {
  Parameter parameter;
  Zufall zufall;
  Anzeige& anzeige;
  // Asked once a generation: a census stops its runs under way through it.
  std::stop_token halt;
  Rangordnung rang;
  Kreuzungsplatz kreuzung;
  // Who follows the individuals through the run, if anyone.
  Abstammung* abstammung = nullptr;
};

// A run of these settings, shown on anzeige, with its ranking made to run
// its way.
Lauf Lauf_anlegen(const Parameter& parameter, Anzeige& anzeige, std::stop_token halt = {},
                  Rangweg weg = Schnellster_rangweg());

// The store of such a run: every row, and every result still to be computed.
Variablenfeld Variablen_anlegen(const Parameter& parameter);
Ergebnisfeld Ergebnisse_anlegen(const Parameter& parameter);
