#include "evolution/Fitness.hpp"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

float Ergebnis_erweitert(const Individuum& x) {
  const long double x0 = x[0];
  const long double x1 = x[1];
  const long double x2 = x[2];
  const long double x3 = x[3];
  const long double q1 = x1 / x3;
  const long double q2 = x2 / x0;
  const long double d = q1 - q2;
  // Below 2^18, so exact; no 16-bit product is formed that could wrap.
  const long double s = x0 * x0;
  const long double ergebnis = d * s;
  return static_cast<float>(ergebnis);
}

float Ergebnis(const Individuum& x) {
  if constexpr (Erweitert_verwenden) {
    return Ergebnis_erweitert(x);
  } else {
    return Ergebnis_ganzzahlig(x);
  }
}

namespace {

bool Gleiche_gene(const Individuum& a, const Individuum& b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

void Fitness(const Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Fitness);
  // Crossover writes a pair's two children one after the other, and a new
  // population comes in row order: a row like the one computed just before
  // takes its result.
  std::size_t vorige = 0;
  bool vorige_gilt = false;
  for (const Aenderung& aenderung : lauf.rang.zu_bewerten()) {
    const std::size_t n = aenderung.zeile;
    if (!std::isnan(Ergebnisse[n])) {
      continue;
    }
    Ergebnisse[n] =
        vorige_gilt && Gleiche_gene(Variablen[n], Variablen[vorige]) ? Ergebnisse[vorige] : Ergebnis(Variablen[n]);
    vorige = n;
    vorige_gilt = true;
  }
}
