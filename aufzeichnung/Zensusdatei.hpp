#pragma once

// Reading a census CSV file back, as --all-seeds --csv wrote it, to put the
// files of several shards together. Strict: the header of this version, rows
// of exactly its columns, each line ended by a line feed alone, every number
// and every parameter in the one spelling the census writes, one setting
// throughout, no seed twice, and every result the one its genes give.
// Whatever else is found is refused with the line it is on, never read as
// something it is not.

#include <string>
#include <string_view>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"
#include "plattform/Fehler.hpp"

struct Zensuszeile {
  int saat = 0;
  Endstand ende;
};

struct Zensusdatei {
  Parameter parameter;
  std::vector<Zensuszeile> zeilen;
};

// What is wrong with a file, and on which line (1 for the header).
class Lesefehler : public Fehler {
 public:
  Lesefehler(long long zeile, const std::string& was) : Fehler(was), zeile_(zeile) {}
  [[nodiscard]] long long zeile() const { return zeile_; }

 private:
  long long zeile_;
};

// Throws Lesefehler for anything that is no census file of this version.
Zensusdatei Zensusdatei_lesen(std::string_view text);
