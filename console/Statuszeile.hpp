#pragma once

#include <string_view>

#include "console/Konsole.hpp"

// Every phase announces itself here before it does anything else. Each label
// carries trailing blanks, so it covers whatever longer label stood there.
void Status_schreiben(Konsole& konsole, std::string_view label);
