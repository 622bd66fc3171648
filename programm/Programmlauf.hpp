#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "console/Konsole.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"

// The clock that seeds the run, in whole seconds since 1970 (std::time).
using Uhr = std::time_t (*)(std::time_t*);

// Where a run's seed comes from: the low 16 bits of the clock's second, read
// once right after the clear, unless a seed was chosen.
struct Saat {
  Uhr uhr = nullptr;
  std::optional<std::uint16_t> gewaehlt;
};

// The whole single run on the given console: the bounds, the clear, the seed,
// the search, the prompt and one key. Gives the seed it ran with.
std::uint16_t Programmlauf(Konsole& konsole, const Saat& saat, const Parameter& parameter, Beobachter* beobachter);

// The command that repeats the run of this seed and these parameters,
// naming only what differs from the defaults.
std::string Wiederholung(std::uint16_t saat, const Parameter& parameter);
