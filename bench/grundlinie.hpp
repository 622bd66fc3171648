#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evolution/Parameter.hpp"

// The rows and results a run ends with, for the check that the baseline is
// the engine's run.
struct Grundlinienende {
  std::vector<std::array<std::int16_t, 4>> variablen;
  std::vector<float> ergebnisse;
};

// The same run as the engine's with these settings, written as directly as it
// can be: one function, plain arrays, no console. Returns the last leading
// result so that nothing can be optimised away, and where ende is given, the
// last generation's rows and results there.
float Grundlinie_lauf(const Parameter& parameter, std::uint16_t saat, Grundlinienende* ende = nullptr);
