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
// be taken for another setting's; keep_best is 0 or 1.
inline constexpr std::string_view Parameterspalten = "population,generations,pairs,mutations,keep_best";
void Csv_parameter(std::string& zeile, const Parameter& parameter);
