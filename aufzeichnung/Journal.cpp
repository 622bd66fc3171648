#include "aufzeichnung/Journal.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "aufzeichnung/Felder.hpp"
#include "aufzeichnung/Parametertafel.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "aufzeichnung/Zwischendatei.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Signale.hpp"
#include "plattform/Systemaufrufe.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// The first line: what the file is, and the version of its records.
constexpr std::string_view Kopfzeile = "gensuche journal 1\n";
constexpr char Kennungssatz = 'K';
constexpr char Laufsatz = 'L';
// A record's length before it and its checksum after it.
constexpr std::size_t Rahmen = 8;

// What a signal handler needs: the journal's descriptor, its directory and
// name, and how many runs it holds or is being given (counted before each
// record is written, so that a handler never removes a journal a record is
// on its way to). The name is written while the descriptor is -1.
struct Journalplatz {
  std::atomic<int> fd{-1};
  std::atomic<int> verzeichnis{-1};
  std::array<char, NAME_MAX + 1> name{};
  std::atomic<long long> eintraege{0};
};
static_assert(std::atomic<long long>::is_always_lock_free);

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
Journalplatz journalplatz;
std::atomic<bool> aufraeumen_vorgemerkt{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// CRC-32 as zlib and PNG have it (reflected, polynomial 0xEDB88320).
constexpr std::array<std::uint32_t, 256> Crc_tafel = [] {
  std::array<std::uint32_t, 256> tafel{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t wert = n;
    for (int bit = 0; bit < 8; ++bit) {
      wert = (wert & 1U) != 0 ? 0xEDB88320U ^ (wert >> 1U) : wert >> 1U;
    }
    tafel.at(n) = wert;
  }
  return tafel;
}();

std::uint32_t Crc32(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char zeichen : text) {
    crc = Crc_tafel.at((crc ^ static_cast<unsigned char>(zeichen)) & 0xFFU) ^ (crc >> 8U);
  }
  return crc ^ 0xFFFFFFFFU;
}

// ---- Numbers as bytes.

void Fest_schreiben(std::string& text, std::uint64_t wert, std::size_t bytes) {
  for (std::size_t n = 0; n < bytes; ++n) {
    text += static_cast<char>((wert >> (8 * n)) & 0xFFU);
  }
}

// Seven bits a byte, the lowest first; the top bit says that more follow.
void Varint_schreiben(std::string& text, std::uint64_t wert) {
  while (wert >= 0x80U) {
    text += static_cast<char>((wert & 0x7FU) | 0x80U);
    wert >>= 7U;
  }
  text += static_cast<char>(wert);
}

// Small differences of either sign in few bytes.
std::uint64_t Zickzack(std::int64_t wert) {
  return (static_cast<std::uint64_t>(wert) << 1U) ^ static_cast<std::uint64_t>(wert >> 63);
}
std::int64_t Zackzick(std::uint64_t wert) {
  return static_cast<std::int64_t>(wert >> 1U) ^ -static_cast<std::int64_t>(wert & 1U);
}

// Reads a record's contents front to back; any read past its end, or a
// number too long, makes it unreadable for good.
class Bytefolge {
 public:
  explicit Bytefolge(std::string_view text) : text_(text) {}

  std::uint64_t fest(std::size_t bytes) {
    if (text_.size() < bytes) {
      kaputt_ = true;
      return 0;
    }
    std::uint64_t wert = 0;
    for (std::size_t n = 0; n < bytes; ++n) {
      wert |= static_cast<std::uint64_t>(static_cast<unsigned char>(text_[n])) << (8 * n);
    }
    text_.remove_prefix(bytes);
    return wert;
  }

  std::uint64_t varint() {
    std::uint64_t wert = 0;
    for (unsigned verschiebung = 0; verschiebung < 64; verschiebung += 7) {
      if (text_.empty()) {
        break;
      }
      const auto byte = static_cast<unsigned char>(text_.front());
      text_.remove_prefix(1);
      wert |= static_cast<std::uint64_t>(byte & 0x7FU) << verschiebung;
      if ((byte & 0x80U) == 0) {
        return wert;
      }
    }
    kaputt_ = true;
    return 0;
  }

