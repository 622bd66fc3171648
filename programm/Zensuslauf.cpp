#include "programm/Zensuslauf.hpp"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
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
    const std::string zeile = "gensuche: resuming from " + Sichtbar(journal.name()) + ": " +
                              std::to_string(journal.gelesen()) + " of " + std::to_string(gesamt) +
                              " runs done before\n";
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, zeile.data(), zeile.size());
  }
}

Signale_gesperrt::Signale_gesperrt() : menge_(Menge_von_aussen()) { pthread_sigmask(SIG_BLOCK, &menge_, &vorher_); }

Signale_gesperrt::~Signale_gesperrt() { pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }

std::optional<int> Signale_gesperrt::abholen() const {
  constexpr timespec sofort{.tv_sec = 0, .tv_nsec = 0};
  const int signal = sigtimedwait(&menge_, nullptr, &sofort);
  return signal > 0 ? std::optional(signal) : std::nullopt;
}

bool Signale_gesperrt::wartet() const {
  sigset_t wartend;
  sigset_t beide;
  return sigpending(&wartend) == 0 && sigandset(&beide, &wartend, &menge_) == 0 && sigisemptyset(&beide) == 0;
}

int Prozessoren() {
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online < 1 ? 1 : static_cast<int>(std::min<long>(online, Hoechste_jobs));
}

