#pragma once

// Reading the one key that ends the run. A key press may arrive as several
// bytes (an escape sequence, a UTF-8 character); all of them are taken, so
// none is left over for the shell, and nothing typed after them is touched.

#include <optional>

// Where the bytes of a key come from: the next byte, waiting at most
// wartezeit_ms (or for ever when negative); nothing at the end of input, on
// an error, or when the time is up.
class Tastenquelle {
 public:
  Tastenquelle() = default;
  Tastenquelle(const Tastenquelle&) = delete;
  Tastenquelle& operator=(const Tastenquelle&) = delete;
  Tastenquelle(Tastenquelle&&) = delete;
  Tastenquelle& operator=(Tastenquelle&&) = delete;
  virtual ~Tastenquelle() = default;

  virtual std::optional<unsigned char> lesen(int wartezeit_ms) = 0;
};

// How long the rest of a key press may lag behind its first byte.
inline constexpr int Nachzuegler_ms = 100;

// Takes one whole key press from the source.
void Ganze_taste_lesen(Tastenquelle& quelle);

// The bytes of a file descriptor; interrupted reads are retried.
class Dateitastenquelle final : public Tastenquelle {
 public:
  explicit Dateitastenquelle(int fd) : fd_(fd) {}
  std::optional<unsigned char> lesen(int wartezeit_ms) override;

 private:
  int fd_;
};

// The closing wait as the standard input allows it: a whole key press from a
// terminal, one byte from anything else, where end of input or an error ends
// the wait at once.
class Tastatur {
 public:
  // hinweis_fd: where to show the prompt when the screen cannot (-1: nowhere).
  Tastatur(int fd, bool terminal, int hinweis_fd) : quelle_(fd), terminal_(terminal), hinweis_fd_(hinweis_fd) {}

  void abwarten();

 private:
  Dateitastenquelle quelle_;
  bool terminal_;
  int hinweis_fd_;
};