  // Everything read, and nothing left over.
  [[nodiscard]] bool ganz() const { return !kaputt_ && text_.empty(); }
  [[nodiscard]] bool kaputt() const { return kaputt_; }

 private:
  std::string_view text_;
  bool kaputt_ = false;
};

// ---- The fields of an Endstand, whatever they are: numbers, or arrays of
// numbers, each number in its own width.

template <typename T>
struct Ist_reihe : std::false_type {};
template <typename T, std::size_t N>
struct Ist_reihe<std::array<T, N>> : std::true_type {};

template <typename Feld>
void Feld_schreiben(std::string& text, const Feld& feld) {
  if constexpr (Ist_reihe<Feld>::value) {
    for (const auto& element : feld) {
      Feld_schreiben(text, element);
    }
  } else {
    static_assert(std::is_arithmetic_v<Feld>, "an Endstand holds numbers and arrays of numbers");
    using Bits =
        std::conditional_t<sizeof(Feld) == 1, std::uint8_t,
                           std::conditional_t<sizeof(Feld) == 2, std::uint16_t,
                                              std::conditional_t<sizeof(Feld) == 4, std::uint32_t, std::uint64_t>>>;
    static_assert(sizeof(Bits) == sizeof(Feld));
    Fest_schreiben(text, std::bit_cast<Bits>(feld), sizeof(Feld));
  }
}

template <typename Feld>
void Feld_lesen(Bytefolge& leser, Feld& feld) {
  if constexpr (Ist_reihe<Feld>::value) {
    for (auto& element : feld) {
      Feld_lesen(leser, element);
    }
  } else {
    using Bits =
        std::conditional_t<sizeof(Feld) == 1, std::uint8_t,
                           std::conditional_t<sizeof(Feld) == 2, std::uint16_t,
                                              std::conditional_t<sizeof(Feld) == 4, std::uint32_t, std::uint64_t>>>;
    feld = std::bit_cast<Feld>(static_cast<Bits>(leser.fest(sizeof(Feld))));
  }
}

// A field's kind and width ("i2x4": four signed numbers of two bytes each),
// so that a journal of an Endstand of other fields is told apart.
template <typename Feld>
std::string Feldbauplan() {
  if constexpr (Ist_reihe<Feld>::value) {
    return Feldbauplan<typename Feld::value_type>() + "x" + std::to_string(std::tuple_size_v<Feld>);
  } else {
    const char art = std::is_floating_point_v<Feld> ? 'f' : std::is_signed_v<Feld> ? 'i' : 'u';
    return art + std::to_string(sizeof(Feld));
  }
}

std::string Endstand_bauplan() {
  std::string plan;
  const Endstand muster;
  Jedes_feld(muster, [&plan](const auto& feld) {
    plan += (plan.empty() ? "" : ",") + Feldbauplan<std::remove_cvref_t<decltype(feld)>>();
  });
  return plan;
}

// The one place an Endstand becomes bytes, and bytes an Endstand.
void Endstand_schreiben(std::string& text, const Endstand& ende) {
  Jedes_feld(ende, [&text](const auto& feld) { Feld_schreiben(text, feld); });
}

void Endstand_lesen(Bytefolge& leser, Endstand& ende) {
  Jedes_feld(ende, [&leser](auto& feld) { Feld_lesen(leser, feld); });
}

// A record: its length, its contents, the checksum of both.
std::string Gerahmt(std::string_view inhalt) {
  std::string satz;
  Fest_schreiben(satz, inhalt.size(), 4);
  satz += inhalt;
  Fest_schreiben(satz, Crc32(satz), 4);
  return satz;
}

