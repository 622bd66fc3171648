#include "programm/Zusammenfassen.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zensusdatei.hpp"
#include "programm/Fehler.hpp"
#include "programm/Kommandozeile.hpp"

namespace {

// A census file of every seed has about 4 MB; ten times that is no census
// file of this program.
constexpr std::size_t Groesste_datei = std::size_t{64} << 20;

std::string Inhalt(const std::string& name) {
  // open(2) is variadic by its nature.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  if (fd < 0) {
    throw Programmfehler("cannot read " + Sichtbar(name) + ": " + std::strerror(errno));
  }
  std::string text;
  std::array<char, 1 << 16> puffer{};
  for (;;) {
    const ssize_t gelesen = ::read(fd, puffer.data(), puffer.size());
    if (gelesen < 0 && errno == EINTR) {
      continue;
    }
    if (gelesen < 0) {
      const int fehler = errno;
      ::close(fd);
      throw Programmfehler("cannot read " + Sichtbar(name) + ": " + std::strerror(fehler));
    }
    if (gelesen == 0) {
      break;
    }
    text.append(puffer.data(), static_cast<std::size_t>(gelesen));
    if (text.size() > Groesste_datei) {
      ::close(fd);
      throw Programmfehler(Sichtbar(name) + " is far larger than a census file");
    }
  }
  ::close(fd);
  return text;
}

std::string Bereich(int von, int bis) {
  return von == bis ? std::to_string(von) : std::to_string(von) + "-" + std::to_string(bis);
}

// The missing seeds as ranges, the first few of them.
std::string Luecken(const std::vector<int>& herkunft, Saatbereich erwartet) {
  constexpr int Hoechstens = 8;
  std::string text;
  int gezeigt = 0;
  int weitere = 0;
  for (int saat = erwartet.erste; saat <= erwartet.letzte;) {
    if (herkunft[static_cast<std::size_t>(saat)] >= 0) {
      ++saat;
      continue;
    }
    const int anfang = saat;
    while (saat <= erwartet.letzte && herkunft[static_cast<std::size_t>(saat)] < 0) {
      ++saat;
    }
    if (gezeigt < Hoechstens) {
      text += (gezeigt > 0 ? ", " : "") + Bereich(anfang, saat - 1);
      ++gezeigt;
    } else {
      ++weitere;
    }
  }
  if (weitere > 0) {
    text += " and " + std::to_string(weitere) + " more ranges";
  }
  return text;
}

}  // namespace

std::string Zusammenfassen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet) {
  std::optional<Parameter> parameter;
  std::size_t erste_datei = 0;
  // For every seed, the file it came from, or -1.
  std::vector<int> herkunft(Saaten, -1);
  std::vector<Endstand> endstaende(Saaten);
  for (std::size_t n = 0; n < dateien.size(); ++n) {
    const std::string& name = dateien[n];
    Gelesen gelesen = Zensusdatei_lesen(Inhalt(name));
    if (!gelesen.datei) {
      throw Programmfehler(Sichtbar(name) + ":" + std::to_string(gelesen.fehler.zeile) + ": " + gelesen.fehler.was);
    }
    if (parameter && *parameter != gelesen.datei->parameter) {
      throw Programmfehler(Sichtbar(name) + ": another setting than " + Sichtbar(dateien[erste_datei]) +
                           " (population, generations, pairs, mutations or keep_best differ)");
    }
    if (!parameter) {
      parameter = gelesen.datei->parameter;
      erste_datei = n;
    }
    for (const Zensuszeile& zeile : gelesen.datei->zeilen) {
      int& von = herkunft[static_cast<std::size_t>(zeile.saat)];
      if (von >= 0) {
        const std::string& frueher = dateien[static_cast<std::size_t>(von)];
        throw Programmfehler(frueher == name ? Sichtbar(name) + " is named twice"
                                             : Sichtbar(name) + ": seed " + std::to_string(zeile.saat) + " is in " +
                                                   Sichtbar(frueher) + " as well");
      }
      von = static_cast<int>(n);
      endstaende[static_cast<std::size_t>(zeile.saat)] = zeile.ende;
    }
  }
  const auto erste = std::find_if(herkunft.begin(), herkunft.end(), [](int v) { return v >= 0; });
  const auto letzte = std::find_if(herkunft.rbegin(), herkunft.rend(), [](int v) { return v >= 0; });
  const Saatbereich gefunden{.erste = static_cast<int>(erste - herkunft.begin()),
                             .letzte = static_cast<int>(herkunft.rend() - letzte) - 1};
  const Saatbereich bereich = erwartet.value_or(gefunden);
  if (gefunden.erste < bereich.erste || gefunden.letzte > bereich.letzte) {
    throw Programmfehler("the files hold seeds " + Bereich(gefunden.erste, gefunden.letzte) +
                         ", beyond --seeds=" + Bereich(bereich.erste, bereich.letzte));
  }
  if (const std::string luecken = Luecken(herkunft, bereich); !luecken.empty()) {
    throw Programmfehler("seeds missing: " + luecken);
  }
  const std::span<const Endstand> auswahl(endstaende.data() + bereich.erste,
                                          static_cast<std::size_t>(bereich.anzahl()));
  return Zensus_zusammenfassung(auswahl, bereich, *parameter);
}
