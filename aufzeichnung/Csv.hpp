#pragma once

// Numbers for CSV files, the same in every locale: '.' as the decimal point,
// no grouping, and reals as the shortest decimal that reads back as the very
// same value (an exponent where that is shorter, as in 3.3333334e-05). Every
// line ends in a line feed alone.

#include <string>
#include <string_view>

#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"

void Csv_zahl(std::string& zeile, long long wert);
void Csv_zahl(std::string& zeile, float wert);
void Csv_zahl(std::string& zeile, double wert);

// x0,x1,x2,x3 of one individual.
void Csv_gene(std::string& zeile, const Individuum& gene);

// The columns that say which setting a row belongs to, so that no file can
// be taken for another setting's: one for each parameter, in the order of
// the table of parameters.
std::string Parameterspalten();
void Csv_parameter(std::string& zeile, const Parameter& parameter);

// The fields of a row: numbers, an individual's four genes, a setting's five
// columns, or text already in CSV form.
inline void Csv_feld(std::string& zeile, int wert) { Csv_zahl(zeile, static_cast<long long>(wert)); }
inline void Csv_feld(std::string& zeile, long long wert) { Csv_zahl(zeile, wert); }
inline void Csv_feld(std::string& zeile, float wert) { Csv_zahl(zeile, wert); }
inline void Csv_feld(std::string& zeile, double wert) { Csv_zahl(zeile, wert); }
inline void Csv_feld(std::string& zeile, const Individuum& gene) { Csv_gene(zeile, gene); }
inline void Csv_feld(std::string& zeile, const Parameter& parameter) { Csv_parameter(zeile, parameter); }
inline void Csv_feld(std::string& zeile, std::string_view text) { zeile += text; }

// A whole line: the fields in order, separated by commas, then the line feed.
template <typename... Felder>
void Csv_zeile(std::string& text, const Felder&... felder) {
  bool erstes = true;
  ((text += erstes ? "" : ",", erstes = false, Csv_feld(text, felder)), ...);
  text += '\n';
}
