#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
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
  // Runs taken from the journal: said after the runs, given up right after
  // the bar, and left out of the time left, which the runs done here tell.
  const std::array mit_journal{
      Fall{83, "[######..................] 16384/65536 runs (8192 from the journal)  25%  0:09 left"},
      Fall{82, "16384/65536 runs (8192 from the journal)  25%  0:09 left"},
      Fall{56, "16384/65536 runs (8192 from the journal)  25%  0:09 left"},
      Fall{55, "16384/65536 runs  25%  0:09 left"},
  };
  for (const Fall& fall : mit_journal) {
    EXPECT_EQ(Fortschrittszeile(16384, 65536, 1.5, fall.breite, 8192), fall.zeile) << "width " << fall.breite;
  }
}

// What the terminal received so far.
std::string Empfangen(int haupt) {
  std::string text;
  std::array<char, 256> puffer{};
  pollfd bereit{.fd = haupt, .events = POLLIN, .revents = 0};
  while (::poll(&bereit, 1, 100) > 0) {
    const ssize_t gelesen = ::read(haupt, puffer.data(), puffer.size());
    if (gelesen <= 0) {
      break;
    }
    text.append(puffer.data(), static_cast<std::size_t>(gelesen));
  }
  return text;
}

// Each line covers the one before: where the window narrows and the line
// gets shorter, blanks cover what is left of the longer one in the window.
TEST(Fortschritt, ZeileUeberdecktDieVorige) {
  const int haupt = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(haupt, 0);
  ASSERT_EQ(::grantpt(haupt), 0);
  ASSERT_EQ(::unlockpt(haupt), 0);
  const int neben = ::open(::ptsname(haupt), O_RDWR | O_NOCTTY);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  ASSERT_GE(neben, 0);
  const auto fenster = [neben](unsigned short spalten) {
    const winsize groesse{.ws_row = 25, .ws_col = spalten, .ws_xpixel = 0, .ws_ypixel = 0};
    ASSERT_EQ(::ioctl(neben, TIOCSWINSZ, &groesse), 0);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  };
  {
    fenster(80);
    Fortschrittsanzeige anzeige(100, neben);
    anzeige.zeigen(50);
    const std::string breit = Empfangen(haupt);
    ASSERT_TRUE(breit.starts_with("\r[############............]  50/100 runs  50%")) << breit;
    fenster(40);
    anzeige.zeigen(60);
    const std::string schmal = Empfangen(haupt);
    EXPECT_TRUE(schmal.starts_with("\r 60/100 runs  60%")) << schmal;
    EXPECT_EQ(schmal.size(), 1U + 39U) << schmal;
    EXPECT_EQ(schmal.find_last_not_of(' '), std::string(" 60/100 runs  60%  0:00 left").size()) << schmal;
  }
  // Gone at the end: blanks over the line, the cursor at its start.
  EXPECT_EQ(Empfangen(haupt), "\r" + std::string(39, ' ') + "\r");
  ::close(neben);
  ::close(haupt);
}

}  // namespace
