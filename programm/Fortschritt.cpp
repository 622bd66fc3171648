#include "programm/Fortschritt.hpp"

#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "aufzeichnung/Text.hpp"
#include "console/Bild.hpp"
#include "console/Terminalmodus.hpp"
#include "plattform/Signale.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

constexpr int Balken = 24;

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
// For a signal handler: where the progress line stands and how wide it is.
std::atomic<int> fortschritt_fd{-1};
std::atomic<std::size_t> fortschritt_breite{0};
std::atomic<bool> wegnehmen_vorgemerkt{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

constexpr std::array<char, 64> Leer = [] {
  std::array<char, 64> leer{};
  leer.fill(' ');
  return leer;
}();

// The progress line blanked and the cursor back at its start, as far as the
// terminal takes it without waiting. Async-signal-safe.
void Leeren(int fd, std::size_t breite) {
  bool weiter = Ohne_warten_schreiben(fd, "\r");
  for (std::size_t rest = breite; weiter && rest > 0;) {
    const std::size_t stueck = std::min(rest, Leer.size());
    weiter = Ohne_warten_schreiben(fd, {Leer.data(), stueck});
    rest -= stueck;
  }
  if (weiter) {
    Ohne_warten_schreiben(fd, "\r");
  }
}

// A cleanup for the program's abnormal ends.
void Fortschritt_wegnehmen() {
  const int fd = fortschritt_fd.load();
  const std::size_t breite = fortschritt_breite.load();
  if (fd >= 0 && breite > 0 && Im_vordergrund(fd)) {
    Leeren(fd, breite);
  }
}

}  // namespace

std::string Fortschrittszeile(int fertig, int gesamt, double sekunden, std::size_t breite, int aus_dem_journal) {
  const int voll = static_cast<int>(static_cast<long long>(fertig) * Balken / gesamt);
  const std::string balken = "[" + std::string(static_cast<std::size_t>(voll), '#') +
                             std::string(static_cast<std::size_t>(Balken - voll), '.') + "] ";
  const std::string zaehler =
      Einsetzen(Uebersetzt("%s/%s runs"),
                {Rechtsbuendig(std::to_string(fertig), std::to_string(gesamt).size()), std::to_string(gesamt)});
  const std::string journal =
      aus_dem_journal > 0 ? " " + Einsetzen(Uebersetzt("(%s from the journal)"), {std::to_string(aus_dem_journal)})
                          : std::string();
  const std::string anteil =
      " " + Rechtsbuendig(std::to_string(static_cast<long long>(fertig) * 100 / gesamt), 3) + "%";
  // The rate of the runs done here tells the time left once a few are done.
  const int hier = fertig - aus_dem_journal;
  std::string rest = "--";
  if (hier > 0 && sekunden > 0.0) {
    const auto uebrig =
        static_cast<long long>(std::ceil(sekunden * static_cast<double>(gesamt - fertig) / static_cast<double>(hier)));
    rest = std::to_string(uebrig / 60) + ":" + (uebrig % 60 < 10 ? "0" : "") + std::to_string(uebrig % 60);
  }
  rest = " " + Einsetzen(Uebersetzt("%s left"), {Rechtsbuendig(rest, 5)});
  // The parts in their order on the line, and the order in which a narrow
  // window gives them up: the bar, the runs from the journal, the time left,
  // the share; what still does not fit is cut off. Widths are counted in
  // columns: a translation may have letters of more than one byte.
  struct Teil {
    const std::string* text;
    int aufgeben;
  };
  std::array<Teil, 5> teile{{{&balken, 1}, {&zaehler, 0}, {&journal, 2}, {&anteil, 4}, {&rest, 3}}};
  const auto laenge = [&teile] {
    std::size_t summe = 0;
    for (const Teil& teil : teile) {
      summe += teil.text != nullptr ? Spaltenbreite(*teil.text) : 0;
    }
    return summe;
  };
  for (int aufgeben = 1; aufgeben <= 4 && laenge() > breite; ++aufgeben) {
    for (Teil& teil : teile) {
      teil.text = teil.aufgeben == aufgeben ? nullptr : teil.text;
    }
  }
  std::string zeile;
  for (const Teil& teil : teile) {
    zeile += teil.text != nullptr ? *teil.text : "";
  }
  return std::string(Auf_spalten(zeile, breite));
}

Fortschrittsanzeige::Fortschrittsanzeige(int gesamt, int terminal, int aus_dem_journal)
    : gesamt_(gesamt), aus_dem_journal_(aus_dem_journal), kanal_(terminal) {
  if (kanal_.fd() < 0) {
    return;
  }
  if (!wegnehmen_vorgemerkt.exchange(true)) {
    Beim_abbruch(Fortschritt_wegnehmen);
  }
  fortschritt_fd.store(kanal_.fd());
}

Fortschrittsanzeige::~Fortschrittsanzeige() {
  loeschen();
  fortschritt_fd.store(-1);
}

void Fortschrittsanzeige::zeigen(int fertig) {
  if (kanal_.fd() < 0 || !Im_vordergrund(kanal_.fd())) {
    return;
  }
  const std::size_t breite_jetzt = platz();
  const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang_).count();
  const std::string zeile =
      Fortschrittszeile(aus_dem_journal_ + fertig, gesamt_, sekunden, breite_jetzt, aus_dem_journal_);
  const std::size_t spalten = Spaltenbreite(zeile);
  const std::size_t breite = std::max(spalten, std::min(gezeigt_, breite_jetzt));
  const std::string text = "\r" + zeile + std::string(breite - spalten, ' ');
  // Whatever part of it went, the line now covers at most that width.
  gezeigt_ = breite;
  fortschritt_breite.store(gezeigt_);
  Ohne_warten_schreiben(kanal_.fd(), text);
}

void Fortschrittsanzeige::loeschen() {
  if (kanal_.fd() >= 0 && gezeigt_ > 0 && Im_vordergrund(kanal_.fd())) {
    Leeren(kanal_.fd(), std::min(gezeigt_, platz()));
  }
  gezeigt_ = 0;
  fortschritt_breite.store(0);
}

std::size_t Fortschrittsanzeige::platz() const {
  winsize fenster{};
  // ioctl is variadic by its nature.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
  if (::ioctl(kanal_.fd(), TIOCGWINSZ, &fenster) == 0 && fenster.ws_col > 1) {
    return static_cast<std::size_t>(fenster.ws_col) - 1;
  }
  return Spaltenbreite(
      Fortschrittszeile(gesamt_, gesamt_, 0.0, std::numeric_limits<std::size_t>::max(), aus_dem_journal_));
}
