#include "console/Ausgabekanal.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "plattform/Systemaufrufe.hpp"

void Ausgabekanal::anhaengen(std::string_view text) {
  if (text.size() > puffer_.size() - belegt_) {
    senden();
  }
  if (text.size() > puffer_.size()) {
    schreiben_ganz(text);
    return;
  }
  std::copy(text.begin(), text.end(), puffer_.begin() + static_cast<std::ptrdiff_t>(belegt_));
  belegt_ += text.size();
}

void Ausgabekanal::anhaengen(char zeichen) { anhaengen(std::string_view(&zeichen, 1)); }

void Ausgabekanal::senden() {
  if (belegt_ == 0) {
    return;
  }
  const std::size_t laenge = belegt_;
  belegt_ = 0;
  schreiben_ganz({puffer_.data(), laenge});
}

void Ausgabekanal::schreiben_ganz(std::string_view text) {
  while (!text.empty() && !gescheitert_) {
    const ssize_t geschrieben = System().write(fd_, text.data(), text.size());
    if (geschrieben >= 0) {
      text.remove_prefix(static_cast<std::size_t>(geschrieben));
      continue;
    }
    if (errno == EINTR) {
      continue;
    }
    // Handed a non-blocking descriptor: wait until it takes more, don't spin.
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd bereit{.fd = fd_, .events = POLLOUT, .revents = 0};
      if (System().poll(&bereit, 1, -1) >= 0 || errno == EINTR) {
        continue;
      }
    }
    gescheitert_ = true;
    throw Ausgabefehler(errno, fd_);
  }
}
