/*
 * Runs a census of many seeds on threads, for --all-seeds and for sweeps. Alle_saaten checks where
 * the journal goes, makes the output targets, fills a Zensusstand from the journal, blocks the
 * outside signals and lets Fehlende_laufen run the seeds still missing through
 * Zensus_durchfuehren. Each finished run is written to the journal from its own thread, and the
 * journal is made durable every two seconds. A caught signal ends the program with a partial
 * summary through Unterbrochen_enden; otherwise the files are completed together, the journal is
 * removed with them and the summary is printed.
 */
#include "programm/Zensuslauf.hpp"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "aufzeichnung/Konvergenz.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "console/Nichtblockierend.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Signale.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"
#include "programm/Fortschritt.hpp"
#include "programm/Kommandozeile.hpp"

namespace {

// How often the progress line is drawn anew and the signals are looked at.
constexpr std::chrono::milliseconds Takt{100};
// How often the journal is forced to the disk while the runs go on.
constexpr std::chrono::seconds Sicherungstakt{2};

}  // namespace

void Fortsetzung_melden(const Journal& journal, long long gesamt) {
  if (journal.gelesen() > 0) {
    const std::string zeile =
        "gensuche: " +
        Einsetzen(Uebersetzt("resuming from %s: %s of %s runs done before"),
                  {Sichtbar(journal.name()), std::to_string(journal.gelesen()), std::to_string(gesamt)}) +
        "\n";
    // Written straight to standard error and its result ignored: a lost notice changes nothing in
    // the census.
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, zeile.data(), zeile.size());
  }
}

// The previous mask is kept so the destructor restores it; threads started while this lives
// inherit the blocked set.
Signale_gesperrt::Signale_gesperrt() : menge_(Menge_von_aussen()) { pthread_sigmask(SIG_BLOCK, &menge_, &vorher_); }

Signale_gesperrt::~Signale_gesperrt() { pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }

std::optional<int> Signale_gesperrt::abholen() const {
  constexpr timespec sofort{.tv_sec = 0, .tv_nsec = 0};
  // A zero timeout makes this a poll: it takes one pending signal of the set and returns its
  // number, or returns -1 at once when none is pending.
  const int signal = sigtimedwait(&menge_, nullptr, &sofort);
  return signal > 0 ? std::optional(signal) : std::nullopt;
}

bool Signale_gesperrt::wartet() const {
  sigset_t wartend;
  sigset_t beide;
  // sigpending reports without taking, so the main thread can still collect the signal with
  // abholen; sigisemptyset gives 0 for a non-empty set, and any failing call yields false.
  return sigpending(&wartend) == 0 && sigandset(&beide, &wartend, &menge_) == 0 && sigisemptyset(&beide) == 0;
}

int Prozessoren() {
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf may give -1 or 0, which becomes 1; a machine reporting 2048 processors gets 1024.
  return online < 1 ? 1 : static_cast<int>(std::min<long>(online, Hoechste_jobs));
}

