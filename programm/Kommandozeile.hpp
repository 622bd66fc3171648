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

// --sweep=NAME:FROM:TO[:STEP] (a whole number: FROM, FROM + STEP, ... up to
// TO) or --sweep=NAME:VALUE,VALUE,...: the values of the parameter named, as
// the CSV writes them, and how a summary describes them.
struct Durchlauf {
  const Parameterangabe* groesse = nullptr;
  std::vector<std::string> werte;
  std::string beschreibung;

  friend bool operator==(const Durchlauf&, const Durchlauf&) = default;
};

// The parameters of one census of a sweep: the value werte[k] for the
// parameter of durchlaeufe[k], and what follows from it.
Parameter Zelle(Parameter parameter, std::span<const Durchlauf> durchlaeufe, std::span<const std::string> werte);

// The screen of one run: the classic one, or the population view.
enum class Ansicht { Klassisch, Population };

struct Optionen {
  Parameter parameter;
  // The run's seed instead of the clock's second.
  std::optional<std::uint16_t> saat;
  // The pause after each generation's panel.
  std::optional<int> verzoegerung_ms;
  Ansicht ansicht = Ansicht::Klassisch;
  // A wait for a key after each generation's panel.
  bool schrittweise = false;
  // Where the figures go as CSV.
  std::optional<std::string> csv;
  // One run's family tree: every row of every generation, and the ancestry
  // of the final best individual.
  std::optional<std::string> population_csv;
  std::optional<std::string> abstammung;
  // Every seed instead of one run, on this many threads, over these seeds.
  bool alle_saaten = false;
  std::optional<int> jobs;
  std::optional<Saatbereich> saaten;
  // The census's convergence, one row per generation over all runs.
  std::optional<std::string> je_generation;
  // One sweep, or two for a grid.
  std::vector<Durchlauf> durchlaeufe;
  // Continue the journal of a census or sweep cut short, where there is one.
  bool fortsetzen = false;
  // Census CSV files to summarize or compare.
  std::vector<std::string> dateien;
};

enum class Aufgabe { Suchen, Zensus, Durchlauf, Zusammenfassen, Vergleichen, Hilfe, Version };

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
