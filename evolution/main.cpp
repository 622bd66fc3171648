#include <ctime>

#include "console/Konsole.hpp"
#include "console/Systemkonsole.hpp"
#include "evolution/Programmlauf.hpp"

int main() {
  Systemkonsole konsole;
  Konsole_verwenden(konsole.konsole());
  Programmlauf([](std::time_t* zeit) { return std::time(zeit); });
  return 0;
}
