#pragma once

// The summary of census files: the shards of one census, run apart (on other
// machines, by a scheduler), put together. The summary is byte for byte the
// one the census of those seeds prints itself.

#include <optional>
#include <string>
#include <vector>

#include "evolution/Zensus.hpp"

// Reads every file, in any order. Throws Programmfehler, naming the file and
// line, for a file that cannot be read or is no census file of this version;
// for files of different settings or with a seed in common; and for seeds
// missing from erwartet (by default the seeds from the lowest to the highest
// found).
std::string Zusammenfassen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet);
