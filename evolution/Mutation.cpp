#include "evolution/Mutation.hpp"

#include <cstdint>

#include "console/Statuszeile.hpp"

void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Lauf& lauf) {
  Status_schreiben(lauf.konsole, "Mutation                        ");
  for (std::int16_t n = 0; n < 5; ++n) {
    const std::int16_t welche = Index_ziehen(lauf.zufall, Individuen);
    for (std::int16_t m = 0; m < 2; ++m) {
      const std::int16_t variable = Index_ziehen(lauf.zufall, Gene);
      Variablen[welche][variable] = Wert_ziehen(lauf.zufall, Grenzen[variable]);
    }
  }
}
