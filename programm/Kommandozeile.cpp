/*
 * Turns the program's arguments into a Befehl: one table of entries, the program's own options
 * followed by one per parameter, feeds both the short-option string and the long-option array of
 * getopt_long, and each value getopt_long reports is mapped back to its entry, which stores its
 * value in Optionen. After the loop the leftover words become files, derived parameter values are
 * filled in, the combinations of options are checked, and the task is chosen from what was given.
 * The entry table is built once and shared; a long option's value is its index in it plus
 * Langer_wert. The help and version texts are built here too, from the same parameter table.
 */
#include "programm/Kommandozeile.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "console/Bild.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// One of the program's own options, besides the algorithm's parameters.
struct Option {
  // Without the leading dashes; it is the long option's name and the key that Angegeben::hat and
  // the checks look options up by.
  std::string_view name;
  // '\0' means no short form: Kurzoptionen leaves it out and Eintrag_zu never matches it.
  char kurz;
  // What the value may be, for the messages, translated where it is used;
  // empty for an option that takes none.
  std::string_view erlaubt;
  // Takes the value into o; false when the value is none the option takes.
  bool (*uebernehmen)(std::string_view wert, Optionen& o);
};

// Empty when Ganzzahl_lesen finds no number from von to bis in the text; otherwise that number as
// an int.
std::optional<int> Zahl_von_bis(std::string_view text, int von, int bis) {
  const std::optional<long long> wert = Ganzzahl_lesen(text, von, bis, Nullen::Erlaubt);
  return wert ? std::optional<int>(static_cast<int>(*wert)) : std::nullopt;
}

// Splits at every occurrence of trenner.
std::vector<std::string_view> Teile(std::string_view text, char trenner) {
  // Always gives at least one part: "" gives {""}, "a-" gives {"a", ""}, "1-2" gives {"1", "2"}.
  std::vector<std::string_view> teile;
  std::size_t anfang = 0;
  for (std::size_t ende = 0; (ende = text.find(trenner, anfang)) != std::string_view::npos; anfang = ende + 1) {
    teile.push_back(text.substr(anfang, ende - anfang));
  }
  teile.push_back(text.substr(anfang));
  return teile;
}

// Exactly two parts, so "1-2-3" is refused, and so is "-5-10", which splits into {"", "5", "10"}.
// Equal ends such as "7-7" make a range of one seed; a first seed above the last is refused.
std::optional<Saatbereich> Saaten_lesen(std::string_view text) {
  const std::vector<std::string_view> teile = Teile(text, '-');
  if (teile.size() != 2) {
    return std::nullopt;
  }
  const std::optional<int> erste = Zahl_von_bis(teile[0], 0, Hoechste_saat);
  const std::optional<int> letzte = Zahl_von_bis(teile[1], 0, Hoechste_saat);
  if (!erste || !letzte || *erste > *letzte) {
    return std::nullopt;
  }
  return Saatbereich{.erste = *erste, .letzte = *letzte};
}

// A sweep holds at most this many censuses, a grid too.
constexpr std::size_t Hoechste_zellen = 1'000'001;

// The name before the first colon must be a parameter with a column. The range form FROM:TO[:STEP]
// is taken only for a numeric parameter, only without commas, and only with two or three colon
// parts; anything else, including a single "x:5", is read as a comma list. Example: "x:1:10:3"
// gives the values 1, 4, 7, 10.
std::optional<Durchlauf> Durchlauf_lesen(std::string_view text) {
  const std::size_t doppelpunkt = text.find(':');
  const Parameterangabe* groesse =
      doppelpunkt == std::string_view::npos ? nullptr : Parameter_namens(text.substr(0, doppelpunkt));
  if (groesse == nullptr || !Hat_spalte(*groesse)) {
    return std::nullopt;
  }
  const std::string_view rest = text.substr(doppelpunkt + 1);
  Durchlauf d{.groesse = groesse, .werte = {}, .beschreibung = {}};
  const std::vector<std::string_view> bereich = Teile(rest, ':');
  if (groesse->zahl != nullptr && rest.find(',') == std::string_view::npos && bereich.size() >= 2 &&
      bereich.size() <= 3) {
    const std::optional<int> von = Zahl_von_bis(bereich[0], groesse->von, groesse->bis);
    const std::optional<int> bis = Zahl_von_bis(bereich[1], groesse->von, groesse->bis);
    // A step must be at least 1 and at most the parameter's upper bound; without one the step is
    // 1.
    const std::optional<int> schritt = bereich.size() == 3 ? Zahl_von_bis(bereich[2], 1, groesse->bis) : 1;
    if (!von || !bis || !schritt || *von > *bis) {
      return std::nullopt;
    }
    // Counted in long long, so the last step past bis cannot overflow an int when bis lies near
    // its limit.
    for (long long wert = *von; wert <= *bis; wert += *schritt) {
      d.werte.push_back(std::to_string(wert));
    }
    d.beschreibung = "from " + std::to_string(*von) + " to " + std::to_string(*bis) +
                     (*schritt > 1 ? " in steps of " + std::to_string(*schritt) : "");
    return d;
  }
  // Each value is read with the parameter's own reader and stored as Wert_schreiben writes it
  // back, so the cells and the description show the values in one written form.
  for (const std::string_view wert : Teile(rest, ',')) {
    Parameter p;
    if (!Wert_lesen(*groesse, wert, p)) {
      return std::nullopt;
    }
    d.werte.push_back(Wert_schreiben(*groesse, p));
    // Builds "over 1, 2, 3" for the list "1,2,3".
    d.beschreibung += (d.beschreibung.empty() ? "over " : ", ") + d.werte.back();
  }
  return d;
}

