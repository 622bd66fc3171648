#pragma once

// The system calls whose failures the program has to survive, reached through
// one table. The program uses the real ones; a test points an entry at a fake
// of its own for as long as it needs a failure that the real system will not
// give on demand (a disk that fills at fsync, a short write, a descriptor that
// is not ready). Signal handlers call the system directly, never through it.

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

struct Systemaufrufe {
  ssize_t (*write)(int fd, const void* daten, std::size_t laenge);
  int (*poll)(pollfd* fds, nfds_t anzahl, int wartezeit_ms);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*renameat)(int alt_ort, const char* alt, int neu_ort, const char* neu);
};

// The table in use.
Systemaufrufe& System();

// Writes all of the text to fd through the table: short writes are
// completed, interrupted ones repeated, and a descriptor that is not ready
// (one handed over non-blocking) is waited for rather than spun on. Throws
// Fehler ("cannot write NAME: reason") when a call fails.
void Ganz_schreiben(int fd, std::string_view text, const std::string& name);

// For a test: the table as it was, put back when this goes.
class Systemaufrufe_merken {
 public:
  Systemaufrufe_merken() : gemerkt_(System()) {}
  ~Systemaufrufe_merken() { System() = gemerkt_; }
  Systemaufrufe_merken(const Systemaufrufe_merken&) = delete;
  Systemaufrufe_merken& operator=(const Systemaufrufe_merken&) = delete;
  Systemaufrufe_merken(Systemaufrufe_merken&&) = delete;
  Systemaufrufe_merken& operator=(Systemaufrufe_merken&&) = delete;

 private:
  Systemaufrufe gemerkt_;
};
