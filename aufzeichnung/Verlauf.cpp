#include "aufzeichnung/Verlauf.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "aufzeichnung/Csv.hpp"

Generationsstand Stand_erheben(int generation, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) {
  constexpr std::size_t mitte = Individuen / 2;
  std::array<std::uint64_t, Individuen> gene{};
  std::transform(Variablen.begin(), Variablen.end(), gene.begin(),
                 [](const Individuum& x) { return std::bit_cast<std::uint64_t>(x); });
  std::sort(gene.begin(), gene.end());
  return {
      .generation = generation,
      .bester = Variablen[0],
      .ergebnis = Ergebnisse[0],
      // The rows are ranked by magnitude, so the middle two are the median's.
      .median_betrag =
          (std::fabs(static_cast<double>(Ergebnisse[mitte - 1])) + std::fabs(static_cast<double>(Ergebnisse[mitte]))) /
          2.0,
      .schlechtester_betrag = std::fabs(Ergebnisse[Individuen - 1]),
      .verschiedene = static_cast<int>(std::unique(gene.begin(), gene.end()) - gene.begin()),
  };
}

std::string Verlauf_csv(std::span<const Generationsstand> staende, std::uint16_t saat) {
  std::string text(Verlauf_kopf);
  for (const Generationsstand& stand : staende) {
    Csv_zahl(text, static_cast<long long>(stand.generation));
    text += ',';
    Csv_gene(text, stand.bester);
    text += ',';
    Csv_zahl(text, stand.ergebnis);
    text += ',';
    Csv_zahl(text, stand.median_betrag);
    text += ',';
    Csv_zahl(text, stand.schlechtester_betrag);
    text += ',';
    Csv_zahl(text, static_cast<long long>(stand.verschiedene));
    text += ',';
    Csv_zahl(text, static_cast<long long>(saat));
    text += "\r\n";
  }
  return text;
}
