#include "aufzeichnung/Zieldatei.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Dateiinhalt.hpp"
#include "aufzeichnung/Eigene_ausgabe.hpp"
#include "aufzeichnung/Zwischendatei.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Systemaufrufe.hpp"

namespace {

namespace fs = std::filesystem;

struct stat Info(const fs::path& pfad) {
  struct stat info {};
  EXPECT_EQ(::lstat(pfad.c_str(), &info), 0) << pfad;
  return info;
}

// The system's reason in a Fehler: what follows the last ": ".
std::string Grund(const Fehler& fehler) {
  const std::string_view text = fehler.what();
  return std::string(text.substr(text.rfind(": ") + 2));
}

// The temporary name this process gives first.
std::string Zwischen(const std::string& basis) { return Zwischenname(basis, ::getpid(), 1, NAME_MAX); }

// A process number that nothing runs under: a child's, once it is gone.
long Tote_nummer() {
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::_exit(0);
  }
  ::waitpid(kind, nullptr, 0);
  return kind;
}

// A directory of its own for every test, gone afterwards.
class Zieldateien : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "gensuche-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    ort = muster;
  }
  void TearDown() override { fs::remove_all(ort); }

  // Everything in the directory, names only.
  [[nodiscard]] std::vector<std::string> Dateien() const {
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ort)) {
      namen.push_back(eintrag.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  // The text written to the name and completed: empty, or why not.
  static std::string Schreiben(const std::string& name, std::string_view text) {
    try {
      Zieldatei datei = Zieldatei::anlegen(name);
      datei.schreiben(text);
      datei.abschliessen();
    } catch (const Fehler& fehler) {
      return Grund(fehler);
    }
    return "";
  }

  fs::path ort;
};

TEST_F(Zieldateien, ErscheintErstVollstaendig) {
  const std::string name = (ort / "lauf.csv").string();
  Zieldatei datei = Zieldatei::anlegen(name);
  datei.schreiben("a,b\n");
  // Until it is complete only the temporary file stands beside the name,
  // named so that a person sees whose it is.
  EXPECT_EQ(Dateien(), std::vector<std::string>{".lauf.csv.gensuche-" + std::to_string(::getpid()) + ".tmp"});
  datei.schreiben("1,2\n");
  datei.abschliessen();
  EXPECT_EQ(Dateien(), std::vector<std::string>{"lauf.csv"});
  EXPECT_EQ(Inhalt(name), "a,b\n1,2\n");
  // Made as > makes a new file: what the umask leaves of rw-rw-rw-.
  const mode_t maske = ::umask(0);
  ::umask(maske);
  EXPECT_EQ(Info(name).st_mode & 07777U, 0666U & ~maske);
}

// A replaced file keeps who may use it, but never a set-ID bit; as root,
// also another user's file stays that user's.
TEST_F(Zieldateien, ErsetzteDateiBehaeltRechte) {
  struct Fall {
    mode_t vorher;
    mode_t nachher;
  };
  const bool root = ::geteuid() == 0;
  for (const Fall fall : {Fall{0640, 0640}, Fall{0604, 0604}, Fall{0600, 0600}, Fall{04755, 0755}, Fall{06775, 0775},
                          Fall{03666, 0666}}) {
    SCOPED_TRACE(fall.vorher);
    const fs::path pfad = ort / "lauf.csv";
    Anlegen(pfad, "alt");
    ASSERT_EQ(::chmod(pfad.c_str(), fall.vorher), 0);
    if (root) {
      ASSERT_EQ(::chown(pfad.c_str(), 65534, 65534), 0);
      // chown drops the set-ID bits; they go back on.
      ASSERT_EQ(::chmod(pfad.c_str(), fall.vorher), 0);
    }
    const struct stat alt = Info(pfad);
    EXPECT_EQ(Schreiben(pfad, "neu"), "");
    const struct stat neu = Info(pfad);
    EXPECT_EQ(Inhalt(pfad), "neu");
    EXPECT_NE(neu.st_ino, alt.st_ino) << "written in place, not replaced";
    EXPECT_EQ(neu.st_mode & 07777U, fall.nachher);
    EXPECT_EQ(neu.st_uid, alt.st_uid);
    EXPECT_EQ(neu.st_gid, alt.st_gid);
    EXPECT_EQ(Dateien(), std::vector<std::string>{"lauf.csv"});
  }
}

// A link is followed to the file it names, which is replaced or, where it
// does not exist yet, created; the link stays as it is.
TEST_F(Zieldateien, FolgtLinksAuchInsLeere) {
  struct Fall {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
    const char* datei;
    bool vorhanden;
  };
  fs::create_directory(ort / "unter");
  const std::string absolut = (ort / "unter" / "b").string();
  for (const Fall& fall : {
           Fall{"link.csv", {{"link.csv", "echt.csv"}}, "echt.csv", true},
           Fall{"link.csv", {{"link.csv", "neu.csv"}}, "neu.csv", false},
           Fall{"unter/link.csv", {{"unter/link.csv", "../echt.csv"}}, "echt.csv", true},
           Fall{"a", {{"a", "unter/b"}, {"unter/b", "../neu.csv"}}, "neu.csv", false},
           Fall{"a", {{"a", absolut}, {"unter/b", "c"}}, "unter/c", false},
       }) {
    SCOPED_TRACE(fall.datei);
    for (const auto& [link, ziel] : fall.links) {
      fs::create_symlink(ziel, ort / link);
    }
    if (fall.vorhanden) {
      Anlegen(ort / fall.datei, "alt");
    }
    EXPECT_EQ(Schreiben(ort / fall.name, "neu"), "");
    EXPECT_EQ(Inhalt(ort / fall.datei), "neu");
    for (const auto& [link, ziel] : fall.links) {
      EXPECT_TRUE(fs::is_symlink(ort / link)) << link;
      EXPECT_EQ(fs::read_symlink(ort / link), ziel);
      fs::remove(ort / link);
    }
    EXPECT_TRUE(fs::is_regular_file(ort / fall.datei));
    fs::remove(ort / fall.datei);
    EXPECT_EQ(Dateien(), std::vector<std::string>{"unter"});
  }
}

// Up to the longest name the file system takes, however the temporary name
// is made of it.
TEST_F(Zieldateien, LangeNamen) {
  std::string umlaute;
  for (int n = 0; n < 127; ++n) {
    umlaute += "\u00e4";
  }
  for (const std::string& name : {std::string(200, 'x'), std::string(226, 'x'), std::string(227, 'x'),
                                  std::string(248, 'x'), std::string(NAME_MAX, 'x'), umlaute}) {
    SCOPED_TRACE(name.size());
    EXPECT_EQ(Schreiben(ort / name, "neu"), "");
    EXPECT_EQ(Dateien(), std::vector<std::string>{name});
    fs::remove(ort / name);
  }
}

TEST(Zwischenname, GebautUndErkannt) {
  struct Fall {
    std::string basis;
    long prozess;
    int nummer;
    const char* name;
  };
  const std::string lang(NAME_MAX, 'a');
  std::string umlaute;
  std::string euro;
  for (int n = 0; n < 127; ++n) {
    umlaute += "\u00e4";
  }
  // Three bytes each: a cut one byte off a two-byte boundary shows only here.
  for (int n = 0; n < 85; ++n) {
    euro += "\u20ac";
  }
  for (const Fall& fall : {Fall{"lauf.csv", 4711, 1, ".lauf.csv.gensuche-4711.tmp"},
                           Fall{"lauf.csv", 4711, 2, ".lauf.csv.gensuche-4711-2.tmp"},
                           Fall{".x", 2147483647, 999, "..x.gensuche-2147483647-999.tmp"}, Fall{lang, 1, 1, nullptr},
                           Fall{lang, 2147483647, 999, nullptr}, Fall{umlaute, 2147483647, 999, nullptr},
                           Fall{euro, 2147483647, 999, nullptr}, Fall{euro, 4711, 1, nullptr}}) {
    const std::string name = Zwischenname(fall.basis, fall.prozess, fall.nummer, NAME_MAX);
    SCOPED_TRACE(name);
    if (fall.name != nullptr) {
      EXPECT_EQ(name, fall.name);
    }
    EXPECT_LE(name.size(), std::size_t{NAME_MAX});
    EXPECT_TRUE(name.starts_with('.'));
    // A long name is cut between characters: whole characters only.
    const std::string_view vorn = std::string_view(name).substr(1, name.find(".gensuche-") - 1);
    EXPECT_TRUE(fall.basis.starts_with(vorn));
    EXPECT_EQ(vorn.size() % (fall.basis == umlaute ? 2 : fall.basis == euro ? 3 : 1), 0U);
    EXPECT_EQ(Zwischenprozess(fall.basis, name, NAME_MAX), fall.prozess);
  }
  // Only what this program names so, for this very name.
  for (const char* fremd :
       {"lauf.csv", ".lauf.csv.gensuche-.tmp", ".lauf.csv.gensuche-0.tmp", ".lauf.csv.gensuche-012.tmp",
        ".lauf.csv.gensuche-+12.tmp", ".lauf.csv.gensuche-12-1.tmp", ".lauf.csv.gensuche-12-1000.tmp",
        ".lauf.csv.gensuche-12-.tmp", ".lauf.csv.gensuche-12.tmp~", ".lauf.csv.gensuche-2147483648.tmp",
        ".lauf.csvx.gensuche-12.tmp", ".lauf.cs.gensuche-12.tmp", ".andere.csv.gensuche-12.tmp",
        ".lauf.csv.gensuche-.tmp.gensuche-12.tmp", ".lauf.csv.XXXXXX"}) {
    EXPECT_EQ(Zwischenprozess("lauf.csv", fremd, NAME_MAX), std::nullopt) << fremd;
  }
}

// What SIGKILL or a power loss left behind goes when the next writer of the
// name comes; whatever is not provably abandoned stays.
TEST_F(Zieldateien, EntferntNurVerlasseneZwischendateien) {
  const long tot = Tote_nummer();
  const std::string verlassen = Zwischenname("lauf.csv", tot, 1, NAME_MAX);
  const std::string verlassen_zweite = Zwischenname("lauf.csv", tot, 3, NAME_MAX);
  // Its process is gone here, but its lock is held: a writer on another
  // machine or in another PID namespace.
  const std::string gesperrt = Zwischenname("lauf.csv", tot, 2, NAME_MAX);
  const std::string lebend = Zwischenname("lauf.csv", ::getppid(), 1, NAME_MAX);
  // One this process's number had before: it gets the next name itself.
  const std::string eigen = Zwischen("lauf.csv");
  const std::string fremd = Zwischenname("andere.csv", tot, 1, NAME_MAX);
  for (const std::string& name : {verlassen, verlassen_zweite, gesperrt, lebend, eigen, fremd}) {
    Anlegen(ort / name, "halb");
  }
  const std::string ordner = Zwischenname("lauf.csv", tot, 4, NAME_MAX);
  fs::create_directory(ort / ordner);
  const int sperre = ::open((ort / gesperrt).c_str(), O_RDONLY | O_CLOEXEC);  // NOLINT(*-vararg)
  ASSERT_GE(sperre, 0);
  ASSERT_EQ(::flock(sperre, LOCK_EX), 0);

  Zieldatei datei = Zieldatei::anlegen((ort / "lauf.csv").string());
  const std::string neu = Zwischenname("lauf.csv", ::getpid(), 2, NAME_MAX);
  std::vector<std::string> bleiben{eigen, fremd, gesperrt, lebend, neu, ordner};
  std::sort(bleiben.begin(), bleiben.end());
  EXPECT_EQ(Dateien(), bleiben);
  datei.abschliessen();
  EXPECT_TRUE(fs::exists(ort / "lauf.csv"));
  EXPECT_FALSE(fs::exists(ort / neu));
  ::close(sperre);
}

TEST_F(Zieldateien, OhneAbschlussBleibtNichtsZurueck) {
  {
    Zieldatei datei = Zieldatei::anlegen((ort / "halb.csv").string());
    datei.schreiben("1,2");
  }
  EXPECT_TRUE(Dateien().empty());
  // Nor after a signal, with several files open at once: the handler's
  // cleanup removes every temporary file, also of one opened after another
  // that was completed, and leaves the completed one alone.
  const Zieldatei erste = Zieldatei::anlegen((ort / "halb.csv").string());
  Zieldatei fertig = Zieldatei::anlegen((ort / "fertig.csv").string());
  const Zieldatei zweite = Zieldatei::anlegen((ort / "auch.csv").string());
  fertig.schreiben("1,2");
  fertig.abschliessen();
  EXPECT_EQ(Dateien().size(), 3U);
  Zieldatei_aufraeumen();
  EXPECT_EQ(Dateien(), std::vector<std::string>{"fertig.csv"});
}

TEST_F(Zieldateien, FehlerMitGrund) {
  Anlegen(ort / "datei", "");
  fs::create_symlink("schleife2", ort / "schleife1");
  fs::create_symlink("schleife1", ort / "schleife2");
  struct Fall {
    std::string name;
    const char* fehler;
  };
  for (const Fall& fall : {
           Fall{(ort / "fehlt" / "x.csv").string(), "No such file or directory"},
           Fall{ort.string(), "is a directory"},
           Fall{(ort / "neu" / "").string(), "is a directory"},
           Fall{(ort / "datei" / "x.csv").string(), "Not a directory"},
           Fall{(ort / "schleife1").string(), "Too many levels of symbolic links"},
           Fall{"/dev/fd/999", "Bad file descriptor"},
       }) {
    try {
      Zieldatei::anlegen(fall.name);
      ADD_FAILURE() << fall.name;
    } catch (const Fehler& fehler) {
      EXPECT_EQ(fehler.what(), "cannot create " + fall.name + ": " + fall.fehler) << fall.name;
    }
  }
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"datei", "schleife1", "schleife2"}));

  // A device takes the text directly; a full one refuses it.
  Zieldatei voll = Zieldatei::anlegen("/dev/full");
  try {
    voll.schreiben("1,2\n");
    ADD_FAILURE() << "/dev/full took the text";
  } catch (const Fehler& fehler) {
    EXPECT_STREQ(fehler.what(), "cannot write /dev/full: No space left on device");
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  EXPECT_EQ(Schreiben("/dev/null", "x"), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(Eigene_ausgabe, NamenDerDeskriptoren) {
  struct Fall {
    const char* name{};
    std::optional<int> fd;
  };
  for (const Fall& fall :
       {Fall{"-", 1}, Fall{"/dev/stdout", 1}, Fall{"/dev/stderr", 2}, Fall{"/dev/stdin", 0}, Fall{"/dev/fd/7", 7},
        Fall{"/proc/self/fd/12", 12}, Fall{"/dev/fd/", std::nullopt}, Fall{"/dev/fd/1x", std::nullopt},
        Fall{"/dev/fd/-1", std::nullopt}, Fall{"/dev/stdout2", std::nullopt}, Fall{"stdout", std::nullopt}}) {
    EXPECT_EQ(Eigener_deskriptor(fall.name), fall.fd) << fall.name;
  }
}

// One of the program's own descriptors pointed at a file for as long as it
// lives, then put back.
class Umgeleitet {
 public:
  Umgeleitet(int fd, const fs::path& datei, int art) : fd_(fd), gemerkt_(Merken(fd)) {
    // open(2) is variadic by its nature.
    const int neu = ::open(datei.c_str(), art | O_CLOEXEC);  // NOLINT(*-vararg)
    ::dup2(neu, fd_);
    ::close(neu);
  }
  ~Umgeleitet() {
    ::dup2(gemerkt_, fd_);
    ::close(gemerkt_);
  }
  Umgeleitet(const Umgeleitet&) = delete;
  Umgeleitet& operator=(const Umgeleitet&) = delete;
  Umgeleitet(Umgeleitet&&) = delete;
  Umgeleitet& operator=(Umgeleitet&&) = delete;

 private:
  static int Merken(int fd) {
    // What the test's own streams hold back goes where it belongs first.
    static_cast<void>(std::fflush(nullptr));
    return ::dup(fd);
  }

  int fd_;
  int gemerkt_;
};

// Standard output opened for appending (>>): the text goes after what is
// there and after what the program wrote before it, the file stays the same
// file, and standard output stays open.
TEST_F(Zieldateien, EigeneAusgabeInPlatzUndInReihenfolge) {
  const fs::path protokoll = ort / "protokoll.txt";
  Anlegen(protokoll, "");
  fs::create_hard_link(protokoll, ort / "zweiter_name.txt");
  for (const std::string& name : {std::string("-"), std::string("/dev/stdout"), std::string("/dev/fd/1"),
                                  std::string("/proc/self/fd/1"), protokoll.string()}) {
    SCOPED_TRACE(name);
    Anlegen(protokoll, "vorher\n");
    const ino_t inode = Info(protokoll).st_ino;
    bool geschrieben = false;
    bool offen = false;
    {
      const Umgeleitet aus(STDOUT_FILENO, protokoll, O_WRONLY | O_APPEND);
      Zieldatei datei = Zieldatei::anlegen(name);
      geschrieben = ::write(STDOUT_FILENO, "bildschirm\n", 11) == 11;
      datei.schreiben("csv\n");
      datei.abschliessen();
      offen = ::fcntl(STDOUT_FILENO, F_GETFD) >= 0;  // NOLINT(*-vararg)
      EXPECT_EQ(datei.name(), name == "-" ? "standard output" : name);
    }
    EXPECT_TRUE(geschrieben);
    EXPECT_TRUE(offen);
    EXPECT_EQ(Inhalt(protokoll), "vorher\nbildschirm\ncsv\n");
    EXPECT_EQ(Info(protokoll).st_ino, inode);
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"protokoll.txt", "zweiter_name.txt"}));
  }
  // Standard error by any name of its file; one opened for reading only is
  // refused before anything runs.
  const fs::path anderer_name = ort / "zweiter_name.txt";
  {
    const Umgeleitet fehlerausgabe(STDERR_FILENO, protokoll, O_WRONLY);
    EXPECT_EQ(Eigener_deskriptor(anderer_name), STDERR_FILENO);
  }
  const Umgeleitet eingabe(STDERR_FILENO, protokoll, O_RDONLY);
  EXPECT_THROW(Zieldatei::anlegen(anderer_name), Fehler);
}

