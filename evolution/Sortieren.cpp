#include "evolution/Sortieren.hpp"

#include <cmath>
#include <cstdint>

#include "console/Statuszeile.hpp"

namespace {

// Widening a single to double is exact, so equal stored magnitudes rank equal
// and nothing is compared with a tolerance.
bool Groesser(float a, float b) { return std::fabs(static_cast<double>(a)) > std::fabs(static_cast<double>(b)); }

}  // namespace

void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  Status_schreiben(lauf.konsole, "Sortieren                         ");
  // Straight insertion: stable, and a population that is nearly in order, as
  // it is after every generation but the first, costs little more than one pass.
  for (std::int16_t i = 1; i < Individuen; ++i) {
    const float v = Ergebnisse[i];
    const Individuum Var = Variablen[i];
    std::int16_t j = i;
    while (j >= 1 && Groesser(Ergebnisse[j - 1], v)) {
      Ergebnisse[j] = Ergebnisse[j - 1];
      Variablen[j] = Variablen[j - 1];
      --j;
    }
    Ergebnisse[j] = v;
    Variablen[j] = Var;
  }
}
