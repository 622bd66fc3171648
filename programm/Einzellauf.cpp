#include "programm/Einzellauf.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "aufzeichnung/Eigene_ausgabe.hpp"
#include "aufzeichnung/Parametertafel.hpp"
#include "aufzeichnung/Stammbaumdateien.hpp"
#include "aufzeichnung/Verlauf.hpp"
#include "aufzeichnung/Verlaufsdatei.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Bildschirmanzeige.hpp"
#include "console/Populationsansicht.hpp"
#include "console/Systemkonsole.hpp"
#include "evolution/Lauf.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// A word the shell takes as it stands, or else in single quotes.
std::string Shellwort(std::string_view wort) {
  const bool schlicht = !wort.empty() && std::all_of(wort.begin(), wort.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/' || c == '+' || c == ',' || c == ':' || c == '=' || c == '@';
  });
  if (schlicht) {
    return std::string(wort);
  }
  std::string gequotet = "'";
  for (const char c : Sichtbar(wort)) {
    gequotet += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return gequotet + "'";
}

// The files of a run go anywhere but where the run's screen or transcript
// goes: mixed into it, they would be of use neither on the screen nor as
// CSV.
void Nicht_in_die_ausgabe(std::string_view option, const std::string& name) {
  const std::optional<int> fd = Eigener_deskriptor(name);
  struct stat ziel {};
  struct stat ausgabe {};
  if (fd && (*fd == STDOUT_FILENO || (::fstat(*fd, &ziel) == 0 && ::fstat(STDOUT_FILENO, &ausgabe) == 0 &&
                                      ziel.st_dev == ausgabe.st_dev && ziel.st_ino == ausgabe.st_ino))) {
    throw Aufruffehler(
        Einsetzen(Uebersetzt("%s is standard output, where the run itself is shown; name a file for the CSV"),
                  {"--" + std::string(option) + "=" + Sichtbar(name)}));
  }
}

// Hands the population view what each ranking leaves: the figures a run's
// CSV has as well, the best and the median |result| of every generation,
// and the leading rows, each with its origin as the family tree that
// follows the run tells it (open where there is none).
class Ansichtsbeobachter final : public Beobachter {
 public:
  Ansichtsbeobachter(Ansichtsstand& stand, Populationsanzeige& anzeige, const Stammbaum* stammbaum)
      : stand_(stand), anzeige_(anzeige), stammbaum_(stammbaum) {}

  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override {
    const Generationsstand zahlen = Stand_erheben(n, Variablen, Ergebnisse, platz_);
    stand_.generation = n;
    stand_.bester_betrag = std::fabs(static_cast<double>(zahlen.ergebnis));
    stand_.median_betrag = zahlen.median_betrag;
    stand_.verschiedene = zahlen.verschiedene;
    stand_.beste.push_back(stand_.bester_betrag);
    stand_.mediane.push_back(stand_.median_betrag);
    for (std::size_t zeile = 0; zeile < stand_.zeilen.size(); ++zeile) {
      stand_.zeilen[zeile].gene = Variablen[zeile];
      stand_.zeilen[zeile].ergebnis = Ergebnisse[zeile];
      if (stammbaum_ != nullptr) {
        stand_.zeilen[zeile].herkunft = Herkunft_von(stammbaum_->herkunft(zeile));
      }
    }
    anzeige_.generation_zeigen();
  }

 private:
  static Herkunft Herkunft_von(const Zeilenherkunft& zeile) {
    Herkunft herkunft;
    switch (zeile.ursprung) {
      case Ursprung::Erste:
        herkunft.art = Herkunft::Art::Erste;
        break;
      case Ursprung::Behalten:
        herkunft.art = Herkunft::Art::Behalten;
        break;
      case Ursprung::Kind:
        herkunft.art = Herkunft::Art::Kind;
        break;
      case Ursprung::Mutiert:
        herkunft.art = Herkunft::Art::Mutiert;
        break;
    }
    const auto zeile_von = [](std::optional<std::uint32_t> z) {
      return z ? std::optional<int>(static_cast<int>(*z)) : std::nullopt;
    };
    herkunft.erster = zeile_von(zeile.zeile_a);
    herkunft.zweiter = zeile_von(zeile.zeile_b);
    herkunft.schnitt = zeile.schnitt;
    return herkunft;
  }

  Ansichtsstand& stand_;
  Populationsanzeige& anzeige_;
  const Stammbaum* stammbaum_;
  std::vector<std::uint64_t> platz_;
};

// The seeded search of the run, shown on anzeige; stops where the Takt was
// told to. Gives the seed.
std::uint16_t Suchen(Konsole& konsole, const Saat& saat, const Parameter& parameter, Anzeige& anzeige,
                     Beobachter* beobachter, const Takt& takt, Abstammung* abstammung) {
  // The store lives here for exactly the run, sized once; every phase
  // borrows it and keeps nothing.
  Variablenfeld Variablen = Variablen_anlegen(parameter);
  const Grenzenfeld Grenzen = Grenzwerte;
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(parameter);
  Lauf lauf = Lauf_anlegen(parameter, anzeige, takt.halt());
  lauf.abstammung = abstammung;

  konsole.loeschen();
  // Only the low 16 bits of the second count, so runs 65536 seconds apart
  // are the same run.
  const std::uint16_t gewaehlt = saat.gewaehlt ? *saat.gewaehlt : static_cast<std::uint16_t>(saat.uhr(nullptr));
  Zufall_setzen(lauf.zufall, gewaehlt);
  if (beobachter != nullptr) {
    beobachter->gesaet(gewaehlt);
  }

  Suche(Variablen, Grenzen, Ergebnisse, lauf, beobachter);
  return gewaehlt;
}

}  // namespace