// Failures of the system that a test cannot get from the real one: each
// either reported with its reason, the old file left as it was and no
// temporary file behind, or, where it is no failure, the file complete.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
int schreibaufrufe = 0;

ssize_t Kurz(int fd, const void* daten, std::size_t laenge) {
  ++schreibaufrufe;
  return ::write(fd, daten, std::min<std::size_t>(laenge, 3));
}

ssize_t Kurz_dann_voll(int fd, const void* daten, std::size_t laenge) {
  if (schreibaufrufe++ == 0) {
    return ::write(fd, daten, std::min<std::size_t>(laenge, 3));
  }
  errno = ENOSPC;
  return -1;
}

template <int Fehler>
ssize_t Erst_fehler(int fd, const void* daten, std::size_t laenge) {
  if (schreibaufrufe++ == 0) {
    errno = Fehler;
    return -1;
  }
  return ::write(fd, daten, laenge);
}

TEST_F(Zieldateien, SystemfehlerLassenNichtsHalbes) {
  struct Fall {
    const char* name;
    void (*einrichten)(Systemaufrufe&);
    const char* fehler;
    // Calls of the faked write, where it is faked.
    int schreibaufrufe;
  };
  const std::string text = "generation,x0\n0,1\n1,2\n";
  for (const Fall& fall : {
           Fall{"short writes", [](Systemaufrufe& s) { s.write = Kurz; }, nullptr, 8},
           Fall{"interrupted", [](Systemaufrufe& s) { s.write = Erst_fehler<EINTR>; }, nullptr, 2},
           Fall{"not ready",
                [](Systemaufrufe& s) {
                  s.write = Erst_fehler<EAGAIN>;
                  s.poll = [](pollfd*, nfds_t, int) { return 1; };
                },
                nullptr, 2},
           Fall{"short, then full", [](Systemaufrufe& s) { s.write = Kurz_dann_voll; }, "No space left on device", 2},
           Fall{"an I/O error", [](Systemaufrufe& s) { s.write = Erst_fehler<EIO>; }, "Input/output error", 1},
           Fall{"fsync fails",
                [](Systemaufrufe& s) {
                  s.fsync = [](int) {
                    errno = EIO;
                    return -1;
                  };
                },
                "Input/output error", 0},
           Fall{"close fails",
                [](Systemaufrufe& s) {
                  s.close = [](int fd) {
                    ::close(fd);
                    errno = EDQUOT;
                    return -1;
                  };
                },
                "Disk quota exceeded", 0},
           Fall{"rename fails",
                [](Systemaufrufe& s) {
                  s.renameat = [](int, const char*, int, const char*) {
                    errno = EXDEV;
                    return -1;
                  };
                },
                "Invalid cross-device link", 0},
       }) {
    SCOPED_TRACE(fall.name);
    const fs::path pfad = ort / "lauf.csv";
    Anlegen(pfad, "alt");
    schreibaufrufe = 0;
    std::string fehler;
    {
      const Systemaufrufe_merken gemerkt;
      fall.einrichten(System());
      fehler = Schreiben(pfad, text);
    }
    EXPECT_EQ(fehler, fall.fehler != nullptr ? fall.fehler : "");
    EXPECT_EQ(Inhalt(pfad), fall.fehler != nullptr ? "alt" : text);
    EXPECT_EQ(schreibaufrufe, fall.schreibaufrufe);
    EXPECT_EQ(Dateien(), std::vector<std::string>{"lauf.csv"});
  }
}