std::optional<int> Zensus_durchfuehren(const Zensusauftrag& auftrag, const Signale_gesperrt& signale) {
  std::optional<int> gefangen;
  {
    // The block ends the progress line and the census object before the journal is checked below.
    Fortschrittsanzeige anzeige(auftrag.gesamt, STDERR_FILENO, auftrag.aus_dem_journal);
    std::optional<Zensus> zensus;
    try {
      // The main thread takes a signal when it next looks, but with far more
      // threads than processors it waits long for its turn on one; so every
      // thread looks before each run.
      zensus.emplace(
          auftrag.parameter, auftrag.saaten, auftrag.threads, auftrag.endstaende, auftrag.beobachter, Thread_starten,
          [&signale] { return signale.wartet(); }, auftrag.nach_jedem_lauf);
    } catch (const std::system_error& fehler) {
      throw Fehler(Einsetzen(Uebersetzt("cannot start the threads: %s"), {fehler.what()}));
    }
    auto gesichert = std::chrono::steady_clock::now();
    // Each pass waits up to Takt on the census; the loop leaves when that wait reports true, when
    // the census no longer runs, or once a signal has been taken.
    while (!gefangen && !zensus->warten(Takt) && zensus->laeuft()) {
      gefangen = signale.abholen();
      if (gefangen) {
        // The loop condition sees gefangen set and stops, so no progress is drawn after a signal.
        zensus->anhalten();
        continue;
      }
      anzeige.zeigen(zensus->fertig());
      // Measured on the steady clock, so a change of the wall clock cannot delay or hasten the
      // sync.
      if (auftrag.journal != nullptr && std::chrono::steady_clock::now() - gesichert >= Sicherungstakt) {
        auftrag.journal->sichern();
        gesichert = std::chrono::steady_clock::now();
      }
    }
    // Stopped before the end by a thread that saw a signal waiting, or by a
    // record that could not be written.
    if (!gefangen && zensus->fertig() != static_cast<int>(auftrag.saaten.size())) {
      gefangen = signale.abholen();
    }
  }
  // Only without a signal is the journal checked; after a signal the caller ends the program
  // instead.
  if (!gefangen && auftrag.journal != nullptr) {
    auftrag.journal->pruefen();
  }
  return gefangen;
}

void Unterbrochen_enden(int signal, const std::string& bericht) {
  // A terminal may hold its output back (Ctrl-S): the end waits for nothing.
  const Nichtblockierender_kanal terminal(STDOUT_FILENO);
  // Where the non-blocking channel has no descriptor, the report goes through an ordinary
  // Ausgabekanal.
  if (terminal.fd() >= 0) {
    Ohne_warten_schreiben(terminal.fd(), bericht);
  } else {
    try {
      Ausgabekanal aus(STDOUT_FILENO);
      aus.anhaengen(bericht);
      aus.senden();
    } catch (const Fehler&) {
      // Ended by the signal all the same.
    }
  }
  // The cleanups run before the signal is raised again, so the journal is durable before the
  // program dies.
  Abbruch_aufraeumen();
  Am_signal_enden(signal);
}

std::optional<std::string> Journal_neben_den_ausgaben(const Optionen& optionen) {
  struct Ausgabe {
    std::string option;
    std::string name;
  };
  std::vector<Ausgabe> ausgaben;
  // The order matters: the journal goes beside the first of these that is a file.
  for (const auto& [option, name] :
       {std::pair{"--csv", &optionen.csv}, std::pair{"--per-generation", &optionen.je_generation}}) {
    if (*name) {
      ausgaben.push_back({option, **name});
    }
  }
  // Compared by file location, so two spellings of one path match; where either has no location
  // they count as different.
  const auto gleich = [](const std::string& a, const std::string& b) {
    const std::optional<Dateiort> ort_a = Dateiort_von(a);
    const std::optional<Dateiort> ort_b = Dateiort_von(b);
    return ort_a && ort_b && Gleiche_datei(*ort_a, *ort_b);
  };
  const auto genannt = [](const Ausgabe& a) { return a.option + "=" + Sichtbar(a.name); };
  if (ausgaben.size() == 2 && gleich(ausgaben[0].name, ausgaben[1].name)) {
    throw Aufruffehler(
        Einsetzen(Uebersetzt("%s names the same file as %s"), {genannt(ausgaben[1]), genannt(ausgaben[0])}));
  }
  // Where --csv names no file but --per-generation does, the journal goes beside the latter.
  const auto datei =
      std::find_if(ausgaben.begin(), ausgaben.end(), [](const Ausgabe& a) { return Wird_datei(a.name); });
  if (datei == ausgaben.end()) {
    // --resume with nothing to resume from is refused rather than starting afresh.
    if (optionen.fortsetzen) {
      throw Aufruffehler(Uebersetzt("--resume continues the journal kept beside the --csv file; give --csv=FILE"));
    }
    return std::nullopt;
  }
  const std::string journal = Journalname(datei->name);
  // The journal may not coincide with any output, including the one it sits beside.
  for (const Ausgabe& a : ausgaben) {
    if (gleich(a.name, journal)) {
      throw Aufruffehler(Einsetzen(Uebersetzt("%s names the journal kept beside %s"), {genannt(a), genannt(*datei)}));
    }
  }
  return journal;
}

