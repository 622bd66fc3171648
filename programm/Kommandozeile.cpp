#include "programm/Kommandozeile.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// Long-only options get values outside the range of characters, so that no
// unknown short option can be taken for one of them.
enum : int {
  Opt_csv = 256,
  Opt_alle_saaten,
  Opt_paare,
  Opt_besten_behalten,
  Opt_saaten,
  Opt_je_generation,
  Opt_durchlauf,
  Opt_zusammenfassen,
};

constexpr std::string_view Kurzoptionen = ":hVs:d:j:p:g:m:";

// getopt_long wants a mutable-looking table of C strings; it never writes to it.
const std::array<option, 17> Langoptionen{{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"seed", required_argument, nullptr, 's'},
    {"delay", required_argument, nullptr, 'd'},
    {"csv", required_argument, nullptr, Opt_csv},
    {"population", required_argument, nullptr, 'p'},
    {"generations", required_argument, nullptr, 'g'},
    {"pairs", required_argument, nullptr, Opt_paare},
    {"mutations", required_argument, nullptr, 'm'},
    {"keep-best", no_argument, nullptr, Opt_besten_behalten},
    {"all-seeds", no_argument, nullptr, Opt_alle_saaten},
    {"jobs", required_argument, nullptr, 'j'},
    {"seeds", required_argument, nullptr, Opt_saaten},
    {"per-generation", required_argument, nullptr, Opt_je_generation},
    {"sweep", required_argument, nullptr, Opt_durchlauf},
    {"summarize", no_argument, nullptr, Opt_zusammenfassen},
    {nullptr, 0, nullptr, 0},
}};

std::string Name(int wert) {
  for (const option& o : Langoptionen) {
    if (o.name != nullptr && o.val == wert) {
      return std::string("--") + o.name;
    }
  }
  return std::string("-") + static_cast<char>(wert);
}

struct Bereich {
  int von;
  int bis;
};

// The range of a numeric option's value.
std::optional<Bereich> Zahlenbereich(int option) {
  switch (option) {
    case 's':
      return Bereich{0, Hoechste_saat};
    case 'd':
      return Bereich{0, Hoechste_verzoegerung_ms};
    case 'j':
      return Bereich{1, Hoechste_jobs};
    case 'p':
      return Bereich{Wenigste_individuen, Hoechste_individuen};
    case 'g':
      return Bereich{0, Hoechste_generationen};
    case Opt_paare:
      return Bereich{0, Hoechste_paare(Hoechste_individuen)};
    case 'm':
      return Bereich{0, Hoechste_mutationen};
    default:
      return std::nullopt;
  }
}

// What an option's value may be, for the messages.
std::string Erlaubt(int option) {
  if (const std::optional<Bereich> bereich = Zahlenbereich(option)) {
    const std::string einheit = option == 'd' ? "a whole number of milliseconds" : "a whole number";
    const std::string oben = option == Opt_paare ? "population/4" : std::to_string(bereich->bis);
    return einheit + " from " + std::to_string(bereich->von) + " to " + oben;
  }
  switch (option) {
    case Opt_saaten:
      return "a range of seeds FROM-TO within 0-65535";
    case Opt_durchlauf:
      return "NAME:FROM:TO[:STEP], NAME one of population, generations, pairs, mutations";
    default:
      return "a file name, or - for standard output";
  }
}

// Digits only: no sign, no blanks, no base prefix, nothing after them.
std::optional<int> Zahl(std::string_view text, int von, int bis) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc{} || ende != text.data() + text.size() || wert < static_cast<std::uint64_t>(von) ||
      wert > static_cast<std::uint64_t>(bis)) {
    return std::nullopt;
  }
  return static_cast<int>(wert);
}

// Splits at every occurrence of trenner.
std::vector<std::string_view> Teile(std::string_view text, char trenner) {
  std::vector<std::string_view> teile;
  std::size_t anfang = 0;
  for (std::size_t ende = 0; (ende = text.find(trenner, anfang)) != std::string_view::npos; anfang = ende + 1) {
    teile.push_back(text.substr(anfang, ende - anfang));
  }
  teile.push_back(text.substr(anfang));
  return teile;
}