// The contents of the record that starts at stelle, where a whole one with a
// matching checksum does.
std::optional<std::string_view> Satz_bei(std::string_view datei, std::size_t stelle) {
  if (datei.size() < stelle + Rahmen) {
    return std::nullopt;
  }
  Bytefolge laenge_leser(datei.substr(stelle, 4));
  const std::uint64_t laenge = laenge_leser.fest(4);
  if (laenge == 0 || laenge > datei.size() - stelle - Rahmen) {
    return std::nullopt;
  }
  Bytefolge crc_leser(datei.substr(stelle + 4 + laenge, 4));
  if (crc_leser.fest(4) != Crc32(datei.substr(stelle, 4 + laenge))) {
    return std::nullopt;
  }
  return datei.substr(stelle + 4, laenge);
}

// A file read through a mapping, for as long as this lives.
class Abbild {
 public:
  Abbild(int fd, std::size_t groesse) : groesse_(groesse) {
    if (groesse_ > 0) {
      void* adresse = ::mmap(nullptr, groesse_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (adresse == MAP_FAILED) {
        throw Systemfehler("", errno);
      }
      adresse_ = adresse;
    }
  }
  ~Abbild() {
    if (adresse_ != nullptr) {
      ::munmap(adresse_, groesse_);
    }
  }
  Abbild(const Abbild&) = delete;
  Abbild& operator=(const Abbild&) = delete;
  Abbild(Abbild&&) = delete;
  Abbild& operator=(Abbild&&) = delete;

  [[nodiscard]] std::string_view text() const { return {static_cast<const char*>(adresse_), groesse_}; }

 private:
  std::size_t groesse_;
  void* adresse_ = nullptr;
};

// The first line in which two kennungen differ, each without its word.
std::pair<std::string, std::string> Erster_unterschied(std::string_view dort, std::string_view hier) {
  while (!dort.empty() || !hier.empty()) {
    const std::string_view a = dort.substr(0, dort.find('\n'));
    const std::string_view b = hier.substr(0, hier.find('\n'));
    if (a != b) {
      return {Sichtbar(a), Sichtbar(b)};
    }
    dort.remove_prefix(std::min(dort.size(), a.size() + 1));
    hier.remove_prefix(std::min(hier.size(), b.size() + 1));
  }
  return {};
}

// Reads the runs of a journal's text, each given to lesen, and counts them;
// gives where the last whole record ends. Throws Fehler, the message begun
// with nicht (what cannot be done), for what is no journal of this kennung.
std::size_t Laeufe_lesen(std::string_view datei, const Journalkennung& kennung, const Journal::Leser& lesen,
                         const std::string& nicht, long long& gelesen) {
  if (!datei.starts_with(Kopfzeile)) {
    throw Fehler(Einsetzen(Uebersetzt("%s: it is no journal of this version of gensuche"), {nicht}));
  }
  const auto beschaedigt = [&nicht](std::size_t stelle) {
    return Fehler(Einsetzen(Uebersetzt("%s: it is damaged at byte %s"), {nicht, std::to_string(stelle)}));
  };
  std::size_t stelle = Kopfzeile.size();
  const std::optional<std::string_view> erster = Satz_bei(datei, stelle);
  if (!erster || erster->front() != Kennungssatz) {
    throw beschaedigt(stelle);
  }
  const std::string_view dort = erster->substr(1);
  if (const std::string hier = Kennungstext(kennung); dort != hier) {
    const auto [ihre, unsere] = Erster_unterschied(dort, hier);
    throw Fehler(
        Einsetzen(Uebersetzt("%s: it is the journal of another census (%s there, %s here)"), {nicht, ihre, unsere}));
  }
  stelle += erster->size() + Rahmen;
  Journaleintrag eintrag;
  while (stelle < datei.size()) {
    const std::optional<std::string_view> satz = Satz_bei(datei, stelle);
    if (!satz) {
      // What a crash leaves of the last record, unless a whole record
      // follows: then the damage is inside.
      for (std::size_t spaeter = stelle + 1; spaeter + Rahmen <= datei.size(); ++spaeter) {
        if (Satz_bei(datei, spaeter)) {
          throw beschaedigt(stelle);
        }
      }
      return stelle;
    }
    if (!Eintrag_lesen(*satz, kennung, eintrag) || !lesen(eintrag)) {
      throw beschaedigt(stelle);
    }
    ++gelesen;
    stelle += satz->size() + Rahmen;
  }
  return stelle;
}

void Aufraeumen_vormerken() {
  if (!aufraeumen_vorgemerkt.exchange(true)) {
    Beim_abbruch(Journal_aufraeumen);
  }
}

}  // namespace