// The names a sweep takes, for its message.
std::string Sweepnamen() {
  // In the parameter table's order, joined with ", "; used by the --sweep message and, through
  // Sweepnamen_gelesen, by the help.
  std::string namen;
  for (const Parameterangabe& angabe : Parametertafel()) {
    if (Hat_spalte(angabe)) {
      namen += (namen.empty() ? "" : ", ") + std::string(angabe.name);
    }
  }
  return namen;
}

// An empty name throws here with its own message instead of returning false, which would give the
// general "takes ..., not ''" message. Any other text, "-" included, is stored as given.
bool Datei_nehmen(std::string_view wert, std::optional<std::string>& ziel, std::string_view option) {
  if (wert.empty()) {
    throw Aufruffehler(Einsetzen(Uebersetzt("%s takes a file name, not an empty one"), {"--" + std::string(option)}));
  }
  ziel = std::string(wert);
  return true;
}

// The order here fixes each option's index among the entries and so its long value. An empty
// erlaubt marks an option that takes no value. help and version have no uebernehmen:
// Kommandozeile_lesen returns for them before Option_uebernehmen is called. summarize and compare
// store nothing in Optionen; they are known only from Angegeben.
constexpr std::array<Option, 17> Programmoptionen{{
    {"help", 'h', "", nullptr},
    {"version", 'V', "", nullptr},
    {"seed", 's', Uebersetzbar("a whole number from 0 to 65535"),
     [](std::string_view wert, Optionen& o) {
       // On a bad value the seed is cleared as well as false returned, so no earlier --seed
       // survives next to the error.
       const std::optional<int> saat = Zahl_von_bis(wert, 0, Hoechste_saat);
       o.saat = saat ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*saat)) : std::nullopt;
       return saat.has_value();
     }},
    {"delay", 'd', Uebersetzbar("a whole number of milliseconds from 0 to 60000"),
     [](std::string_view wert, Optionen& o) {
       o.verzoegerung_ms = Zahl_von_bis(wert, 0, Hoechste_verzoegerung_ms);
       return o.verzoegerung_ms.has_value();
     }},
    {"view", '\0', Uebersetzbar("classic or population"),
     [](std::string_view wert, Optionen& o) {
       // Any other text sets the classic view, but the false returned makes Option_uebernehmen
       // throw.
       o.ansicht = wert == "population" ? Ansicht::Population : Ansicht::Klassisch;
       return wert == "population" || wert == "classic";
     }},
    {"step", '\0', "",
     [](std::string_view /*wert*/, Optionen& o) {
       o.schrittweise = true;
       return true;
     }},
    {"csv", '\0', Uebersetzbar("a file name, or - for standard output"),
     [](std::string_view wert, Optionen& o) { return Datei_nehmen(wert, o.csv, "csv"); }},
    {"population-csv", '\0', Uebersetzbar("a file name, or - for standard output"),
     [](std::string_view wert, Optionen& o) { return Datei_nehmen(wert, o.population_csv, "population-csv"); }},
    {"lineage", '\0', Uebersetzbar("a file name, or - for standard output"),
     [](std::string_view wert, Optionen& o) { return Datei_nehmen(wert, o.abstammung, "lineage"); }},
    {"all-seeds", '\0', "",
     [](std::string_view /*wert*/, Optionen& o) {
       o.alle_saaten = true;
       return true;
     }},
    {"jobs", 'j', Uebersetzbar("a whole number from 1 to 1024"),
     [](std::string_view wert, Optionen& o) {
       o.jobs = Zahl_von_bis(wert, 1, Hoechste_jobs);
       return o.jobs.has_value();
     }},
    {"seeds", '\0', Uebersetzbar("a range of seeds FROM-TO within 0-65535"),
     [](std::string_view wert, Optionen& o) {
       // A later --seeds replaces an earlier one; --sweep instead appends each time.
       o.saaten = Saaten_lesen(wert);
       return o.saaten.has_value();
     }},
    {"per-generation", '\0', Uebersetzbar("a file name, or - for standard output"),
     [](std::string_view wert, Optionen& o) { return Datei_nehmen(wert, o.je_generation, "per-generation"); }},
    {"sweep", '\0', Uebersetzbar("NAME:FROM:TO[:STEP] or NAME:VALUE,VALUE..."),
     [](std::string_view wert, Optionen& o) {
       // Any number of sweeps is collected here; Durchlauf_pruefen refuses more than two.
       std::optional<Durchlauf> d = Durchlauf_lesen(wert);
       if (d) {
         o.durchlaeufe.push_back(std::move(*d));
       }
       return d.has_value();
     }},
    {"resume", '\0', "",
     [](std::string_view /*wert*/, Optionen& o) {
       o.fortsetzen = true;
       return true;
     }},
    {"summarize", '\0', "", [](std::string_view /*wert*/, Optionen& /*o*/) { return true; }},
    {"compare", '\0', "", [](std::string_view /*wert*/, Optionen& /*o*/) { return true; }},
}};

