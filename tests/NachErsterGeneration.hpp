#pragma once

#include <cstdint>

#include "Testkonsole.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Sortieren.hpp"
#include "evolution/Zufall.hpp"

// The population as the first generation leaves it after seeding with 1: the
// state that the first crossover of every run with that seed works on.
class NachErsterGeneration : public MitBildschirm {
 protected:
  void SetUp() override {
    MitBildschirm::SetUp();
    Zufall_setzen(1);
    Anfangspopulation_erstellen(Variablen, Grenzwerte);
    Fitness(Variablen, Ergebnisse);
    Sortieren(Variablen, Ergebnisse);
  }

  // The raw draw number nummer (1-based) of a run seeded with 1. Reseeds the
  // source, so call it only once the phase under test has drawn.
  static std::int16_t Rohwert(int nummer) {
    Zufall_setzen(1);
    std::int16_t wert = 0;
    for (int n = 0; n < nummer; ++n) {
      wert = Zufallszahl();
    }
    return wert;
  }

  Variablenfeld Variablen{};
  Ergebnisfeld Ergebnisse{};
};
