#pragma once

// Bytes on their way to a file descriptor. Nothing leaves before senden(), so
// a cursor move and the text after it go out in one write(2). A write that
// fails throws Ausgabefehler; the channel then writes nothing more, so that
// whatever is still unwound on the way out does not fail again.

#include <array>
#include <cstddef>
#include <string_view>
#include <system_error>

class Ausgabefehler : public std::system_error {
 public:
  Ausgabefehler(int fehler, int fd) : std::system_error(fehler, std::generic_category()), fd_(fd) {}
  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_;
};

class Ausgabekanal {
 public:
  explicit Ausgabekanal(int fd) : fd_(fd) {}

  void anhaengen(std::string_view text);
  void anhaengen(char zeichen);
  // Writes everything held, completing short and interrupted writes.
  void senden();
  [[nodiscard]] int fd() const { return fd_; }

 private:
  void schreiben_ganz(std::string_view text);

  int fd_;
  bool gescheitert_ = false;
  std::array<char, 16384> puffer_{};
  std::size_t belegt_ = 0;
};
