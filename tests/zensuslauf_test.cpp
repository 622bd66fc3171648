#include <gtest/gtest.h>

#include <array>
#include <string>

#include "programm/Fortschritt.hpp"

namespace {

// In a narrow window the line gives up its parts one by one, and never
// exceeds the room it has.
TEST(Fortschritt, ZeilePasstInDieBreite) {
  struct Fall {
    std::size_t breite;
    const char* zeile;
  };
  const std::array faelle{
      Fall{79, "[######..................] 16384/65536 runs  25%  0:05 left"},
      Fall{59, "[######..................] 16384/65536 runs  25%  0:05 left"},
      Fall{58, "16384/65536 runs  25%  0:05 left"},
      Fall{32, "16384/65536 runs  25%  0:05 left"},
      Fall{31, "16384/65536 runs  25%"},
      Fall{21, "16384/65536 runs  25%"},
      Fall{20, "16384/65536 runs"},
      Fall{9, "16384/655"},
      Fall{0, ""},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(Fortschrittszeile(16384, 65536, 1.5, fall.breite), fall.zeile) << "width " << fall.breite;
  }
}

}  // namespace
