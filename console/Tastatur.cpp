#include "console/Tastatur.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "plattform/Signale.hpp"
#include "plattform/Text.hpp"

namespace {

constexpr unsigned char Esc = 0x1B;

void Zeichen_vollenden(Tastenquelle& quelle, unsigned char erstes) {
  for (std::size_t n = Utf8_laenge(erstes) - 1; n > 0; --n) {
    const std::optional<unsigned char> byte = quelle.lesen(Nachzuegler_ms);
    if (!byte || !Utf8_folgebyte(*byte)) {
      return;
    }
  }
}

// CSI: parameter bytes 0x30-0x3F, intermediates 0x20-0x2F, one final byte
// 0x40-0x7E. A sequence is short; a run-away one is cut off. The Linux
// console sends F1 to F5 as Esc [ [ and one letter.
void Csi_vollenden(Tastenquelle& quelle) {
  for (int n = 0; n < 32; ++n) {
    const std::optional<unsigned char> byte = quelle.lesen(Nachzuegler_ms);
    if (n == 0 && byte == '[') {
      quelle.lesen(Nachzuegler_ms);
      return;
    }
    if (!byte || *byte < 0x20U || *byte > 0x3FU) {
      return;
    }
  }
}

// What follows an Esc at once belongs to the same key. alt: the Esc may be
// the Alt (Meta) prefix of a key that is an escape sequence itself, as some
// terminals send Alt with an arrow key (Esc Esc [ A).
void Nach_esc_vollenden(Tastenquelle& quelle, bool alt) {
  const std::optional<unsigned char> zweites = quelle.lesen(Nachzuegler_ms);
  if (!zweites) {
    return;
  }
  if (*zweites == '[') {
    Csi_vollenden(quelle);
  } else if (*zweites == 'O') {
    // SS3: one final byte.
    quelle.lesen(Nachzuegler_ms);
  } else if (*zweites == Esc && alt) {
    Nach_esc_vollenden(quelle, false);
  } else {
    // Esc before a character: the Alt (Meta) form of that key.
    Zeichen_vollenden(quelle, *zweites);
  }
}

}  // namespace

Tastendruck Ganze_taste_lesen(Tastenquelle& quelle) {
  const std::optional<unsigned char> erstes = quelle.lesen(-1);
  if (!erstes) {
    return {};
  }
  if (*erstes != Esc) {
    Zeichen_vollenden(quelle, *erstes);
    if (*erstes < 0x80U) {
      return {.art = Tastendruck::Art::Zeichen, .zeichen = static_cast<char>(*erstes)};
    }
    return {.art = Tastendruck::Art::Anderes};
  }
  // A lone Esc press is a key too.
  Nach_esc_vollenden(quelle, true);
  return {.art = Tastendruck::Art::Anderes};
}

bool Dateitastenquelle::warten(int wartezeit_ms) {
  pollfd bereit{.fd = fd_, .events = POLLIN, .revents = 0};
  if (wartezeit_ms < 0) {
    while (const unsigned ereignisse = Warten_auf({&bereit, 1})) {
      if (empfaenger_ != nullptr) {
        empfaenger_->ereignisse_behandeln(ereignisse);
      }
    }
    return true;
  }
  int antwort = 0;
  while ((antwort = ::poll(&bereit, 1, wartezeit_ms)) < 0 && errno == EINTR) {
  }
  return antwort > 0;
}

std::optional<unsigned char> Dateitastenquelle::lesen(int wartezeit_ms) {
  for (;;) {
    if (!warten(wartezeit_ms)) {
      return std::nullopt;
    }
    unsigned char byte = 0;
    const ssize_t gelesen = ::read(fd_, &byte, 1);
    if (gelesen == 1) {
      return byte;
    }
    const bool unterbrochen = gelesen < 0 && errno == EINTR;
    // Non-blocking, and nothing there after all (someone sharing the
    // descriptor was quicker): wait again, unless the time for it is up.
    const bool nichts_da = gelesen < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (!unterbrochen && !(nichts_da && wartezeit_ms < 0)) {
      return std::nullopt;
    }
  }
}

Tastendruck Tastatur::lesen(Ereignisempfaenger* empfaenger) {
  quelle_.empfaenger_setzen(empfaenger);
  Tastendruck taste;
  if (terminal_) {
    taste = Ganze_taste_lesen(quelle_);
  } else if (const std::optional<unsigned char> byte = quelle_.lesen(-1)) {
    taste = *byte < 0x80U ? Tastendruck{.art = Tastendruck::Art::Zeichen, .zeichen = static_cast<char>(*byte)}
                          : Tastendruck{.art = Tastendruck::Art::Anderes};
  }
  quelle_.empfaenger_setzen(nullptr);
  return taste;
}