std::string Kennungstext(const Journalkennung& kennung) {
  std::string einstellung;
  for (const Parameterangabe& angabe : Parametertafel()) {
    if (!Hat_spalte(angabe)) {
      continue;
    }
    einstellung +=
        (einstellung.empty() ? "" : ",") + Spaltenname(angabe) + "=" + Wert_schreiben(angabe, kennung.parameter);
  }
  return "setting " + einstellung + "\nseeds " + std::to_string(kennung.saaten.erste) + "-" +
         std::to_string(kennung.saaten.letzte) + "\nsweep " + (kennung.durchlauf.empty() ? "none" : kennung.durchlauf) +
         "\nper-generation " + (kennung.je_generation ? "yes" : "no") + "\nend " + Endstand_bauplan() + "\n";
}

std::string Eintrag_schreiben(int wert, std::uint16_t saat, const Endstand& ende, const Laufkonvergenz* konvergenz) {
  std::string inhalt(1, Laufsatz);
  Varint_schreiben(inhalt, static_cast<std::uint64_t>(wert));
  Varint_schreiben(inhalt, saat);
  Endstand_schreiben(inhalt, ende);
  if (konvergenz != nullptr) {
    Varint_schreiben(inhalt, konvergenz->wechsel.size());
    std::uint32_t generation = 0;
    for (const Wechsel& w : konvergenz->wechsel) {
      Varint_schreiben(inhalt, w.generation - generation);
      generation = w.generation;
      Fest_schreiben(inhalt, w.neu, 4);
    }
    // The distinct individuals change little from one generation to the
    // next: their differences take a byte each.
    std::int64_t vorige = 0;
    for (const std::uint32_t anzahl : konvergenz->verschiedene) {
      Varint_schreiben(inhalt, Zickzack(static_cast<std::int64_t>(anzahl) - vorige));
      vorige = anzahl;
    }
  }
  return inhalt;
}

bool Eintrag_lesen(std::string_view inhalt, const Journalkennung& kennung, Journaleintrag& eintrag) {
  if (inhalt.empty() || inhalt.front() != Laufsatz) {
    return false;
  }
  Bytefolge leser(inhalt.substr(1));
  const std::uint64_t wert = leser.varint();
  const std::uint64_t saat = leser.varint();
  if (wert >= static_cast<std::uint64_t>(kennung.werte) || saat < static_cast<std::uint64_t>(kennung.saaten.erste) ||
      saat > static_cast<std::uint64_t>(kennung.saaten.letzte)) {
    return false;
  }
  eintrag.wert = static_cast<int>(wert);
  eintrag.saat = static_cast<std::uint16_t>(saat);
  Endstand_lesen(leser, eintrag.ende);
  if (kennung.je_generation) {
    const auto generationen = static_cast<std::uint64_t>(kennung.parameter.generationen) + 1;
    const std::uint64_t anzahl = leser.varint();
    if (anzahl == 0 || anzahl > generationen) {
      return false;
    }
    Laufkonvergenz& k = eintrag.konvergenz;
    k.wechsel.clear();
    std::uint64_t generation = 0;
    std::uint32_t alt = Keiner_betrag;
    for (std::uint64_t n = 0; n < anzahl && !leser.kaputt(); ++n) {
      const std::uint64_t schritt = leser.varint();
      generation += schritt;
      const auto neu = static_cast<std::uint32_t>(leser.fest(4));
      // The first change is the first generation's; each later one is in a
      // later generation and to another value.
      if ((n == 0) != (schritt == 0) || generation >= generationen || neu == Keiner_betrag || neu == alt) {
        return false;
      }
      k.wechsel.push_back({.generation = static_cast<std::uint32_t>(generation), .alt = alt, .neu = neu});
      alt = neu;
    }
    k.verschiedene.assign(generationen, 0);
    std::int64_t vorige = 0;
    for (std::uint32_t& verschiedene : k.verschiedene) {
      vorige += Zackzick(leser.varint());
      if (vorige < 1 || vorige > kennung.parameter.individuen) {
        return false;
      }
      verschiedene = static_cast<std::uint32_t>(vorige);
    }
  }
  return leser.ganz();
}

