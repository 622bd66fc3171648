#pragma once

// The census: the mode of --all-seeds, and the machinery it shares with a
// sweep: the runs on their threads, the progress line for a person at the
// terminal, and the signals that stop it.

#include <span>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"
#include "evolution/Zensus.hpp"
#include "programm/Kommandozeile.hpp"

// The number of processors online, at least 1 and at most the most threads
// --jobs allows.
int Prozessoren();

// Runs every seed of saaten on so many threads and gives their ends, in seed
// order. beobachter: none, or one per thread (see Zensus). A signal from
// outside that ends the program stops the runs under way within a generation,
// takes the progress line away, runs the cleanups and ends the program with
// that signal. Throws Fehler when the threads cannot all be started,
// once those already started have stopped.
std::vector<Endstand> Zensus_durchfuehren(const Parameter& parameter, Saatbereich saaten, int threads,
                                          std::span<Beobachter* const> beobachter = {});

// The mode: every seed of the options' range, its summary on standard output,
// its CSV and its convergence where asked for.
void Alle_saaten(const Optionen& optionen);
