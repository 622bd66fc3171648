#pragma once

// The console of this process, made from the standard streams as found: the
// terminal's own screen where standard output is a terminal that can show the
// layout, a plain transcript everywhere else. Only where standard output is a
// terminal does it wait for a key, and only where standard input is one as
// well does it switch to keys without echo, once everything else is set up.
// It relies on the program's signals being set up (Signale_einrichten).

#include <optional>
#include <string_view>

#include "console/Ausgabekanal.hpp"
#include "console/Konsole.hpp"
#include "console/Mitschrift.hpp"
#include "console/Tastatur.hpp"
#include "console/Terminal.hpp"

class Systemkonsole {
 public:
  // grenze: the least window of the screen's layout; a terminal whose window
  // is smaller at the start gets the transcript.
  explicit Systemkonsole(const Layoutgrenze& grenze = Klassisches_layout());
  Systemkonsole(const Systemkonsole&) = delete;
  Systemkonsole& operator=(const Systemkonsole&) = delete;
  Systemkonsole(Systemkonsole&&) = delete;
  Systemkonsole& operator=(Systemkonsole&&) = delete;
  // Gives the terminal back as it was.
  ~Systemkonsole();

  Konsole& konsole();

  // Sends what the console holds back (a transcript into a pipe leaves in
  // large blocks), so that whatever else is written next comes after it.
  void senden();

  // The normal end: the screen ended with the given line below it, and what
  // is left sent. False where there is no screen to show the line on (a
  // transcript).
  bool abschliessen(std::string_view zeile);

 private:
  Ausgabekanal aus_;
  std::optional<Tastatur> tasten_;
  std::optional<Terminalbildschirm> bildschirm_;
  std::optional<Mitschrift> mitschrift_;
};