std::uint16_t Programmlauf(Konsole& konsole, const Saat& saat, const Parameter& parameter, Beobachter* beobachter,
                           const Darstellung& darstellung, Stammbaum* stammbaum) {
  Takt ungetaktet(0, false);
  Takt& takt = darstellung.takt != nullptr ? *darstellung.takt : ungetaktet;
  if (darstellung.ansicht == Ansicht::Population) {
    Ansichtsstand stand = Ansichtsstand_anlegen(parameter);
    Populationsanzeige anzeige(konsole, stand, takt);
    // The view comes after the observers that record the generation, so
    // that a step's wait holds nothing of theirs back.
    Ansichtsbeobachter ansicht(stand, anzeige, stammbaum);
    Beobachterkette kette;
    if (beobachter != nullptr) {
      kette.hinzufuegen(*beobachter);
    }
    kette.hinzufuegen(ansicht);
    const std::uint16_t gewaehlt = Suchen(konsole, saat, parameter, anzeige, &kette, takt, stammbaum);
    if (!takt.beendet()) {
      anzeige.ende_zeigen();
      konsole.taste_abwarten();
    }
    return gewaehlt;
  }
  Bildschirmanzeige anzeige(konsole, &takt, parameter.generationen);
  const std::uint16_t gewaehlt = Suchen(konsole, saat, parameter, anzeige, beobachter, takt, stammbaum);
  if (!takt.beendet()) {
    konsole.bewegen(36, 23);
    Schreiben(konsole, "!TASTE!");
    konsole.taste_abwarten();
  }
  return gewaehlt;
}

std::string Wiederholung(std::string_view programm, std::uint16_t saat, const Parameter& parameter) {
  std::string befehl = Shellwort(programm) + " --seed=" + std::to_string(saat);
  for (const Parameterangabe& angabe : Parametertafel()) {
    if (const std::string option = Als_option(angabe, parameter); !option.empty()) {
      befehl += " " + option;
    }
  }
  return befehl;
}

void Einzellauf(std::string_view programm, const Optionen& optionen) {
  // Keys come from the terminal, and the run waits on its screen.
  if (optionen.schrittweise && (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1)) {
    throw Aufruffehler(Uebersetzt("--step waits for keys on a terminal: standard input and output must be one"));
  }
  std::optional<Zieldatei> csv;
  if (optionen.csv) {
    Nicht_in_die_ausgabe("csv", *optionen.csv);
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  std::optional<Zieldatei> population_csv;
  std::optional<Zieldatei> abstammung;
  if (optionen.population_csv) {
    Nicht_in_die_ausgabe("population-csv", *optionen.population_csv);
    population_csv.emplace(Zieldatei::anlegen(*optionen.population_csv));
  }
  if (optionen.abstammung) {
    Nicht_in_die_ausgabe("lineage", *optionen.abstammung);
    abstammung.emplace(Zieldatei::anlegen(*optionen.abstammung));
  }
  Systemkonsole system(optionen.ansicht == Ansicht::Population ? Ansicht_grenze() : Klassisches_layout());
  Beobachterkette beobachter;
  std::optional<Verlaufsdatei> verlauf;
  if (csv) {
    // A file that is standard error gets its lines in order with the rest.
    verlauf.emplace(*csv, optionen.parameter, [&system] { system.senden(); });
    beobachter.hinzufuegen(*verlauf);
  }
  // The family tree only where a file of it is asked for, or the population
  // view shows the origins: it follows every birth and every ranking.
  std::optional<Stammbaum> stammbaum;
  std::optional<Populationsdatei> population;
  std::optional<Ahnendatei> ahnen;
  if (population_csv || abstammung || optionen.ansicht == Ansicht::Population) {
    stammbaum.emplace(optionen.parameter);
  }
  if (population_csv) {
    population.emplace(*population_csv, *stammbaum, optionen.parameter, [&system] { system.senden(); });
    beobachter.hinzufuegen(*population);
  }
  if (abstammung) {
    ahnen.emplace(*abstammung, *stammbaum, optionen.parameter, [&system] { system.senden(); });
    beobachter.hinzufuegen(*ahnen);
  }
  Takt takt(optionen.verzoegerung_ms.value_or(0), optionen.schrittweise);
  const std::uint16_t saat =
      Programmlauf(system.konsole(), Saat{.uhr = std::time, .gewaehlt = optionen.saat}, optionen.parameter,
                   beobachter.als_beobachter(), Darstellung{.ansicht = optionen.ansicht, .takt = &takt},
                   stammbaum ? &*stammbaum : nullptr);
  // A run seeded from the clock can only be repeated by one who knows its seed.
  const std::string wiederholen =
      Einsetzen(Uebersetzt("repeat this run: %s"), {Wiederholung(programm, saat, optionen.parameter)});
  std::string nachher;
  if (!system.abschliessen(wiederholen)) {
    nachher = wiederholen + "\n";
  }
  // A run's files appear only complete.
  for (const std::optional<Zieldatei>* datei : {&csv, &population_csv, &abstammung}) {
    if (*datei && takt.beendet()) {
      nachher += "gensuche: " +
                 Einsetzen(Uebersetzt("the run ended with q before its last generation: %s is not written"),
                           {(*datei)->name()}) +
                 "\n";
    }
  }
  if (!nachher.empty()) {
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, nachher.data(), nachher.size());
  }
}