Zensusstand Leerer_zensusstand(Saatbereich saaten) {
  const auto anzahl = static_cast<std::size_t>(saaten.anzahl());
  return {.endstaende = std::vector<Endstand>(anzahl), .fertig = std::vector<bool>(anzahl, false), .sammler = {}};
}

std::optional<int> Fehlende_laufen(const Zensusplan& plan, Zensusstand& stand, const Signale_gesperrt& signale) {
  const Saatbereich saaten = plan.saaten;
  std::vector<std::uint16_t> offen;
  // The seeds still missing, as seed numbers: with erste 100 and fertig {true, false, true}, offen
  // is {101}.
  for (std::size_t i = 0; i < stand.fertig.size(); ++i) {
    if (!stand.fertig[i]) {
      offen.push_back(static_cast<std::uint16_t>(saaten.erste + static_cast<int>(i)));
    }
  }
  const int threads = Genutzte_threads(plan.jobs, offen.size());
  // Only where the convergence is asked for: it costs a look at every
  // generation of every run, and notes in each thread that runs.
  std::vector<Konvergenzsammler*> eigene;
  std::vector<Beobachter*> beobachter;
  // The stand owns these collectors, appended after the one for the journal's runs; eigene indexes
  // them by thread.
  for (int t = 0; plan.je_generation && t < threads; ++t) {
    stand.sammler.push_back(std::make_unique<Konvergenzsammler>(plan.parameter));
    eigene.push_back(stand.sammler.back().get());
    beobachter.push_back(eigene.back());
  }
  std::vector<Endstand> neu(offen.size());
  // One byte a run, each written by the thread that ran it.
  std::vector<char> gelaufen(offen.size(), 0);
  const Zensusauftrag auftrag{
      .parameter = plan.parameter,
      .saaten = offen,
      .endstaende = neu,
      .threads = threads,
      .beobachter = beobachter,
      .nach_jedem_lauf =
          [&](std::size_t i, int thread) {
            // Marked run before the journal is written; a false result, from a failed entry, stops
            // the census.
            gelaufen[i] = 1;
            const Laufkonvergenz* konvergenz =
                eigene.empty() ? nullptr : &eigene[static_cast<std::size_t>(thread)]->lauf();
            return plan.journal == nullptr || plan.journal->eintragen(plan.wert, offen[i], neu[i], konvergenz);
          },
      .journal = plan.journal,
      .gesamt = saaten.anzahl(),
      .aus_dem_journal = saaten.anzahl() - static_cast<int>(offen.size()),
  };
  const std::optional<int> signal = Zensus_durchfuehren(auftrag, signale);
  // Only runs that ended are copied back, k mapped to seed minus erste; those cut off by a signal
  // stay unfinished, so a partial summary or a later --resume sees them as missing.
  for (std::size_t k = 0; k < offen.size(); ++k) {
    if (gelaufen[k] != 0) {
      const auto i = static_cast<std::size_t>(offen[k] - saaten.erste);
      stand.endstaende[i] = neu[k];
      stand.fertig[i] = true;
    }
  }
  return signal;
}

void Zusammen_abschliessen(std::span<Zieldatei* const> dateien, std::optional<Journal>& journal) {
  // Removing the journal is handed over as the step that goes with completing the files.
  Gemeinsam_abschliessen(dateien, [&journal] {
    if (journal) {
      journal->entfernen();
    }
  });
}

