#include "evolution/Anfangspopulation.hpp"

#include <cstdint>

#include "console/Statuszeile.hpp"

void Anfangspopulation_erstellen(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Lauf& lauf) {
  Status_schreiben(lauf.konsole, "Anfangspopulation erstellen            ");
  for (std::int16_t n = 0; n < Individuen; ++n) {
    for (std::int16_t m = 0; m < Gene; ++m) {
      Variablen[n][m] = Wert_ziehen(lauf.zufall, Grenzen[m]);
    }
  }
}
