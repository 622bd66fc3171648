#pragma once

// The population store: the rows of genes, their results and the bounds of
// every gene. The run driver sizes the rows and results once for the run and
// lends them to one phase after another.

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

inline constexpr int Gene = 4;

using Gen = std::int16_t;
using Individuum = std::array<Gen, Gene>;
using Grenzpaar = std::array<Gen, 2>;  // [lower, upper); the upper bound is never drawn

using Variablenfeld = std::vector<Individuum>;
using Grenzenfeld = std::array<Grenzpaar, Gene>;
// Ergebnisse[r] belongs to row r of Variablen. A row whose genes change gets
// Unbewertet as its result, which no evaluation gives (every result is
// finite), unless its new result is known at once, so Fitness knows which
// rows to compute again.
using Ergebnisfeld = std::vector<float>;

inline constexpr float Unbewertet = std::numeric_limits<float>::quiet_NaN();

// x0 and x3 start at 1 so that the evaluation never divides by zero.
inline constexpr Grenzenfeld Grenzwerte{{
    {1, 500},
    {-300, 300},
    {-500, 10},
    {1, 30000},
}};
