#pragma once

// A file that appears under its name complete or not at all. It is written
// under a temporary name beside the final one, forced to the disk, and only
// then renamed over the name, so that a full disk, an I/O error or a signal
// leaves the old file (or none) behind, never a truncated one. A name that is
// no regular file (a device such as /dev/null, a FIFO) cannot be swapped, so
// it is written directly.

#include <optional>
#include <string>
#include <string_view>

class Zieldatei {
 public:
  // Opens the file to be written: the temporary file beside a regular file,
  // the name itself otherwise. Nothing, with the reason in fehler, when
  // neither can be opened.
  static std::optional<Zieldatei> anlegen(const std::string& name, std::string& fehler);

  Zieldatei(const Zieldatei&) = delete;
  Zieldatei& operator=(const Zieldatei&) = delete;
  Zieldatei(Zieldatei&& andere) noexcept;
  Zieldatei& operator=(Zieldatei&&) = delete;
  // A file that was not completed is removed again.
  ~Zieldatei();

  // False, with the reason in fehler, when the text could not be written whole.
  bool schreiben(std::string_view text, std::string& fehler);
  // Flushes, closes and renames. False, with the reason, when any of it fails;
  // the temporary file is then gone.
  bool abschliessen(std::string& fehler);

  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  Zieldatei(std::string name, std::string ziel, std::string temporaer, int fd);
  void verwerfen();

  // As given, for messages.
  std::string name_;
  // The file that takes the text in the end: the name, or where its link leads.
  std::string ziel_;
  // Empty when the name itself is written.
  std::string temporaer_;
  int fd_;
};

// Removes the temporary file of the Zieldatei being written, if there is one.
// Async-signal-safe: for a signal that ends the program.
void Zieldatei_aufraeumen();
