#pragma once

// Reading the one key that ends the run, and the keys that step through it.
// A key press may arrive as several bytes (an escape sequence, a UTF-8
// character); all of them are taken, so none is left over for the shell, and
// nothing typed after them is touched.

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

// What one whole key press was: a key that sends one character of its own
// below 0x80 (a letter, Space, Enter: Zeichen, with its byte), any other key
// (an arrow or function key, a character beyond ASCII, a key with Alt), or
// none, because the input ended.
struct Tastendruck {
  enum class Art { Zeichen, Anderes, Ende };
  Art art = Art::Ende;
  char zeichen = 0;

  friend bool operator==(const Tastendruck&, const Tastendruck&) = default;
};

// Takes one whole key press from the source.
Tastendruck Ganze_taste_lesen(Tastenquelle& quelle);

// Told when a wait for a key was woken because the screen may have been
// disturbed (the Ereignis bits of plattform/Signale.hpp).
class Ereignisempfaenger {
 public:
  Ereignisempfaenger() = default;
  Ereignisempfaenger(const Ereignisempfaenger&) = delete;
  Ereignisempfaenger& operator=(const Ereignisempfaenger&) = delete;
  Ereignisempfaenger(Ereignisempfaenger&&) = delete;
  Ereignisempfaenger& operator=(Ereignisempfaenger&&) = delete;
  virtual ~Ereignisempfaenger() = default;

  virtual void ereignisse_behandeln(unsigned ereignisse) = 0;
};

// The bytes of a file descriptor. Interrupted reads are retried, and a
// descriptor in non-blocking mode is waited on like any other.
class Dateitastenquelle final : public Tastenquelle {
 public:
  explicit Dateitastenquelle(int fd) : fd_(fd) {}
  std::optional<unsigned char> lesen(int wartezeit_ms) override;
  // Who hears of a resume or size change during a wait without end.
  void empfaenger_setzen(Ereignisempfaenger* empfaenger) { empfaenger_ = empfaenger; }

 private:
  // Until there is something to read: for ever, or at most wartezeit_ms
  // (false when the time is up).
  bool warten(int wartezeit_ms);

  int fd_;
  Ereignisempfaenger* empfaenger_ = nullptr;
};

// The closing wait as the standard input allows it: a whole key press from a
// terminal, one byte from anything else, where end of input or an error ends
// the wait at once.
class Tastatur {
 public:
  Tastatur(int fd, bool terminal) : quelle_(fd), terminal_(terminal) {}

  // empfaenger: told of every resume and size change while it waits.
  void abwarten(Ereignisempfaenger* empfaenger = nullptr) { lesen(empfaenger); }
  // The same wait, telling which key it was; from anything but a terminal
  // each byte is a key.
  Tastendruck lesen(Ereignisempfaenger* empfaenger = nullptr);

 private:
  Dateitastenquelle quelle_;
  bool terminal_;
};