// Every option the command line takes: the program's own, then one for each
// parameter. getopt_long reports a long option by its index here, offset
// beyond the range of characters so that no short option is taken for one.
struct Eintrag {
  std::string name;
  char kurz;
  // True for a program option with an erlaubt text and for a parameter without a switch; it
  // decides ':' in the short string and required_argument in the long array.
  bool mit_wert;
  // Exactly one of option and angabe is set: option for the program's own entries, angabe for the
  // parameters.
  const Option* option;
  const Parameterangabe* angabe;
};

// Above every char value, so a long option's value can never equal a short option's character, nor
// the '?' and ':' that getopt_long returns.
constexpr int Langer_wert = 256;

const std::vector<Eintrag>& Eintraege() {
  // Built on the first call and kept for the program's life; Langoptionen hands getopt_long the
  // c_str pointers of these names, so the entries must not move or be rebuilt.
  static const std::vector<Eintrag> eintraege = [] {
    std::vector<Eintrag> alle;
    alle.reserve(Programmoptionen.size() + Parametertafel().size());
    for (const Option& o : Programmoptionen) {
      alle.push_back({std::string(o.name), o.kurz, !o.erlaubt.empty(), &o, nullptr});
    }
    for (const Parameterangabe& angabe : Parametertafel()) {
      // A parameter with a switch stands for a value of another parameter and takes no value of
      // its own.
      alle.push_back({std::string(angabe.name), angabe.kurz, angabe.schalten == nullptr, nullptr, &angabe});
    }
    return alle;
  }();
  return eintraege;
}

// For example "-s N" and "-h" add "s:" and "h", giving a string that starts ":hVs:d:...".
std::string Kurzoptionen() {
  // ':' first: a missing value is told apart from an unknown option.
  std::string kurz = ":";
  for (const Eintrag& e : Eintraege()) {
    if (e.kurz != '\0') {
      kurz += e.kurz;
      kurz += e.mit_wert ? ":" : "";
    }
  }
  return kurz;
}

std::vector<option> Langoptionen() {
  std::vector<option> lang;
  const std::vector<Eintrag>& alle = Eintraege();
  for (std::size_t n = 0; n < alle.size(); ++n) {
    lang.push_back({alle[n].name.c_str(), alle[n].mit_wert ? required_argument : no_argument, nullptr,
                    Langer_wert + static_cast<int>(n)});
  }
  // getopt_long finds the end of the array by this all-zero entry.
  lang.push_back({nullptr, 0, nullptr, 0});
  return lang;
}

// The entry getopt_long reported (a short option's character or a long
// option's value), or nullptr.
const Eintrag* Eintrag_zu(int wert) {
  const std::vector<Eintrag>& alle = Eintraege();
  // A value in the long range is turned straight back into an index; anything else is looked for
  // among the short characters, so 0 and values with no entry give nullptr.
  if (wert >= Langer_wert && wert < Langer_wert + static_cast<int>(alle.size())) {
    return &alle[static_cast<std::size_t>(wert - Langer_wert)];
  }
  const auto gefunden =
      std::find_if(alle.begin(), alle.end(), [wert](const Eintrag& e) { return e.kurz != '\0' && e.kurz == wert; });
  return gefunden == alle.end() ? nullptr : &*gefunden;
}

std::string Name(const Eintrag& e) { return "--" + e.name; }

// What the option's value may be, for a message: translated only when one
// is written, not on every start.
std::string Erlaubt(const Eintrag& e) {
  // A parameter's allowed values come from the parameter's own overload of Erlaubt.
  if (e.angabe != nullptr) {
    return Erlaubt(*e.angabe);
  }
  std::string erlaubt = Uebersetzt(e.option->erlaubt.data());
  // --sweep's text is extended with the names it takes, which are known only from the parameter
  // table.
  if (e.option->name == "sweep") {
    erlaubt = Einsetzen(Uebersetzt("%s with NAME one of %s"), {erlaubt, Sweepnamen()});
  }
  return erlaubt;
}

