#include "evolution/Mutation.hpp"

#include <cstdint>

#include "console/Statuszeile.hpp"
#include "evolution/Zufall.hpp"

void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen) {
  Status_schreiben("Mutation                        ");
  for (std::int16_t n = 0; n < 5; ++n) {
    const std::int16_t welche = Index_ziehen(Individuen);
    for (std::int16_t m = 0; m < 2; ++m) {
      const std::int16_t variable = Index_ziehen(Gene);
      Variablen[welche][variable] = Wert_ziehen(Grenzen[variable]);
    }
  }
}
