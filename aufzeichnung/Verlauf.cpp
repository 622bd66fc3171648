/*
 * Reduces a ranked population to the figures of one Verlauf row and writes that row. Stand_erheben
 * relies on the rows being ordered by |result|: it takes the best from row 0, the worst from the
 * last row and the median from the middle. It counts distinct individuals through Verschiedene.
 */
#include "aufzeichnung/Verlauf.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

#include "aufzeichnung/Csv.hpp"

int Verschiedene(const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse, std::vector<std::uint64_t>& platz) {
  int verschiedene = 0;
  const std::size_t anzahl = Variablen.size();
  for (std::size_t anfang = 0; anfang < anzahl;) {
    const float betrag = std::fabs(Ergebnisse[anfang]);
    std::size_t ende = anfang + 1;
    bool alle_gleich = true;
    while (ende < anzahl && std::fabs(Ergebnisse[ende]) == betrag) {
      alle_gleich = alle_gleich && Variablen[ende] == Variablen[anfang];
      ++ende;
    }
    // A stretch whose individuals all equal its first counts once. Otherwise their bit patterns
    // are sorted and the unique ones counted: genes A, B, C, B at one magnitude give 3.
    if (alle_gleich) {
      ++verschiedene;
    } else {
      platz.clear();
      for (std::size_t n = anfang; n < ende; ++n) {
        platz.push_back(std::bit_cast<std::uint64_t>(Variablen[n]));
      }
      std::sort(platz.begin(), platz.end());
      verschiedene += static_cast<int>(std::unique(platz.begin(), platz.end()) - platz.begin());
    }
    anfang = ende;
  }
  return verschiedene;
}

Generationsstand Stand_erheben(int generation, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse,
                               std::vector<std::uint64_t>& platz) {
  const std::size_t anzahl = Ergebnisse.size();
  const std::size_t mitte = anzahl / 2;
  // The rows are ranked by magnitude, so the middle ones are the median's.
  const double oben = std::fabs(static_cast<double>(Ergebnisse[mitte]));
  // With 5 rows mitte is 2 and row 2 alone is the median; with 4 rows it is the mean of rows 1 and
  // 2.
  const double median = anzahl % 2 == 1 ? oben : (std::fabs(static_cast<double>(Ergebnisse[mitte - 1])) + oben) / 2.0;
  return {
      .generation = generation,
      .bester = Variablen[0],
      .ergebnis = Ergebnisse[0],
      .median_betrag = median,
      .schlechtester_betrag = std::fabs(Ergebnisse[anzahl - 1]),
      .verschiedene = Verschiedene(Variablen, Ergebnisse, platz),
  };
}

std::string Verlauf_kopf() {
  return "generation,x0,x1,x2,x3,result,median_abs,worst_abs,distinct,seed," + Parameterspalten() + "\n";
}

void Verlauf_zeile(std::string& text, const Generationsstand& stand, std::uint16_t saat, const Parameter& parameter) {
  Csv_zeile(text, stand.generation, stand.bester, stand.ergebnis, stand.median_betrag, stand.schlechtester_betrag,
            stand.verschiedene, int{saat}, parameter);
}