std::string Wert_falsch(const Eintrag& e, std::string_view wert) {
  return Einsetzen(Uebersetzt("%s takes %s, not '%s'"), {Name(e), Erlaubt(e), Sichtbar(wert)});
}

// The options given, in order.
struct Angegeben {
  std::vector<const Eintrag*> eintraege;

  // A linear search of the options given, by name; repeats count once.
  [[nodiscard]] bool hat(std::string_view name) const {
    return std::any_of(eintraege.begin(), eintraege.end(), [name](const Eintrag* e) { return e->name == name; });
  }
};

void Option_uebernehmen(const Eintrag& e, std::string_view wert, Optionen& o) {
  // A program option judges its value through its uebernehmen. A parameter refuses its ohne_option
  // text as an explicit value, and a switch, which comes without a value, is read as "1". Either
  // way a false result is turned into a message naming the option, what it takes and the value
  // given.
  const bool gueltig = e.option != nullptr ? e.option->uebernehmen(wert, o)
                                           : (e.angabe->ohne_option.empty() || wert != e.angabe->ohne_option) &&
                                                 Wert_lesen(*e.angabe, e.mit_wert ? wert : "1", o.parameter);
  if (!gueltig) {
    throw Aufruffehler(Wert_falsch(e, wert));
  }
}

std::string_view Argument(std::span<char* const> argumente, int index) {
  return argumente[static_cast<std::size_t>(index)];
}

// getopt_long's '?': an option it does not know, or a value given to a long
// option that takes none. Named as the user typed it: a long option up to its
// '=', a short one as its whole character with the dash before it.
std::string Unbekannt(std::span<char* const> argumente) {
  // getopt_long reports '?' in three ways, told apart by optopt: a known option's value when a
  // long option was given a value it does not take, 0 for an unknown long option, and the
  // character of an unknown short option.
  const int anzahl = static_cast<int>(argumente.size());
  // optind has already passed the word, so the word at optind - 1 is the one that carried the
  // value.
  if (const Eintrag* e = optopt > 0 ? Eintrag_zu(optopt) : nullptr) {
    return Einsetzen(Uebersetzt("'%s': %s takes no value"), {Sichtbar(Argument(argumente, optind - 1)), Name(*e)});
  }
  if (optopt == 0) {
    const std::string_view wort = Argument(argumente, optind - 1);
    const std::string_view name = wort.substr(0, wort.find('='));
    std::string moeglich;
    int gefunden = 0;
    for (const Eintrag& e : Eintraege()) {
      // Every entry that the typed name is a prefix of counts; the size check needs something
      // after "--". For example "--se" is a prefix of both seed and seeds and is reported as
      // ambiguous, with both named.
      if (name.size() > 2 && e.name.starts_with(name.substr(2))) {
        moeglich += (moeglich.empty() ? "" : ", ") + Name(e);
        ++gefunden;
      }
    }
    if (gefunden > 1) {
      return Einsetzen(Uebersetzt("option '%s' is ambiguous: %s"), {Sichtbar(name), moeglich});
    }
    return Einsetzen(Uebersetzt("unknown option '%s'"), {Sichtbar(name)});
  }
  // A short option: in the word getopt still works on, or in the one it just
  // finished. A cluster such as -s1 before it is no candidate: its value ends it.
  const auto byte = static_cast<char>(optopt);
  // A short option's word can still be in progress (optind) or already finished (optind - 1);
  // optind comes first. Index 0, the program's name, and indexes past the end are skipped.
  for (const int index : {optind, optind - 1}) {
    if (index <= 0 || index >= anzahl) {
      continue;
    }
    const std::string_view wort = Argument(argumente, index);
    if (wort.size() < 2 || wort[0] != '-' || wort[1] == '-') {
      continue;
    }
    if (const std::size_t stelle = wort.find(byte, 1); stelle != std::string_view::npos) {
      // Utf8_zeichen's length of the character at that place, at least one byte, so the message
      // shows the whole character the user typed rather than one byte of it.
      const std::size_t laenge = std::max<std::size_t>(Utf8_zeichen(wort, stelle), 1);
      return Einsetzen(Uebersetzt("unknown option '%s'"), {"-" + Sichtbar(wort.substr(stelle, laenge))});
    }
  }
  // When neither word holds the character, the single byte is shown.
  return Einsetzen(Uebersetzt("unknown option '%s'"), {"-" + Sichtbar(std::string_view(&byte, 1))});
}

