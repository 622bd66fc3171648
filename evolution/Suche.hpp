#pragma once

#include <cstdint>
#include <optional>

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Sees the population after every ranking: generation 0 once the first
// generation is ranked, each later one once its leading row has been shown.
class Beobachter {
 public:
  Beobachter() = default;
  Beobachter(const Beobachter&) = delete;
  Beobachter& operator=(const Beobachter&) = delete;
  Beobachter(Beobachter&&) = delete;
  Beobachter& operator=(Beobachter&&) = delete;
  virtual ~Beobachter() = default;

  // The seed of the run that follows, once it is known.
  virtual void gesaet(std::uint16_t /*saat*/) {}
  virtual void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) = 0;
  // The run has ended after so many generations after the first: its last,
  // or one where its stop rule ended it. Not told where a stop from outside
  // ended it under way.
  virtual void beendet(int /*generationen*/) {}
};

// The search of a seeded run: the first generation, then the generations of
// lauf.parameter, each Kreuzen, Mutation, Fitness, Sortieren, Ausgabe, until
// the last or until the stop rule ends the run after a generation (the first
// included). Row 0 then holds the best individual of the last one. Gives the
// generations run after the first; nothing when lauf.halt asked it to stop
// before the end.
std::optional<int> Suche(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf,
                         Beobachter* beobachter);
