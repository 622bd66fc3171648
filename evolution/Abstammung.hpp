#pragma once

// Whoever follows the individuals of a run through its generations (the
// population as data, the ancestry of the winner, a view of the population):
// told of every birth in the phases and of every ranking. A run that nobody
// follows has none and pays a test of a pointer per birth.

#include <cstddef>
#include <cstdint>

#include "evolution/Population.hpp"

class Rangordnung;

// How a child took its genes: gene k from the first parent where bit k of
// maske is set, else from the second; and the crossover's draws as they came
// (one-point: the cut point; two-point: both cut points as drawn; uniform:
// the raw draw), -1 where there is none.
struct Kreuzung {
  unsigned maske = 0;
  int erster = -1;
  int zweiter = -1;
};

class Abstammung {
 public:
  Abstammung() = default;
  Abstammung(const Abstammung&) = delete;
  Abstammung& operator=(const Abstammung&) = delete;
  Abstammung(Abstammung&&) = delete;
  Abstammung& operator=(Abstammung&&) = delete;
  virtual ~Abstammung() = default;

  // The first generation: every row holds a new individual.
  virtual void erste_generation(const Variablenfeld& Variablen) = 0;
  // Crossover begins a generation: the rows as they stand now are the ones
  // its parents are named by.
  virtual void kreuzen_beginnt() = 0;
  // Row kind now holds a child of the rows a and b, which may be the same.
  // Every child is told of, also one equal to the individual it replaced.
  virtual void kind(std::size_t kind, std::size_t a, std::size_t b, const Kreuzung& kreuzung) = 0;
  // Mutation gave gene gen of the row the value neu instead of alt; told only
  // where the two differ.
  virtual void mutiert(std::size_t zeile, int gen, Gen alt, Gen neu) = 0;
  // A ranking has moved the rows; rang.herkunft says where each came from.
  virtual void geordnet(const Rangordnung& rang) = 0;
};