// Whether the parameter is given on the command line, by its name or by a
// switch that stands for a value of it.
bool Festgelegt(const Angegeben& angegeben, std::string_view name) {
  return std::any_of(angegeben.eintraege.begin(), angegeben.eintraege.end(), [name](const Eintrag* e) {
    // A switch counts for the parameter it stands for, so a switch also fixes the value a sweep
    // would vary.
    return e->name == name || (e->angabe != nullptr && e->angabe->schalten != nullptr && e->angabe->steht_fuer == name);
  });
}

// Every cell of the sweep or grid, with the rest of the setting, must make a
// setting.
void Durchlauf_pruefen(const Optionen& o, const Angegeben& angegeben) {
  const std::vector<Durchlauf>& d = o.durchlaeufe;
  // One sweep makes a row of censuses, two a grid; more are refused.
  if (d.size() > 2) {
    throw Aufruffehler(Einsetzen(Uebersetzt("--sweep may be given once, or twice for a grid, not %s times"),
                                 {std::to_string(d.size())}));
  }
  if (d.size() == 2 && d[0].groesse == d[1].groesse) {
    throw Aufruffehler(
        Einsetzen(Uebersetzt("--sweep varies the %s twice; a grid needs two parameters"), {d[0].groesse->name}));
  }
  std::size_t zellen = 1;
  for (const Durchlauf& durchlauf : d) {
    const std::string_view name = durchlauf.groesse->name;
    if (Festgelegt(angegeben, name)) {
      throw Aufruffehler(Einsetzen(Uebersetzt("--sweep varies the %1$s; --%1$s cannot fix it as well"), {name}));
    }
    // The number of cells is the product of the value counts: 3 values and 4 values make 12.
    zellen *= durchlauf.werte.size();
  }
  // Checked before the loop below, so that loop never runs more than Hoechste_zellen times.
  if (zellen > Hoechste_zellen) {
    throw Aufruffehler(Einsetzen(Uebersetzt("a grid of %s censuses is more than a sweep holds (%s)"),
                                 {std::to_string(zellen), std::to_string(Hoechste_zellen)}));
  }
  std::vector<std::string> werte(d.size());
  for (std::size_t zelle = 0; zelle < zellen; ++zelle) {
    // Reads the cell number as a number in mixed bases, the last sweep changing fastest. With 3
    // values in the first sweep and 2 in the second, cell 4 takes the second sweep's value 4 % 2 =
    // 0, then the first sweep's value 4 / 2 = 2.
    for (std::size_t k = 0, rest = zelle; k < d.size(); ++k) {
      const std::size_t anzahl = d[d.size() - 1 - k].werte.size();
      werte[d.size() - 1 - k] = d[d.size() - 1 - k].werte[rest % anzahl];
      rest /= anzahl;
    }
    // Each cell is built as a census would build it, so a value that clashes with the rest of the
    // setting is reported before any run starts.
    if (std::optional<std::string> fehler = Unvertraeglich(Zelle(o.parameter, d, werte))) {
      throw Aufruffehler(Einsetzen(Uebersetzt("--sweep: %s"), {*fehler}));
    }
  }
}

// --summarize and --compare read finished census files: they take the files
// and --seeds, nothing else.
void Dateien_pruefen(const Optionen& o, const Angegeben& angegeben) {
  // When both are given, the mode is summarize, and --compare is then refused below as not going
  // with it.
  const std::string modus = angegeben.hat("summarize") ? "summarize" : "compare";
  for (const Eintrag* e : angegeben.eintraege) {
    if (e->name != modus && e->name != "seeds") {
      throw Aufruffehler(
          Einsetzen(Uebersetzt("%s does not go with %s, which reads finished census files"), {Name(*e), "--" + modus}));
    }
  }
  if (modus == "summarize" && o.dateien.empty()) {
    throw Aufruffehler(Uebersetzt("--summarize needs one or more census CSV files"));
  }
  if (modus == "compare" && o.dateien.size() < 2) {
    throw Aufruffehler(Uebersetzt("--compare needs the census CSV files of two settings, one file or more of each"));
  }
}

// The files of one run's family tree follow a single run.
void Nur_ein_lauf_pruefen(bool zensus, const Angegeben& angegeben) {
  for (const std::string_view name : {"population-csv", "lineage"}) {
    if (zensus && angegeben.hat(name)) {
      throw Aufruffehler(
          Einsetzen(Uebersetzt("%s records one run; --all-seeds and --sweep run many"), {"--" + std::string(name)}));
    }
  }
}

