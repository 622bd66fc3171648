#pragma once

// The population store: three fixed-size arrays that the run driver owns for
// the whole run and lends to one phase after another.

#include <array>
#include <cstdint>

inline constexpr int Individuen = 150;
inline constexpr int Gene = 4;
inline constexpr int Generationen = 100;

using Gen = std::int16_t;
using Individuum = std::array<Gen, Gene>;
using Grenzpaar = std::array<Gen, 2>;  // [lower, upper); the upper bound is never drawn

using Variablenfeld = std::array<Individuum, Individuen>;
using Grenzenfeld = std::array<Grenzpaar, Gene>;
using Ergebnisfeld = std::array<float, Individuen>;

// x0 and x3 start at 1 so that the evaluation never divides by zero.
inline constexpr Grenzenfeld Grenzwerte{{
    {1, 500},
    {-300, 300},
    {-500, 10},
    {1, 30000},
}};
