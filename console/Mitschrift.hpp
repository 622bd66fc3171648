#pragma once

// The run as plain lines, for output that is no terminal (a pipe, a file) or
// a terminal that cannot show the layout: clear and cursor moves write
// nothing, and every text becomes one line without its trailing blanks.

#include <string_view>

#include "console/Ausgabekanal.hpp"
#include "console/Konsole.hpp"
#include "console/Tastatur.hpp"

class Mitschrift final : public Konsole {
 public:
  // sofort: every line leaves at once (a person watches); else in large blocks.
  Mitschrift(Ausgabekanal& aus, bool sofort, Tastatur& tasten) : aus_(aus), sofort_(sofort), tasten_(tasten) {}

  void loeschen() override {}
  void bewegen(int /*spalte*/, int /*zeile*/) override {}
  void schreiben(std::string_view text) override;
  void taste_abwarten() override;

 private:
  Ausgabekanal& aus_;
  bool sofort_;
  Tastatur& tasten_;
};
