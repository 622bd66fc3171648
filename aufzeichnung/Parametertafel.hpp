#pragma once

// Every parameter of the algorithm as it is spelled outside the engine: its
// option and help line, the values it takes, its CSV column, its word in a
// summary and in the line that repeats a run, and whether a sweep can vary
// it. One row each, in the order the columns and summaries have them: adding
// a parameter is a row here and its use in the engine.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "evolution/Parameter.hpp"

struct Parameterangabe {
  // The long option (--name), the word in summaries and sweeps; the CSV
  // column is the same with '_' for '-'.
  std::string_view name;
  // The short option, or '\0'.
  char kurz;
  // What the parameter does, for the help.
  std::string_view hilfe;
  // A whole number from von to bis; a sweep may vary it over a range. Where
  // the highest value depends on another parameter, bis is the highest any
  // setting allows and bis_text names the bound ("population/4").
  int Parameter::*zahl = nullptr;
  int von = 0;
  int bis = 0;
  std::string_view bis_text = {};
  // Or a switch: no value on the command line, 0 or 1 in a file, on or off
  // in a summary.
  bool Parameter::*schalter = nullptr;
};

// The value in p as text: one spelling for every value, the one every file,
// summary and repeated command uses.
std::string Wert_schreiben(const Parameterangabe& angabe, const Parameter& p);

// Sets the value in p from text, as a person may write it on the command
// line (zeros before a number allowed); false when it is no value of this
// parameter. Text from a file must also be the spelling Wert_schreiben gives.
bool Wert_lesen(const Parameterangabe& angabe, std::string_view text, Parameter& p);

// The words of a summary ("population 150", "keep-best off").
std::string Beschreiben(const Parameterangabe& angabe, const Parameter& p);

// The values as a message names them ("a whole number from 4 to 32768").
std::string Erlaubt(const Parameterangabe& angabe);

// The table, in column order.
std::span<const Parameterangabe> Parametertafel();

// The row of that name (as the option and the sweep spell it), or nullptr.
const Parameterangabe* Parameter_namens(std::string_view name);

// The CSV column of a row.
std::string Spaltenname(const Parameterangabe& angabe);

// What makes a setting impossible although each value is allowed on its own
// (more pairs than the population holds), or nothing.
std::optional<std::string> Unvertraeglich(const Parameter& p);
