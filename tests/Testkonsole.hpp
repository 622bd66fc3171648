#pragma once

#include <gtest/gtest.h>

#include "console/Speicherbildschirm.hpp"
#include "evolution/Lauf.hpp"

// Every phase writes its status label first, so every test of a phase needs a
// run with a console; this one keeps the screen in memory for the test to read.
class MitBildschirm : public ::testing::Test {
 protected:
  Speicherbildschirm bildschirm;
  Lauf lauf{.zufall = {}, .konsole = bildschirm};
};