std::string Journalname(const std::string& ausgabe) { return Zielpfad(ausgabe) + ".journal"; }

Journal::Journal(std::string name, const Journalkennung& kennung, bool fortsetzen, const Leser& lesen)
    : name_(std::move(name)), gezeigt_(Sichtbar(name_)) {
  const std::size_t schnitt = name_.find_last_of('/');
  const std::string teil = schnitt == std::string::npos ? "." : name_.substr(0, schnitt + 1);
  basis_ = schnitt == std::string::npos ? name_ : name_.substr(schnitt + 1);
  // open(2) is variadic by its nature.
  verzeichnis_ = Deskriptor(::open(teil.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));  // NOLINT(*-vararg)
  struct stat info {};
  const bool vorhanden = verzeichnis_.offen() && ::fstatat(verzeichnis_.fd(), basis_.c_str(), &info, 0) == 0;
  if (!vorhanden && (!verzeichnis_.offen() || errno != ENOENT)) {
    throw Systemfehler(Einsetzen(Uebersetzt("cannot create %s"), {gezeigt_}), errno);
  }
  if (vorhanden && !fortsetzen) {
    throw Fehler(Einsetzen(
        Uebersetzt("%s holds the runs of a census cut short: --resume continues it; remove it to start afresh"),
        {gezeigt_}));
  }
  Aufraeumen_vormerken();
  // No signal comes before the signal handlers know of the journal: from
  // its creation on, one finds it whole.
  const Signalsperre sperre;
  if (vorhanden) {
    this->fortsetzen(kennung, lesen);
  } else {
    anlegen(Kennungstext(kennung));
  }
  std::memcpy(journalplatz.name.data(), basis_.c_str(), basis_.size() + 1);
  journalplatz.verzeichnis.store(verzeichnis_.fd());
  journalplatz.eintraege.store(gelesen_);
  journalplatz.fd.store(fd_.fd());
}

void Journal::anlegen(const std::string& kennung) {
  // Made whole under a temporary name and only then given its own, so that
  // a journal is never found without its first record; what SIGKILL leaves
  // the next census removes.
  Verwaiste_entfernen(verzeichnis_.fd(), basis_);
  Zwischendatei zwischen;
  try {
    zwischen = Zwischendatei_anlegen(verzeichnis_.fd(), basis_, 0666U);
  } catch (const Systemfehler& fehler) {
    throw Systemfehler(Einsetzen(Uebersetzt("cannot create %s"), {gezeigt_}), fehler.nummer());
  }
  try {
    Ganz_schreiben(zwischen.fd.fd(), std::string(Kopfzeile) + Gerahmt(std::string(1, Kennungssatz) + kennung),
                   gezeigt_);
    if (System().fsync(zwischen.fd.fd()) != 0) {
      throw Systemfehler(Einsetzen(Uebersetzt("cannot write %s"), {gezeigt_}), errno);
    }
    if (Ohne_ersetzen_umbenennen(verzeichnis_.fd(), zwischen.name, basis_) != 0) {
      throw Systemfehler(Einsetzen(Uebersetzt("cannot create %s"), {gezeigt_}), errno);
    }
  } catch (const Fehler&) {
    ::unlinkat(verzeichnis_.fd(), zwischen.name.c_str(), 0);
    throw;
  }
  Verzeichnis_sichern(verzeichnis_.fd());
  fd_ = std::move(zwischen.fd);
}

