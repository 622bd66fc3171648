#pragma once

// The sweep: one census for each value of a parameter, a line of the table
// for each as it ends.

#include "programm/Kommandozeile.hpp"

// The mode of --sweep.
void Durchlaufen(const Optionen& optionen);