std::optional<Saatbereich> Saaten_lesen(std::string_view text) {
  const std::vector<std::string_view> teile = Teile(text, '-');
  if (teile.size() != 2) {
    return std::nullopt;
  }
  const std::optional<int> erste = Zahl(teile[0], 0, Hoechste_saat);
  const std::optional<int> letzte = Zahl(teile[1], 0, Hoechste_saat);
  if (!erste || !letzte || *erste > *letzte) {
    return std::nullopt;
  }
  return Saatbereich{.erste = *erste, .letzte = *letzte};
}

constexpr std::array<Groesse, 4> Groessen{Groesse::Population, Groesse::Generationen, Groesse::Paare,
                                          Groesse::Mutationen};

int Groessenoption(Groesse groesse) {
  switch (groesse) {
    case Groesse::Population:
      return 'p';
    case Groesse::Generationen:
      return 'g';
    case Groesse::Paare:
      return Opt_paare;
    case Groesse::Mutationen:
      break;
  }
  return 'm';
}

std::optional<Durchlauf> Durchlauf_lesen(std::string_view text) {
  const std::vector<std::string_view> teile = Teile(text, ':');
  if (teile.size() != 3 && teile.size() != 4) {
    return std::nullopt;
  }
  const auto* groesse =
      std::find_if(Groessen.begin(), Groessen.end(), [&](Groesse g) { return Groessenname(g) == teile[0]; });
  if (groesse == Groessen.end()) {
    return std::nullopt;
  }
  const Bereich bereich = *Zahlenbereich(Groessenoption(*groesse));
  const std::optional<int> von = Zahl(teile[1], bereich.von, bereich.bis);
  const std::optional<int> bis = Zahl(teile[2], bereich.von, bereich.bis);
  const std::optional<int> schritt = teile.size() == 4 ? Zahl(teile[3], 1, bereich.bis) : 1;
  if (!von || !bis || !schritt || *von > *bis) {
    return std::nullopt;
  }
  return Durchlauf{.groesse = *groesse, .von = *von, .bis = *bis, .schritt = *schritt};
}

std::string Wert_falsch(int option, std::string_view wert) {
  return Name(option) + " takes " + Erlaubt(option) + ", not '" + Sichtbar(wert) + "'";
}

// The options given, each with what it was given as, for the checks that
// look at several of them together.
struct Gegeben {
  std::vector<int> optionen;
  [[nodiscard]] bool hat(int option) const {
    return std::find(optionen.begin(), optionen.end(), option) != optionen.end();
  }
};

