#include "evolution/Anfangspopulation.hpp"

#include <cstdint>

#include "console/Statuszeile.hpp"
#include "evolution/Zufall.hpp"

void Anfangspopulation_erstellen(Variablenfeld& Variablen, const Grenzenfeld& Grenzen) {
  Status_schreiben("Anfangspopulation erstellen            ");
  for (std::int16_t n = 0; n < Individuen; ++n) {
    for (std::int16_t m = 0; m < Gene; ++m) {
      Variablen[n][m] = Wert_ziehen(Grenzen[m]);
    }
  }
}
