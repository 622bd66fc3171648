#pragma once

// A file descriptor the program owns: closed when its owner goes, unless it
// was handed on.

#include <utility>

class Deskriptor {
 public:
  Deskriptor() = default;
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() { schliessen(); }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  Deskriptor(Deskriptor&& anderer) noexcept : fd_(anderer.freigeben()) {}
  Deskriptor& operator=(Deskriptor&& anderer) noexcept {
    if (this != &anderer) {
      schliessen();
      fd_ = anderer.freigeben();
    }
    return *this;
  }

  // -1 where there is none.
  [[nodiscard]] int fd() const { return fd_; }
  [[nodiscard]] bool offen() const { return fd_ >= 0; }
  // Handed on: the caller closes it from now on.
  int freigeben() { return std::exchange(fd_, -1); }
  void schliessen();

 private:
  int fd_ = -1;
};
