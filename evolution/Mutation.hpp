#pragma once

#include "evolution/Lauf.hpp"
#include "evolution/Population.hpp"

// By passes (the classic): so many a generation, each picks a row and twice
// gives one of its genes a fresh value within that gene's bounds; five draws
// a pass. By rate: every gene of every row, row by row, takes a raw draw, and
// one below the threshold gives the gene a fresh value (one draw more). The
// elite's rows, the leading ones, are spared, but make all their draws, so
// the draws stay those of the run without an elite.
void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf);
