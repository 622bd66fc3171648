#include "programm/Zensuslauf.hpp"

#include <pthread.h>
#include <sys/ioctl.h>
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
#include "console/Nichtblockierend.hpp"
#include "console/Terminalmodus.hpp"
#include "plattform/Signale.hpp"
#include "plattform/Fehler.hpp"
#include "programm/Fortschritt.hpp"
#include "programm/Kommandozeile.hpp"

namespace {

// How often the progress line is drawn anew and the signals are looked at.
constexpr std::chrono::milliseconds Takt{100};

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
// For a signal handler: where the progress line stands and how wide it is.
std::atomic<int> fortschritt_fd{-1};
std::atomic<std::size_t> fortschritt_breite{0};
std::atomic<bool> wegnehmen_vorgemerkt{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

constexpr std::array<char, 64> Leer = [] {
  std::array<char, 64> leer{};
  leer.fill(' ');
  return leer;
}();

// The progress line blanked and the cursor back at its start, as far as the
// terminal takes it without waiting. Async-signal-safe.
void Leeren(int fd, std::size_t breite) {
  bool weiter = Ohne_warten_schreiben(fd, "\r");
  for (std::size_t rest = breite; weiter && rest > 0;) {
    const std::size_t stueck = std::min(rest, Leer.size());
    weiter = Ohne_warten_schreiben(fd, {Leer.data(), stueck});
    rest -= stueck;
  }
  if (weiter) {
    Ohne_warten_schreiben(fd, "\r");
  }
}

// A cleanup for the program's abnormal ends.
void Fortschritt_wegnehmen() {
  const int fd = fortschritt_fd.load();
  const std::size_t breite = fortschritt_breite.load();
  if (fd >= 0 && breite > 0 && Im_vordergrund(fd)) {
    Leeren(fd, breite);
  }
}

// Shows the progress on standard error where a person sees it, else nothing:
// through a channel of its own that never waits, so that a terminal that
// holds its output back (Ctrl-S) holds up no census and no signal; in a
// window's width, looked up each time; and only while the census's job has
// the terminal, so that a census sent on in the background (bg) never draws
// over the shell's prompt.
class Fortschrittsanzeige {
 public:
  explicit Fortschrittsanzeige(int gesamt) : gesamt_(gesamt), kanal_(STDERR_FILENO) {
    if (kanal_.fd() < 0) {
      return;
    }
    if (!wegnehmen_vorgemerkt.exchange(true)) {
      Beim_abbruch(Fortschritt_wegnehmen);
    }
    fortschritt_fd.store(kanal_.fd());
  }
  Fortschrittsanzeige(const Fortschrittsanzeige&) = delete;
  Fortschrittsanzeige& operator=(const Fortschrittsanzeige&) = delete;
  Fortschrittsanzeige(Fortschrittsanzeige&&) = delete;
  Fortschrittsanzeige& operator=(Fortschrittsanzeige&&) = delete;
  ~Fortschrittsanzeige() {
    loeschen();
    fortschritt_fd.store(-1);
  }

  void zeigen(int fertig) {
    if (kanal_.fd() < 0 || !Im_vordergrund(kanal_.fd())) {
      return;
    }
    const std::size_t platz = Platz();
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang_).count();
    const std::string zeile = Fortschrittszeile(fertig, gesamt_, sekunden, platz);
    // Blanks over what is left of a longer line before it.
    const std::size_t breite = std::max(zeile.size(), std::min(gezeigt_, platz));
    const std::string text = "\r" + zeile + std::string(breite - zeile.size(), ' ');
    // Whatever part of it went, the line now covers at most that width.
    gezeigt_ = breite;
    fortschritt_breite.store(gezeigt_);
    Ohne_warten_schreiben(kanal_.fd(), text);
  }

  void loeschen() {
    if (kanal_.fd() >= 0 && gezeigt_ > 0 && Im_vordergrund(kanal_.fd())) {
      Leeren(kanal_.fd(), std::min(gezeigt_, Platz()));
    }
    gezeigt_ = 0;
    fortschritt_breite.store(0);
  }

 private:
  // One column short of the window's width: a line that reached the last
  // column would leave the cursor waiting to wrap.
  [[nodiscard]] std::size_t Platz() const {
    winsize fenster{};
    // ioctl is variadic by its nature.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    if (::ioctl(kanal_.fd(), TIOCGWINSZ, &fenster) == 0 && fenster.ws_col > 1) {
      return static_cast<std::size_t>(fenster.ws_col) - 1;
    }
    return Fortschrittszeile(gesamt_, gesamt_, 0.0).size();
  }

  int gesamt_;
  Nichtblockierender_kanal kanal_;
  std::size_t gezeigt_ = 0;
  std::chrono::steady_clock::time_point anfang_ = std::chrono::steady_clock::now();
};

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
    Fortschrittsanzeige anzeige(saaten.anzahl());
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
