#pragma once

// How a run on the screen is paced after each generation's panel: a pause
// for a person to watch (--delay), or a wait for a key (--step). While it
// steps, Space or Enter runs one more generation, c runs on to the end at
// the pause's pace, and q ends the run there, as the closing key would;
// other keys are passed over. The end of input ends the stepping.

#include <stop_token>

#include "console/Konsole.hpp"

class Takt {
 public:
  Takt(int verzoegerung_ms, bool schrittweise) : verzoegerung_ms_(verzoegerung_ms), schrittweise_(schrittweise) {}

  // After the panel of a generation; letzte: the last one, after which the
  // closing wait comes instead of a step.
  void nach_panel(Konsole& konsole, bool letzte);

  // Whether the run waits for a key after each panel, which a hint on the
  // screen then says.
  [[nodiscard]] bool schrittweise() const { return schrittweise_; }
  // Whether the run pauses after each panel instead.
  [[nodiscard]] bool pausiert() const { return !schrittweise_ && verzoegerung_ms_ > 0; }
  // Whether q ended the run: no generation follows, and the closing wait is
  // over as well.
  [[nodiscard]] bool beendet() const { return halt_.stop_requested(); }
  // For the run, which asks it once a generation whether to stop.
  [[nodiscard]] std::stop_token halt() const { return halt_.get_token(); }

 private:
  int verzoegerung_ms_;
  bool schrittweise_;
  std::stop_source halt_;
};
