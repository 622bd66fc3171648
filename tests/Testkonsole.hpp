#pragma once

#include <gtest/gtest.h>

#include "console/Bildschirmanzeige.hpp"
#include "console/Speicherbildschirm.hpp"
#include "evolution/Lauf.hpp"

// Every phase announces itself first, so every test of a phase needs a run
// with a display; this one draws on a screen kept in memory for the test to
// read, with the classic parameters and a store of their size.
class MitBildschirm : public ::testing::Test {
 protected:
  Speicherbildschirm bildschirm;
  Bildschirmanzeige anzeige{bildschirm};
  Lauf lauf = Lauf_anlegen(Parameter{}, anzeige);
  Variablenfeld Variablen = Variablen_anlegen(Parameter{});
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(Parameter{});
};
