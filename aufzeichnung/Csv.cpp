/*
 * Appends CSV fields to a line: integers and reals through std::to_chars, which ignores the
 * locale, an individual's genes as integers joined by commas, and a setting's values.
 * Parameterspalten and Csv_parameter walk the same parameter table with the same Hat_spalte
 * filter, so the header and every row's values line up column for column.
 */
#include "aufzeichnung/Csv.hpp"

#include <array>
#include <charconv>

#include "aufzeichnung/Parametertafel.hpp"

namespace {

template <typename Wert>
void Anhaengen(std::string& zeile, Wert wert) {
  // Enough for the shortest form of any double, sign and exponent included.
  std::array<char, 32> puffer{};
  const std::to_chars_result ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
  zeile.append(puffer.data(), ergebnis.ptr);
}

}  // namespace

void Csv_zahl(std::string& zeile, long long wert) { Anhaengen(zeile, wert); }
void Csv_zahl(std::string& zeile, float wert) { Anhaengen(zeile, wert); }
void Csv_zahl(std::string& zeile, double wert) { Anhaengen(zeile, wert); }

void Csv_gene(std::string& zeile, const Individuum& gene) {
  for (std::size_t k = 0; k < gene.size(); ++k) {
    if (k > 0) {
      zeile += ',';
    }
    // The cast sends each gene through the integer overload, so it is written as a decimal number
    // whatever the gene's own type.
    Csv_zahl(zeile, static_cast<long long>(gene[k]));
  }
}

std::string Parameterspalten() {
  std::string spalten;
  for (const Parameterangabe& angabe : Parametertafel()) {
    if (Hat_spalte(angabe)) {
      // Only the first column goes without a leading comma: for columns a and b the result is
      // "a,b".
      spalten += (spalten.empty() ? "" : ",") + Spaltenname(angabe);
    }
  }
  return spalten;
}

void Csv_parameter(std::string& zeile, const Parameter& parameter) {
  bool erste = true;
  for (const Parameterangabe& angabe : Parametertafel()) {
    if (Hat_spalte(angabe)) {
      zeile += erste ? "" : ",";
      zeile += Wert_schreiben(angabe, parameter);
      erste = false;
    }
  }
}
