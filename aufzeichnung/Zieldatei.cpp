#include "aufzeichnung/Zieldatei.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "aufzeichnung/Eigene_ausgabe.hpp"
#include "aufzeichnung/Zwischendatei.hpp"
#include "plattform/Signale.hpp"
#include "plattform/Systemaufrufe.hpp"

namespace {

// What a signal handler needs to clean up after one Zieldatei: a directory
// and the temporary name in it, or, with no name, a file written in place.
// The name is written while the place is free, and only then is the
// descriptor published, so a handler that interrupts the writing at any
// point finds either nothing or all of it. One thread (the main one) creates
// and completes Zieldateien.
struct Aufraeumplatz {
  std::atomic<int> fd{-1};
  std::array<char, NAME_MAX + 1> name{};
};
static_assert(std::atomic<int>::is_always_lock_free);

// A census writes two files at once at most.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<Aufraeumplatz, 4> aufraeumplaetze;

int Eintragen(int fd, std::string_view name) {
  for (std::size_t n = 0; n < aufraeumplaetze.size(); ++n) {
    Aufraeumplatz& platz = aufraeumplaetze.at(n);
    if (platz.fd.load() < 0 && name.size() < platz.name.size()) {
      std::memcpy(platz.name.data(), name.data(), name.size());
      platz.name.at(name.size()) = '\0';
      platz.fd.store(fd);
      return static_cast<int>(n);
    }
  }
  // Left to the next writer of the name, which removes it as abandoned.
  return -1;
}

void Austragen(int platz) {
  if (platz >= 0) {
    aufraeumplaetze.at(static_cast<std::size_t>(platz)).fd.store(-1);
  }
}

std::string Grund(int fehlernummer) { return std::strerror(fehlernummer); }

// Links in a row before the name counts as a loop, as the kernel has it.
constexpr int Hoechste_glieder = 40;

// The directory part of a path ("" for the current directory), with its
// slash.
std::string Verzeichnisteil(const std::string& pfad) {
  const std::size_t schnitt = pfad.find_last_of('/');
  return schnitt == std::string::npos ? "" : pfad.substr(0, schnitt + 1);
}

// Where the name leads when it is opened for writing: each link followed to
// the name it holds, also the last one when no file stands there yet. The
// kernel is asked as well, so that a link it refuses to follow
// (fs.protected_symlinks) is refused here with the same reason.
std::optional<std::string> Aufloesen(const std::string& name, int& fehlernummer) {
  std::string pfad = name;
  for (int glieder = 0;; ++glieder) {
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        fehlernummer = errno;
        return std::nullopt;
      }
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      break;
    }
    std::array<char, PATH_MAX> inhalt{};
    const ssize_t laenge = ::readlink(pfad.c_str(), inhalt.data(), inhalt.size());
    if (laenge < 0 || glieder == Hoechste_glieder || static_cast<std::size_t>(laenge) == inhalt.size()) {
      fehlernummer = laenge < 0 ? errno : glieder == Hoechste_glieder ? ELOOP : ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string ziel(inhalt.data(), static_cast<std::size_t>(laenge));
    pfad = ziel.starts_with('/') ? ziel : Verzeichnisteil(pfad).append(ziel);
  }
  struct stat info {};
  if (pfad != name && ::stat(name.c_str(), &info) != 0 && errno != ENOENT) {
    fehlernummer = errno;
    return std::nullopt;
  }
  return pfad;
}

// Whether renaming over the file would keep who may use it, and would be
// allowed at all.
bool Ersetzbar(int verzeichnis, const std::string& pfad, const struct stat& datei) {
  // An access ACL says more than the permissions show; copying them alone
  // would give the group what the ACL's mask allows.
  if (::lgetxattr(pfad.c_str(), "system.posix_acl_access", nullptr, 0) > 0) {
    return false;
  }
  // In a sticky directory only the file's owner, the directory's owner and
  // root may take a name away from a file.
  struct stat ort {};
  const uid_t ich = ::geteuid();
  return ::fstat(verzeichnis, &ort) == 0 &&
         ((ort.st_mode & S_ISVTX) == 0 || ich == 0 || datei.st_uid == ich || ort.st_uid == ich);
}

// The new file gets the owner, group and permissions of the one it
// replaces, but no set-ID bit: a CSV file is nothing to run. False, with the
// reason, when that cannot be done (only root gives a file to another user;
// a group only to its members).
bool Rechte_uebernehmen(int fd, const struct stat& alt, int& fehlernummer) {
  if (::fchown(fd, alt.st_uid, alt.st_gid) != 0 || ::fchmod(fd, alt.st_mode & 0777U) != 0) {
    fehlernummer = errno;
    return false;
  }
  return true;
}

