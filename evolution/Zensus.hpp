#pragma once

// Every run there is, or a range of them. A run is fixed by its 16-bit seed,
// so a setting has 65536 runs; the census runs each one as the single run runs
// it (the same search, shown nowhere) and keeps how it ended. The runs are
// shared out over threads; each thread has its own store, random source and
// working space, made once and used for run after run, and each result lands
// in its seed's place, so the outcome is the same for any number of threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"
#include "evolution/Rangordnung.hpp"
#include "evolution/Suche.hpp"

inline constexpr int Saaten = 65536;

// The seeds erste to letzte, both included.
struct Saatbereich {
  int erste = 0;
  int letzte = Saaten - 1;

  [[nodiscard]] int anzahl() const { return letzte - erste + 1; }
  friend bool operator==(const Saatbereich&, const Saatbereich&) = default;
};

// The seeds of a range, in order.
std::vector<std::uint16_t> Saatliste(Saatbereich saaten);

// How a run ended: the best individual of its last generation, the
// smallest |result| the leading row had in any generation (0 is the first)
// with the first generation that had it, and the generations run after the
// first (fewer than the setting's where its stop rule ended it). A plain
// aggregate of numbers and arrays of numbers: the journal writes and reads it
// field by field without naming them, so a field added here needs nothing
// more there.
struct Endstand {
  Individuum gene{};
  float ergebnis = 0.0F;
  float bester_betrag = 0.0F;
  int beste_generation = 0;
  int generationen = 0;
};

// Starts a thread that runs arbeit. Throws std::system_error, as std::jthread
// does, when the system cannot start one.
using Threadstart = std::jthread (*)(std::function<void()> arbeit);
std::jthread Thread_starten(std::function<void()> arbeit);

// The threads a census of so many runs uses of those it may: one a run at
// most, so that no thread makes a store (or its watchers their notes) for
// nothing.
int Genutzte_threads(int threads, std::size_t laeufe);

class Zensus {
 public:
  // Asked by every thread before each run; true stops the census as
  // anhalten does. A thread that is running sees a reason to stop (a signal
  // waiting, say) at once, where one that waits for a processor would not.
  using Haltfrage = std::function<bool()>;
  // Told on the thread that ran it, right after a run has ended and its end
  // is in endstaende[index]: which run, and the number of that thread (its
  // beobachter's index). False stops the census as anhalten does.
  using Laufende = std::function<bool(std::size_t index, int thread)>;

  // Starts the runs of the seeds in saaten on Genutzte_threads of so many
  // threads; the end of saaten[i] goes to endstaende[i]. beobachter: none,
  // or one for each thread, which then sees every ranking of that thread's
  // runs, each run announced by its seed. When a thread cannot be started,
  // those already running are stopped and the error is thrown on. Every run
  // ranks its way (the benchmarks measure each).
  Zensus(const Parameter& parameter, std::span<const std::uint16_t> saaten, int threads, std::span<Endstand> endstaende,
         std::span<Beobachter* const> beobachter = {}, Threadstart starten = Thread_starten,
         Haltfrage vor_jedem_lauf = {}, Laufende nach_jedem_lauf = {}, Rangweg weg = Schnellster_rangweg());
  // Stops the runs under way and waits for every thread.
  ~Zensus();
  Zensus(const Zensus&) = delete;
  Zensus& operator=(const Zensus&) = delete;
  Zensus(Zensus&&) = delete;
  Zensus& operator=(Zensus&&) = delete;

  // Waits until every run is done, or at most so long; true when they are.
  bool warten(std::chrono::milliseconds hoechstens);
  // The runs done so far.
  [[nodiscard]] int fertig() const;
  // Whether a thread still runs: false once every run is done, or once the
  // census was stopped and every thread has seen it.
  [[nodiscard]] bool laeuft() const;
  // Stops the runs under way within a generation each; any thread may call it.
  void anhalten();

 private:
  void arbeiten(int thread, Beobachter* beobachter);
  void losgehen();
  void melden();

  Parameter parameter_;
  Rangweg weg_;
  std::span<const std::uint16_t> saaten_;
  Haltfrage vor_jedem_lauf_;
  Laufende nach_jedem_lauf_;
  std::span<Endstand> endstaende_;
  int block_;
  std::stop_source halt_;
  std::atomic<int> naechste_{0};
  std::atomic<int> fertig_{0};
  std::atomic<int> aktiv_{0};
  std::atomic<bool> los_{false};
  std::mutex mutex_;
  std::condition_variable gemeldet_;
  std::vector<std::jthread> threads_;
};
