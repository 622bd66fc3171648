#include "aufzeichnung/Zieldatei.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The temporary file's name for Zieldatei_aufraeumen, which a signal handler
// calls and which may therefore read nothing but plain data. One file at a
// time is written.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<char, PATH_MAX> aufraeumen_pfad{};

void Aufraeumen_merken(const std::string& pfad) {
  aufraeumen_pfad[0] = '\0';
  if (pfad.size() < aufraeumen_pfad.size()) {
    std::memcpy(aufraeumen_pfad.data(), pfad.c_str(), pfad.size() + 1);
  }
}

std::string Grund() { return std::strerror(errno); }

// A name that is a link stands for the file it leads to: that file is
// replaced, and the link kept.
std::string Ziel(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::array<char, PATH_MAX> aufgeloest{};
    if (::realpath(name.c_str(), aufgeloest.data()) != nullptr) {
      return aufgeloest.data();
    }
  }
  return name;
}

// The mode a new file gets, or the mode of the file it replaces.
mode_t Modus(const std::string& ziel) {
  struct stat info {};
  if (::stat(ziel.c_str(), &info) == 0) {
    return info.st_mode & 07777U;
  }
  const mode_t maske = ::umask(0);
  ::umask(maske);
  return 0666U & ~maske;
}

}  // namespace

std::optional<Zieldatei> Zieldatei::anlegen(const std::string& name, std::string& fehler) {
  const std::string ziel = Ziel(name);
  struct stat info {};
  if (::stat(ziel.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      fehler = "is a directory";
      return std::nullopt;
    }
    // open(2) is variadic by its nature.
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (fd < 0) {
      fehler = Grund();
      return std::nullopt;
    }
    return Zieldatei(name, ziel, "", fd);
  }
  const std::size_t schnitt = ziel.find_last_of('/');
  const std::string verzeichnis = schnitt == std::string::npos ? "" : ziel.substr(0, schnitt + 1);
  const std::string basis = schnitt == std::string::npos ? ziel : ziel.substr(schnitt + 1);
  std::string temporaer = verzeichnis + "." + basis + ".XXXXXX";
  const int fd = ::mkostemp(temporaer.data(), O_CLOEXEC);
  if (fd < 0) {
    fehler = Grund();
    return std::nullopt;
  }
  Aufraeumen_merken(temporaer);
  if (::fchmod(fd, Modus(ziel)) != 0) {
    fehler = Grund();
    ::close(fd);
    ::unlink(temporaer.c_str());
    return std::nullopt;
  }
  return Zieldatei(name, ziel, std::move(temporaer), fd);
}

Zieldatei::Zieldatei(std::string name, std::string ziel, std::string temporaer, int fd)
    : name_(std::move(name)), ziel_(std::move(ziel)), temporaer_(std::move(temporaer)), fd_(fd) {}

Zieldatei::Zieldatei(Zieldatei&& andere) noexcept
    : name_(std::move(andere.name_)),
      ziel_(std::move(andere.ziel_)),
      temporaer_(std::move(andere.temporaer_)),
      fd_(std::exchange(andere.fd_, -1)) {
  andere.temporaer_.clear();
}

Zieldatei::~Zieldatei() { verwerfen(); }

void Zieldatei::verwerfen() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporaer_.empty()) {
    ::unlink(temporaer_.c_str());
    temporaer_.clear();
    Aufraeumen_merken("");
  }
}

bool Zieldatei::schreiben(std::string_view text, std::string& fehler) {
  while (!text.empty()) {
    const ssize_t geschrieben = ::write(fd_, text.data(), text.size());
    if (geschrieben < 0) {
      if (errno == EINTR) {
        continue;
      }
      fehler = Grund();
      verwerfen();
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(geschrieben));
  }
  return true;
}

bool Zieldatei::abschliessen(std::string& fehler) {
  // A full disk may show only when the data reaches it, so it is forced
  // there before the file takes the name.
  int fehlernummer = temporaer_.empty() || ::fsync(fd_) == 0 ? 0 : errno;
  if (::close(std::exchange(fd_, -1)) != 0 && fehlernummer == 0) {
    fehlernummer = errno;
  }
  if (fehlernummer == 0 && !temporaer_.empty() && ::rename(temporaer_.c_str(), ziel_.c_str()) != 0) {
    fehlernummer = errno;
  }
  if (fehlernummer != 0) {
    fehler = std::strerror(fehlernummer);
    verwerfen();
    return false;
  }
  temporaer_.clear();
  Aufraeumen_merken("");
  return true;
}

void Zieldatei_aufraeumen() {
  if (aufraeumen_pfad[0] != '\0') {
    ::unlink(aufraeumen_pfad.data());
  }
}