// A descriptor closed when it goes, unless handed on.
class Deskriptor {
 public:
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  Deskriptor(Deskriptor&&) = delete;
  Deskriptor& operator=(Deskriptor&&) = delete;

  [[nodiscard]] int fd() const { return fd_; }
  int freigeben() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

int Verzeichnis_oeffnen(const std::string& teil) {
  // open(2) is variadic by its nature.
  return ::open(teil.empty() ? "." : teil.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);  // NOLINT(*-vararg)
}

int Oeffnen(int verzeichnis, const std::string& basis, int art) {
  return ::openat(verzeichnis, basis.c_str(), art | O_NOCTTY | O_CLOEXEC, 0666U);  // NOLINT(*-vararg)
}

// A descriptor of the program's own, for the file to hold as long as it
// needs it; or -1, with the reason.
int Kopieren(int eigener, int& fehlernummer) {
  // Checked now rather than at the first write, after the run.
  const int art = ::fcntl(eigener, F_GETFL);  // NOLINT(*-vararg)
  if (art < 0 || (art & O_ACCMODE) == O_RDONLY) {
    fehlernummer = EBADF;
    return -1;
  }
  const int fd = ::fcntl(eigener, F_DUPFD_CLOEXEC, 0);  // NOLINT(*-vararg)
  fehlernummer = errno;
  return fd;
}

}  // namespace

std::optional<Zieldatei> Zieldatei::anlegen(const std::string& name, std::string& fehler) {
  int fehlernummer = 0;
  std::optional<Zieldatei> datei = oeffnen(name, fehlernummer);
  if (!datei) {
    fehler = fehlernummer == EISDIR ? "is a directory" : Grund(fehlernummer);
  }
  return datei;
}

std::optional<Zieldatei> Zieldatei::oeffnen(const std::string& name, int& fehlernummer) {
  if (const std::optional<int> eigener = Eigener_deskriptor(name)) {
    const int fd = Kopieren(*eigener, fehlernummer);
    if (fd < 0) {
      return std::nullopt;
    }
    return Zieldatei(name == "-" ? "standard output" : name, Weise::Direkt, fd, -1, "", "");
  }
  const std::optional<std::string> pfad = Aufloesen(name, fehlernummer);
  if (!pfad) {
    return std::nullopt;
  }
  const std::string verzeichnisteil = Verzeichnisteil(*pfad);
  const std::string basis = pfad->substr(verzeichnisteil.size());
  if (basis.empty()) {
    fehlernummer = EISDIR;
    return std::nullopt;
  }
  // Everything from here on happens in this one directory, whatever is
  // renamed on the way to it meanwhile.
  Deskriptor verzeichnis(Verzeichnis_oeffnen(verzeichnisteil));
  struct stat alt {};
  if (verzeichnis.fd() < 0 || ::fstatat(verzeichnis.fd(), basis.c_str(), &alt, AT_SYMLINK_NOFOLLOW) != 0) {
    fehlernummer = errno;
    if (verzeichnis.fd() < 0 || fehlernummer != ENOENT) {
      return std::nullopt;
    }
    return regulaer_oeffnen(name, verzeichnis.freigeben(), *pfad, basis, nullptr, fehlernummer);
  }
  if (S_ISDIR(alt.st_mode)) {
    fehlernummer = EISDIR;
    return std::nullopt;
  }
  if (!S_ISREG(alt.st_mode)) {
    const int fd = Oeffnen(verzeichnis.fd(), basis, O_WRONLY);
    if (fd < 0) {
      fehlernummer = errno;
      return std::nullopt;
    }
    return Zieldatei(name, Weise::Direkt, fd, -1, "", "");
  }
  // What > refuses (no permission to write, a read-only file system, an
  // immutable file) is refused here; root may write anything, there as here.
  if (::faccessat(verzeichnis.fd(), basis.c_str(), W_OK, AT_EACCESS) != 0) {
    fehlernummer = errno;
    return std::nullopt;
  }
  return regulaer_oeffnen(name, verzeichnis.freigeben(), *pfad, basis, &alt, fehlernummer);
}

