#pragma once

#include <gtest/gtest.h>

#include "console/Konsole.hpp"
#include "console/Speicherbildschirm.hpp"

// Every phase writes its status label first, so every test of a phase needs a
// console; this one keeps the screen in memory for the test to read.
class MitBildschirm : public ::testing::Test {
 protected:
  void SetUp() override { Konsole_verwenden(bildschirm); }

  Speicherbildschirm bildschirm;
};
