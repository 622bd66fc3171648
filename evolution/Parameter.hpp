#pragma once

// The settings of a run: the size of the population and of the run, and the
// design of its generations: how parents are selected, how a child takes
// their genes, how mutation draws, which leading rows it spares and when a
// run ends before its last generation. The defaults are the classic run.

inline constexpr int Wenigste_individuen = 4;
// Rows are numbered in 15 bits, and the index draw's product of a raw value
// and the row count stays within 32 bits.
inline constexpr int Hoechste_individuen = 32768;
inline constexpr int Hoechste_generationen = 1'000'000;
inline constexpr int Hoechste_mutationen = 100'000;
inline constexpr int Kleinstes_turnier = 2;
inline constexpr int Groesstes_turnier = 16;
// A raw draw below the threshold mutates a gene; 32768 of them are drawn.
inline constexpr int Hoechste_mutationsschwelle = 32768;

// How the parents of a pair are chosen.
enum class Auswahl {
  // The leading rows in fixed pairs: 0 and 1, 2 and 3, ...
  Beste,
  // Each parent the best of so many rows drawn at random.
  Turnier,
  // Each parent drawn with weight 1 / (1 + |result|).
  Roulette,
  // Each parent drawn with weight (population - rank).
  Rang,
};

// How a child takes the genes of its two parents.
enum class Kreuzungsart {
  // Genes 0 to t - 1 from the first, the rest from the second.
  Einpunkt,
  // Genes s to e - 1 from the second, the rest from the first.
  Zweipunkt,
  // Each gene from either, as the bits of one draw say.
  Gleichmaessig,
};

// When a run ends before its last generation.
enum class Haltregel {
  Nie,
  // At the first generation whose best result is exactly 0.
  Null,
  // After so many generations without a better best.
  Stillstand,
};

struct Parameter {
  int individuen = 150;
  int generationen = 100;
  int paare = 13;
  // Mutation passes a generation, each a row and two genes of it.
  int mutationen = 5;
  // The leading rows that mutation never changes.
  int elite = 0;
  Auswahl auswahl = Auswahl::Beste;
  // With Auswahl::Turnier the rows drawn for each parent, else 0.
  int turnier = 0;
  Kreuzungsart kreuzung = Kreuzungsart::Einpunkt;
  // Where above 0, mutation goes gene by gene instead of by passes: a gene
  // is drawn anew where a raw draw lies below this threshold.
  int mutationsschwelle = 0;
  Haltregel halt = Haltregel::Nie;
  // With Haltregel::Stillstand the generations without a better best, else 0.
  int stillstand = 0;

  friend bool operator==(const Parameter&, const Parameter&) = default;
};

// Parents and children never overlap: the pairs' children take the last
// 2 * paare rows.
constexpr int Hoechste_paare(int individuen) { return individuen / 4; }
// The spared rows and the children's rows never overlap either.
constexpr int Hoechste_elite(int individuen) { return individuen / 2; }