// The files of one command are completed together: every one forced to the
// disk before the first takes its name, every rename with the signals held
// back, and where one cannot be completed, none is.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
int gesichert = 0;
std::vector<std::pair<int, bool>> umbenannt;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

TEST_F(Zieldateien, GemeinsamGanzOderGarNicht) {
  const fs::path a = ort / "a.csv";
  const fs::path b = ort / "b.csv";
  for (const bool scheitert : {true, false}) {
    SCOPED_TRACE(scheitert);
    Anlegen(a, "alt");
    Anlegen(b, "alt");
    gesichert = 0;
    umbenannt.clear();
    std::string fehler;
    std::string beim_danach;
    {
      Zieldatei erste = Zieldatei::anlegen(a);
      Zieldatei zweite = Zieldatei::anlegen(b);
      erste.schreiben("neu a");
      zweite.schreiben("neu b");
      const Systemaufrufe_merken gemerkt;
      System().fsync = scheitert ? [](int fd) {
        if (++gesichert == 2) {
          errno = ENOSPC;
          return -1;
        }
        return ::fsync(fd);
      }
                                 : [](int fd) {
                                     ++gesichert;
                                     return ::fsync(fd);
                                   };
      System().renameat = [](int alt_ort, const char* alt, int neu_ort, const char* neu) {
        sigset_t jetzt;
        pthread_sigmask(SIG_BLOCK, nullptr, &jetzt);
        umbenannt.emplace_back(gesichert, sigismember(&jetzt, SIGTERM) == 1 && sigismember(&jetzt, SIGINT) == 1);
        return ::renameat(alt_ort, alt, neu_ort, neu);
      };
      const std::array<Zieldatei*, 2> beide{&erste, &zweite};
      try {
        Gemeinsam_abschliessen(beide, [&] { beim_danach = Inhalt(a) + "|" + Inhalt(b); });
      } catch (const Fehler& f) {
        fehler = f.what();
      }
    }
    if (scheitert) {
      EXPECT_EQ(fehler, "cannot write " + b.string() + ": No space left on device");
      EXPECT_EQ(Inhalt(a), "alt");
      EXPECT_TRUE(umbenannt.empty());
      EXPECT_EQ(beim_danach, "");
    } else {
      EXPECT_EQ(fehler, "");
      EXPECT_EQ(Inhalt(a), "neu a");
      EXPECT_EQ(umbenannt, (std::vector<std::pair<int, bool>>{{2, true}, {2, true}}));
      EXPECT_EQ(beim_danach, "neu a|neu b");
    }
    EXPECT_EQ(Inhalt(b), scheitert ? "alt" : "neu b");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"a.csv", "b.csv"}));
  }
}

