#include "programm/Zensuslauf.hpp"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "aufzeichnung/Konvergenz.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Signale.hpp"
#include "programm/Fortschritt.hpp"
#include "programm/Kommandozeile.hpp"

namespace {

// How often the progress line is drawn anew and the signals are looked at.
constexpr std::chrono::milliseconds Takt{100};

// The signals that end the program from outside are blocked in every thread
// (the census's threads inherit the mask) and taken by the main thread in its
// own time, so the threads stop, the progress line and the temporary files
// go, and only then the program ends of the signal. Those that were ignored
// at the start stay out: they stay ignored.
class Signale_gesperrt {
 public:
  Signale_gesperrt() : menge_(Menge_von_aussen()) { pthread_sigmask(SIG_BLOCK, &menge_, &vorher_); }
  ~Signale_gesperrt() { pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }
  Signale_gesperrt(const Signale_gesperrt&) = delete;
  Signale_gesperrt& operator=(const Signale_gesperrt&) = delete;
  Signale_gesperrt(Signale_gesperrt&&) = delete;
  Signale_gesperrt& operator=(Signale_gesperrt&&) = delete;

  [[nodiscard]] const sigset_t& menge() const { return menge_; }

  // A signal that came meanwhile, or nothing.
  [[nodiscard]] std::optional<int> abholen() const {
    constexpr timespec sofort{.tv_sec = 0, .tv_nsec = 0};
    const int signal = sigtimedwait(&menge_, nullptr, &sofort);
    return signal > 0 ? std::optional(signal) : std::nullopt;
  }

  // Whether one of them waits, without taking it: any thread may ask.
  [[nodiscard]] bool wartet() const {
    sigset_t wartend;
    sigset_t beide;
    return sigpending(&wartend) == 0 && sigandset(&beide, &wartend, &menge_) == 0 && sigisemptyset(&beide) == 0;
  }

 private:
  sigset_t menge_;
  sigset_t vorher_{};
};

}  // namespace

int Prozessoren() {
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online < 1 ? 1 : static_cast<int>(std::min<long>(online, Hoechste_jobs));
}

std::vector<Endstand> Zensus_durchfuehren(const Parameter& parameter, Saatbereich saaten, int threads,
                                          std::span<Beobachter* const> beobachter) {
  const Signale_gesperrt signale;
  std::vector<Endstand> endstaende(static_cast<std::size_t>(saaten.anzahl()));
  std::optional<int> gefangen;
  {
    Fortschrittsanzeige anzeige(saaten.anzahl(), STDERR_FILENO);
    std::optional<Zensus> zensus;
    try {
      // The main thread takes a signal when it next looks, but with far more
      // threads than processors it waits long for its turn on one; so every
      // thread looks before each run.
      zensus.emplace(parameter, saaten, threads, endstaende, beobachter, Thread_starten,
                     [&signale] { return signale.wartet(); });
    } catch (const std::system_error& fehler) {
      throw Fehler(std::string("cannot start the threads: ") + fehler.what());
    }
    while (!gefangen && !zensus->warten(Takt)) {
      gefangen = signale.abholen();
      if (gefangen) {
        zensus->anhalten();
      } else {
        anzeige.zeigen(zensus->fertig());
      }
    }
  }
  if (gefangen) {
    Abbruch_aufraeumen();
    Am_signal_enden(*gefangen);
  }
  return endstaende;
}

void Alle_saaten(const Optionen& optionen) {
  std::optional<Zieldatei> csv;
  std::optional<Zieldatei> je_generation;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  if (optionen.je_generation) {
    je_generation.emplace(Zieldatei::anlegen(*optionen.je_generation));
  }
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  const int threads = optionen.jobs.value_or(Prozessoren());
  // Only where the convergence is asked for: it costs a look at every
  // generation of every run.
  std::vector<std::unique_ptr<Konvergenzsammler>> sammler;
  std::vector<Beobachter*> beobachter;
  std::vector<const Konvergenzsammler*> gesammelt;
  for (int t = 0; je_generation && t < threads; ++t) {
    sammler.push_back(std::make_unique<Konvergenzsammler>(optionen.parameter));
    beobachter.push_back(sammler.back().get());
    gesammelt.push_back(sammler.back().get());
  }
  const std::vector<Endstand> endstaende = Zensus_durchfuehren(optionen.parameter, saaten, threads, beobachter);
  if (csv) {
    csv->schreiben(Zensus_csv(endstaende, saaten, optionen.parameter));
    csv->abschliessen();
  }
  if (je_generation) {
    je_generation->schreiben(
        Konvergenz_csv(Konvergenz(gesammelt, saaten.anzahl()), saaten.anzahl(), optionen.parameter));
    je_generation->abschliessen();
  }
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(Zensus_zusammenfassung(endstaende, saaten, optionen.parameter));
  aus.senden();
}
