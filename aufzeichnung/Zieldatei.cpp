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
#include <optional>
#include <utility>

#include "aufzeichnung/Eigene_ausgabe.hpp"
#include "aufzeichnung/Zwischendatei.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Signale.hpp"
#include "plattform/Systemaufrufe.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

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

// Far more than one command writes at once. A handler cannot wait for a
// table to grow, so a full one refuses the next file rather than leave it
// where no signal finds it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<Aufraeumplatz, 16> aufraeumplaetze;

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
  throw Fehler(
      Einsetzen(Uebersetzt("more than %s files are being written at once"), {std::to_string(aufraeumplaetze.size())}));
}

void Austragen(int platz) {
  if (platz >= 0) {
    aufraeumplaetze.at(static_cast<std::size_t>(platz)).fd.store(-1);
  }
}

// Thrown inside, with the reason alone; anlegen adds what could not be done.
[[noreturn]] void Grund(int fehlernummer) {
  if (fehlernummer == EISDIR) {
    throw Fehler(Uebersetzt("is a directory"));
  }
  throw Systemfehler("", fehlernummer);
}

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
std::string Aufloesen(const std::string& name) {
  std::string pfad = name;
  for (int glieder = 0;; ++glieder) {
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        Grund(errno);
      }
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      break;
    }
    std::array<char, PATH_MAX> inhalt{};
    const ssize_t laenge = ::readlink(pfad.c_str(), inhalt.data(), inhalt.size());
    if (laenge < 0 || glieder == Hoechste_glieder || static_cast<std::size_t>(laenge) == inhalt.size()) {
      Grund(laenge < 0 ? errno : glieder == Hoechste_glieder ? ELOOP : ENAMETOOLONG);
    }
    const std::string ziel(inhalt.data(), static_cast<std::size_t>(laenge));
    pfad = ziel.starts_with('/') ? ziel : Verzeichnisteil(pfad).append(ziel);
  }
  struct stat info {};
  if (pfad != name && ::stat(name.c_str(), &info) != 0 && errno != ENOENT) {
    Grund(errno);
  }
  return pfad;
}

// Whether renaming over the file would be allowed at all: in a sticky
// directory only the file's owner, the directory's owner and root may take a
// name away from a file.
bool Ersetzbar(int verzeichnis, const struct stat& datei) {
  struct stat ort {};
  const uid_t ich = ::geteuid();
  return ::fstat(verzeichnis, &ort) == 0 &&
         ((ort.st_mode & S_ISVTX) == 0 || ich == 0 || datei.st_uid == ich || ort.st_uid == ich);
}

constexpr const char* Zugriffsliste = "system.posix_acl_access";

// The new file gets the owner, group, permissions and access ACL of the one
// it replaces, but no set-ID bit: a CSV file is nothing to run. The ACL goes
// on last, as a whole: it says more than the permissions show, and a chmod
// after it would change its mask. The error number when that cannot be done
// (only root gives a file to another user; a group only to its members),
// else 0.
int Rechte_uebernehmen(int fd, const struct stat& alt, const std::string& pfad) {
  if (::fchown(fd, alt.st_uid, alt.st_gid) != 0 || ::fchmod(fd, alt.st_mode & 0777U) != 0) {
    return errno;
  }
  const ssize_t laenge = ::lgetxattr(pfad.c_str(), Zugriffsliste, nullptr, 0);
  if (laenge <= 0) {
    return 0;
  }
  std::string liste(static_cast<std::size_t>(laenge), '\0');
  const ssize_t gelesen = ::lgetxattr(pfad.c_str(), Zugriffsliste, liste.data(), liste.size());
  if (gelesen < 0 || ::fsetxattr(fd, Zugriffsliste, liste.data(), static_cast<std::size_t>(gelesen), 0) != 0) {
    return errno;
  }
  return 0;
}

Deskriptor Verzeichnis_oeffnen(const std::string& teil) {
  // open(2) is variadic by its nature.
  return Deskriptor(::open(teil.empty() ? "." : teil.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));  // NOLINT(*-vararg)
}

