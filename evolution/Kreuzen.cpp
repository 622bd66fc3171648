#include "evolution/Kreuzen.hpp"

#include <cstdint>

#include "console/Statuszeile.hpp"

namespace {

// The child takes genes 0 to Teilung - 1 from the first parent and the rest
// from the second. A cut point is never 4, so x3 always comes from the second.
// Each gene's parent row is computed, not branched on: the cut is random.
void Kind_erzeugen(Variablenfeld& Variablen, std::int16_t kind, std::int16_t n, Zufall& zufall) {
  const std::int16_t Teilung = Index_ziehen(zufall, Gene);
  Individuum& ziel = Variablen[kind];
  for (std::int16_t k = 0; k < Gene; ++k) {
    const auto eltern = static_cast<std::int16_t>(n + (k >= Teilung ? 1 : 0));
    ziel[k] = Variablen[eltern][k];
  }
}

}  // namespace

void Kreuzen(Variablenfeld& Variablen, Lauf& lauf) {
  Status_schreiben(lauf.konsole, "Kreuzen                         ");
  for (std::int16_t n = 0; n < 25; n = static_cast<std::int16_t>(n + 2)) {
    Kind_erzeugen(Variablen, static_cast<std::int16_t>(Individuen - 1 - n), n, lauf.zufall);
    Kind_erzeugen(Variablen, static_cast<std::int16_t>(Individuen - 2 - n), n, lauf.zufall);
  }
}
