/*
 * Turns the program's arguments into a Befehl. getopt_long walks them: help and version end the
 * walk at once, every other option goes through Nehmen, and the first fault becomes an error
 * Befehl with an English message. After the walk, a leftover argument and the pairs that
 * Widerspruch rejects are faults too; only then is the task a search. Hilfetext and Versionstext
 * give the texts the caller prints.
 */
#include "evolution/Kommandozeile.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// Long-only options get values outside the range of characters, so that no
// unknown short option can be taken for one of them.
enum : int { Opt_csv = 256, Opt_alle_saaten };

// The leading ':' makes getopt_long return ':' rather than '?' for a missing value, so that case
// gets its own message; s, d and j take values.
constexpr std::string_view Kurzoptionen = ":hVs:d:j:";

// getopt_long wants a mutable-looking table of C strings; it never writes to it.
const std::array<option, 8> Langoptionen{{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"seed", required_argument, nullptr, 's'},
    {"delay", required_argument, nullptr, 'd'},
    {"csv", required_argument, nullptr, Opt_csv},
    {"all-seeds", no_argument, nullptr, Opt_alle_saaten},
    {"jobs", required_argument, nullptr, 'j'},
    {nullptr, 0, nullptr, 0},
}};

// Prefers the long name: 's' gives "--seed" and Opt_csv gives "--csv"; only a value missing from
// the table falls back to the short form.
std::string Name(int wert) {
  for (const option& o : Langoptionen) {
    if (o.name != nullptr && o.val == wert) {
      return std::string("--") + o.name;
    }
  }
  return std::string("-") + static_cast<char>(wert);
}

// What an option's value may be, for the messages.
std::string Erlaubt(int wert) {
  // Of the options that take a value, only --csv is left for the default.
  switch (wert) {
    case 's':
      return "a whole number from 0 to " + std::to_string(Hoechste_saat);
    case 'd':
      return "a whole number of milliseconds from 0 to " + std::to_string(Hoechste_verzoegerung_ms);
    case 'j':
      return "a whole number from 1 to " + std::to_string(Hoechste_jobs);
    default:
      return "a file name";
  }
}

// Digits only: no sign, no blanks, no base prefix, nothing after them.
std::optional<int> Zahl(std::string_view text, int von, int bis) {
  // Rejects "", "+5", " 5", "0x10" and "-1" before any parsing.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t wert = 0;
  // A digit string too long for 64 bits fails with result_out_of_range instead of wrapping, and
  // the range is checked in 64 bits before narrowing to int; for --jobs, "0" fails because von is
  // 1.
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc{} || ende != text.data() + text.size() || wert < static_cast<std::uint64_t>(von) ||
      wert > static_cast<std::uint64_t>(bis)) {
    return std::nullopt;
  }
  return static_cast<int>(wert);
}

std::string Argument(std::span<char* const> argumente, int index) { return argumente[static_cast<std::size_t>(index)]; }

Befehl Fehler(std::string meldung) {
  return {.aufgabe = Aufgabe::Fehler, .optionen = {}, .fehler = std::move(meldung)};
}

std::string Wert_falsch(int option, std::string_view wert) {
  return Name(option) + " takes " + Erlaubt(option) + ", not '" + std::string(wert) + "'";
}

// Takes one option with its value into o; what is wrong with the value, if anything.
std::optional<std::string> Nehmen(int option, std::string_view wert, Optionen& o) {
  // A repeated option overwrites the earlier value, so the last valid one wins; a failed value
  // returns an error, so no half-set field is ever used.
  switch (option) {
    case 's':
      if (const std::optional<int> saat = Zahl(wert, 0, Hoechste_saat)) {
        o.saat = static_cast<std::uint16_t>(*saat);
        return std::nullopt;
      }
      break;
    case 'd':
      o.verzoegerung_ms = Zahl(wert, 0, Hoechste_verzoegerung_ms);
      if (o.verzoegerung_ms) {
        return std::nullopt;
      }
      break;
    case 'j':
      o.jobs = Zahl(wert, 1, Hoechste_jobs);
      if (o.jobs) {
        return std::nullopt;
      }
      break;
    case Opt_csv:
      // An empty name gets its own message instead of Wert_falsch's empty quotes.
      if (wert.empty()) {
        return "--csv takes a file name, not an empty one";
      }
      o.csv = std::string(wert);
      return std::nullopt;
    case Opt_alle_saaten:
      o.alle_saaten = true;
      return std::nullopt;
    default:
      break;
  }
  // Reached by every break, so it only ever reports a bad value: "-s abc" gives "--seed takes a
  // whole number from 0 to ..., not 'abc'".
  return Wert_falsch(option, wert);
}

