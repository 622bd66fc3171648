#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <array>
#include <string>

// A pipe that stands in for what a descriptor of the program may be: the
// pipe or file standard output goes to, a standard input typed into.
class Rohr {
 public:
  Rohr() { EXPECT_EQ(::pipe(enden_.data()), 0); }
  ~Rohr() {
    for (const int fd : enden_) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  Rohr(const Rohr&) = delete;
  Rohr& operator=(const Rohr&) = delete;
  Rohr(Rohr&&) = delete;
  Rohr& operator=(Rohr&&) = delete;

  [[nodiscard]] int lesen() const { return enden_[0]; }
  [[nodiscard]] int schreiben() const { return enden_[1]; }

  // Closes one end early: the reader (a pipe whose reader went away) or the
  // writer (the end of input).
  void lesen_schliessen() { Schliessen(enden_[0]); }
  void schreiben_schliessen() { Schliessen(enden_[1]); }

  // Everything, up to the end: the writing end is closed first.
  std::string alles() {
    schreiben_schliessen();
    std::string inhalt;
    std::array<char, 4096> puffer{};
    ssize_t n = 0;
    while ((n = ::read(enden_[0], puffer.data(), puffer.size())) > 0) {
      inhalt.append(puffer.data(), static_cast<std::size_t>(n));
    }
    return inhalt;
  }

  // What has arrived so far.
  std::string bisher() {
    std::string inhalt;
    std::array<char, 4096> puffer{};
    while (!leer()) {
      const ssize_t n = ::read(enden_[0], puffer.data(), puffer.size());
      if (n <= 0) {
        break;
      }
      inhalt.append(puffer.data(), static_cast<std::size_t>(n));
    }
    return inhalt;
  }

  [[nodiscard]] bool leer() const {
    pollfd da{.fd = enden_[0], .events = POLLIN, .revents = 0};
    return ::poll(&da, 1, 0) != 1;
  }

 private:
  static void Schliessen(int& fd) {
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  }

  std::array<int, 2> enden_{-1, -1};
};
