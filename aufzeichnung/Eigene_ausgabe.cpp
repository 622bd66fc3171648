/*
 * Maps a file name to a descriptor the process already holds, trying three ways in turn: the fixed
 * names, then a /dev/fd/ or /proc/self/fd/ prefix followed by a number, then the device and inode
 * of the named file compared with standard output and standard error.
 */
#include "aufzeichnung/Eigene_ausgabe.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string_view>
#include <utility>

#include "plattform/Text.hpp"

namespace {

constexpr std::array<std::pair<std::string_view, int>, 4> Namen{{
    {"-", STDOUT_FILENO},
    {"/dev/stdin", STDIN_FILENO},
    {"/dev/stdout", STDOUT_FILENO},
    {"/dev/stderr", STDERR_FILENO},
}};

// Where the number of the descriptor follows.
constexpr std::array<std::string_view, 2> Verzeichnisse{"/dev/fd/", "/proc/self/fd/"};

bool Dieselbe(const struct stat& datei, int fd) {
  struct stat offen {};
  // A descriptor whose fstat fails, such as a closed one, counts as no match.
  return ::fstat(fd, &offen) == 0 && offen.st_dev == datei.st_dev && offen.st_ino == datei.st_ino;
}

}  // namespace

std::optional<int> Eigener_deskriptor(const std::string& name) {
  for (const auto& [kennung, fd] : Namen) {
    if (name == kennung) {
      return fd;
    }
  }
  for (const std::string_view verzeichnis : Verzeichnisse) {
    if (name.starts_with(verzeichnis)) {
      // As the kernel reads such names: no zeros before the number.
      if (const std::optional<long long> nummer =
              Ganzzahl_lesen(std::string_view(name).substr(verzeichnis.size()), 0, INT_MAX)) {
        // The range 0 to INT_MAX makes this cast exact; where the rest of the name reads as no
        // such number, the stat test below is tried.
        return static_cast<int>(*nummer);
      }
    }
  }
  struct stat datei {};
  // A name that cannot be stat'ed, such as one that does not exist, gives nothing.
  if (::stat(name.c_str(), &datei) == 0) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
      if (Dieselbe(datei, fd)) {
        return fd;
      }
    }
  }
  return std::nullopt;
}
