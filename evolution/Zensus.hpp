#pragma once

// Every run there is. A run is fixed by its 16-bit seed, so there are 65536 of
// them; the census runs each one as the single run runs it (the same search,
// on a console that shows nothing) and keeps how it ended. The runs are shared
// out over threads; each run has its own store, random source and console, so
// none can touch another, and each result lands in its seed's place, so the
// outcome is the same for any number of threads.

#include <cstdint>
#include <functional>
#include <span>

#include "evolution/Population.hpp"

inline constexpr int Saaten = 65536;

// How a run ended: the best individual of its last generation.
struct Endstand {
  Individuum gene{};
  float ergebnis = 0.0F;
};

// The run of one seed, without a screen.
Endstand Endstand_der_saat(std::uint16_t saat);

// Called on the calling thread again and again while the runs go on, with
// the number of runs done; it should wait a moment each time (a tenth of a
// second, say). Returning false stops the census after the runs under way.
using Zwischenstand = std::function<bool(int fertig)>;

// Runs the seeds 0 to endstaende.size() - 1 on so many threads, the end of
// seed s into endstaende[s]. False when zwischenstand stopped it early.
bool Zensus(std::span<Endstand> endstaende, int threads, const Zwischenstand& zwischenstand);