void Journal::fortsetzen(const Journalkennung& kennung, const Leser& lesen) {
  const std::string nicht = Einsetzen(Uebersetzt("cannot resume from %s"), {gezeigt_});
  fd_ = Deskriptor(::openat(verzeichnis_.fd(), basis_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));  // NOLINT(*-vararg)
  struct stat info {};
  if (!fd_.offen() || ::fstat(fd_.fd(), &info) != 0) {
    throw Systemfehler(nicht, errno);
  }
  if (!S_ISREG(info.st_mode)) {
    throw Fehler(Einsetzen(Uebersetzt("%s: it is no journal of this version of gensuche"), {nicht}));
  }
  if (::flock(fd_.fd(), LOCK_EX | LOCK_NB) != 0) {
    throw Fehler(errno == EWOULDBLOCK ? Einsetzen(Uebersetzt("%s: another gensuche is writing it"), {nicht})
                                      : nicht + ": " + std::strerror(errno));
  }
  std::size_t ende = 0;
  {
    const auto groesse = static_cast<std::size_t>(info.st_size);
    std::optional<Abbild> abbild;
    try {
      abbild.emplace(fd_.fd(), groesse);
    } catch (const Systemfehler& fehler) {
      throw Systemfehler(nicht, fehler.nummer());
    }
    ende = Laeufe_lesen(abbild->text(), kennung, lesen, nicht, gelesen_);
  }
  // The torn tail goes before anything is appended.
  if ((ende < static_cast<std::size_t>(info.st_size) &&
       (::ftruncate(fd_.fd(), static_cast<off_t>(ende)) != 0 || System().fsync(fd_.fd()) != 0)) ||
      ::lseek(fd_.fd(), 0, SEEK_END) < 0) {
    throw Systemfehler(Einsetzen(Uebersetzt("cannot write %s"), {gezeigt_}), errno);
  }
}

Journal::~Journal() {
  const Signalsperre sperre;
  if (journalplatz.fd.load() == fd_.fd() && fd_.offen()) {
    Journal_aufraeumen();
    journalplatz.fd.store(-1);
  }
}

bool Journal::eintragen(int wert, std::uint16_t saat, const Endstand& ende, const Laufkonvergenz* konvergenz) {
  const std::string satz = Gerahmt(Eintrag_schreiben(wert, saat, ende, konvergenz));
  journalplatz.eintraege.fetch_add(1);
  const std::lock_guard<std::mutex> sperre(mutex_);
  if (gescheitert_.load()) {
    return false;
  }
  try {
    Ganz_schreiben(fd_.fd(), satz, gezeigt_);
  } catch (const Fehler& fehler) {
    // Nothing more is appended after a record cut off by the failure: it
    // stays the last, which resuming ignores.
    fehler_ = fehler.what();
    gescheitert_.store(true);
    return false;
  }
  return true;
}

void Journal::pruefen() const {
  if (gescheitert_.load()) {
    throw Fehler(fehler_);
  }
}

void Journal::sichern() {
  if (System().fsync(fd_.fd()) != 0) {
    throw Systemfehler(Einsetzen(Uebersetzt("cannot write %s"), {gezeigt_}), errno);
  }
}

void Journal::entfernen() {
  const Signalsperre sperre;
  journalplatz.fd.store(-1);
  if (::unlinkat(verzeichnis_.fd(), basis_.c_str(), 0) != 0 && errno != ENOENT) {
    throw Systemfehler(Einsetzen(Uebersetzt("cannot remove %s"), {gezeigt_}), errno);
  }
  fd_.schliessen();
}

void Journal_aufraeumen() {
  const int fd = journalplatz.fd.load();
  if (fd < 0) {
    return;
  }
  if (journalplatz.eintraege.load() == 0) {
    ::unlinkat(journalplatz.verzeichnis.load(), journalplatz.name.data(), 0);
  } else {
    ::fsync(fd);
  }
}