Deskriptor Zum_schreiben_oeffnen(int verzeichnis, const std::string& basis, int art) {
  Deskriptor fd(::openat(verzeichnis, basis.c_str(), art | O_NOCTTY | O_CLOEXEC, 0666U));  // NOLINT(*-vararg)
  if (!fd.offen()) {
    Grund(errno);
  }
  return fd;
}

// A descriptor of the program's own, for the file to hold as long as it
// needs it.
Deskriptor Kopieren(int eigener) {
  // Checked now rather than at the first write, after the run.
  const int art = ::fcntl(eigener, F_GETFL);  // NOLINT(*-vararg)
  if (art < 0 || (art & O_ACCMODE) == O_RDONLY) {
    Grund(EBADF);
  }
  Deskriptor fd(::fcntl(eigener, F_DUPFD_CLOEXEC, 0));  // NOLINT(*-vararg)
  if (!fd.offen()) {
    Grund(errno);
  }
  return fd;
}

}  // namespace

Zieldatei Zieldatei::anlegen(const std::string& name) {
  try {
    return oeffnen(name);
  } catch (const Fehler& grund) {
    throw Fehler(Einsetzen(Uebersetzt("cannot create %s"), {Sichtbar(name)}) + ": " + grund.what());
  }
}

Zieldatei Zieldatei::oeffnen(const std::string& name) {
  if (const std::optional<int> eigener = Eigener_deskriptor(name)) {
    return {name == "-" ? Uebersetzt("standard output") : Sichtbar(name),
            Schreibart::Direkt,
            Kopieren(*eigener),
            Deskriptor(),
            "",
            ""};
  }
  const std::string pfad = Aufloesen(name);
  const std::string verzeichnisteil = Verzeichnisteil(pfad);
  const std::string basis = pfad.substr(verzeichnisteil.size());
  if (basis.empty()) {
    Grund(EISDIR);
  }
  // Everything from here on happens in this one directory, whatever is
  // renamed on the way to it meanwhile.
  Deskriptor verzeichnis = Verzeichnis_oeffnen(verzeichnisteil);
  struct stat alt {};
  if (!verzeichnis.offen() || ::fstatat(verzeichnis.fd(), basis.c_str(), &alt, AT_SYMLINK_NOFOLLOW) != 0) {
    if (!verzeichnis.offen() || errno != ENOENT) {
      Grund(errno);
    }
    return regulaer_oeffnen(name, std::move(verzeichnis), pfad, basis, nullptr);
  }
  if (S_ISDIR(alt.st_mode)) {
    Grund(EISDIR);
  }
  if (!S_ISREG(alt.st_mode)) {
    return {Sichtbar(name),
            Schreibart::Direkt,
            Zum_schreiben_oeffnen(verzeichnis.fd(), basis, O_WRONLY),
            Deskriptor(),
            "",
            ""};
  }
  // What > refuses (no permission to write, a read-only file system, an
  // immutable file) is refused here; root may write anything, there as here.
  if (::faccessat(verzeichnis.fd(), basis.c_str(), W_OK, AT_EACCESS) != 0) {
    Grund(errno);
  }
  return regulaer_oeffnen(name, std::move(verzeichnis), pfad, basis, &alt);
}

