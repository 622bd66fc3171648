#include "aufzeichnung/Zwischendatei.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <utility>

#include "plattform/Fehler.hpp"
#include "plattform/Text.hpp"

namespace {

constexpr std::string_view Kennung = ".gensuche-";
constexpr std::string_view Endung = ".tmp";
// What the name holds besides NAME at most: the leading dot, the mark, a
// process number of up to ten digits, a dash and a count of up to three
// digits, the ending.
constexpr long Beiwerk = 1 + static_cast<long>(Kennung.size()) + 10 + 4 + static_cast<long>(Endung.size());
constexpr int Hoechste_nummer = 999;

// NAME as far as it fits beside the rest.
std::string_view Gekuerzt(std::string_view basis, long namenslaenge) {
  const std::size_t platz = namenslaenge > Beiwerk ? static_cast<std::size_t>(namenslaenge - Beiwerk) : 0;
  if (basis.size() <= platz) {
    return basis;
  }
  std::size_t ende = platz;
  while (ende > 0 && Utf8_folgebyte(static_cast<unsigned char>(basis[ende]))) {
    --ende;
  }
  return basis.substr(0, ende);
}

std::string Vorsilbe(std::string_view basis, long namenslaenge) {
  std::string vorsilbe = ".";
  vorsilbe += Gekuerzt(basis, namenslaenge);
  vorsilbe += Kennung;
  return vorsilbe;
}

long Namenslaenge(int verzeichnis) {
  const long laenge = ::fpathconf(verzeichnis, _PC_NAME_MAX);
  return laenge > 0 ? laenge : NAME_MAX;
}

// Opened for the lock alone: for reading, or, where only the writer may read
// it, for writing.
Deskriptor Fuer_die_sperre_oeffnen(int verzeichnis, const char* name) {
  constexpr int art = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // openat(2) is variadic by its nature.
  const int fd = ::openat(verzeichnis, name, O_RDONLY | art);                                        // NOLINT(*-vararg)
  return Deskriptor(fd >= 0 || errno != EACCES ? fd : ::openat(verzeichnis, name, O_WRONLY | art));  // NOLINT(*-vararg)
}

void Entfernen_wenn_verlassen(int verzeichnis, const char* name, long long prozess) {
  if (::kill(static_cast<pid_t>(prozess), 0) == 0 || errno != ESRCH) {
    return;
  }
  // The number alone proves nothing where the writer may have run on another
  // machine or in another PID namespace sharing the directory: its lock does.
  // Held while the name goes, so no new writer can come in between.
  const Deskriptor fd = Fuer_die_sperre_oeffnen(verzeichnis, name);
  struct stat info {};
  if (fd.offen() && ::fstat(fd.fd(), &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd.fd(), LOCK_EX | LOCK_NB) == 0) {
    ::unlinkat(verzeichnis, name, 0);
  }
}

}  // namespace

std::string Zwischenname(std::string_view basis, long prozess, int nummer, long namenslaenge) {
  std::string name = Vorsilbe(basis, namenslaenge) + std::to_string(prozess);
  if (nummer > 1) {
    name += "-" + std::to_string(nummer);
  }
  name += Endung;
  return name;
}

std::optional<long long> Zwischenprozess(std::string_view basis, std::string_view eintrag, long namenslaenge) {
  const std::string vorsilbe = Vorsilbe(basis, namenslaenge);
  if (eintrag.size() < vorsilbe.size() + Endung.size() || !eintrag.starts_with(vorsilbe) ||
      !eintrag.ends_with(Endung)) {
    return std::nullopt;
  }
  std::string_view rest = eintrag.substr(vorsilbe.size(), eintrag.size() - vorsilbe.size() - Endung.size());
  if (const std::size_t strich = rest.find('-'); strich != std::string_view::npos) {
    if (!Ganzzahl_lesen(rest.substr(strich + 1), 2, Hoechste_nummer)) {
      return std::nullopt;
    }
    rest = rest.substr(0, strich);
  }
  return Ganzzahl_lesen(rest, 1, INT_MAX);
}

void Verwaiste_entfernen(int verzeichnis, std::string_view basis) {
  const long laenge = Namenslaenge(verzeichnis);
  // openat(2) is variadic by its nature.
  Deskriptor lesbar(::openat(verzeichnis, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));  // NOLINT(*-vararg)
  DIR* liste = lesbar.offen() ? ::fdopendir(lesbar.fd()) : nullptr;
  if (liste == nullptr) {
    return;
  }
  // The listing closes the descriptor from now on.
  lesbar.freigeben();
  // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread reads this listing.
  while (const dirent* eintrag = ::readdir(liste)) {
    const auto* name = static_cast<const char*>(eintrag->d_name);
    if (const std::optional<long long> prozess = Zwischenprozess(basis, name, laenge)) {
      Entfernen_wenn_verlassen(verzeichnis, name, *prozess);
    }
  }
  ::closedir(liste);
}

Zwischendatei Zwischendatei_anlegen(int verzeichnis, std::string_view basis, mode_t modus) {
  const long laenge = Namenslaenge(verzeichnis);
  for (int nummer = 1; nummer <= Hoechste_nummer; ++nummer) {
    std::string name = Zwischenname(basis, ::getpid(), nummer, laenge);
    constexpr int art = O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC;
    Deskriptor fd(::openat(verzeichnis, name.c_str(), art, modus));  // NOLINT(*-vararg)
    if (fd.offen()) {
      // Where the file system has no locks the file just counts as not
      // provably abandoned.
      static_cast<void>(::flock(fd.fd(), LOCK_EX | LOCK_NB));
      return Zwischendatei{.fd = std::move(fd), .name = std::move(name)};
    }
    // Taken: left by a process that had this number before, or another
    // file of this process for the same name.
    if (errno != EEXIST) {
      throw Systemfehler("", errno);
    }
  }
  throw Systemfehler("", EEXIST);
}

int Ohne_ersetzen_umbenennen(int verzeichnis, const std::string& alt, const std::string& neu) {
  const int antwort = ::renameat2(verzeichnis, alt.c_str(), verzeichnis, neu.c_str(), RENAME_NOREPLACE);
  // A file system that cannot refuse to replace: the name was looked up free
  // just before.
  if (antwort != 0 && errno == EINVAL) {
    return ::renameat(verzeichnis, alt.c_str(), verzeichnis, neu.c_str());
  }
  return antwort;
}

void Verzeichnis_sichern(int verzeichnis) {
  // openat(2) is variadic by its nature.
  const Deskriptor lesbar(::openat(verzeichnis, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));  // NOLINT(*-vararg)
  if (lesbar.offen()) {
    static_cast<void>(::fsync(lesbar.fd()));
  }
}
