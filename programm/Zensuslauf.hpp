#pragma once

// The census: the mode of --all-seeds, and the machinery it shares with a
// sweep: the runs on their threads, their journal, the progress line for a
// person at the terminal, and the signals that stop it.

#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "aufzeichnung/Journal.hpp"
#include "aufzeichnung/Konvergenz.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"
#include "evolution/Zensus.hpp"
#include "programm/Kommandozeile.hpp"

// The number of processors online, at least 1 and at most the most threads
// --jobs allows.
int Prozessoren();

// The signals that end the program from outside, blocked in every thread
// while this lives (the census's threads inherit the mask) and taken by the
// main thread in its own time: the runs stop, the journal is made durable,
// what the census found so far is printed, and only then the program ends of
// the signal. Those ignored at the start stay out: they stay ignored.
class Signale_gesperrt {
 public:
  Signale_gesperrt();
  ~Signale_gesperrt();
  Signale_gesperrt(const Signale_gesperrt&) = delete;
  Signale_gesperrt& operator=(const Signale_gesperrt&) = delete;
  Signale_gesperrt(Signale_gesperrt&&) = delete;
  Signale_gesperrt& operator=(Signale_gesperrt&&) = delete;

  // A signal that came meanwhile, or nothing.
  [[nodiscard]] std::optional<int> abholen() const;
  // Whether one of them waits, without taking it: any thread may ask.
  [[nodiscard]] bool wartet() const;

 private:
  sigset_t menge_;
  sigset_t vorher_{};
};

// What a census is to run.
struct Zensusauftrag {
  Parameter parameter;
  // The seeds to run, and where their ends go, one for each.
  std::span<const std::uint16_t> saaten;
  std::span<Endstand> endstaende;
  int threads = 1;
  // None, or one for each of Genutzte_threads (see Zensus).
  std::span<Beobachter* const> beobachter;
  // After each run, on its thread (see Zensus::Laufende).
  Zensus::Laufende nach_jedem_lauf;
  // The journal, made durable every few seconds, or none.
  Journal* journal = nullptr;
  // For the progress line: the runs of the whole census, and those of them
  // taken from the journal.
  int gesamt = 0;
  int aus_dem_journal = 0;
};

// Runs the seeds of the auftrag. Gives the signal from outside that stopped
// them (within a generation), or nothing once every run is done. Throws
// Fehler when the threads cannot all be started, once those already started
// have stopped, and when the journal cannot be written.
std::optional<int> Zensus_durchfuehren(const Zensusauftrag& auftrag, const Signale_gesperrt& signale);

// The runs of one census so far, by seed (index: seed - the first seed).
struct Zensusstand {
  std::vector<Endstand> endstaende;
  std::vector<bool> fertig;
  // With the convergence: the notes of each thread that ran runs, and of the
  // runs taken from the journal.
  std::vector<std::unique_ptr<Konvergenzsammler>> sammler;
};

Zensusstand Leerer_zensusstand(Saatbereich saaten);

// What Fehlende_laufen runs: the seeds of saaten that the stand lacks, each
// written to the journal (if any) as the run of the sweep's value with that
// index (0 in a census), with its convergence where je_generation.
struct Zensusplan {
  Parameter parameter;
  Saatbereich saaten;
  int jobs = 1;
  int wert = 0;
  bool je_generation = false;
  Journal* journal = nullptr;
};

// Runs what the stand lacks and adds it; gives the signal from outside that
// cut the census short, after which the stand holds the runs that had ended.
std::optional<int> Fehlende_laufen(const Zensusplan& plan, Zensusstand& stand, const Signale_gesperrt& signale);

// Completes the files of a command together and removes the journal with
// them; throws Fehler where they could not be completed.
void Zusammen_abschliessen(std::span<Zieldatei* const> dateien, std::optional<Journal>& journal);

// Ends the program of a signal taken from outside, once the census has
// stopped: what it found so far on standard output (where that is a
// terminal, as much as it takes without waiting), then the cleanups (the
// journal made durable), then the signal.
[[noreturn]] void Unterbrochen_enden(int signal, const std::string& bericht);

// Where the journal of a census or sweep goes: beside the first of its
// output files (--csv, then --per-generation) that is a file; nothing where
// none is. Throws Aufruffehler for two options that name one file (or one
// the other's journal), and for --resume without a file to keep a journal
// beside.
std::optional<std::string> Journal_neben_den_ausgaben(const Optionen& optionen);

// A line on standard error that says how many runs of gesamt a census or
// sweep took from its journal, where it took any.
void Fortsetzung_melden(const Journal& journal, long long gesamt);

// The mode: every seed of the options' range, its summary on standard output,
// its CSV and its convergence where asked for.
void Alle_saaten(const Optionen& optionen);