Zieldatei Zieldatei::regulaer_oeffnen(const std::string& name, Deskriptor verzeichnis, const std::string& pfad,
                                      const std::string& basis, const struct stat* alt) {
  // From the temporary file's creation until the signal handlers know of it,
  // a signal waits: it ends the program only once it can remove the file.
  const Signalsperre sperre;
  if (alt == nullptr || Ersetzbar(verzeichnis.fd(), *alt)) {
    Verwaiste_entfernen(verzeichnis.fd(), basis);
    int verweigert = 0;
    try {
      // A new file is made as > makes it: what the umask and the directory's
      // default ACL leave of rw-rw-rw-.
      Zwischendatei zwischen = Zwischendatei_anlegen(verzeichnis.fd(), basis, alt == nullptr ? 0666U : 0600U);
      verweigert = alt == nullptr ? 0 : Rechte_uebernehmen(zwischen.fd.fd(), *alt, pfad);
      if (verweigert == 0) {
        return {Sichtbar(name), Schreibart::Ersetzen,    std::move(zwischen.fd), std::move(verzeichnis),
                basis,          std::move(zwischen.name)};
      }
      zwischen.fd.schliessen();
      ::unlinkat(verzeichnis.fd(), zwischen.name.c_str(), 0);
    } catch (const Systemfehler& fehler) {
      verweigert = fehler.nummer();
    }
    // Where no file may be made beside it, or not given to the owner of the
    // old one, the old one is written in place, as > would.
    if (alt == nullptr || (verweigert != EACCES && verweigert != EPERM)) {
      Grund(verweigert);
    }
  }
  // O_CREAT as with >, so that the kernel's rules for files in sticky
  // directories (fs.protected_regular) apply alike; but not emptied before
  // the end.
  return {Sichtbar(name),
          Schreibart::Vor_ort,
          Zum_schreiben_oeffnen(verzeichnis.fd(), basis, O_WRONLY | O_CREAT | O_NOFOLLOW),
          Deskriptor(),
          "",
          ""};
}

Zieldatei::Zieldatei(std::string name, Schreibart art, Deskriptor fd, Deskriptor verzeichnis, std::string basis,
                     std::string temporaer)
    : name_(std::move(name)),
      art_(art),
      fd_(std::move(fd)),
      verzeichnis_(std::move(verzeichnis)),
      basis_(std::move(basis)),
      temporaer_(std::move(temporaer)) {
  try {
    platz_ = art_ == Schreibart::Ersetzen ? Eintragen(verzeichnis_.fd(), temporaer_) : -1;
  } catch (const Fehler&) {
    verwerfen();
    throw;
  }
}

Zieldatei::Zieldatei(Zieldatei&& andere) noexcept
    : name_(std::move(andere.name_)),
      art_(andere.art_),
      fd_(std::move(andere.fd_)),
      verzeichnis_(std::move(andere.verzeichnis_)),
      basis_(std::move(andere.basis_)),
      temporaer_(std::move(andere.temporaer_)),
      wartend_(std::move(andere.wartend_)),
      platz_(std::exchange(andere.platz_, -1)) {
  andere.temporaer_.clear();
}

Zieldatei::~Zieldatei() { verwerfen(); }

void Zieldatei::verwerfen() {
  // Written in place, it has changed only once the end began to write it.
  if (art_ == Schreibart::Vor_ort && platz_ >= 0 && fd_.offen()) {
    static_cast<void>(::ftruncate(fd_.fd(), 0));
  }
  if (!temporaer_.empty()) {
    ::unlinkat(verzeichnis_.fd(), temporaer_.c_str(), 0);
    temporaer_.clear();
  }
  // Only once nothing is left to clean up: a signal before finds it all.
  Austragen(std::exchange(platz_, -1));
  fd_.schliessen();
  verzeichnis_.schliessen();
}

void Zieldatei::scheitern(const std::string& grund) {
  verwerfen();
  throw Fehler(Einsetzen(Uebersetzt("cannot write %s"), {name_}) + ": " + grund);
}

void Zieldatei::schreiben(std::string_view text) {
  if (art_ == Schreibart::Vor_ort) {
    wartend_ += text;
    return;
  }
  try {
    // Standard output may have been handed over non-blocking.
    Ganz_schreiben(fd_.fd(), text, name_);
  } catch (const Fehler&) {
    verwerfen();
    throw;
  }
}

