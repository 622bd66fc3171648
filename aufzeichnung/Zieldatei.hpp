#pragma once

// A file the program writes (a CSV), opened before the work that fills it
// so that a bad name costs no run. How it is written depends on what the
// name is:
//
// - A regular file, or none yet, is written under a temporary name beside it
//   (see Zwischendatei.hpp), forced to the disk and only then renamed over
//   the name: a full disk, an I/O error, a file-size limit or a signal leave
//   the old file (or none) behind, never a truncated one. A replaced file
//   keeps its owner, group, permissions and access ACL, less any set-ID bit.
//   A link is followed to the file it names, also when that does not exist
//   yet (it is created there, as the shell's > does); the link stays.
// - Such a file that cannot be replaced without changing who may use it
//   (its owner or group cannot be given to a new file, or a sticky directory
//   keeps its name) or whose directory takes no new name is written in
//   place, as > writes it, but only at the end: the text waits in memory
//   until then, so that the old contents stay until the new ones are
//   complete; when the writing fails there, the file is emptied.
// - An existing file that > could not write is refused with its reason.
// - The program's own standard output or error (see Eigene_ausgabe.hpp) is
//   written through that descriptor, in order with the rest; a device or a
//   FIFO is written directly.
//
// Every failure throws Fehler: "cannot create NAME: reason" when the name
// cannot be written, "cannot write NAME: reason" when the writing fails; the
// file is then given up as by the destructor.
//
// The files of one command are completed together (Gemeinsam_abschliessen):
// all of them or none.

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plattform/Deskriptor.hpp"

class Zieldatei {
 public:
  static Zieldatei anlegen(const std::string& name);

  Zieldatei(const Zieldatei&) = delete;
  Zieldatei& operator=(const Zieldatei&) = delete;
  Zieldatei(Zieldatei&& andere) noexcept;
  Zieldatei& operator=(Zieldatei&&) = delete;
  // A file that was not completed is removed again (emptied, if written in
  // place).
  ~Zieldatei();

  void schreiben(std::string_view text);
  // Forces the text to the disk, closes and renames: Gemeinsam_abschliessen
  // of this file alone.
  void abschliessen();

  // For messages: the name as a message shows it, "standard output" for "-".
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  enum class Schreibart {
    // Under a temporary name, renamed at the end.
    Ersetzen,
    // The regular file itself.
    Vor_ort,
    // A descriptor of the program's own, a device, a FIFO.
    Direkt,
  };

  Zieldatei(std::string name, Schreibart art, Deskriptor fd, Deskriptor verzeichnis, std::string basis,
            std::string temporaer);
  static Zieldatei oeffnen(const std::string& name);
  static Zieldatei regulaer_oeffnen(const std::string& name, Deskriptor verzeichnis, const std::string& pfad,
                                    const std::string& basis, const struct stat* alt);
  friend void Gemeinsam_abschliessen(std::span<Zieldatei* const> dateien, const std::function<void()>& danach);

  [[noreturn]] void scheitern(const std::string& grund);
  void verwerfen();
  // The first step of the end, which can still be taken back: the text
  // complete on the disk under its temporary name (in place: written there
  // now, which cannot).
  void sichern();
  // The second: the temporary file takes the name.
  void umbenennen();

  std::string name_;
  Schreibart art_;
  Deskriptor fd_;
  // Ersetzen: the directory the file is in, its name there, and the
  // temporary name beside it.
  Deskriptor verzeichnis_;
  std::string basis_;
  std::string temporaer_;
  // Vor_ort: the text, until the end writes it.
  std::string wartend_;
  // Where a signal finds what to clean up, or -1.
  int platz_ = -1;
};

// Completes the files of one command together: every one of them on the disk
// under its temporary name (or written in place, or through its descriptor)
// before the first is renamed, then every rename and danach (the journal
// removed, say) with the signals held back, so that no signal ends the
// program between them. When one cannot be completed, none is: each is given
// up, and Fehler is thrown. Only a file written in place or through a
// descriptor has then already changed.
void Gemeinsam_abschliessen(std::span<Zieldatei* const> dateien, const std::function<void()>& danach = {});

// Where a name leads when a Zieldatei is made of it: the name itself, or the
// name its links lead to, also where no file stands there yet. Throws Fehler
// ("cannot create NAME: reason") where the links lead nowhere.
std::string Zielpfad(const std::string& name);

// Whether a Zieldatei of the name is a file the program makes: not a
// descriptor of its own, a device, a FIFO or a directory (a name that leads
// nowhere counts: anlegen says why).
bool Wird_datei(const std::string& name);

// Which file a name is, as far as two names can be told apart before either
// is written: its directory and its name there, and the file itself where it
// exists (its other hard links). Nothing for a name that stands for a
// descriptor of the program's own, a device, a FIFO, or that leads nowhere
// (Zieldatei::anlegen then says why).
struct Dateiort {
  dev_t verzeichnis_geraet = 0;
  ino_t verzeichnis_knoten = 0;
  std::string basis;
  bool vorhanden = false;
  dev_t geraet = 0;
  ino_t knoten = 0;
};
std::optional<Dateiort> Dateiort_von(const std::string& name);
bool Gleiche_datei(const Dateiort& a, const Dateiort& b);

// Removes the temporary files of the Zieldateien being written and empties
// those being written in place. Async-signal-safe: for a signal that ends
// the program.
void Zieldatei_aufraeumen();