// The options that make sense only together, or not together.
void Widersprueche_pruefen(const Optionen& o, const Angegeben& angegeben) {
  // Both --all-seeds and --sweep run many runs; in these checks either counts as a census.
  const bool zensus = o.alle_saaten || !o.durchlaeufe.empty();
  // The file modes are checked on their own and skip every other check.
  if (angegeben.hat("summarize") || angegeben.hat("compare")) {
    Dateien_pruefen(o, angegeben);
    return;
  }
  // Outside the file modes, words left after the options are errors; the first is named.
  if (!o.dateien.empty()) {
    throw Aufruffehler(Einsetzen(Uebersetzt("unexpected argument '%s'; only --summarize and --compare take files"),
                                 {Sichtbar(o.dateien.front())}));
  }
  if (zensus && o.saat) {
    throw Aufruffehler(Uebersetzt("--seed chooses one run; --all-seeds runs every seed"));
  }
  // The options of the screen, which a census has not.
  for (const auto& [name, meldung] :
       {std::pair{"delay", Uebersetzbar("--delay paces the screen of one run; --all-seeds shows no screen")},
        {"view", Uebersetzbar("--view chooses the screen of one run; --all-seeds shows no screen")},
        {"step", Uebersetzbar("--step paces the screen of one run; --all-seeds shows no screen")}}) {
    if (zensus && angegeben.hat(name)) {
      throw Aufruffehler(Uebersetzt(meldung));
    }
  }
  for (const std::string_view name : {"jobs", "seeds", "per-generation", "resume"}) {
    if (!zensus && angegeben.hat(name)) {
      throw Aufruffehler(Einsetzen(Uebersetzt("%s goes with --all-seeds or --sweep only"), {"--" + std::string(name)}));
    }
  }
  Nur_ein_lauf_pruefen(zensus, angegeben);
  if (!o.durchlaeufe.empty() && o.je_generation) {
    throw Aufruffehler(Uebersetzt("--per-generation goes with one census, not with --sweep"));
  }
  // A parameter counts as given when the command line fixes it or a sweep varies it.
  const auto gegeben = [&](std::string_view name) {
    return Festgelegt(angegeben, name) || std::any_of(o.durchlaeufe.begin(), o.durchlaeufe.end(),
                                                      [name](const Durchlauf& d) { return d.groesse->name == name; });
  };
  if (gegeben("mutation-rate") && gegeben("mutations")) {
    throw Aufruffehler(Uebersetzt("--mutation-rate replaces the mutation passes; --mutations cannot be given with it"));
  }
  // With sweeps every cell is checked, each with its own values, instead of the setting taken
  // alone.
  if (!o.durchlaeufe.empty()) {
    Durchlauf_pruefen(o, angegeben);
    return;
  }
  if (std::optional<std::string> fehler = Unvertraeglich(o.parameter)) {
    throw Aufruffehler(*fehler);
  }
}

// The file modes come first, then sweeps, then --all-seeds; with none of these the program runs a
// single search.
Aufgabe Aufgabe_von(const Optionen& o, const Angegeben& angegeben) {
  if (angegeben.hat("summarize")) {
    return Aufgabe::Zusammenfassen;
  }
  if (angegeben.hat("compare")) {
    return Aufgabe::Vergleichen;
  }
  if (!o.durchlaeufe.empty()) {
    return Aufgabe::Durchlauf;
  }
  return o.alle_saaten ? Aufgabe::Zensus : Aufgabe::Suchen;
}

// Where the help's descriptions start, and how wide its lines are at most.
constexpr std::size_t Hilfespalte = 25;
constexpr std::size_t Hilfebreite = 79;

// An option's help: the option, then its description broken into lines at
// blanks, each indented to the help's column; the first continues the
// option's line where that leaves room. Widths are counted in columns, so
// that a translation's letters beyond ASCII break where they should.
std::string Hilfezeilen(std::string option, std::string_view beschreibung) {
  // An empty description gives the option's line alone; the help uses this for the first form of
  // --sweep.
  if (beschreibung.empty()) {
    return option + "\n";
  }
  std::string text;
  std::string zeile = std::move(option);
  // The option needs two blanks before the description's column; if it does not leave them, it
  // stands on its own line and the description starts on the next. "  -s, --seed=N" is 14 bytes
  // and fits; "      --sweep=NAME:FROM:TO[:STEP]" is 33 and does not.
  if (zeile.size() + 2 > Hilfespalte) {
    text += zeile + "\n";
    zeile.clear();
  }
  // Only pads: the line is then at most 23 bytes long.
  zeile.resize(Hilfespalte, ' ');
  bool leer = true;
  while (!beschreibung.empty()) {
    const std::size_t ende = beschreibung.find(' ');
    const std::string_view wort = beschreibung.substr(0, ende);
    // A word goes to a new line only when the current one already holds a word, so a word wider
    // than the line still gets a line of its own instead of leaving an empty one behind.
    if (!leer && Spaltenbreite(zeile) + 1 + Spaltenbreite(wort) > Hilfebreite) {
      text += zeile + "\n";
      zeile = std::string(Hilfespalte, ' ');
      leer = true;
    }
    zeile += (leer ? "" : " ") + std::string(wort);
    leer = false;
    beschreibung = ende == std::string_view::npos ? std::string_view() : beschreibung.substr(ende + 1);
  }
  return text + zeile + "\n";
}

