#pragma once

// A failure the program reports on one line of standard error and ends on
// with status 1: a file that cannot be written or read, threads that cannot
// start. Thrown, so that everything on the way out is unwound as on any
// other end: the terminal given back, temporary files removed.

#include <stdexcept>

class Programmfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
