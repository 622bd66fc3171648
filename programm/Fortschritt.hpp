#pragma once

// The census's progress for a person at the terminal: a line with a bar, the
// runs done, the share and the time left, drawn over itself.

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>

#include "console/Nichtblockierend.hpp"

// fertig of gesamt runs done, aus_dem_journal of them taken from the journal
// (the time left comes from the others, done in sekunden), in the locale's
// language. At most breite columns: in a narrow window the bar goes first,
// then the runs from the journal, then the time left, then the share, and
// what still does not fit is cut off.
std::string Fortschrittszeile(int fertig, int gesamt, double sekunden,
                              std::size_t breite = std::numeric_limits<std::size_t>::max(), int aus_dem_journal = 0);

// Shows the progress on a terminal where a person sees it, else nothing:
// through a channel of its own that never waits, so that a terminal that
// holds its output back (Ctrl-S) holds up no census and no signal; in the
// window's width, looked up each time; and only while the census's job has
// the terminal, so that a census sent on in the background (bg) never draws
// over the shell's prompt. A signal that ends the program takes the line
// away.
class Fortschrittsanzeige {
 public:
  // terminal: the descriptor the line goes to (standard error);
  // aus_dem_journal: the runs of gesamt done before, which count as done.
  Fortschrittsanzeige(int gesamt, int terminal, int aus_dem_journal = 0);
  Fortschrittsanzeige(const Fortschrittsanzeige&) = delete;
  Fortschrittsanzeige& operator=(const Fortschrittsanzeige&) = delete;
  Fortschrittsanzeige(Fortschrittsanzeige&&) = delete;
  Fortschrittsanzeige& operator=(Fortschrittsanzeige&&) = delete;
  ~Fortschrittsanzeige();

  // The line for so many runs done here, with blanks over what is left of a
  // longer line before it.
  void zeigen(int fertig);
  // The line blanked, the cursor at its start.
  void loeschen();

 private:
  // One column short of the window's width: a line that reached the last
  // column would leave the cursor waiting to wrap.
  [[nodiscard]] std::size_t platz() const;

  int gesamt_;
  int aus_dem_journal_;
  Nichtblockierender_kanal kanal_;
  std::size_t gezeigt_ = 0;
  std::chrono::steady_clock::time_point anfang_ = std::chrono::steady_clock::now();
};
