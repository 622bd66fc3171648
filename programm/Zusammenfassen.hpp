#pragma once

// The summary of census files: the shards of one census, run apart (on other
// machines, by a scheduler), put together. The summary is byte for byte the
// one the census of those seeds prints itself. The reading of the files and
// the check of their seeds serve the comparison of two settings as well.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aufzeichnung/Zensusdatei.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"

// The census files of one setting as read: the rows of each, with its index
// among the names.
struct Zensusgruppe {
  Parameter parameter;
  std::vector<std::pair<std::size_t, std::vector<Zensuszeile>>> dateien;
};

// Reads every file, in any order ("-" is standard input), and groups the
// files by their setting, the settings in the order their first files are
// named. Throws Fehler, naming the file and line, for a file that cannot be
// read or is no census file of this version; for a file named twice; and for
// a file whose setting would be one more than `einstellungen`.
std::vector<Zensusgruppe> Zensusdateien_lesen(const std::vector<std::string>& dateien, std::size_t einstellungen);

// The runs of the census files of one setting put together.
struct Zensusteile {
  Parameter parameter;
  // For every seed, the file it came from (an index into the names), or -1.
  std::vector<int> herkunft;
  // For every seed, the end of its run where a file has it.
  std::vector<Endstand> endstaende;
};

// The files of a group put together, the names those it was read from.
// Throws Fehler for a seed in two of them.
Zensusteile Zusammenlegen(const Zensusgruppe& gruppe, const std::vector<std::string>& dateien);

// What a mode that reads census files prints.
struct Zusammenfassung {
  std::string text;
  // Where the seeds were not given and the files hold fewer than all: a
  // line for standard error that says so.
  std::string hinweis;
};

// The seeds a summary or a comparison is about, and the note on them.
struct Saatauswahl {
  Saatbereich bereich;
  // As in Zusammenfassung.
  std::string hinweis;
};

// The seeds the files of one setting hold (herkunft as in Zensusteile),
// checked as a census of them: all of erwartet and none beyond it, or,
// without it, every seed from the lowest to the highest found. Throws Fehler
// for seeds beyond and names the seeds missing.
Saatauswahl Saaten_pruefen(const std::vector<int>& herkunft, const std::optional<Saatbereich>& erwartet);

// The summary of the files of one setting (one or more, as the command line
// ensures), read as Zensusdateien_lesen reads them, put together and their
// seeds checked as Saaten_pruefen checks them.
Zusammenfassung Zusammenfassen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet);
