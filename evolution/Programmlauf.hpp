#pragma once

#include <ctime>

// The clock that seeds the run, in whole seconds since 1970 (std::time).
using Uhr = std::time_t (*)(std::time_t*);

// The whole run on the console in use: bounds, clear, seed, the first
// generation, 100 generations, the prompt and one key.
void Programmlauf(Uhr uhr);