void Zieldatei::sichern() {
  if (art_ == Schreibart::Direkt) {
    return;
  }
  if (art_ == Schreibart::Vor_ort) {
    // From here on a failure or a signal empties it.
    platz_ = Eintragen(fd_.fd(), "");
    try {
      if (::lseek(fd_.fd(), 0, SEEK_SET) != 0) {
        throw Systemfehler(Einsetzen(Uebersetzt("cannot write %s"), {name_}), errno);
      }
      Ganz_schreiben(fd_.fd(), wartend_, name_);
    } catch (const Fehler&) {
      verwerfen();
      throw;
    }
    if (::ftruncate(fd_.fd(), static_cast<off_t>(wartend_.size())) != 0) {
      scheitern(std::strerror(errno));
    }
  }
  // A full disk may show only when the data reaches it, so it is forced
  // there before the file counts as written.
  if (System().fsync(fd_.fd()) != 0) {
    scheitern(std::strerror(errno));
  }
  if (art_ == Schreibart::Vor_ort) {
    // Complete on the disk: nothing for a signal to empty any more.
    Austragen(std::exchange(platz_, -1));
  }
  if (System().close(fd_.freigeben()) != 0) {
    scheitern(std::strerror(errno));
  }
}

void Zieldatei::umbenennen() {
  if (art_ == Schreibart::Ersetzen) {
    if (System().renameat(verzeichnis_.fd(), temporaer_.c_str(), verzeichnis_.fd(), basis_.c_str()) != 0) {
      scheitern(std::strerror(errno));
    }
    temporaer_.clear();
    Verzeichnis_sichern(verzeichnis_.fd());
  }
  verwerfen();
}

void Zieldatei::abschliessen() {
  Zieldatei* selbst = this;
  Gemeinsam_abschliessen({&selbst, 1});
}

void Gemeinsam_abschliessen(std::span<Zieldatei* const> dateien, const std::function<void()>& danach) {
  const auto alle_verwerfen = [dateien] {
    for (Zieldatei* datei : dateien) {
      datei->verwerfen();
    }
  };
  try {
    // What can be taken back first, then what cannot.
    for (const bool ersetzen : {true, false}) {
      for (Zieldatei* datei : dateien) {
        if ((datei->art_ == Zieldatei::Schreibart::Ersetzen) == ersetzen) {
          datei->sichern();
        }
      }
    }
    const Signalsperre sperre;
    for (Zieldatei* datei : dateien) {
      datei->umbenennen();
    }
    if (danach) {
      danach();
    }
  } catch (const Fehler&) {
    alle_verwerfen();
    throw;
  }
}

std::string Zielpfad(const std::string& name) {
  try {
    return Aufloesen(name);
  } catch (const Fehler& grund) {
    throw Fehler(Einsetzen(Uebersetzt("cannot create %s"), {Sichtbar(name)}) + ": " + grund.what());
  }
}

bool Wird_datei(const std::string& name) {
  if (Eigener_deskriptor(name)) {
    return false;
  }
  struct stat info {};
  try {
    return ::stat(Aufloesen(name).c_str(), &info) != 0 || S_ISREG(info.st_mode);
  } catch (const Fehler&) {
    return true;
  }
}

std::optional<Dateiort> Dateiort_von(const std::string& name) {
  if (Eigener_deskriptor(name)) {
    return std::nullopt;
  }
  std::string pfad;
  try {
    pfad = Aufloesen(name);
  } catch (const Fehler&) {
    return std::nullopt;
  }
  const std::string teil = Verzeichnisteil(pfad);
  Dateiort ort;
  ort.basis = pfad.substr(teil.size());
  struct stat verzeichnis {};
  if (ort.basis.empty() || ::stat(teil.empty() ? "." : teil.c_str(), &verzeichnis) != 0) {
    return std::nullopt;
  }
  ort.verzeichnis_geraet = verzeichnis.st_dev;
  ort.verzeichnis_knoten = verzeichnis.st_ino;
  struct stat datei {};
  if (::lstat(pfad.c_str(), &datei) == 0) {
    if (!S_ISREG(datei.st_mode)) {
      return std::nullopt;
    }
    ort.vorhanden = true;
    ort.geraet = datei.st_dev;
    ort.knoten = datei.st_ino;
  }
  return ort;
}

bool Gleiche_datei(const Dateiort& a, const Dateiort& b) {
  return (a.vorhanden && b.vorhanden && a.geraet == b.geraet && a.knoten == b.knoten) ||
         (a.verzeichnis_geraet == b.verzeichnis_geraet && a.verzeichnis_knoten == b.verzeichnis_knoten &&
          a.basis == b.basis);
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
