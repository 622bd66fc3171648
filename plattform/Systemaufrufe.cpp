/*
 * Holds the table of real system calls and writes whole texts through it, so tests can swap
 * entries.
 */
#include "plattform/Systemaufrufe.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "plattform/Fehler.hpp"
#include "plattform/Uebersetzung.hpp"

Systemaufrufe& System() {
  static Systemaufrufe tabelle{
      .write = ::write,
      .poll = ::poll,
      .fsync = ::fsync,
      .close = ::close,
      .renameat = ::renameat,
  };
  return tabelle;
}

void Ganz_schreiben(int fd, std::string_view text, const std::string& name) {
  while (!text.empty()) {
    const ssize_t geschrieben = System().write(fd, text.data(), text.size());
    if (geschrieben >= 0) {
      // A short write drops what went out and loops for the rest.
      text.remove_prefix(static_cast<std::size_t>(geschrieben));
      continue;
    }
    if (errno == EINTR) {
      continue;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd bereit{.fd = fd, .events = POLLOUT, .revents = 0};
      // Blocks without a time limit until fd accepts output; an interrupted poll also just retries
      // the write.
      if (System().poll(&bereit, 1, -1) >= 0 || errno == EINTR) {
        continue;
      }
    }
    throw Systemfehler(Einsetzen(Uebersetzt("cannot write %s"), {name}), errno);
  }
}
