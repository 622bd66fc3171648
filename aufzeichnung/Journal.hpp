#pragma once

// The journal of a census or a sweep: every run that has ended, kept beside
// the census's output, so that a census cut short (by any signal, SIGKILL, or
// a machine that stops) keeps every run that had ended, and the same command
// with --resume runs only the rest.
//
// The file, NAME.journal beside the output NAME, is a line that says what it
// is, then records, each its length (4 bytes), its contents and a CRC-32 of
// both (4 bytes), numbers little-endian. The first record says what the
// journal belongs to (Journalkennung, as text); every further one is a run
// that ended: which value of a sweep and which seed, its Endstand field by
// field, and with per-generation figures what the convergence needs of it. A
// record is written as soon as its run ends and is durable (fsync) every few
// seconds, at every signal that ends the program and at the end. What a
// crash leaves of the last record is ignored; damage anywhere else, or a
// journal of another census, is refused and the file left as it is.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "aufzeichnung/Konvergenz.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"
#include "plattform/Deskriptor.hpp"

// What a journal belongs to: the whole setting, the seeds, a sweep's values,
// and whether per-generation figures are kept. Its text is the journal's
// first record.
struct Journalkennung {
  Parameter parameter;
  Saatbereich saaten;
  // A sweep as NAME:FROM:TO:STEP, and how many values it has; empty and 1
  // for a census.
  std::string durchlauf;
  int werte = 1;
  bool je_generation = false;
};

std::string Kennungstext(const Journalkennung& kennung);

// A run as its record has it.
struct Journaleintrag {
  // The index of the sweep's value (0 in a census).
  int wert = 0;
  std::uint16_t saat = 0;
  Endstand ende;
  // Only with per-generation figures.
  Laufkonvergenz konvergenz;
};

// The record of a run, and the run from a record's contents (false where they
// are no such record of this kennung).
std::string Eintrag_schreiben(int wert, std::uint16_t saat, const Endstand& ende, const Laufkonvergenz* konvergenz);
bool Eintrag_lesen(std::string_view inhalt, const Journalkennung& kennung, Journaleintrag& eintrag);

// The journal's name for an output file: NAME.journal, where NAME is the file
// the output's name leads to (its links followed).
std::string Journalname(const std::string& ausgabe);

class Journal {
 public:
  // Told of every run read from the journal; false where the run cannot be
  // (a seed twice), which makes the journal damaged.
  using Leser = std::function<bool(const Journaleintrag&)>;

  // Without fortsetzen: a new journal; one that is there already is refused
  // (it holds the runs of a census cut short). With fortsetzen: the journal
  // that is there, every run in it given to lesen, continued from its end; a
  // new one where there is none. Throws Fehler, one line, and leaves the file
  // as it is, for a journal of another census, a damaged one, or one that
  // another process is writing.
  Journal(std::string name, const Journalkennung& kennung, bool fortsetzen, const Leser& lesen);
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  Journal(Journal&&) = delete;
  Journal& operator=(Journal&&) = delete;
  // Made durable; removed where it holds no run.
  ~Journal();

  // Appends the record of a run that has ended, at once, from any thread:
  // after SIGKILL it is there, after a machine's stop once sichern has run.
  // False when it cannot be written; pruefen then tells why.
  bool eintragen(int wert, std::uint16_t saat, const Endstand& ende, const Laufkonvergenz* konvergenz);
  // Throws Fehler when a record could not be written.
  void pruefen() const;
  // Forces the records to the disk.
  void sichern();
  // The outputs are complete: the journal goes.
  void entfernen();

  [[nodiscard]] const std::string& name() const { return name_; }
  // The runs read from it at the start.
  [[nodiscard]] long long gelesen() const { return gelesen_; }

 private:
  void anlegen(const std::string& kennung);
  void fortsetzen(const Journalkennung& kennung, const Leser& lesen);

  std::string name_;
  std::string gezeigt_;
  Deskriptor verzeichnis_;
  std::string basis_;
  Deskriptor fd_;
  long long gelesen_ = 0;
  std::mutex mutex_;
  std::string fehler_;
  std::atomic<bool> gescheitert_{false};
};

// For a signal that ends the program: the journal being written made
// durable, or removed where it holds no run. Async-signal-safe.
void Journal_aufraeumen();