// Takes one option with its value into o; what is wrong with the value, if anything.
std::optional<std::string> Nehmen(int option, std::string_view wert, Optionen& o) {
  if (const std::optional<Bereich> bereich = Zahlenbereich(option)) {
    const std::optional<int> zahl = Zahl(wert, bereich->von, bereich->bis);
    if (!zahl) {
      return Wert_falsch(option, wert);
    }
    switch (option) {
      case 's':
        o.saat = static_cast<std::uint16_t>(*zahl);
        break;
      case 'd':
        o.verzoegerung_ms = zahl;
        break;
      case 'j':
        o.jobs = zahl;
        break;
      case 'p':
        o.parameter.individuen = *zahl;
        break;
      case 'g':
        o.parameter.generationen = *zahl;
        break;
      case Opt_paare:
        o.parameter.paare = *zahl;
        break;
      default:
        o.parameter.mutationen = *zahl;
        break;
    }
    return std::nullopt;
  }
  switch (option) {
    case Opt_csv:
    case Opt_je_generation:
      if (wert.empty()) {
        return Name(option) + " takes a file name, not an empty one";
      }
      (option == Opt_csv ? o.csv : o.je_generation) = std::string(wert);
      return std::nullopt;
    case Opt_saaten:
      o.saaten = Saaten_lesen(wert);
      return o.saaten ? std::nullopt : std::optional(Wert_falsch(option, wert));
    case Opt_durchlauf:
      o.durchlauf = Durchlauf_lesen(wert);
      return o.durchlauf ? std::nullopt : std::optional(Wert_falsch(option, wert));
    case Opt_alle_saaten:
      o.alle_saaten = true;
      return std::nullopt;
    case Opt_besten_behalten:
      o.parameter.besten_behalten = true;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string_view Argument(std::span<char* const> argumente, int index) {
  return argumente[static_cast<std::size_t>(index)];
}

// The length of the UTF-8 character that starts with this byte, 1 for a byte
// that starts none.
std::size_t Zeichenlaenge(unsigned char byte) {
  if (byte >= 0xC2U && byte <= 0xDFU) {
    return 2;
  }
  if (byte >= 0xE0U && byte <= 0xEFU) {
    return 3;
  }
  if (byte >= 0xF0U && byte <= 0xF4U) {
    return 4;
  }
  return 1;
}

// getopt_long's '?': an option it does not know, or a value given to a long
// option that takes none. Named as the user typed it: a long option up to its
// '=', a short one as its whole character with the dash before it.
std::string Unbekannt(std::span<char* const> argumente) {
  const int anzahl = static_cast<int>(argumente.size());
  if (optopt >= Opt_csv || (optopt > 0 && optopt != ':' && optopt < 0x80 &&
                            Kurzoptionen.find(static_cast<char>(optopt)) != std::string_view::npos)) {
    return "'" + Sichtbar(Argument(argumente, optind - 1)) + "': " + Name(optopt) + " takes no value";
  }
  if (optopt == 0) {
    const std::string_view wort = Argument(argumente, optind - 1);
    const std::string_view name = wort.substr(0, wort.find('='));
    std::string moeglich;
    for (const option& o : Langoptionen) {
      if (o.name != nullptr && name.size() > 2 && std::string_view(o.name).starts_with(name.substr(2))) {
        moeglich += (moeglich.empty() ? "--" : ", --") + std::string(o.name);
      }
    }
    if (moeglich.find(',') != std::string::npos) {
      return "option '" + Sichtbar(name) + "' is ambiguous: " + moeglich;
    }
    return "unknown option '" + Sichtbar(name) + "'";
  }
  // A short option: in the word getopt still works on, or in the one it just
  // finished. A cluster such as -s1 before it is no candidate: its value ends it.
  const auto byte = static_cast<char>(optopt);
  for (const int index : {optind, optind - 1}) {
    if (index <= 0 || index >= anzahl) {
      continue;
    }
    const std::string_view wort = Argument(argumente, index);
    if (wort.size() < 2 || wort[0] != '-' || wort[1] == '-') {
      continue;
    }
    if (const std::size_t stelle = wort.find(byte, 1); stelle != std::string_view::npos) {
      return "unknown option '-" + Sichtbar(wort.substr(stelle, Zeichenlaenge(static_cast<unsigned char>(byte)))) + "'";
    }
  }
  return "unknown option '-" + Sichtbar(std::string_view(&byte, 1)) + "'";
}

// A pair takes two rows as parents and two as children.
std::optional<std::string> Paare_pruefen(const Parameter& p, std::string_view wo) {
  if (p.paare <= Hoechste_paare(p.individuen)) {
    return std::nullopt;
  }
  return std::string(wo) + std::to_string(p.paare) + " pairs need a population of at least " +
         std::to_string(4 * p.paare) + ", not " + std::to_string(p.individuen) +
         " (parents and children must not overlap)";
}

std::optional<std::string> Durchlauf_pruefen(const Optionen& o, const Gegeben& gegeben) {
  const Durchlauf& d = *o.durchlauf;
  if (gegeben.hat(Groessenoption(d.groesse))) {
    return "--sweep varies the " + std::string(Groessenname(d.groesse)) + "; " + Name(Groessenoption(d.groesse)) +
           " cannot fix it as well";
  }
  for (long long wert = d.von; wert <= d.bis; wert += d.schritt) {
    const Parameter p = Mit_wert(o.parameter, d.groesse, static_cast<int>(wert));
    if (std::optional<std::string> fehler = Paare_pruefen(p, "--sweep: ")) {
      return fehler;
    }
  }
  return std::nullopt;
}

// The options that make sense only together, or not together.
std::optional<std::string> Widerspruch(const Optionen& o, const Gegeben& gegeben, bool operanden) {
  const bool zusammenfassen = gegeben.hat(Opt_zusammenfassen);
  const bool zensus = o.alle_saaten || o.durchlauf;
  if (zusammenfassen) {
    for (const int option : gegeben.optionen) {
      if (option != Opt_zusammenfassen && option != Opt_saaten) {
        return Name(option) + " does not go with --summarize, which reads finished census files";
      }
    }
    if (!operanden) {
      return "--summarize needs one or more census CSV files";
    }
    return std::nullopt;
  }
  if (zensus && o.saat) {
    return "--seed chooses one run; --all-seeds runs every seed";
  }
  if (zensus && o.verzoegerung_ms) {
    return "--delay paces the screen of one run; --all-seeds shows no screen";
  }
  for (const int option : {static_cast<int>('j'), static_cast<int>(Opt_saaten), static_cast<int>(Opt_je_generation)}) {
    if (!zensus && gegeben.hat(option)) {
      return Name(option) + " goes with --all-seeds or --sweep only";
    }
  }
  if (o.durchlauf && o.je_generation) {
    return "--per-generation goes with one census, not with --sweep";
  }
  if (o.durchlauf) {
    return Durchlauf_pruefen(o, gegeben);
  }
  return Paare_pruefen(o.parameter, "");
}

Befehl Fehler(std::string meldung) {
  return {.aufgabe = Aufgabe::Fehler, .optionen = {}, .fehler = std::move(meldung)};
}

Aufgabe Aufgabe_von(const Optionen& o, const Gegeben& gegeben) {
  if (gegeben.hat(Opt_zusammenfassen)) {
    return Aufgabe::Zusammenfassen;
  }
  if (o.durchlauf) {
    return Aufgabe::Durchlauf;
  }
  return o.alle_saaten ? Aufgabe::Zensus : Aufgabe::Suchen;
}

}  // namespace

Parameter Mit_wert(Parameter parameter, Groesse groesse, int wert) {
  switch (groesse) {
    case Groesse::Population:
      parameter.individuen = wert;
      break;
    case Groesse::Generationen:
      parameter.generationen = wert;
      break;
    case Groesse::Paare:
      parameter.paare = wert;
      break;
    case Groesse::Mutationen:
      parameter.mutationen = wert;
      break;
  }
  return parameter;
}

std::string_view Groessenname(Groesse groesse) {
  switch (groesse) {
    case Groesse::Population:
      return "population";
    case Groesse::Generationen:
      return "generations";
    case Groesse::Paare:
      return "pairs";
    case Groesse::Mutationen:
      break;
  }
  return "mutations";
}

Befehl Kommandozeile_lesen(std::span<char* const> argumente) {
  Optionen o;
  Gegeben gegeben;
  // getopt keeps its place in globals: start afresh and report nothing itself.
  optind = 0;
  opterr = 0;
  const int anzahl = static_cast<int>(argumente.size());
  int zeichen = 0;
  while ((zeichen = getopt_long(anzahl, argumente.data(), Kurzoptionen.data(), Langoptionen.data(), nullptr)) != -1) {
    switch (zeichen) {
      case 'h':
        return {.aufgabe = Aufgabe::Hilfe, .optionen = {}, .fehler = {}};
      case 'V':
        return {.aufgabe = Aufgabe::Version, .optionen = {}, .fehler = {}};
      case ':':
        return Fehler(Name(optopt) + " needs a value: " + Erlaubt(optopt));
      case '?':
        return Fehler(Unbekannt(argumente));
      default:
        if (std::optional<std::string> fehler = Nehmen(zeichen, optarg != nullptr ? optarg : "", o)) {
          return Fehler(std::move(*fehler));
        }
        gegeben.optionen.push_back(zeichen);
    }
  }
  for (int index = optind; index < anzahl; ++index) {
    o.dateien.emplace_back(Argument(argumente, index));
  }
  if (!o.dateien.empty() && !gegeben.hat(Opt_zusammenfassen)) {
    return Fehler("unexpected argument '" + Sichtbar(o.dateien.front()) + "'; only --summarize takes files");
  }
  if (std::optional<std::string> widerspruch = Widerspruch(o, gegeben, !o.dateien.empty())) {
    return Fehler(std::move(*widerspruch));
  }
  const Aufgabe aufgabe = Aufgabe_von(o, gegeben);
  return {.aufgabe = aufgabe, .optionen = std::move(o), .fehler = {}};
}

std::string Sichtbar(std::string_view text) {
  std::string sichtbar;
  constexpr std::string_view Ziffern = "0123456789abcdef";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t laenge = Zeichenlaenge(byte);
    const bool ganz = laenge > 1 && i + laenge <= text.size() &&
                      std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                  text.begin() + static_cast<std::ptrdiff_t>(i + laenge),
                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; });
    if (ganz) {
      sichtbar.append(text.substr(i, laenge));
      i += laenge;
      continue;
    }
    if (byte == '\n') {
      sichtbar += "\\n";
    } else if (byte == '\t') {
      sichtbar += "\\t";
    } else if (byte == '\\') {
      sichtbar += "\\\\";
    } else if (byte < 0x20U || byte >= 0x7FU) {
      sichtbar += "\\x";
      sichtbar += Ziffern[byte >> 4U];
      sichtbar += Ziffern[byte & 0xFU];
    } else {
      sichtbar += static_cast<char>(byte);
    }
    ++i;
  }
  return sichtbar;
}

