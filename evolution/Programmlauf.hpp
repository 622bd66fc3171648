#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "console/Konsole.hpp"
#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// The clock that seeds the run, in whole seconds since 1970 (std::time).
using Uhr = std::time_t (*)(std::time_t*);

// Where a run's seed comes from: the low 16 bits of the clock's second, read
// once right after the clear, unless a seed was chosen.
struct Saat {
  Uhr uhr = nullptr;
  std::optional<std::uint16_t> gewaehlt;
};

// Sees the population after every ranking: generation 0 once the first
// generation is ranked, generations 1 to 100 once their panel is shown.
class Beobachter {
 public:
  Beobachter() = default;
  Beobachter(const Beobachter&) = delete;
  Beobachter& operator=(const Beobachter&) = delete;
  Beobachter(Beobachter&&) = delete;
  Beobachter& operator=(Beobachter&&) = delete;
  virtual ~Beobachter() = default;

  // The seed of the run, once it is known.
  virtual void gesaet(std::uint16_t /*saat*/) {}
  virtual void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) = 0;
};

// The search of a seeded run: the first generation, then 100 generations.
// Row 0 then holds the best individual of the last one.
void Suche(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf,
           Beobachter* beobachter);

// The whole run on the given console: bounds, clear, seed, the search, the
// prompt and one key.
void Programmlauf(Konsole& konsole, const Saat& saat, Beobachter* beobachter);
