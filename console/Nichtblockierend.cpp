#include "console/Nichtblockierend.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

Nichtblockierender_kanal::Nichtblockierender_kanal(int terminal_fd) {
  if (::isatty(terminal_fd) != 1) {
    return;
  }
  // The kernel's own link to the open terminal: no name to look up, and a
  // description of its own, so O_NONBLOCK touches no one else's.
  const std::string pfad = "/proc/self/fd/" + std::to_string(terminal_fd);
  Deskriptor fd(
      ::open(pfad.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));  // NOLINT(cppcoreguidelines-pro-type-vararg)
  struct stat alt {};
  struct stat neu {};
  if (fd.offen() && ::fstat(terminal_fd, &alt) == 0 && ::fstat(fd.fd(), &neu) == 0 && S_ISCHR(neu.st_mode) &&
      neu.st_rdev == alt.st_rdev) {
    fd_ = std::move(fd);
  }
}

bool Ohne_warten_schreiben(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t geschrieben = ::write(fd, text.data(), text.size());
    if (geschrieben > 0) {
      text.remove_prefix(static_cast<std::size_t>(geschrieben));
    } else if (geschrieben < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}
