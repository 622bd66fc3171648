/*
 * Reads census files whole, groups them by their setting, puts the rows of one setting together
 * into a table indexed by seed, checks which seeds that table covers, and builds the summary.
 * Zusammenfassen calls these in order: Zensusdateien_lesen with a limit of one setting,
 * Zusammenlegen on that group, Saaten_pruefen on the resulting herkunft, then
 * Zensus_zusammenfassung on the end states of the checked range. Each file's device and inode are
 * gathered as it is read, so the same file named twice, or under two names, is refused before it
 * is parsed.
 */
#include "programm/Zusammenfassen.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zensusdatei.hpp"
#include "plattform/Deskriptor.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// A census file of every seed has about 4 MB; ten times that is no census
// file of this program.
constexpr std::size_t Groesste_datei = std::size_t{64} << 20;

// A file read whole, and which file it is.
struct Gelesene_datei {
  std::string text;
  // Device and inode from fstat; both stay 0 when fstat fails, and Nicht_zweimal compares these
  // pairs.
  dev_t geraet = 0;
  ino_t knoten = 0;
};

// A file's name as a message shows it.
std::string Gezeigt(const std::string& name) { return name == "-" ? Uebersetzt("standard input") : Sichtbar(name); }

// "-" is standard input.
Gelesene_datei Lesen(const std::string& name) {
  const std::string gezeigt = Gezeigt(name);
  // open(2) is variadic by its nature.
  Deskriptor eigener(name == "-" ? -1 : ::open(name.c_str(), O_RDONLY | O_CLOEXEC));  // NOLINT(*-vararg)
  const int fd = name == "-" ? STDIN_FILENO : eigener.fd();
  if (fd < 0) {
    throw Systemfehler(Einsetzen(Uebersetzt("cannot read %s"), {gezeigt}), errno);
  }
  Gelesene_datei datei;
  struct stat info {};
  // A failed fstat is not an error: the file is still read, only without its identity.
  if (::fstat(fd, &info) == 0) {
    datei.geraet = info.st_dev;
    datei.knoten = info.st_ino;
  }
  std::array<char, 1 << 16> puffer{};
  for (;;) {
    const ssize_t gelesen = ::read(fd, puffer.data(), puffer.size());
    // A read interrupted by a signal is retried rather than reported.
    if (gelesen < 0 && errno == EINTR) {
      continue;
    }
    if (gelesen < 0) {
      throw Systemfehler(Einsetzen(Uebersetzt("cannot read %s"), {gezeigt}), errno);
    }
    if (gelesen == 0) {
      return datei;
    }
    // Checked before appending, so the text never passes Groesste_datei (67,108,864 bytes): with
    // 67,100,000 bytes held, a 65,536-byte read makes 67,165,536 and throws.
    if (datei.text.size() + static_cast<std::size_t>(gelesen) > Groesste_datei) {
      throw Fehler(Einsetzen(Uebersetzt("%s is far larger than a census file"), {gezeigt}));
    }
    datei.text.append(puffer.data(), static_cast<std::size_t>(gelesen));
  }
}

// Refuses a file that was read before, under this name or another.
void Nicht_zweimal(const std::vector<std::string>& dateien, const std::vector<std::pair<dev_t, ino_t>>& kennungen) {
  // The pair just added is at index n, and only it is compared with every earlier one, so the
  // caller must add one pair per file before each call.
  const std::size_t n = kennungen.size() - 1;
  for (std::size_t frueher = 0; frueher < n; ++frueher) {
    // Standard input never counts as a repeat, whatever its identity.
    if (kennungen[frueher] == kennungen[n] && dateien[frueher] != "-" && dateien[n] != "-") {
      // The same name twice gets one message; two names for one device and inode get the other,
      // naming both.
      throw Fehler(dateien[frueher] == dateien[n] ? Einsetzen(Uebersetzt("%s is named twice"), {Sichtbar(dateien[n])})
                                                  : Einsetzen(Uebersetzt("%s is the same file as %s"),
                                                              {Sichtbar(dateien[n]), Sichtbar(dateien[frueher])}));
    }
  }
}

// The first file of each setting, as a person reads a list: "a", "a and b",
// "a, b and c".
std::string Erste_dateien(const std::vector<Zensusgruppe>& gruppen, const std::vector<std::string>& dateien) {
  std::string text;
  // All groups but the last are joined by ", ", and the last is added with "and": for groups a, b,
  // c the text is "a, b" and the result "a, b and c"; for one group the text stays empty and only
  // "a" is returned.
  for (std::size_t i = 0; i + 1 < gruppen.size(); ++i) {
    text += (i > 0 ? ", " : "") + Sichtbar(dateien[gruppen[i].dateien.front().first]);
  }
  const std::string letzte = Sichtbar(dateien[gruppen.back().dateien.front().first]);
  return text.empty() ? letzte : Einsetzen(Uebersetzt("%s and %s"), {text, letzte});
}

// Turns a parse error into a Fehler of the form "name:line: message".
Zensusdatei Als_zensusdatei(const std::string& text, const std::string& gezeigt) {
  try {
    return Zensusdatei_lesen(text);
  } catch (const Lesefehler& fehler) {
    throw Fehler(gezeigt + ":" + std::to_string(fehler.zeile()) + ": " + fehler.what());
  }
}

}  // namespace