std::optional<int> Zensus_durchfuehren(const Zensusauftrag& auftrag, const Signale_gesperrt& signale) {
  std::optional<int> gefangen;
  {
    Fortschrittsanzeige anzeige(auftrag.gesamt, STDERR_FILENO, auftrag.aus_dem_journal);
    std::optional<Zensus> zensus;
    try {
      // The main thread takes a signal when it next looks, but with far more
      // threads than processors it waits long for its turn on one; so every
      // thread looks before each run.
      zensus.emplace(auftrag.parameter, auftrag.saaten, auftrag.threads, auftrag.endstaende, auftrag.beobachter,
                     Thread_starten, [&signale] { return signale.wartet(); }, auftrag.nach_jedem_lauf);
    } catch (const std::system_error& fehler) {
      throw Fehler(std::string("cannot start the threads: ") + fehler.what());
    }
    auto gesichert = std::chrono::steady_clock::now();
    while (!gefangen && !zensus->warten(Takt) && zensus->laeuft()) {
      gefangen = signale.abholen();
      if (gefangen) {
        zensus->anhalten();
        continue;
      }
      anzeige.zeigen(zensus->fertig());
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
  if (!gefangen && auftrag.journal != nullptr) {
    auftrag.journal->pruefen();
  }
  return gefangen;
}

void Unterbrochen_enden(int signal, const std::string& bericht) {
  // A terminal may hold its output back (Ctrl-S): the end waits for nothing.
  const Nichtblockierender_kanal terminal(STDOUT_FILENO);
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
  Abbruch_aufraeumen();
  Am_signal_enden(signal);
}

std::optional<std::string> Journal_neben_den_ausgaben(const Optionen& optionen) {
  struct Ausgabe {
    std::string option;
    std::string name;
  };
  std::vector<Ausgabe> ausgaben;
  for (const auto& [option, name] : {std::pair{"--csv", &optionen.csv}, std::pair{"--per-generation", &optionen.je_generation}}) {
    if (*name) {
      ausgaben.push_back({option, **name});
    }
  }
  const auto gleich = [](const std::string& a, const std::string& b) {
    const std::optional<Dateiort> ort_a = Dateiort_von(a);
    const std::optional<Dateiort> ort_b = Dateiort_von(b);
    return ort_a && ort_b && Gleiche_datei(*ort_a, *ort_b);
  };
  const auto genannt = [](const Ausgabe& a) { return a.option + "=" + Sichtbar(a.name); };
  if (ausgaben.size() == 2 && gleich(ausgaben[0].name, ausgaben[1].name)) {
    throw Aufruffehler(genannt(ausgaben[1]) + " names the same file as " + genannt(ausgaben[0]));
  }
  const auto datei = std::find_if(ausgaben.begin(), ausgaben.end(), [](const Ausgabe& a) { return Wird_datei(a.name); });
  if (datei == ausgaben.end()) {
    if (optionen.fortsetzen) {
      throw Aufruffehler("--resume continues the journal kept beside the --csv file; give --csv=FILE");
    }
    return std::nullopt;
  }
  const std::string journal = Journalname(datei->name);
  for (const Ausgabe& a : ausgaben) {
    if (gleich(a.name, journal)) {
      throw Aufruffehler(genannt(a) + " names the journal kept beside " + genannt(*datei));
    }
  }
  return journal;
}

void Alle_saaten(const Optionen& optionen) {
  const std::optional<std::string> journalname = Journal_neben_den_ausgaben(optionen);
  std::optional<Zieldatei> csv;
  std::optional<Zieldatei> je_generation;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  if (optionen.je_generation) {
    je_generation.emplace(Zieldatei::anlegen(*optionen.je_generation));
  }
  const Parameter& parameter = optionen.parameter;
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  const auto anzahl = static_cast<std::size_t>(saaten.anzahl());
  std::vector<Endstand> endstaende(anzahl);
  std::vector<bool> fertig(anzahl, false);
  // The convergence of the runs taken from the journal.
  std::optional<Konvergenzsammler> vorher;
  if (je_generation) {
    vorher.emplace(parameter);
  }
  std::optional<Journal> journal;
  if (journalname) {
    const Journalkennung kennung{
        .parameter = parameter, .saaten = saaten, .durchlauf = {}, .werte = 1, .je_generation = vorher.has_value()};
    journal.emplace(*journalname, kennung, optionen.fortsetzen, [&](const Journaleintrag& eintrag) {
      const auto i = static_cast<std::size_t>(eintrag.saat - saaten.erste);
      if (fertig[i]) {
        return false;
      }
      fertig[i] = true;
      endstaende[i] = eintrag.ende;
      if (vorher) {
        vorher->uebernehmen(eintrag.konvergenz);
      }
      return true;
    });
    Fortsetzung_melden(*journal, static_cast<long long>(anzahl));
  }

  std::vector<std::uint16_t> offen;
  for (std::size_t i = 0; i < anzahl; ++i) {
    if (!fertig[i]) {
      offen.push_back(static_cast<std::uint16_t>(saaten.erste + static_cast<int>(i)));
    }
  }
  const int threads = Genutzte_threads(optionen.jobs.value_or(Prozessoren()), offen.size());
  // Only where the convergence is asked for: it costs a look at every
  // generation of every run, and notes in each thread that runs.
  std::vector<std::unique_ptr<Konvergenzsammler>> sammler;
  std::vector<Beobachter*> beobachter;
  std::vector<const Konvergenzsammler*> gesammelt;
  if (vorher) {
    gesammelt.push_back(&*vorher);
  }
  for (int t = 0; je_generation && t < threads; ++t) {
    sammler.push_back(std::make_unique<Konvergenzsammler>(parameter));
    beobachter.push_back(sammler.back().get());
    gesammelt.push_back(sammler.back().get());
  }
  std::vector<Endstand> neu(offen.size());
  // One byte a run, each written by the thread that ran it.
  std::vector<char> gelaufen(offen.size(), 0);
  const Signale_gesperrt signale;
  const Zensusauftrag auftrag{
      .parameter = parameter,
      .saaten = offen,
      .endstaende = neu,
      .threads = threads,
      .beobachter = beobachter,
      .nach_jedem_lauf =
          [&](std::size_t i, int thread) {
            gelaufen[i] = 1;
            return !journal || journal->eintragen(0, offen[i], neu[i],
                                                   sammler.empty() ? nullptr : &sammler[static_cast<std::size_t>(thread)]->lauf());
          },
      .journal = journal ? &*journal : nullptr,
      .gesamt = static_cast<int>(anzahl),
      .aus_dem_journal = static_cast<int>(anzahl - offen.size()),
  };
  const std::optional<int> signal = Zensus_durchfuehren(auftrag, signale);
  for (std::size_t k = 0; k < offen.size(); ++k) {
    if (gelaufen[k] != 0) {
      const auto i = static_cast<std::size_t>(offen[k] - saaten.erste);
      endstaende[i] = neu[k];
      fertig[i] = true;
    }
  }
  if (signal) {
    Unterbrochen_enden(*signal, Teilzusammenfassung(endstaende, fertig, saaten, parameter));
  }

  // Every file or none; the summary whatever becomes of them.
  std::optional<std::string> fehler;
  try {
    std::vector<Zieldatei*> dateien;
    if (csv) {
      csv->schreiben(Zensus_csv(endstaende, saaten, parameter));
      dateien.push_back(&*csv);
    }
    if (je_generation) {
      je_generation->schreiben(
          Konvergenz_csv(Konvergenz(gesammelt, saaten.anzahl()), saaten.anzahl(), parameter));
      dateien.push_back(&*je_generation);
    }
    Gemeinsam_abschliessen(dateien, [&journal] {
      if (journal) {
        journal->entfernen();
      }
    });
  } catch (const Fehler& grund) {
    fehler = grund.what();
  }
  try {
    Ausgabekanal aus(STDOUT_FILENO);
    aus.anhaengen(Zensus_zusammenfassung(endstaende, saaten, parameter));
    aus.senden();
  } catch (const Fehler&) {
    if (!fehler) {
      throw;
    }
  }
  if (fehler) {
    throw Fehler(*fehler);
  }
}
