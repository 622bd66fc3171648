#pragma once

// The summary of census files: the shards of one census, run apart (on other
// machines, by a scheduler), put together. The summary is byte for byte the
// one the census of those seeds prints itself. The reading of the files and
// the check of their seeds serve the comparison of two settings as well.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"

// The runs of the census files of one setting put together.
struct Zensusteile {
  Parameter parameter;
  // For every seed, the file it came from (an index into the names), or -1.
  std::vector<int> herkunft;
  // For every seed, the end of its run where a file has it.
  std::vector<Endstand> endstaende;
};

// Reads every file, in any order ("-" is standard input), and puts the files
// of each setting together, the settings in the order their first files are
// named. Throws Fehler, naming the file and line, for a file that cannot be
// read or is no census file of this version; for a file named twice; for a
// seed in two files of one setting; and for a file whose setting would be
// one more than `einstellungen`.
std::vector<Zensusteile> Zensusteile_lesen(const std::vector<std::string>& dateien, std::size_t einstellungen);

// What a mode that reads census files prints.
struct Zusammenfassung {
  std::string text;
  // Where the seeds were not given and the files hold fewer than all: a
  // line for standard error that says so.
  std::string hinweis;
};

// The seeds the files of one setting hold (herkunft as in Zensusteile),
// checked as a census of them: all of erwartet and none beyond it, or,
// without it, every seed from the lowest to the highest found. Throws Fehler
// for seeds beyond and names the seeds missing.
struct Saatauswahl {
  Saatbereich bereich;
  // As in Zusammenfassung.
  std::string hinweis;
};
Saatauswahl Saaten_pruefen(const std::vector<int>& herkunft, const std::optional<Saatbereich>& erwartet);

// The summary of the files of one setting (one or more, as the command line
// ensures), read as Zensusteile_lesen reads them and their seeds checked as
// Saaten_pruefen checks them.
Zusammenfassung Zusammenfassen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet);
