#include "plattform/Systemaufrufe.hpp"

#include <unistd.h>

#include <cstdio>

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
