#pragma once

// The summary of census files: the shards of one census, run apart (on other
// machines, by a scheduler), put together. The summary is byte for byte the
// one the census of those seeds prints itself.

#include <optional>
#include <string>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"

// The runs of census files of one setting put together.
struct Zensusteile {
  Parameter parameter;
  // For every seed, the file it came from (an index into the names), or -1.
  std::vector<int> herkunft;
  // For every seed, the end of its run where a file has it.
  std::vector<Endstand> endstaende;
};

// Reads every file, in any order ("-" is standard input). Throws Fehler,
// naming the file and line, for a file that cannot be read or is no census
// file of this version; for files of different settings; and for a file
// named twice or a seed in two files.
Zensusteile Zensusteile_lesen(const std::vector<std::string>& dateien);

struct Zusammenfassung {
  std::string text;
  // Where the seeds were not given and the files hold fewer than all: a
  // line for standard error that says so.
  std::string hinweis;
};

// The summary of the files read as Zensusteile_lesen reads them. Throws
// Fehler as it does, and for seeds missing from erwartet (by default the
// seeds from the lowest to the highest found).
Zusammenfassung Zusammenfassen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet);
