#pragma once

#include <limits>

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// Brings every result up to date with the genes:
// (x1 / x3 - x2 / x0) * (x0 * x0), each of the five operations rounded to a
// 64-bit significand (nearest, ties to even), then rounded once to single.
// Only the rows that the run's ranking names (every row of a new store, else
// those written since the last ranking) and that are marked Unbewertet are
// computed: a result depends on its own row's genes alone, so every other
// one is bit for bit what a new evaluation gives.
void Fitness(const Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf);

// The result of one individual. The width of the intermediate significand
// shows in the stored single for some gene sets, so there are two ways to get
// exactly the same bits: the x87 extended format, where long double is it,
// and integer arithmetic that rounds by hand everywhere else.
float Ergebnis(const Individuum& x);
float Ergebnis_erweitert(const Individuum& x);
float Ergebnis_ganzzahlig(const Individuum& x);

inline constexpr bool Erweitert_ist_exakt = std::numeric_limits<long double>::digits == 64;
inline constexpr bool Erweitert_verwenden = Erweitert_ist_exakt && GENSUCHE_PORTABLE_FITNESS == 0;