// getopt_long's '?': an option it does not know, or a value given to a long
// option that takes none. Only a known option's value tells the latter.
std::string Unbekannt(std::span<char* const> argumente) {
  // optopt at or above Opt_csv is a long-only option given a value, such as "--all-seeds=1"; a
  // short letter is known when it appears among the short options, with ':' excluded because it
  // only marks the mode.
  const bool bekannt = optopt >= Opt_csv || (optopt > 0 && optopt != ':' &&
                                             Kurzoptionen.find(static_cast<char>(optopt)) != std::string_view::npos);
  // An unknown short option is named by its letter; otherwise the text comes from the argument
  // just consumed, as with "--foo".
  const std::string text =
      optopt > 0 && !bekannt ? std::string{'-', static_cast<char>(optopt)} : Argument(argumente, optind - 1);
  if (bekannt) {
    // "--help=1" gives "'--help=1': --help takes no value".
    return "'" + text + "': " + Name(optopt) + " takes no value";
  }
  return "unknown option '" + text +
         "'; the options are --help, --version, --seed, --delay, --csv, --all-seeds and --jobs";
}

// The options that make sense only together, or not together.
std::optional<std::string> Widerspruch(const Optionen& o) {
  // Checked after the whole walk, so the order in which the options were given does not matter.
  if (o.alle_saaten && o.saat) {
    return "--seed chooses one run; --all-seeds runs every seed";
  }
  if (o.alle_saaten && o.verzoegerung_ms) {
    return "--delay paces the screen of one run; --all-seeds shows no screen";
  }
  if (!o.alle_saaten && o.jobs) {
    return "--jobs goes with --all-seeds only";
  }
  return std::nullopt;
}

}  // namespace

Befehl Kommandozeile_lesen(std::span<char* const> argumente) {
  Optionen o;
  // getopt keeps its place in globals: start afresh and report nothing itself.
  optind = 0;
  opterr = 0;
  const int anzahl = static_cast<int>(argumente.size());
  int zeichen = 0;
  // Kurzoptionen views a string literal, so data() is null-terminated as getopt_long needs.
  while ((zeichen = getopt_long(anzahl, argumente.data(), Kurzoptionen.data(), Langoptionen.data(), nullptr)) != -1) {
    switch (zeichen) {
      // Help and version win only if they come before the first fault: "-h -s x" shows help, "-s x
      // -h" reports the bad seed.
      case 'h':
        return {.aufgabe = Aufgabe::Hilfe, .optionen = {}, .fehler = {}};
      case 'V':
        return {.aufgabe = Aufgabe::Version, .optionen = {}, .fehler = {}};
      case ':':
        return Fehler(Name(optopt) + " needs a value: " + Erlaubt(optopt));
      case '?':
        return Fehler(Unbekannt(argumente));
      default:
        // optarg is null for --all-seeds, so Nehmen is given an empty value.
        if (std::optional<std::string> fehler = Nehmen(zeichen, optarg != nullptr ? optarg : "", o)) {
          return Fehler(std::move(*fehler));
        }
    }
  }
  // Anything left after the options is rejected, and only the first leftover is named.
  if (optind < anzahl) {
    return Fehler("unexpected argument '" + Argument(argumente, optind) + "'; gensuche takes options only");
  }
  if (std::optional<std::string> widerspruch = Widerspruch(o)) {
    return Fehler(std::move(*widerspruch));
  }
  return {.aufgabe = Aufgabe::Suchen, .optionen = std::move(o), .fehler = {}};
}

// The view points into a string literal and stays valid for the whole program.
std::string_view Hilfetext() {
  return R"(Usage: gensuche [OPTION]...
Search with a genetic algorithm for four whole numbers x0..x3 that bring
(x1/x3 - x2/x0) * x0 * x0 as close to zero as possible: 100 generations of
150 individuals, the best one shown on a German text screen after each
generation; one key ends the program. Where standard output is no terminal,
the run is written as plain lines instead.

  -s, --seed=N      run seed N (0-65535), the run of every clock second
                    whose low 16 bits are N; without it, the clock seeds
  -d, --delay=MS    pause MS milliseconds (0-60000) after each generation
      --csv=FILE    write the figures of every generation to FILE as CSV;
                    with --all-seeds, the best individual of every seed
      --all-seeds   run all 65536 seeds, no screen, and print a summary
  -j, --jobs=N      run --all-seeds on N threads (1-1024; default: one per
                    online processor)
  -h, --help        show this help and exit
  -V, --version     show the version and exit

Exit status: 0 when the run is done, 1 when the output or the CSV file
could not be written, 2 for a bad command line. Ended by a signal, it dies
of that signal (130 for Ctrl-C).

Example: gensuche --seed=4711 --delay=30 --csv=lauf.csv
)";
}

// Ends in a newline, so the caller can print it as it is.
std::string Versionstext() { return std::string("gensuche ") + GENSUCHE_VERSION + "\n"; }
