#pragma once

// The console of this process, made from the standard streams as found: the
// terminal's own screen where standard output is a terminal that can show the
// layout, a plain transcript everywhere else. Only where standard output is a
// terminal does it wait for a key, and only where standard input is one as
// well does it switch to keys without echo, once everything else is set up.

#include <optional>

#include "console/Ausgabekanal.hpp"
#include "console/Konsole.hpp"
#include "console/Mitschrift.hpp"
#include "console/Tastatur.hpp"
#include "console/Terminal.hpp"

class Systemkonsole {
 public:
  Systemkonsole();
  Systemkonsole(const Systemkonsole&) = delete;
  Systemkonsole& operator=(const Systemkonsole&) = delete;
  Systemkonsole(Systemkonsole&&) = delete;
  Systemkonsole& operator=(Systemkonsole&&) = delete;
  // Ends the screen, sends what is left and gives the terminal back as it was.
  ~Systemkonsole();

  Konsole& konsole();

 private:
  Ausgabekanal aus_;
  std::optional<Tastatur> tasten_;
  std::optional<Terminalbildschirm> bildschirm_;
  std::optional<Mitschrift> mitschrift_;
};
