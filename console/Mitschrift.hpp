#pragma once

// The run as plain lines, for output that is no terminal (a pipe, a file) or
// a terminal that cannot show the layout: clear and cursor moves write
// nothing, and every text becomes one line without its trailing blanks. The
// closing wait is only for a terminal: a pipe or a file gets the transcript
// and the end. A run paced for watching sends its lines before each pause,
// so that they arrive as the generations go by.

#include <string_view>

#include "console/Ausgabekanal.hpp"
#include "console/Konsole.hpp"
#include "console/Tastatur.hpp"

class Mitschrift final : public Konsole {
 public:
  // tasten: the closing wait, where a person watches; then every line leaves
  // at once. Without it the lines leave in large blocks and nothing waits.
  Mitschrift(Ausgabekanal& aus, Tastatur* tasten) : aus_(aus), tasten_(tasten) {}

  void loeschen() override {}
  void bewegen(int /*spalte*/, int /*zeile*/) override {}
  void schreiben(std::string_view text) override;
  void taste_abwarten() override;
  void pausieren(int millisekunden) override;

 private:
  Ausgabekanal& aus_;
  Tastatur* tasten_;
};
