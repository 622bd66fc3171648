#pragma once

// The command line: options in the getopt_long manner (--seed=N or --seed N,
// -s N or -sN, unique abbreviations of long options, -- ends the options),
// read in full before anything is drawn, so that a bad one leaves the
// terminal as it was.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Optionen {
  // The run's seed instead of the clock's second.
  std::optional<std::uint16_t> saat;
  // The pause after each generation's panel.
  std::optional<int> verzoegerung_ms;
  // Where the figures go as CSV.
  std::optional<std::string> csv;
  // Every seed instead of one run, on this many threads.
  bool alle_saaten = false;
  std::optional<int> jobs;
};

enum class Aufgabe { Suchen, Hilfe, Version, Fehler };

struct Befehl {
  Aufgabe aufgabe = Aufgabe::Suchen;
  Optionen optionen;
  // For Aufgabe::Fehler: what is wrong, one line without the program's name.
  std::string fehler;
};

// argumente[0] is the program's name, as in main's argv.
Befehl Kommandozeile_lesen(std::span<char* const> argumente);

inline constexpr std::uint16_t Hoechste_saat = 65535;
inline constexpr int Hoechste_verzoegerung_ms = 60000;
inline constexpr int Hoechste_jobs = 1024;

// The usage for --help and the line for --version, each ending in a newline.
std::string_view Hilfetext();
std::string Versionstext();
