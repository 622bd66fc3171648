#pragma once

// The command line: options in the getopt_long manner (--seed=N or --seed N,
// -s N or -sN, unique abbreviations of long options, -- ends the options),
// read in full before anything is drawn, so that a bad one leaves the
// terminal as it was. The algorithm's parameters come from the table of
// parameters (aufzeichnung/Parametertafel.hpp).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aufzeichnung/Parametertafel.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"

// --sweep=NAME:FROM:TO[:STEP]: the values von, von + schritt, ... up to bis
// of the parameter named.
struct Durchlauf {
  const Parameterangabe* groesse = nullptr;
  int von = 0;
  int bis = 0;
  int schritt = 1;

  friend bool operator==(const Durchlauf&, const Durchlauf&) = default;
};

// The parameters with the one the sweep varies set to wert.
Parameter Mit_wert(Parameter parameter, const Parameterangabe& groesse, int wert);

struct Optionen {
  Parameter parameter;
  // The run's seed instead of the clock's second.
  std::optional<std::uint16_t> saat;
  // The pause after each generation's panel.
  std::optional<int> verzoegerung_ms;
  // Where the figures go as CSV.
  std::optional<std::string> csv;
  // Every seed instead of one run, on this many threads, over these seeds.
  bool alle_saaten = false;
  std::optional<int> jobs;
  std::optional<Saatbereich> saaten;
  // The census's convergence, one row per generation over all runs.
  std::optional<std::string> je_generation;
  std::optional<Durchlauf> durchlauf;
  // Continue the journal of a census or sweep cut short, where there is one.
  bool fortsetzen = false;
  // Census CSV files to summarize.
  std::vector<std::string> dateien;
};

enum class Aufgabe { Suchen, Zensus, Durchlauf, Zusammenfassen, Hilfe, Version };

struct Befehl {
  Aufgabe aufgabe = Aufgabe::Suchen;
  Optionen optionen;
};

// argumente[0] is the program's name, as in main's argv. Throws
// Aufruffehler, one line without the program's name, for a bad command line.
Befehl Kommandozeile_lesen(std::span<char* const> argumente);

inline constexpr std::uint16_t Hoechste_saat = 65535;
inline constexpr int Hoechste_verzoegerung_ms = 60000;
inline constexpr int Hoechste_jobs = 1024;

// The usage for --help and the line for --version, each ending in a newline.
std::string Hilfetext();
std::string Versionstext();
