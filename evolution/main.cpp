#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "aufzeichnung/Fortschritt.hpp"
#include "aufzeichnung/Verlauf.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "console/Signale.hpp"
#include "console/Systemkonsole.hpp"
#include "evolution/Kommandozeile.hpp"
#include "evolution/Programmlauf.hpp"
#include "evolution/Zensus.hpp"

namespace {

constexpr int Status_aufruf = 2;

int Ausgeben(std::string_view text) {
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(text);
  aus.senden();
  return EXIT_SUCCESS;
}

int Aufruf_falsch(const std::string& fehler) {
  const std::string meldung = "gensuche: " + fehler + "\nTry 'gensuche --help'.\n";
  // Nothing more can be done if standard error is gone; the status still tells.
  [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, meldung.data(), meldung.size());
  return Status_aufruf;
}

// The CSV file, opened before anything runs, so that a bad name costs no run.
std::optional<Zieldatei> Csv_anlegen(const std::optional<std::string>& name) {
  if (!name) {
    return std::nullopt;
  }
  std::string fehler;
  std::optional<Zieldatei> datei = Zieldatei::anlegen(*name, fehler);
  if (!datei) {
    Mit_fehler_beenden("cannot create " + *name + ": " + fehler);
  }
  return datei;
}

void Csv_vollenden(Zieldatei& datei, std::string_view text) {
  std::string fehler;
  if (!datei.schreiben(text, fehler) || !datei.abschliessen(fehler)) {
    Mit_fehler_beenden("cannot write " + datei.name() + ": " + fehler);
  }
}

// ---- One run, on the screen or as a transcript.

// Sees every ranking: keeps its figures for the CSV file, writes the file
// once the last generation is ranked, and paces the run for a watching person.
class Begleiter final : public Beobachter {
 public:
  Begleiter(Konsole& konsole, int verzoegerung_ms, std::optional<Zieldatei>& csv)
      : konsole_(konsole), verzoegerung_ms_(verzoegerung_ms), csv_(csv) {}

  void gesaet(std::uint16_t saat) override { saat_ = saat; }

  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override {
    if (csv_) {
      staende_[static_cast<std::size_t>(n)] = Stand_erheben(n, Variablen, Ergebnisse);
      if (n == Generationen) {
        Csv_vollenden(*csv_, Verlauf_csv(staende_, saat_));
      }
    }
    if (n > 0 && verzoegerung_ms_ > 0) {
      konsole_.pausieren(verzoegerung_ms_);
    }
  }

 private:
  Konsole& konsole_;
  int verzoegerung_ms_;
  std::optional<Zieldatei>& csv_;
  std::array<Generationsstand, Generationen + 1> staende_{};
  std::uint16_t saat_ = 0;
};

int Einzellauf(const Optionen& optionen) {
  // Before the CSV file exists: a signal that ends the run removes it again.
  Endesignale_abfangen();
  std::optional<Zieldatei> csv = Csv_anlegen(optionen.csv);
  Systemkonsole system;
  Begleiter begleiter(system.konsole(), optionen.verzoegerung_ms.value_or(0), csv);
  Programmlauf(system.konsole(), Saat{.uhr = std::time, .gewaehlt = optionen.saat}, &begleiter);
  return EXIT_SUCCESS;
}

// ---- Every seed, on every processor.

// Shows the progress on standard error where a person sees it, else nothing.
class Fortschrittsanzeige {
 public:
  Fortschrittsanzeige() : sichtbar_(::isatty(STDERR_FILENO) == 1) {}

  void zeigen(int fertig) {
    if (!sichtbar_) {
      return;
    }
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang_).count();
    zeile_ = Fortschrittszeile(fertig, Saaten, sekunden);
    Schreiben("\r" + zeile_);
  }

  void loeschen() {
    if (sichtbar_ && !zeile_.empty()) {
      Schreiben("\r" + std::string(zeile_.size(), ' ') + "\r");
    }
  }

 private:
  static void Schreiben(const std::string& text) {
    // A progress line that cannot be shown is no reason to stop the census.
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, text.data(), text.size());
  }

  bool sichtbar_;
  std::string zeile_;
  std::chrono::steady_clock::time_point anfang_ = std::chrono::steady_clock::now();
};

int Prozessoren() {
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online < 1 ? 1 : static_cast<int>(std::min<long>(online, Hoechste_jobs));
}

int Alle_saaten(const Optionen& optionen) {
  std::optional<Zieldatei> csv = Csv_anlegen(optionen.csv);
  // The signals that end the program from outside are blocked in every
  // thread and taken by the main thread in its own time, so the threads
  // stop, the progress line and the temporary file go, and only then the
  // program ends of the signal.
  const sigset_t signale = Menge_von_aussen();
  pthread_sigmask(SIG_BLOCK, &signale, nullptr);

  std::vector<Endstand> endstaende(Saaten);
  Fortschrittsanzeige anzeige;
  int gefangen = 0;
  bool vollstaendig = false;
  try {
    vollstaendig = Zensus(endstaende, optionen.jobs.value_or(Prozessoren()), [&](int fertig) {
      anzeige.zeigen(fertig);
      constexpr timespec zehntel{.tv_sec = 0, .tv_nsec = 100'000'000};
      gefangen = sigtimedwait(&signale, nullptr, &zehntel);
      return gefangen <= 0;
    });
  } catch (const std::system_error& fehler) {
    anzeige.loeschen();
    Mit_fehler_beenden(std::string("cannot start the threads: ") + fehler.what());
  }
  anzeige.loeschen();
  if (!vollstaendig) {
    csv.reset();
    Am_signal_enden(gefangen);
  }
  if (csv) {
    Csv_vollenden(*csv, Zensus_csv(endstaende));
  }
  pthread_sigmask(SIG_UNBLOCK, &signale, nullptr);
  return Ausgeben(Zensus_zusammenfassung(endstaende));
}

}  // namespace

int main(int argc, char* argv[]) {
  const Befehl befehl = Kommandozeile_lesen({argv, static_cast<std::size_t>(argc)});
  switch (befehl.aufgabe) {
    case Aufgabe::Hilfe:
      return Ausgeben(Hilfetext());
    case Aufgabe::Version:
      return Ausgeben(Versionstext());
    case Aufgabe::Fehler:
      return Aufruf_falsch(befehl.fehler);
    case Aufgabe::Suchen:
      break;
  }
  // A reader that goes away must show up as a failed write, not kill the
  // program silently.
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  Beim_abbruch(Zieldatei_aufraeumen);
  return befehl.optionen.alle_saaten ? Alle_saaten(befehl.optionen) : Einzellauf(befehl.optionen);
}