// Names that lead to one file, by a link or under another name, are told
// apart from names of other files, also before the file exists.
TEST_F(Zieldateien, GleicheDateiUnterAnderemNamen) {
  Anlegen(ort / "da.csv", "x");
  fs::create_hard_link(ort / "da.csv", ort / "hart.csv");
  fs::create_symlink("da.csv", ort / "weich.csv");
  fs::create_symlink("neu.csv", ort / "ins_leere.csv");
  fs::create_directory(ort / "unter");
  const auto gleich = [this](const std::string& x, const std::string& y) {
    const std::optional<Dateiort> ort_x = Dateiort_von((ort / x).string());
    const std::optional<Dateiort> ort_y = Dateiort_von((ort / y).string());
    return ort_x && ort_y && Gleiche_datei(*ort_x, *ort_y);
  };
  EXPECT_TRUE(gleich("da.csv", "hart.csv"));
  EXPECT_TRUE(gleich("da.csv", "weich.csv"));
  EXPECT_TRUE(gleich("da.csv", "unter/../da.csv"));
  EXPECT_TRUE(gleich("neu.csv", "ins_leere.csv"));
  EXPECT_FALSE(gleich("da.csv", "neu.csv"));
  EXPECT_FALSE(gleich("unter/da.csv", "da.csv"));
  EXPECT_FALSE(Dateiort_von("-"));
  EXPECT_FALSE(Dateiort_von("/dev/null"));
  EXPECT_EQ(Zielpfad((ort / "ins_leere.csv").string()), (ort / "neu.csv").string());
}

}  // namespace
