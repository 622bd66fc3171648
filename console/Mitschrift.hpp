#pragma once

// The run as plain lines, for output that is no terminal (a pipe, a file) or
// a terminal that cannot show the layout: clear and cursor moves write
// nothing, and every text becomes one line without its trailing blanks. The
// closing wait is only for a terminal: a pipe or a file gets the transcript
// and the end. A run paced for watching sends its lines before each pause,
// so that they arrive as the generations go by. A layout that follows the
// window's size is laid out for 80 by 25, and each of its pictures gives a
// line for every row that changed and is not blank.

#include <string>
#include <string_view>
#include <vector>

#include "console/Ausgabekanal.hpp"
#include "console/Konsole.hpp"
#include "console/Tastatur.hpp"

class Mitschrift final : public Konsole {
 public:
  // tasten: the closing wait, where a person watches; then every line leaves
  // at once. Without it the lines leave in large blocks and nothing waits.
  Mitschrift(Ausgabekanal& aus, Tastatur* tasten) : aus_(aus), tasten_(tasten) {}

  void loeschen() override { zeilen_.clear(); }
  void bewegen(int /*spalte*/, int /*zeile*/) override {}
  void schreiben(std::string_view text) override;
  void taste_abwarten() override;
  void pausieren(int millisekunden) override;
  // The key of the closing wait's kind; without one, the end of input.
  Tastendruck taste_lesen() override;
  void bild_zeigen() override;

 private:
  Ausgabekanal& aus_;
  Tastatur* tasten_;
  // The rows of the last picture.
  std::vector<std::string> zeilen_;
};
