#pragma once

#include <string_view>

#include "console/Konsole.hpp"
#include "evolution/Anzeige.hpp"

// The label a phase announces itself with. Each carries trailing blanks, so
// that it covers whatever longer label stood there before.
std::string_view Statuslabel(Phase phase);

// At column 2 of row 2, where every phase announces itself before it does
// anything else.
void Status_schreiben(Konsole& konsole, std::string_view label);