std::string_view Hilfetext() {
  return R"(Usage: gensuche [OPTION]...
       gensuche --all-seeds [OPTION]...
       gensuche --sweep=NAME:FROM:TO[:STEP] [OPTION]...
       gensuche --summarize [--seeds=FROM-TO] FILE...
Search with a genetic algorithm for four whole numbers x0..x3 that bring
(x1/x3 - x2/x0) * x0 * x0 as close to zero as possible: by default 100
generations of 150 individuals, the best one shown on a German text screen
after each generation; one key ends the program. Where standard output is no
terminal, the run is written as plain lines instead.

One run:
  -s, --seed=N           run seed N (0-65535), the run of every clock second
                         whose low 16 bits are N; without it, the clock seeds
  -d, --delay=MS         pause MS milliseconds (0-60000) after each generation
      --csv=FILE         write the figures of every generation to FILE as CSV
                         (- for standard output)

The algorithm (every mode):
  -p, --population=N     individuals (4-32768; default 150)
  -g, --generations=N    generations after the first (0-1000000; default 100)
      --pairs=N          crossover pairs from the leading rows (0 to
                         population/4; default 13)
  -m, --mutations=N      mutation passes per generation (0-100000; default 5)
      --keep-best        mutation never changes the leading individual

Every run:
      --all-seeds        run all 65536 seeds, no screen, and print a summary
      --seeds=FROM-TO    only the seeds FROM to TO
  -j, --jobs=N           on N threads (1-1024; default: one per processor)
      --csv=FILE         the end of every run as CSV
      --per-generation=FILE
                         every generation's figures over all runs as CSV
      --sweep=NAME:FROM:TO[:STEP]
                         one census for each value of NAME (population,
                         generations, pairs or mutations), a table of them
      --summarize FILE...
                         the summary of census CSV files (shards) together

  -h, --help             show this help and exit
  -V, --version          show the version and exit

Exit status: 0 when the run is done, 1 when the output or a file could not
be written or read, 2 for a bad command line. Ended by a signal, it dies of
that signal (130 for Ctrl-C).

Example: gensuche --seed=4711 --delay=30 --csv=lauf.csv
)";
}

std::string Versionstext() { return std::string("gensuche ") + GENSUCHE_VERSION + "\n"; }
