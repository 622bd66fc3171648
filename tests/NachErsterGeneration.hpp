#pragma once

#include <cstdint>

#include "Rohwerte.hpp"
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
    Zufall_setzen(lauf.zufall, 1);
    Anfangspopulation_erstellen(Variablen, Grenzwerte, Ergebnisse, lauf);
    Fitness(Variablen, Ergebnisse, lauf);
    Sortieren(Variablen, Ergebnisse, lauf);
  }

  // The raw draw number nummer (1-based) of a run seeded with 1.
  static std::int16_t Rohwert(int nummer) { return static_cast<std::int16_t>(Rohwerte_nach_saat(1, nummer).back()); }
};
