#include "plattform/Uebersetzung.hpp"

#include <libintl.h>

#include <clocale>
#include <cstddef>
#include <span>
#include <system_error>

void Uebersetzung_einrichten() {
  // A locale the system lacks leaves the C locale: English.
  static_cast<void>(std::setlocale(LC_CTYPE, ""));
  static_cast<void>(std::setlocale(LC_MESSAGES, ""));
  std::error_code fehler;
  const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
  // Without /proc the program cannot know where it lies: the catalogue is
  // looked for where the build would install it.
  const std::filesystem::path verzeichnis =
      fehler ? std::filesystem::path(GENSUCHE_KATALOGE_INSTALLIERT) : Katalogverzeichnis(programm);
  bindtextdomain(Textdomaene, verzeichnis.c_str());
}

std::filesystem::path Katalogverzeichnis(const std::filesystem::path& programm) {
  std::error_code fehler;
  if (std::filesystem::equivalent(programm.parent_path(), GENSUCHE_BAUVERZEICHNIS, fehler)) {
    return std::filesystem::path(GENSUCHE_BAUVERZEICHNIS) / "locale";
  }
  return (programm.parent_path() / GENSUCHE_KATALOGE_RELATIV).lexically_normal();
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
