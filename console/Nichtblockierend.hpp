#pragma once

// A second descriptor to a terminal, opened non-blocking, for the writes that
// must never wait: those of a signal handler and the census's progress line.
// While the terminal holds its output back (Ctrl-S) or another thread is in
// the middle of a write, such a write gives up at once instead of waiting.

#include <string_view>

#include "plattform/Deskriptor.hpp"

class Nichtblockierender_kanal {
 public:
  // terminal_fd: a descriptor of the terminal; where it is none, or the
  // terminal cannot be opened anew, the channel has no descriptor.
  explicit Nichtblockierender_kanal(int terminal_fd);

  // -1 where there is none.
  [[nodiscard]] int fd() const { return fd_.fd(); }

 private:
  Deskriptor fd_;
};

// Writes as much of the text as fd takes without waiting; false when not all
// of it went. Async-signal-safe.
bool Ohne_warten_schreiben(int fd, std::string_view text);
