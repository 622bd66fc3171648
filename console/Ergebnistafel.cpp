#include "console/Ergebnistafel.hpp"

#include <cstdint>

void Ergebnistafel_zeigen(Konsole& konsole, const Individuum& bester, float ergebnis) {
  konsole.bewegen(2, 6);
  Schreiben(konsole, "Variablen");
  // The trailing blanks wipe the digits of a longer value from the generation before.
  for (std::int16_t n = 0; n < Gene; ++n) {
    konsole.bewegen(2, 7 + n);
    Schreiben(konsole, " Variable %i: %i                 ", n, bester[n]);
  }
  konsole.bewegen(2, 22);
  Schreiben(konsole, "bestes Ergebnis: %f              ", static_cast<double>(ergebnis));
}