// The help lines of every parameter, from the table.
std::string Parameterhilfe() {
  std::string text;
  // A default-constructed Parameter supplies the default shown for each numeric parameter.
  const Parameter standard;
  for (const Parameterangabe& angabe : Parametertafel()) {
    std::string option = angabe.kurz != '\0' ? std::string("  -") + angabe.kurz + ", " : std::string(6, ' ');
    option += "--" + std::string(angabe.name) + (angabe.zahl != nullptr ? "=N" : "");
    std::string beschreibung = Uebersetzt(angabe.hilfe.data());
    if (angabe.zahl != nullptr) {
      // The upper end is either a number or a text from the table, each with its own translatable
      // format.
      const bool bis_zahl = angabe.bis_text.empty();
      beschreibung = Einsetzen(
          bis_zahl ? Uebersetzt("%s (%s-%s; default %s)") : Uebersetzt("%s (%s to %s; default %s)"),
          {beschreibung, std::to_string(angabe.von),
           bis_zahl ? std::to_string(angabe.bis) : std::string(angabe.bis_text), Wert_schreiben(angabe, standard)});
    }
    text += Hilfezeilen(std::move(option), beschreibung);
  }
  return text;
}

// The names a sweep takes, as a person reads them: "a, b or c".
std::string Sweepnamen_gelesen() {
  // Turns "a, b, c" into "a, b or c"; a single name, with no ", ", is returned as it is.
  std::string namen = Sweepnamen();
  const std::size_t letztes = namen.rfind(", ");
  if (letztes == std::string::npos) {
    return namen;
  }
  return Einsetzen(Uebersetzt("%s or %s"),
                   {std::string_view(namen).substr(0, letztes), std::string_view(namen).substr(letztes + 2)});
}

}  // namespace

Parameter Zelle(Parameter parameter, std::span<const Durchlauf> durchlaeufe, std::span<const std::string> werte) {
  for (std::size_t k = 0; k < durchlaeufe.size(); ++k) {
    // A swept mutation-rate first resets mutationen to the default-constructed value, so that a
    // rate of 0 in a cell falls back to mutation by passes.
    if (durchlaeufe[k].groesse->name == "mutation-rate") {
      // A rate of 0 in a sweep is mutation by the passes the rest says.
      parameter.mutationen = Parameter{}.mutationen;
    }
    // These values were read or written by Durchlauf_lesen from the same parameter's table entry.
    Wert_lesen(*durchlaeufe[k].groesse, werte[k], parameter);
  }
  // Derived values are filled in only after all swept values are set, so they follow the whole
  // cell.
  Folgerungen(parameter);
  return parameter;
}

Befehl Kommandozeile_lesen(std::span<char* const> argumente) {
  Optionen o;
  Angegeben angegeben;
  const std::string kurz = Kurzoptionen();
  const std::vector<option> lang = Langoptionen();
  // getopt keeps its place in globals: start afresh and report nothing itself.
  optind = 0;
  opterr = 0;
  const int anzahl = static_cast<int>(argumente.size());
  int zeichen = 0;
  while ((zeichen = getopt_long(anzahl, argumente.data(), kurz.c_str(), lang.data(), nullptr)) != -1) {
    if (zeichen == '?') {
      throw Aufruffehler(Unbekannt(argumente));
    }
    // For ':' getopt_long puts the option whose value is missing in optopt, which is why that
    // value is looked up instead of the ':'.
    const Eintrag* e = Eintrag_zu(zeichen == ':' ? optopt : zeichen);
    if (zeichen == ':') {
      throw Aufruffehler(Einsetzen(Uebersetzt("%s needs a value: %s"), {Name(*e), Erlaubt(*e)}));
    }
    // --help and --version end the reading at once: later options are neither read nor checked.
    if (e->name == "help") {
      return {.aufgabe = Aufgabe::Hilfe, .optionen = {}};
    }
    if (e->name == "version") {
      return {.aufgabe = Aufgabe::Version, .optionen = {}};
    }
    // Options without a value have optarg null and are passed an empty text.
    Option_uebernehmen(*e, optarg != nullptr ? optarg : "", o);
    // Recorded after their values are taken, so that only options whose values were accepted are
    // kept, in the order given.
    angegeben.eintraege.push_back(e);
  }
  // getopt_long, unless told otherwise, moves the words that are not options behind the options,
  // so every word from optind on is a file.
  for (int index = optind; index < anzahl; ++index) {
    o.dateien.emplace_back(Argument(argumente, index));
  }
  // Derived values come first, so that the checks see the setting the runs will use.
  Folgerungen(o.parameter);
  Widersprueche_pruefen(o, angegeben);
  const Aufgabe aufgabe = Aufgabe_von(o, angegeben);
  return {.aufgabe = aufgabe, .optionen = std::move(o)};
}

