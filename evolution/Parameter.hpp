#pragma once

// The settings of a run: the rows of the population, the generations after
// the first, the crossover pairs and mutation passes of each generation, and
// whether mutation spares the leading row. The defaults are the classic run.

inline constexpr int Wenigste_individuen = 4;
// Rows are numbered in 15 bits, and the index draw's product of a raw value
// and the row count stays within 32 bits.
inline constexpr int Hoechste_individuen = 32768;
inline constexpr int Hoechste_generationen = 1'000'000;
inline constexpr int Hoechste_mutationen = 100'000;

struct Parameter {
  int individuen = 150;
  int generationen = 100;
  int paare = 13;
  int mutationen = 5;
  bool besten_behalten = false;

  friend bool operator==(const Parameter&, const Parameter&) = default;
};

// Parents and children never overlap: the pairs take the leading 2 * paare
// rows, their children the last 2 * paare.
constexpr int Hoechste_paare(int individuen) { return individuen / 4; }
