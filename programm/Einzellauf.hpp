#pragma once

// One run on the screen: the mode of the program without --all-seeds,
// --sweep or --summarize.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "aufzeichnung/Stammbaum.hpp"
#include "console/Konsole.hpp"
#include "console/Takt.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"
#include "programm/Kommandozeile.hpp"

// The clock that seeds the run, in whole seconds since 1970 (std::time).
using Uhr = std::time_t (*)(std::time_t*);

// Where a run's seed comes from: the low 16 bits of the clock's second, read
// once right after the clear, unless a seed was chosen.
struct Saat {
  Uhr uhr = nullptr;
  std::optional<std::uint16_t> gewaehlt;
};

// How a run is shown: on which screen, and paced by what after each
// generation's panel (nothing: no pause, no step).
struct Darstellung {
  Ansicht ansicht = Ansicht::Klassisch;
  Takt* takt = nullptr;
};

// The whole single run on the given console: the bounds, the clear, the seed,
// the search, the prompt and one key, unless q ended it while it stepped.
// stammbaum, if given, follows every birth, and the population view shows
// each row's origin from it. Gives the seed it ran with.
std::uint16_t Programmlauf(Konsole& konsole, const Saat& saat, const Parameter& parameter, Beobachter* beobachter,
                           const Darstellung& darstellung = {}, Stammbaum* stammbaum = nullptr);

// The command that repeats the run of this seed and these parameters,
// naming the program as it was started and only the parameters that differ
// from the defaults.
std::string Wiederholung(std::string_view programm, std::uint16_t saat, const Parameter& parameter);

// The mode: the run on this process's console, its CSV if asked for, and the
// line that repeats it.
void Einzellauf(std::string_view programm, const Optionen& optionen);
