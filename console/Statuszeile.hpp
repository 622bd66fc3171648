#pragma once

#include <string_view>

// Every phase announces itself here before it does anything else. Each label
// carries trailing blanks, so it covers whatever longer label stood there.
void Status_schreiben(std::string_view label);