std::optional<Zieldatei> Zieldatei::regulaer_oeffnen(const std::string& name, int verzeichnis, const std::string& pfad,
                                                     const std::string& basis, const struct stat* alt,
                                                     int& fehlernummer) {
  // From the temporary file's creation until the signal handlers know of it,
  // a signal waits: it ends the program only once it can remove the file.
  const Signalsperre sperre;
  Deskriptor ort(verzeichnis);
  if (alt == nullptr || Ersetzbar(ort.fd(), pfad, *alt)) {
    Verwaiste_entfernen(ort.fd(), basis);
    // A new file is made as > makes it: what the umask and the directory's
    // default ACL leave of rw-rw-rw-.
    std::optional<Zwischendatei> zwischen =
        Zwischendatei_anlegen(ort.fd(), basis, alt == nullptr ? 0666U : 0600U, fehlernummer);
    if (zwischen && (alt == nullptr || Rechte_uebernehmen(zwischen->fd, *alt, fehlernummer))) {
      return Zieldatei(name, Weise::Ersetzen, zwischen->fd, ort.freigeben(), basis, std::move(zwischen->name));
    }
    if (zwischen) {
      ::close(zwischen->fd);
      ::unlinkat(ort.fd(), zwischen->name.c_str(), 0);
    }
    if (alt == nullptr || (fehlernummer != EACCES && fehlernummer != EPERM)) {
      return std::nullopt;
    }
  }
  // O_CREAT as with >, so that the kernel's rules for files in sticky
  // directories (fs.protected_regular) apply alike.
  const int fd = Oeffnen(ort.fd(), basis, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  if (fd < 0) {
    fehlernummer = errno;
    return std::nullopt;
  }
  return Zieldatei(name, Weise::Vor_ort, fd, -1, "", "");
}

Zieldatei::Zieldatei(std::string name, Weise weise, int fd, int verzeichnis, std::string basis, std::string temporaer)
    : name_(std::move(name)),
      weise_(weise),
      fd_(fd),
      verzeichnis_(verzeichnis),
      basis_(std::move(basis)),
      temporaer_(std::move(temporaer)),
      platz_(weise_ == Weise::Ersetzen  ? Eintragen(verzeichnis_, temporaer_)
             : weise_ == Weise::Vor_ort ? Eintragen(fd_, "")
                                        : -1) {}

Zieldatei::Zieldatei(Zieldatei&& andere) noexcept
    : name_(std::move(andere.name_)),
      weise_(andere.weise_),
      fd_(std::exchange(andere.fd_, -1)),
      verzeichnis_(std::exchange(andere.verzeichnis_, -1)),
      basis_(std::move(andere.basis_)),
      temporaer_(std::move(andere.temporaer_)),
      platz_(std::exchange(andere.platz_, -1)) {
  andere.temporaer_.clear();
}

Zieldatei::~Zieldatei() { verwerfen(); }

void Zieldatei::verwerfen() {
  if (weise_ == Weise::Vor_ort && fd_ >= 0) {
    static_cast<void>(::ftruncate(fd_, 0));
  }
  if (!temporaer_.empty()) {
    ::unlinkat(verzeichnis_, temporaer_.c_str(), 0);
    temporaer_.clear();
  }
  // Only once nothing is left to clean up: a signal before finds it all.
  Austragen(std::exchange(platz_, -1));
  for (int* fd : {&fd_, &verzeichnis_}) {
    if (*fd >= 0) {
      ::close(std::exchange(*fd, -1));
    }
  }
}

bool Zieldatei::schreiben(std::string_view text, std::string& fehler) {
  // Standard output may have been handed over non-blocking.
  if (const int fehlernummer = Ganz_schreiben(fd_, text); fehlernummer != 0) {
    fehler = Grund(fehlernummer);
    verwerfen();
    return false;
  }
  return true;
}

bool Zieldatei::abschliessen(std::string& fehler) {
  // A full disk may show only when the data reaches it, so it is forced
  // there before the file counts as written. What is written directly
  // (standard output, a pipe) is no file to force.
  int fehlernummer = weise_ == Weise::Direkt || System().fsync(fd_) == 0 ? 0 : errno;
  if (fehlernummer == 0 && weise_ == Weise::Vor_ort) {
    // Complete on the disk: nothing for a signal to empty any more.
    Austragen(std::exchange(platz_, -1));
  }
  if (fehlernummer == 0 && System().close(std::exchange(fd_, -1)) != 0) {
    fehlernummer = errno;
  }
  if (fehlernummer == 0 && weise_ == Weise::Ersetzen &&
      System().renameat(verzeichnis_, temporaer_.c_str(), verzeichnis_, basis_.c_str()) != 0) {
    fehlernummer = errno;
  }
  if (fehlernummer != 0) {
    fehler = Grund(fehlernummer);
    verwerfen();
    return false;
  }
  temporaer_.clear();
  verwerfen();
  return true;
}

void Zieldatei_aufraeumen() {
  for (const Aufraeumplatz& platz : aufraeumplaetze) {
    const int fd = platz.fd.load();
    if (fd < 0) {
      continue;
    }
    if (platz.name[0] != '\0') {
      ::unlinkat(fd, platz.name.data(), 0);
    } else {
      static_cast<void>(::ftruncate(fd, 0));
    }
  }
}
