/*
 * Closes the owned descriptor once; -1 afterwards makes repeats harmless.
 */
#include "plattform/Deskriptor.hpp"

#include <unistd.h>

void Deskriptor::schliessen() {
  if (fd_ >= 0) {
    ::close(std::exchange(fd_, -1));
  }
}
