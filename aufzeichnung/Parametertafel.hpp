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
  // What the parameter does, for the help: in English, marked for the
  // catalogue and translated where the help is made.
  std::string_view hilfe;
  // A whole number from von to bis; a sweep may vary it over a range. Where
  // the highest value depends on another parameter, bis is the highest any
  // setting allows and bis_text names the bound ("population/4").
  int Parameter::*zahl = nullptr;
  int von = 0;
  int bis = 0;
  std::string_view bis_text = {};
  // Or a value of another kind: read from its text (false for no value of
  // it) and written as the one text every file, summary and command uses;
  // its placeholder in the help and its values as the help and the messages
  // name them (in English, marked for the catalogue).
  bool (*lesen)(std::string_view text, Parameter& p) = nullptr;
  std::string (*schreiben)(const Parameter& p) = nullptr;
  std::string_view platzhalter = {};
  std::string_view werte = {};
  // A value files write but the option refuses, where it stands for the
  // option's absence (a mutation rate of 0: mutation by passes).
  std::string_view ohne_option = {};
  // Or a switch that only stands for a value of another parameter, the one
  // named (--keep-best for --elite=1): an option without a value, and no
  // column, summary or sweep of its own.
  void (*schalten)(Parameter& p) = nullptr;
  std::string_view steht_fuer = {};
  // The words of a summary where they are not "NAME VALUE".
  std::string (*beschreiben)(const Parameter& p) = nullptr;
  // Left out of summaries at its default, where older summaries never named
  // it.
  bool neu = false;
  // The option that gives the value in a command where it is not
  // --name=VALUE, or "" where the value follows from the others and no
  // command names it.
  std::string (*als_option)(const Parameter& p) = nullptr;
};

// The table, in column order.
std::span<const Parameterangabe> Parametertafel();

// The row of that name (as the option and the sweep spell it), or nullptr.
const Parameterangabe* Parameter_namens(std::string_view name);

// Whether the row has a CSV column (every row but a switch that stands for
// another's value).
bool Hat_spalte(const Parameterangabe& angabe);

// The CSV column of a row.
std::string Spaltenname(const Parameterangabe& angabe);

// The value in p as text: one spelling for every value, the one every file,
// summary and repeated command uses.
std::string Wert_schreiben(const Parameterangabe& angabe, const Parameter& p);

// Sets the value in p from text, as a person may write it on the command
// line (zeros before a number allowed); false when it is no value of this
// parameter. Text from a file must also be the spelling Wert_schreiben gives.
bool Wert_lesen(const Parameterangabe& angabe, std::string_view text, Parameter& p);

// The words of a summary ("population 150", "keep-best off"); empty where a
// newer parameter stands at its default.
std::string Beschreiben(const Parameterangabe& angabe, const Parameter& p);

// The option that gives the value in a command ("--population=300",
// "--keep-best"); empty at the default and where it follows from the others.
std::string Als_option(const Parameterangabe& angabe, const Parameter& p);

// The values as a message names them ("a whole number from 4 to 32768"), in
// the locale's language.
std::string Erlaubt(const Parameterangabe& angabe);

// The values that follow from others: a mutation rate replaces the passes.
void Folgerungen(Parameter& p);

// What makes a setting impossible although each value is allowed on its own
// (more pairs than the population holds), in the locale's language, or
// nothing.
std::optional<std::string> Unvertraeglich(const Parameter& p);
