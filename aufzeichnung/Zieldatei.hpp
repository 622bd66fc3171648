#pragma once

// A file the program writes (a CSV), opened before the work that fills it
// so that a bad name costs no run. How it is written depends on what the
// name is:
//
// - A regular file, or none yet, is written under a temporary name beside it
//   (see Zwischendatei.hpp), forced to the disk and only then renamed over
//   the name: a full disk, an I/O error, a file-size limit or a signal leave
//   the old file (or none) behind, never a truncated one. A replaced file
//   keeps its owner, group and permissions, less any set-ID bit. A link is
//   followed to the file it names, also when that does not exist yet (it is
//   created there, as the shell's > does); the link stays.
// - Such a file that cannot be replaced without changing who may use it
//   (its owner or group cannot be given to a new file, it has an access ACL,
//   or a sticky directory keeps its name) or whose directory takes no new
//   name is written in place, as > does: emptied when it is opened, and
//   emptied again when the writing fails.
// - An existing file that > could not write is refused with its reason.
// - The program's own standard output or error (see Eigene_ausgabe.hpp) is
//   written through that descriptor, in order with the rest; a device or a
//   FIFO is written directly.
//
// Every failure throws Fehler: "cannot create NAME: reason" when the name
// cannot be written, "cannot write NAME: reason" when the writing fails; the
// file is then given up as by the destructor.

#include <sys/stat.h>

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
  // Forces the text to the disk, closes and renames.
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
  [[noreturn]] void scheitern(const std::string& grund);
  void verwerfen();

  std::string name_;
  Schreibart art_;
  Deskriptor fd_;
  // Ersetzen: the directory the file is in, its name there, and the
  // temporary name beside it.
  Deskriptor verzeichnis_;
  std::string basis_;
  std::string temporaer_;
  // Where a signal finds what to clean up, or -1.
  int platz_ = -1;
};

// Removes the temporary files of the Zieldateien being written and empties
// those being written in place. Async-signal-safe: for a signal that ends
// the program.
void Zieldatei_aufraeumen();
