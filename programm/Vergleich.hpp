#pragma once

// --compare: the census files of two settings over the same seeds, compared
// run for run.

#include <optional>
#include <string>
#include <vector>

#include "evolution/Zensus.hpp"
#include "programm/Zusammenfassen.hpp"

// Reads the files as Zensusdateien_lesen reads them, the files of each
// setting put together and checked as --summarize checks them; A is the
// setting of the first file, B the other. Throws Aufruffehler where all files
// are of one setting (before any seed found twice: two copies of one census
// are one setting), and Fehler for a third setting and for a seed that the
// files of one setting hold and those of the other do not (the lowest such
// seed). erwartet: the seeds both must hold, as for Zusammenfassen. dateien:
// two or more, as the command line ensures.
Zusammenfassung Vergleichen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet);
