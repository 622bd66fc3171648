#pragma once

// Bytes on their way to a file descriptor. Nothing leaves before senden(), so
// a cursor move and the text after it go out in one write(2). A write that
// fails throws Fehler ("cannot write standard output: ..."); the channel then
// writes nothing more, so that whatever is still unwound on the way out does
// not fail again.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "plattform/Uebersetzung.hpp"

class Ausgabekanal {
 public:
  // name: what the messages call the descriptor.
  explicit Ausgabekanal(int fd, std::string name = Uebersetzt("standard output")) : fd_(fd), name_(std::move(name)) {}

  void anhaengen(std::string_view text);
  void anhaengen(char zeichen);
  // Writes everything held, completing short and interrupted writes.
  void senden();
  [[nodiscard]] int fd() const { return fd_; }

 private:
  void schreiben_ganz(std::string_view text);

  int fd_;
  std::string name_;
  bool gescheitert_ = false;
  std::array<char, 16384> puffer_{};
  std::size_t belegt_ = 0;
};
