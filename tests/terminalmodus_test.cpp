#include "console/Terminalmodus.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace {

// A pseudo-terminal of its own: no controlling terminal of the test's, so
// nobody's job control applies and the program counts as in the foreground.
class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    haupt_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(haupt_, 0);
    ASSERT_EQ(::grantpt(haupt_), 0);
    ASSERT_EQ(::unlockpt(haupt_), 0);
    neben_ = ::open(::ptsname(haupt_), O_RDWR | O_NOCTTY);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    ASSERT_GE(neben_, 0);
    // Every flag the key-by-key mode must clear starts set, ECHONL too, which
    // a new terminal has off.
    termios modus{};
    ASSERT_EQ(::tcgetattr(neben_, &modus), 0);
    modus.c_lflag |= ECHO | ICANON | IEXTEN | ECHONL;
    ASSERT_EQ(::tcsetattr(neben_, TCSANOW, &modus), 0);
    ASSERT_EQ(::tcgetattr(neben_, &anfang_), 0);
    ASSERT_NE(anfang_.c_lflag & ECHONL, 0U);
  }
  void TearDown() override {
    Tastenmodus_ausschalten();
    ::close(neben_);
    ::close(haupt_);
  }
  [[nodiscard]] termios Jetzt() const {
    termios modus{};
    EXPECT_EQ(::tcgetattr(neben_, &modus), 0);
    return modus;
  }
  [[nodiscard]] bool Wie_am_anfang() const {
    const termios jetzt = Jetzt();
    return jetzt.c_lflag == anfang_.c_lflag && jetzt.c_iflag == anfang_.c_iflag && jetzt.c_oflag == anfang_.c_oflag &&
           jetzt.c_cc[VMIN] == anfang_.c_cc[VMIN] && jetzt.c_cc[VTIME] == anfang_.c_cc[VTIME];
  }

  int haupt_ = -1;
  int neben_ = -1;
  termios anfang_{};
};

TEST_F(Pty, TastenOhneEchoUndZurueck) {
  ASSERT_TRUE(Tastenmodus_einschalten(neben_));
  const termios roh = Jetzt();
  EXPECT_EQ(roh.c_lflag & (ECHO | ICANON | IEXTEN | ECHONL), 0U);
  // Ctrl-C and Ctrl-Z keep working; the output stays as the user has it.
  EXPECT_NE(roh.c_lflag & ISIG, 0U);
  EXPECT_EQ(roh.c_oflag, anfang_.c_oflag);
  EXPECT_EQ(roh.c_cc[VMIN], 1);
  EXPECT_EQ(roh.c_cc[VTIME], 0);

  Terminal_wiederherstellen();
  EXPECT_TRUE(Wie_am_anfang());
  // A resume takes the mode up again.
  Tastenmodus_erneuern();
  EXPECT_EQ(Jetzt().c_lflag & (ECHO | ICANON), 0U);
}

// Settings the user changes while the program is stopped (stty intr ^X at
// the shell) are the ones the end puts back; a resume that finds the mode
// still in place (nobody took the terminal back) keeps those of the start.
TEST_F(Pty, NachDemFortsetzenGeltenDieEinstellungenDesBenutzers) {
  ASSERT_TRUE(Tastenmodus_einschalten(neben_));
  Tastenmodus_erneuern();
  Terminal_wiederherstellen();
  termios benutzer = Jetzt();
  benutzer.c_cc[VINTR] = 0x18;
  ASSERT_EQ(::tcsetattr(neben_, TCSANOW, &benutzer), 0);
  Tastenmodus_erneuern();
  const termios roh = Jetzt();
  EXPECT_EQ(roh.c_lflag & (ECHO | ICANON), 0U);
  EXPECT_EQ(roh.c_cc[VINTR], 0x18);
  Tastenmodus_ausschalten();
  const termios danach = Jetzt();
  EXPECT_EQ(danach.c_cc[VINTR], 0x18);
  EXPECT_EQ(danach.c_lflag, anfang_.c_lflag);
}

// Stopped and resumed from outside with the terminal left in the mode (a
// shell that keeps a stopped job's settings): the start's settings stay the
// ones to put back.
TEST_F(Pty, FortsetzenImTastenmodusBehaeltDieAnfangseinstellungen) {
  ASSERT_TRUE(Tastenmodus_einschalten(neben_));
  Tastenmodus_erneuern();
  Tastenmodus_ausschalten();
  EXPECT_TRUE(Wie_am_anfang());
}

// After the normal end nothing switches any more, not even a late resume.
TEST_F(Pty, NachDemEndeBleibtEsZurueckgestellt) {
  ASSERT_TRUE(Tastenmodus_einschalten(neben_));
  Tastenmodus_ausschalten();
  EXPECT_TRUE(Wie_am_anfang());
  Tastenmodus_erneuern();
  EXPECT_TRUE(Wie_am_anfang());
}

TEST(Terminalmodus, KeinTerminalBleibtUnberuehrt) {
  std::array<int, 2> rohr{};
  ASSERT_EQ(::pipe(rohr.data()), 0);
  EXPECT_FALSE(Tastenmodus_einschalten(rohr[0]));
  ::close(rohr[0]);
  ::close(rohr[1]);
}

}  // namespace
