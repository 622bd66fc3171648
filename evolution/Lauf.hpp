#pragma once

// What one run has to itself besides the store: its settings, its random
// source, where it shows itself, whether it is to stop, and the working space
// of its ranking. Every phase gets it from the run driver, so runs side by
// side on several threads cannot touch each other. Made once for a run, or
// once for a thread that runs one seed after another.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "evolution/Anzeige.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"
#include "evolution/Zufall.hpp"

// A row whose genes changed since the last ranking, and the result it had
// there: with it Sortieren still sees the old order of every row.
struct Aenderung {
  std::uint32_t zeile;
  float alt;
};

// Kept rows from von on, laenge of them, that go to nach on.
struct Verschiebung {
  std::uint32_t von;
  std::uint32_t nach;
  std::uint32_t laenge;
};

// What Sortieren works in, sized once for the population instead of in every
// generation. A generation changes a few dozen rows and leaves every other
// one where the last ranking put it, so the phases that change rows note them
// here, and Fitness and Sortieren look at those rows alone.
struct Rangplatz {
  // Whether the changed rows are ranked on the processor's vector unit; the
  // plain path gives the same ranking.
  bool vektorrang = false;
  // True while the rows stand as the last Sortieren left them but for the
  // rows in aenderungen. False before the first ranking and after a new
  // population: then Fitness looks at every row and Sortieren ranks from
  // scratch.
  bool verfolgt = false;
  // The rows changed, each once, in the order they first changed, with the
  // result they were ranked by; a row is on the list while its bit in
  // markiert is set.
  std::size_t geaendert = 0;
  std::vector<Aenderung> aenderungen;
  std::vector<std::uint64_t> markiert;

  // Sortieren's own scratch.
  std::vector<std::uint64_t> schluessel;
  std::vector<std::uint64_t> zwischen;
  // The vector unit's moves: a mark for each place a changed row takes, and
  // the kept rows pressed together.
  std::vector<std::uint64_t> besetzt;
  Variablenfeld gene_zwischen;
  Ergebnisfeld ergebnisse_zwischen;
  std::vector<std::uint32_t> zeilen;
  std::vector<std::uint32_t> plaetze;
  std::vector<std::uint32_t> haeufigkeit;
  std::vector<Verschiebung> verschiebungen;
  Variablenfeld neue_variablen;
  Ergebnisfeld neue_ergebnisse;
};

// Row zeile's genes are about to change: its result is marked Unbewertet,
// and the first time since the last ranking the row goes on the list with
// the result it was ranked by.
inline void Zeile_geaendert(Ergebnisfeld& Ergebnisse, std::size_t zeile, Rangplatz& rang) {
  std::uint64_t& wort = rang.markiert[zeile / 64];
  const std::uint64_t bit = std::uint64_t{1} << (zeile % 64);
  if ((wort & bit) == 0) {
    wort |= bit;
    rang.aenderungen[rang.geaendert++] = {.zeile = static_cast<std::uint32_t>(zeile), .alt = Ergebnisse[zeile]};
  }
  Ergebnisse[zeile] = Unbewertet;
}

// Every row is new, or changed where the phases did not see it: the next
// Fitness looks at every row and the next Sortieren ranks from scratch.
inline void Alle_zeilen_neu(Rangplatz& rang) {
  rang.verfolgt = false;
  rang.geaendert = 0;
  std::fill(rang.markiert.begin(), rang.markiert.end(), 0);
}

struct Lauf {
  Parameter parameter;
  Zufall zufall;
  Anzeige& anzeige;
  // Asked once a generation: a census stops its runs under way through it.
  std::stop_token halt;
  Rangplatz rang;
};

// A run of these settings, shown on anzeige, with its working space made.
Lauf Lauf_anlegen(const Parameter& parameter, Anzeige& anzeige, std::stop_token halt = {});

// The store of such a run: every row, and every result still to be computed.
Variablenfeld Variablen_anlegen(const Parameter& parameter);
Ergebnisfeld Ergebnisse_anlegen(const Parameter& parameter);
