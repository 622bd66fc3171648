#pragma once

// What a run shows of itself. The engine says what happens: which phase
// begins, and which individual leads after each generation. How that looks
// (the status line, the result panel) is the business of whoever implements
// this; a run that nobody watches gets Keine_anzeige.

#include "evolution/Population.hpp"

enum class Phase { Anfangspopulation_erstellen, Fitness, Sortieren, Kreuzen, Mutation, Ausgabe };

class Anzeige {
 public:
  Anzeige() = default;
  Anzeige(const Anzeige&) = delete;
  Anzeige& operator=(const Anzeige&) = delete;
  Anzeige(Anzeige&&) = delete;
  Anzeige& operator=(Anzeige&&) = delete;
  virtual ~Anzeige() = default;

  // Every phase calls this before it does anything else.
  virtual void phase_beginnt(Phase phase) = 0;
  // The leading individual of the generation just ranked, and its result.
  virtual void bester_zeigen(const Individuum& bester, float ergebnis) = 0;
};

class Keine_anzeige final : public Anzeige {
 public:
  void phase_beginnt(Phase /*phase*/) override {}
  void bester_zeigen(const Individuum& /*bester*/, float /*ergebnis*/) override {}
};
