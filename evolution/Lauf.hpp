#pragma once

// What one run has to itself besides the store: its random source and the
// console it shows itself on. Every phase gets it from the run driver, so runs
// side by side on several threads cannot touch each other.

#include "console/Konsole.hpp"
#include "evolution/Zufall.hpp"

struct Lauf {
  Zufall zufall;
  Konsole& konsole;
};
