#include "aufzeichnung/Eigene_ausgabe.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, int>, 4> Namen{{
    {"-", STDOUT_FILENO},
    {"/dev/stdin", STDIN_FILENO},
    {"/dev/stdout", STDOUT_FILENO},
    {"/dev/stderr", STDERR_FILENO},
}};

// Where the number of the descriptor follows.
constexpr std::array<std::string_view, 2> Verzeichnisse{"/dev/fd/", "/proc/self/fd/"};

std::optional<int> Nummer(std::string_view text) {
  int nummer = 0;
  const char* ende = text.data() + text.size();
  const auto [stelle, fehler] = std::from_chars(text.data(), ende, nummer);
  if (text.empty() || fehler != std::errc() || stelle != ende || nummer < 0) {
    return std::nullopt;
  }
  return nummer;
}

bool Dieselbe(const struct stat& datei, int fd) {
  struct stat offen {};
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
      if (const std::optional<int> nummer = Nummer(std::string_view(name).substr(verzeichnis.size()))) {
        return nummer;
      }
    }
  }
  struct stat datei {};
  if (::stat(name.c_str(), &datei) == 0) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
      if (Dieselbe(datei, fd)) {
        return fd;
      }
    }
  }
  return std::nullopt;
}
