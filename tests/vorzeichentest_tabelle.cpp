// The sign test's p for pairs of counts, for the end-to-end check against
// exact rational arithmetic (e2e/vorzeichentest.py): reads lines "a b" and
// writes "a b p", p as the comparison prints it.

#include <cstdlib>
#include <iostream>

#include "aufzeichnung/Vorzeichentest.hpp"

int main() {
  long long eins = 0;
  long long anderes = 0;
  while (std::cin >> eins >> anderes) {
    std::cout << eins << ' ' << anderes << ' ' << Drei_stellen(Vorzeichentest(eins, anderes)) << '\n';
  }
  return std::cin.eof() ? EXIT_SUCCESS : EXIT_FAILURE;
}
