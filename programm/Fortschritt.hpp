#pragma once

// The census's progress line for a person at the terminal: a bar, the runs
// done, the share and the time left, always the same width so that each
// line covers the one before.

#include <limits>
#include <string>

// At most breite characters: in a narrow window the bar goes first, then the
// time left, then the share, and what still does not fit is cut off.
std::string Fortschrittszeile(int fertig, int gesamt, double sekunden,
                              std::size_t breite = std::numeric_limits<std::size_t>::max());
