#include <ctime>

#include "console/Systemkonsole.hpp"
#include "evolution/Programmlauf.hpp"

int main() {
  Systemkonsole konsole;
  Programmlauf(konsole.konsole(), Saat{.uhr = [](std::time_t* zeit) { return std::time(zeit); }, .gewaehlt = {}},
               nullptr);
  return 0;
}