// The sections are translated as whole blocks; the option lines go through Hilfezeilen so that
// their descriptions break at its column and width.
std::string Hilfetext() {
  // Each option's description is translated as one line and broken into
  // lines here.
  const auto abschnitt = [](const char* text) { return std::string(Uebersetzt(text)) + "\n"; };
  return abschnitt(Uebersetzbar("Usage: gensuche [OPTION]...\n"
                                "       gensuche --all-seeds [OPTION]...\n"
                                "       gensuche --sweep=NAME:FROM:TO[:STEP] [--sweep=...] [OPTION]...\n"
                                "       gensuche --summarize [--seeds=FROM-TO] FILE...\n"
                                "       gensuche --compare [--seeds=FROM-TO] FILE...")) +
         abschnitt(Uebersetzbar("Search with a genetic algorithm for four whole numbers x0..x3 that bring\n"
                                "(x1/x3 - x2/x0) * x0 * x0 as close to zero as possible: by default 100\n"
                                "generations of 150 individuals, the best one shown on a German text screen\n"
                                "after each generation; one key ends the program. Where standard output is no\n"
                                "terminal, the run is written as plain lines instead.")) +
         "\n" + abschnitt(Uebersetzbar("One run:")) +
         Hilfezeilen(
             "  -s, --seed=N",
             Uebersetzt("run seed N (0-65535), the run of every clock second whose low 16 bits are N; without it, the "
                        "clock seeds")) +
         Hilfezeilen("  -d, --delay=MS", Uebersetzt("pause MS milliseconds (0-60000) after each generation")) +
         Hilfezeilen(
             "      --view=VIEW",
             Uebersetzt(
                 "the screen: classic (the default), or population, the whole population generation by generation, "
                 "with the figures, a chart and each individual's origin")) +
         Hilfezeilen(
             "      --step",
             Uebersetzt(
                 "wait for a key after each generation: Space or Enter runs one more, c runs on to the end, q ends "
                 "the run")) +
         Hilfezeilen(
             "      --csv=FILE",
             Uebersetzt(
                 "write the figures of every generation to FILE as CSV (not to standard output, where the run is "
                 "shown)")) +
         Hilfezeilen("      --population-csv=FILE",
                     Uebersetzt("every individual of every generation, with its origin")) +
         Hilfezeilen("      --lineage=FILE", Uebersetzt("every ancestor of the final best individual")) + "\n" +
         abschnitt(Uebersetzbar("The algorithm (every mode):")) + Parameterhilfe() + "\n" +
         abschnitt(Uebersetzbar("Every run:")) +
         Hilfezeilen("      --all-seeds", Uebersetzt("run all 65536 seeds, no screen, and print a summary")) +
         Hilfezeilen("      --seeds=FROM-TO", Uebersetzt("only the seeds FROM to TO")) +
         Hilfezeilen("  -j, --jobs=N", Uebersetzt("on N threads (1-1024; default: one per processor)")) +
         Hilfezeilen("      --csv=FILE", Uebersetzt("the end of every run as CSV")) +
         Hilfezeilen("      --per-generation=FILE", Uebersetzt("every generation's figures over all runs as CSV")) +
         Hilfezeilen(
             "      --resume",
             Uebersetzt(
                 "continue a census cut short from its journal (FILE.journal beside --csv=FILE), running only the "
                 "runs missing; without a journal, start afresh")) +
         Hilfezeilen("      --sweep=NAME:FROM:TO[:STEP]", "") +
         Hilfezeilen("      --sweep=NAME:VALUE,...",
                     Einsetzen(Uebersetzt("one census for each value of NAME (%s), a table of them; given twice, one "
                                          "for each pair of values"),
                               {Sweepnamen_gelesen()})) +
         Hilfezeilen("      --summarize FILE...", Uebersetzt("the summary of census CSV files (shards) together")) +
         Hilfezeilen(
             "      --compare FILE...",
             Uebersetzt(
                 "census CSV files of two settings over the same seeds compared run for run, with exact tests")) +
         "\n" + Hilfezeilen("  -h, --help", Uebersetzt("show this help and exit")) +
         Hilfezeilen("  -V, --version", Uebersetzt("show the version and exit")) + "\n" +
         abschnitt(Uebersetzbar("Exit status: 0 when the run is done, 1 when the output or a file could not\n"
                                "be written or read, 2 for a bad command line. Ended by a signal, it dies of\n"
                                "that signal (130 for Ctrl-C).")) +
         "\n" + Einsetzen(Uebersetzt("Example: %s"), {"gensuche --seed=4711 --delay=30 --csv=lauf.csv"}) + "\n";
}

// GENSUCHE_VERSION is a string given from outside this file, joined to the program's name.
std::string Versionstext() { return std::string("gensuche ") + GENSUCHE_VERSION + "\n"; }
