#pragma once

// Reading a census CSV file back, as --all-seeds --csv wrote it, to put the
// files of several shards together. Strict: the header of this version, rows
// of exactly its columns, each line ended by a line feed alone, numbers in
// their ranges, one setting throughout, no seed twice, and every result the
// one its genes give. Whatever else is found is refused with the line it is
// on, never read as something it is not.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"

struct Zensuszeile {
  int saat = 0;
  Endstand ende;
};

struct Zensusdatei {
  Parameter parameter;
  std::vector<Zensuszeile> zeilen;
};

struct Lesefehler {
  // 1 for the header.
  long long zeile = 0;
  std::string was;
};

struct Gelesen {
  std::optional<Zensusdatei> datei;
  Lesefehler fehler;
};

Gelesen Zensusdatei_lesen(std::string_view text);
