#include "programm/Zensuslauf.hpp"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "plattform/Signale.hpp"
#include "programm/Fehler.hpp"
#include "programm/Fortschritt.hpp"
#include "programm/Kommandozeile.hpp"

namespace {

// How often the progress line is drawn anew and the signals are looked at.
constexpr std::chrono::milliseconds Takt{100};

// Shows the progress on standard error where a person sees it, else nothing.
class Fortschrittsanzeige {
 public:
  explicit Fortschrittsanzeige(int gesamt) : gesamt_(gesamt), sichtbar_(::isatty(STDERR_FILENO) == 1) {}
  Fortschrittsanzeige(const Fortschrittsanzeige&) = delete;
  Fortschrittsanzeige& operator=(const Fortschrittsanzeige&) = delete;
  Fortschrittsanzeige(Fortschrittsanzeige&&) = delete;
  Fortschrittsanzeige& operator=(Fortschrittsanzeige&&) = delete;
  ~Fortschrittsanzeige() { loeschen(); }

  void zeigen(int fertig) {
    if (!sichtbar_) {
      return;
    }
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang_).count();
    zeile_ = Fortschrittszeile(fertig, gesamt_, sekunden);
    Schreiben("\r" + zeile_);
  }

  void loeschen() {
    if (sichtbar_ && !zeile_.empty()) {
      Schreiben("\r" + std::string(zeile_.size(), ' ') + "\r");
      zeile_.clear();
    }
  }

 private:
  static void Schreiben(const std::string& text) {
    // A progress line that cannot be shown is no reason to stop the census.
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, text.data(), text.size());
  }

  int gesamt_;
  bool sichtbar_;
  std::string zeile_;
  std::chrono::steady_clock::time_point anfang_ = std::chrono::steady_clock::now();
};

// The signals that end the program from outside are blocked in every thread
// (the census's threads inherit the mask) and taken by the main thread in its
// own time, so the threads stop, the progress line and the temporary files
// go, and only then the program ends of the signal.
class Signale_gesperrt {
 public:
  Signale_gesperrt() : menge_(Menge_von_aussen()) { pthread_sigmask(SIG_BLOCK, &menge_, &vorher_); }
  ~Signale_gesperrt() { pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }
  Signale_gesperrt(const Signale_gesperrt&) = delete;
  Signale_gesperrt& operator=(const Signale_gesperrt&) = delete;
  Signale_gesperrt(Signale_gesperrt&&) = delete;
  Signale_gesperrt& operator=(Signale_gesperrt&&) = delete;

  // A signal that came meanwhile, or nothing.
  [[nodiscard]] std::optional<int> abholen() const {
    constexpr timespec sofort{.tv_sec = 0, .tv_nsec = 0};
    const int signal = sigtimedwait(&menge_, nullptr, &sofort);
    return signal > 0 ? std::optional(signal) : std::nullopt;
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
    Fortschrittsanzeige anzeige(saaten.anzahl());
    std::optional<Zensus> zensus;
    try {
      zensus.emplace(parameter, saaten, threads, endstaende, beobachter);
    } catch (const std::system_error& fehler) {
      throw Programmfehler(std::string("cannot start the threads: ") + fehler.what());
    }
    while (!zensus->warten(Takt)) {
      if ((gefangen = signale.abholen())) {
        break;
      }
      anzeige.zeigen(zensus->fertig());
    }
  }
  if (gefangen) {
    Abbruch_aufraeumen();
    Am_signal_enden(*gefangen);
  }
  return endstaende;
}
