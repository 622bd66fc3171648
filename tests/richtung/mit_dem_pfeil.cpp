// The same, with a header the engine may use: this one compiles, so the
// other fails for the arrow alone.
#include "evolution/Population.hpp"
