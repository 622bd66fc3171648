#include "console/Ausgabe.hpp"

#include <cstdint>

#include "console/Konsole.hpp"
#include "console/Statuszeile.hpp"

void Ausgabe(const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  Konsole& konsole = lauf.konsole;
  Status_schreiben(konsole, "Ausgabe                       ");
  // Nobody watches a run on a console that shows nothing (the census's).
  if (!konsole.zeigt()) {
    return;
  }
  Cursor_setzen(konsole, 2, 6);
  Schreiben(konsole, "Variablen");
  // The trailing blanks wipe the digits of a longer value from the generation before.
  for (std::int16_t n = 0; n < Gene; ++n) {
    Cursor_setzen(konsole, 2, 7 + n);
    Schreiben(konsole, " Variable %i: %i                 ", n, Variablen[0][n]);
  }
  Cursor_setzen(konsole, 2, 22);
  Schreiben(konsole, "bestes Ergebnis: %f              ", static_cast<double>(Ergebnisse[0]));
}