namespace {

// The census's journal, its runs taken into the stand.
void Zensusjournal_oeffnen(std::optional<Journal>& journal, const std::optional<std::string>& name,
                           const Optionen& optionen, Zensusstand& stand) {
  if (!name) {
    return;
  }
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  const bool je_generation = optionen.je_generation.has_value();
  // This collector must come first: the entry callback feeds front(), and Fehlende_laufen appends
  // the threads' collectors after it.
  if (je_generation) {
    stand.sammler.push_back(std::make_unique<Konvergenzsammler>(optionen.parameter));
  }
  const Journalkennung kennung{
      .parameter = optionen.parameter, .saaten = saaten, .durchlauf = {}, .werte = 1, .je_generation = je_generation};
  journal.emplace(*name, kennung, optionen.fortsetzen, [&](const Journaleintrag& eintrag) {
    const auto i = static_cast<std::size_t>(eintrag.saat - saaten.erste);
    // A seed that is already filled reports false rather than being counted twice.
    if (stand.fertig[i]) {
      return false;
    }
    stand.fertig[i] = true;
    stand.endstaende[i] = eintrag.ende;
    if (je_generation) {
      stand.sammler.front()->uebernehmen(eintrag.konvergenz);
    }
    return true;
  });
  // Called only after every entry is read, so the count is final.
  Fortsetzung_melden(*journal, saaten.anzahl());
}

// The census's CSV and convergence, completed together.
void Zensusdateien(std::optional<Zieldatei>& csv, std::optional<Zieldatei>& je_generation, const Zensusstand& stand,
                   const Optionen& optionen, std::optional<Journal>& journal) {
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  std::vector<Zieldatei*> dateien;
  if (csv) {
    csv->schreiben(Zensus_csv(stand.endstaende, saaten, optionen.parameter));
    dateien.push_back(&*csv);
  }
  if (je_generation) {
    std::vector<const Konvergenzsammler*> gesammelt;
    // Every collector, that of the journal's runs included, goes into the convergence.
    for (const std::unique_ptr<Konvergenzsammler>& sammler : stand.sammler) {
      gesammelt.push_back(sammler.get());
    }
    je_generation->schreiben(
        Konvergenz_csv(Konvergenz(gesammelt, saaten.anzahl()), saaten.anzahl(), optionen.parameter));
    dateien.push_back(&*je_generation);
  }
  Zusammen_abschliessen(dateien, journal);
}

}  // namespace

void Alle_saaten(const Optionen& optionen) {
  // Checked first, so a bad combination of options fails before any target is made.
  const std::optional<std::string> journalname = Journal_neben_den_ausgaben(optionen);
  std::optional<Zieldatei> csv;
  std::optional<Zieldatei> je_generation;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  if (optionen.je_generation) {
    je_generation.emplace(Zieldatei::anlegen(*optionen.je_generation));
  }
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  Zensusstand stand = Leerer_zensusstand(saaten);
  std::optional<Journal> journal;
  Zensusjournal_oeffnen(journal, journalname, optionen, stand);
  // Blocked after the journal is read and before any thread starts, so every census thread
  // inherits the mask.
  const Signale_gesperrt signale;
  const Zensusplan plan{.parameter = optionen.parameter,
                        .saaten = saaten,
                        .jobs = optionen.jobs.value_or(Prozessoren()),
                        .wert = 0,
                        .je_generation = je_generation.has_value(),
                        .journal = journal ? &*journal : nullptr};
  // Unterbrochen_enden does not return; the files are never completed after a signal.
  if (const std::optional<int> signal = Fehlende_laufen(plan, stand, signale)) {
    Unterbrochen_enden(*signal, Teilzusammenfassung(stand.endstaende, stand.fertig, saaten, optionen.parameter));
  }
  // Every file or none; the summary whatever becomes of them, and what
  // became of them told after it.
  std::exception_ptr dateifehler;
  try {
    Zensusdateien(csv, je_generation, stand, optionen, journal);
  } catch (const Fehler&) {
    // A file error is held so the summary still goes out.
    dateifehler = std::current_exception();
  }
  try {
    Ausgabekanal aus(STDOUT_FILENO);
    aus.anhaengen(Zensus_zusammenfassung(stand.endstaende, saaten, optionen.parameter));
    aus.senden();
  } catch (const Fehler&) {
    // A failed summary is thrown only when the files succeeded; otherwise the file error below
    // takes precedence, so at most one exception leaves.
    if (!dateifehler) {
      throw;
    }
  }
  if (dateifehler) {
    std::rethrow_exception(dateifehler);
  }
}
