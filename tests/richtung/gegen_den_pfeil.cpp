// Compiled with the engine's include roots alone, as a file of evolution/
// would be: the console's header must not be found.
#include "console/Konsole.hpp"