std::vector<Zensusgruppe> Zensusdateien_lesen(const std::vector<std::string>& dateien, std::size_t einstellungen) {
  std::vector<Zensusgruppe> gruppen;
  std::vector<std::pair<dev_t, ino_t>> kennungen;
  for (std::size_t n = 0; n < dateien.size(); ++n) {
    const std::string& name = dateien[n];
    const std::string gezeigt = Gezeigt(name);
    // The index n, not the name, is stored with the rows so that later messages can name the file.
    const Gelesene_datei gelesen = Lesen(name);
    kennungen.emplace_back(gelesen.geraet, gelesen.knoten);
    Nicht_zweimal(dateien, kennungen);
    Zensusdatei datei = Als_zensusdatei(gelesen.text, gezeigt);
    // Groups are found by equal parameters and kept in the order their first files came.
    auto gruppe = std::find_if(gruppen.begin(), gruppen.end(),
                               [&datei](const Zensusgruppe& g) { return g.parameter == datei.parameter; });
    if (gruppe == gruppen.end()) {
      // A setting beyond the limit throws; with einstellungen 1, any second setting does.
      if (gruppen.size() == einstellungen) {
        throw Fehler(Einsetzen(gruppen.size() > 1 ? Uebersetzt("%s: another setting than those of %s")
                                                  : Uebersetzt("%s: another setting than %s"),
                               {gezeigt, Erste_dateien(gruppen, dateien)}));
      }
      gruppe = gruppen.insert(gruppen.end(), {.parameter = datei.parameter, .dateien = {}});
    }
    // The rows are moved out; datei is not used after this.
    gruppe->dateien.emplace_back(n, std::move(datei.zeilen));
  }
  return gruppen;
}

Zensusteile Zusammenlegen(const Zensusgruppe& gruppe, const std::vector<std::string>& dateien) {
  // Every seed starts at -1, meaning no file has it yet.
  Zensusteile teile{.parameter = gruppe.parameter,
                    .herkunft = std::vector<int>(Saaten, -1),
                    .endstaende = std::vector<Endstand>(Saaten)};
  for (const auto& [n, zeilen] : gruppe.dateien) {
    for (const Zensuszeile& zeile : zeilen) {
      int& von = teile.herkunft[static_cast<std::size_t>(zeile.saat)];
      // A seed already claimed throws; a seed twice in one file is caught as well, naming that
      // file both times.
      if (von >= 0) {
        throw Fehler(Einsetzen(
            Uebersetzt("%s: seed %s is in %s as well"),
            {Gezeigt(dateien[n]), std::to_string(zeile.saat), Sichtbar(dateien[static_cast<std::size_t>(von)])}));
      }
      von = static_cast<int>(n);
      teile.endstaende[static_cast<std::size_t>(zeile.saat)] = zeile.ende;
    }
  }
  return teile;
}

Saatauswahl Saaten_pruefen(const std::vector<int>& herkunft, const std::optional<Saatbereich>& erwartet) {
  // Lowest and highest seed any file holds: for seeds 10 to 20, erste points to index 10, and
  // letzte, a reverse iterator, gives rend() minus it as 21, minus one, 20.
  const auto erste = std::find_if(herkunft.begin(), herkunft.end(), [](int v) { return v >= 0; });
  const auto letzte = std::find_if(herkunft.rbegin(), herkunft.rend(), [](int v) { return v >= 0; });
  const Saatbereich gefunden{.erste = static_cast<int>(erste - herkunft.begin()),
                             .letzte = static_cast<int>(herkunft.rend() - letzte) - 1};
  // A range given by the caller wins; otherwise the found range is used, so the check below can
  // only fire with erwartet.
  Saatauswahl auswahl{.bereich = erwartet.value_or(gefunden), .hinweis = {}};
  const Saatbereich& bereich = auswahl.bereich;
  if (gefunden.erste < bereich.erste || gefunden.letzte > bereich.letzte) {
    throw Fehler(Einsetzen(Uebersetzt("the files hold seeds %s, beyond --seeds=%s"),
                           {Spanne(gefunden.erste, gefunden.letzte), Spanne(bereich.erste, bereich.letzte)}));
  }
  // Luecken is given a per-seed presence test; a non-empty result lists the seeds of bereich that
  // no file holds.
  if (const std::string luecken = Luecken(
          bereich, [&herkunft](int saat) { return herkunft[static_cast<std::size_t>(saat)] >= 0; },
          Uebersetzt(Weitere_luecken));
      !luecken.empty()) {
    throw Fehler(Einsetzen(Uebersetzt("seeds missing: %s"), {luecken}));
  }
  // Without --seeds a missing first or last part would pass unnoticed.
  if (!erwartet && bereich != Saatbereich{}) {
    auswahl.hinweis = Einsetzen(
        Uebersetzt("the files hold seeds %s, not all of 0-65535; --seeds=FROM-TO says which seeds the census has"),
        {Spanne(bereich.erste, bereich.letzte)});
  }
  return auswahl;
}

Zusammenfassung Zusammenfassen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet) {
  // With a limit of one setting, a second setting throws, so front() is the one group.
  const Zensusteile teile = Zusammenlegen(Zensusdateien_lesen(dateien, 1).front(), dateien);
  const Saatauswahl auswahl = Saaten_pruefen(teile.herkunft, erwartet);
  // The span starts at seed bereich.erste and covers anzahl() entries, so only the checked seeds
  // are summarised.
  const std::span<const Endstand> endstaende(teile.endstaende.data() + auswahl.bereich.erste,
                                             static_cast<std::size_t>(auswahl.bereich.anzahl()));
  return {.text = Zensus_zusammenfassung(endstaende, auswahl.bereich, teile.parameter), .hinweis = auswahl.hinweis};
}
