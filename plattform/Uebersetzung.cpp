#include "plattform/Uebersetzung.hpp"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <clocale>
#include <cstddef>
#include <span>

namespace {

// The directory a file lies in: its path up to the last '/'.
std::string Verzeichnis_von(std::string_view pfad) {
  const std::size_t schnitt = pfad.rfind('/');
  if (schnitt == std::string_view::npos) {
    return ".";
  }
  return std::string(pfad.substr(0, schnitt == 0 ? 1 : schnitt));
}

// The path relativ from the directory, each ".." taking off the directory's
// last name, as far as the root: by the names alone, as the installation
// laid them out.
std::string Angehaengt(std::string verzeichnis, std::string_view relativ) {
  while (!relativ.empty()) {
    const std::size_t ende = relativ.find('/');
    const std::string_view name = relativ.substr(0, ende);
    relativ = ende == std::string_view::npos ? std::string_view() : relativ.substr(ende + 1);
    if (name.empty() || name == ".") {
      continue;
    }
    if (name == "..") {
      const std::size_t schnitt = verzeichnis.rfind('/');
      verzeichnis.resize(schnitt == 0 || schnitt == std::string::npos ? 1 : schnitt);
      continue;
    }
    if (verzeichnis.back() != '/') {
      verzeichnis += '/';
    }
    verzeichnis += name;
  }
  return verzeichnis;
}

bool Dasselbe_verzeichnis(const std::string& a, const char* b) {
  struct stat erstes {};
  struct stat zweites {};
  return stat(a.c_str(), &erstes) == 0 && stat(b, &zweites) == 0 && erstes.st_dev == zweites.st_dev &&
         erstes.st_ino == zweites.st_ino;
}

}  // namespace

void Uebersetzung_einrichten() {
  // A locale the system lacks leaves the C locale: English.
  static_cast<void>(std::setlocale(LC_CTYPE, ""));
  static_cast<void>(std::setlocale(LC_MESSAGES, ""));
  // Without /proc the program cannot know where it lies: the catalogue is
  // looked for where the build would install it. (A plain readlink, where
  // the library's paths would add their code to every start.)
  std::array<char, PATH_MAX> programm{};
  const ssize_t laenge = readlink("/proc/self/exe", programm.data(), programm.size());
  const std::string verzeichnis =
      laenge <= 0 || static_cast<std::size_t>(laenge) >= programm.size()
          ? std::string(GENSUCHE_KATALOGE_INSTALLIERT)
          : Katalogverzeichnis(std::string_view(programm.data(), static_cast<std::size_t>(laenge)));
  bindtextdomain(Textdomaene, verzeichnis.c_str());
}

std::string Katalogverzeichnis(std::string_view programm) {
  const std::string verzeichnis = Verzeichnis_von(programm);
  if (Dasselbe_verzeichnis(verzeichnis, GENSUCHE_BAUVERZEICHNIS)) {
    return std::string(GENSUCHE_BAUVERZEICHNIS) + "/locale";
  }
  return Angehaengt(verzeichnis, GENSUCHE_KATALOGE_RELATIV);
}

const char* Uebersetzt(const char* text) {
  // gettext answers the empty text with the catalogue's header.
  return *text == '\0' ? text : dgettext(Textdomaene, text);
}

std::string Einsetzen(std::string_view vorlage, std::initializer_list<std::string_view> werte) {
  const std::span<const std::string_view> liste(werte.begin(), werte.size());
  std::string text;
  std::size_t naechster = 0;
  for (std::size_t n = 0; n < vorlage.size(); ++n) {
    if (vorlage[n] != '%' || n + 1 == vorlage.size()) {
      text += vorlage[n];
      continue;
    }
    if (vorlage[n + 1] == '%') {
      text += '%';
      ++n;
      continue;
    }
    std::size_t nummer = naechster;
    std::size_t ende = n + 1;
    const bool gezaehlt =
        ende + 2 < vorlage.size() && vorlage[ende] >= '1' && vorlage[ende] <= '9' && vorlage[ende + 1] == '$';
    if (gezaehlt) {
      nummer = static_cast<std::size_t>(vorlage[ende] - '1');
      ende += 2;
    }
    if (vorlage[ende] == 's' && nummer < liste.size()) {
      text += liste[nummer];
      naechster += gezaehlt ? 0 : 1;
      n = ende;
    } else {
      text += '%';
    }
  }
  return text;
}
