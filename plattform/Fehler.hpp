#pragma once

// How the program fails: every failure it can meet at run time (a file that
// cannot be written or read, threads that cannot start, a damaged input) is
// thrown as a Fehler with its message, one line without the program's name,
// from where it happens to main, which prints it and ends with status 1.
// Everything on the way out is unwound as on any other end: the terminal
// given back, temporary files removed. A bad command line is an Aufruffehler
// and ends with status 2.

#include <stdexcept>
#include <string>

class Fehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Aufruffehler : public Fehler {
 public:
  using Fehler::Fehler;
};

// A system call that failed: what was being done (may be empty) and the
// system's reason for the error number, which stays for whoever has to tell
// one reason from another.
class Systemfehler : public Fehler {
 public:
  Systemfehler(const std::string& was, int nummer);
  [[nodiscard]] int nummer() const { return nummer_; }

 private:
  int nummer_;
};
