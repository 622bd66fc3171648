#pragma once

// What the census says about the algorithm, for people (a summary) and for
// programs (one CSV row per seed).

#include <span>
#include <string>

#include "evolution/Zensus.hpp"

// How many of the best runs the summary lists.
inline constexpr int Beste_laeufe = 10;

// endstaende[s] is the end of the run of seed s.
std::string Zensus_zusammenfassung(std::span<const Endstand> endstaende);

inline constexpr std::string_view Zensus_kopf = "seed,x0,x1,x2,x3,result\r\n";

// The header and one row per seed, in seed order, each line ended by CR LF.
std::string Zensus_csv(std::span<const Endstand> endstaende);
