#pragma once

// Bytes on their way to a file descriptor. Nothing leaves before senden(), so
// a cursor move and the text after it go out in one write(2). A write that
// fails ends the program (status 1) with the terminal restored and one line
// on standard error: the screen is the program's only output, so there is
// nothing left worth running for.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class Ausgabekanal {
 public:
  explicit Ausgabekanal(int fd) : fd_(fd) {}

  void anhaengen(std::string_view text);
  void anhaengen(char zeichen);
  // Writes everything held, completing short and interrupted writes.
  void senden();

 private:
  void schreiben_ganz(std::string_view text);

  int fd_;
  std::array<char, 16384> puffer_{};
  std::size_t belegt_ = 0;
};

[[noreturn]] void Ausgabe_gescheitert(int fehler);

// Gives the terminal back as it was, says on one line of standard error what
// went wrong, and ends the program with status 1.
[[noreturn]] void Mit_fehler_beenden(const std::string& meldung);
