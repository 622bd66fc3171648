#pragma once

// The census's progress line for a person at the terminal: a bar, the runs
// done, the share and the time left, always the same width so that each
// line covers the one before.

#include <string>

std::string Fortschrittszeile(int fertig, int gesamt, double sekunden);
