#include "console/Terminal.hpp"

#include <sys/ioctl.h>
#include <sys/timerfd.h>
// term.h defines lower-case macros (lines, columns, ...); it stays in this file.
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include "console/Terminalmodus.hpp"
#include "plattform/Deskriptor.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Signale.hpp"

namespace {

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
// tputs hands the bytes over one by one, padding included, to a callback
// that takes nothing else.
Ausgabekanal* tputs_ziel = nullptr;
std::string* tputs_text = nullptr;

// For the signal handlers: the bytes that put the cursor below the layout,
// written before the descriptor of the screen is published. A layout that
// follows the window changes its height, so there are two places for them:
// a new text goes to the one the handlers do not read, which is then
// published, and a handler (which interrupts this thread, the only one that
// writes them) never meets a text half-written.
std::array<std::array<char, 64>, 2> unter_layout{};
std::array<std::size_t, 2> unter_layout_laenge{};
std::atomic<std::size_t> unter_layout_gilt{0};
std::atomic<int> bildschirm_fd{-1};
std::atomic<bool> zu_klein{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// The start of the next line from the end of the notice.
constexpr std::string_view Neue_zeile = "\r\n";

int Byte_anhaengen(int byte) {
  tputs_ziel->anhaengen(static_cast<char>(byte));
  return byte;
}

int Byte_merken(int byte) {
  tputs_text->push_back(static_cast<char>(byte));
  return byte;
}

bool Vorhanden(const char* faehigkeit) {
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  return faehigkeit != nullptr && faehigkeit != reinterpret_cast<char*>(-1);  // NOLINT
}

void Ausfuehren(Ausgabekanal& aus, const char* befehl, int betroffene_zeilen) {
  tputs_ziel = &aus;
  tputs(befehl, betroffene_zeilen, Byte_anhaengen);  // NOLINT(cppcoreguidelines-pro-type-vararg)
}

// tiparm is the terminfo interface's own, variadic by design.
const char* Cursorbefehl(const Terminfo& terminfo, int spalte, int zeile) {
  return tiparm(terminfo.cursor, zeile - 1, spalte - 1);  // NOLINT(cppcoreguidelines-pro-type-vararg)
}

// Column 1 of the last row of the layout, then a line feed: below the layout
// in any window that holds it, scrolling where it has no row to spare.
void Unter_layout_setzen(const Terminfo& terminfo, int letzte_zeile) {
  std::string text;
  tputs_text = &text;
  tputs(Cursorbefehl(terminfo, 1, letzte_zeile), 1, Byte_merken);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  tputs_text = nullptr;
  text += '\n';
  const std::size_t frei = 1 - unter_layout_gilt.load();
  unter_layout_laenge.at(frei) = std::min(text.size(), unter_layout.at(frei).size());
  std::copy_n(text.begin(), unter_layout_laenge.at(frei), unter_layout.at(frei).begin());
  unter_layout_gilt.store(frei);
}

// Async-signal-safe.
std::string_view Unter_layout() {
  const std::size_t gilt = unter_layout_gilt.load();
  return {unter_layout[gilt].data(), unter_layout_laenge[gilt]};
}

// What a picture drawn for a larger window shows of itself in this one: the
// rows that fit, each cut to leave the last column free, the cursor where
// its text ends.
Bild Zugeschnitten(const Bild& bild, Fenstergroesse fenster) {
  Bild teil;
  const auto breite = static_cast<std::size_t>(std::max(fenster.spalten - 1, 0));
  for (std::size_t n = 0; n < bild.zeilen.size() && static_cast<int>(n) < fenster.zeilen; ++n) {
    teil.zeilen.emplace_back(Auf_spalten(bild.zeilen[n], breite));
  }
  teil.cursor_zeile = std::min(bild.cursor_zeile, std::max(fenster.zeilen, 1));
  teil.cursor_spalte = std::min(bild.cursor_spalte, std::max(fenster.spalten, 1));
  return teil;
}

}  // namespace

Layoutgrenze Klassisches_layout() {
  return {.mindestens = {Layout_spalten, Layout_zeilen}, .hinweis = std::string(Zu_klein_hinweis)};
}

std::optional<Terminfo> Terminfo_laden(int fd) {
  int fehler = 0;
  // 0 is OK; curses.h, which names it, is more than this file needs.
  if (setupterm(nullptr, fd, &fehler) != 0) {
    return std::nullopt;
  }
  Terminfo terminfo{tigetstr("clear"), tigetstr("cup"), std::shared_ptr<void>(cur_term, [](void* eintrag) {
                      del_curterm(static_cast<TERMINAL*>(eintrag));
                    })};
  if (!Vorhanden(terminfo.loeschen) || !Vorhanden(terminfo.cursor)) {
    return std::nullopt;
  }
  return terminfo;
}

Fenstergroesse Fenstergroesse_lesen(int fd) {
  winsize fenster{};
  // ioctl is variadic by its nature.
  const int antwort = ::ioctl(fd, TIOCGWINSZ, &fenster);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  if (antwort == 0 && fenster.ws_col > 0 && fenster.ws_row > 0) {
    return {fenster.ws_col, fenster.ws_row};
  }
  const Fenstergroesse eintrag{tigetnum("cols"), tigetnum("lines")};
  // An entry without sizes describes the classic 80 by 24 terminal.
  return eintrag.spalten > 0 && eintrag.zeilen > 0 ? eintrag : Fenstergroesse{80, 24};
}

Terminalbildschirm::Terminalbildschirm(Ausgabekanal& aus, Terminfo terminfo, Fenstergroesse groesse, Tastatur& tasten,
                                       Layoutgrenze grenze)
    : aus_(aus),
      ohne_warten_(aus.fd()),
      terminfo_(std::move(terminfo)),
      bildschirm_(groesse),
      abbild_(Layout_spalten, Layout_zeilen, false),
      fenster_(groesse),
      grenze_(std::move(grenze)),
      sichtbar_(Passt(groesse, grenze_.mindestens)),
      tasten_(tasten) {
  Unter_layout_setzen(terminfo_, Layout_zeilen);
  zu_klein.store(!sichtbar_);
  bildschirm_fd.store(ohne_warten_.fd());
}

Terminalbildschirm::~Terminalbildschirm() {
  if (!abgeschlossen_) {
    try {
      abschliessen({});
    } catch (const Fehler&) {
      // Whoever is on the way out has already been told why.
    }
  }
  bildschirm_fd.store(-1);
}

void Terminalbildschirm::abschliessen(std::string_view zeile) {
  abgeschlossen_ = true;
  aus_.anhaengen(sichtbar_ ? Unter_layout() : Neue_zeile);
  if (!zeile.empty()) {
    aus_.anhaengen(zeile);
    aus_.anhaengen('\n');
  }
  aus_.senden();
  // After the line has gone out: a signal in between adds at most a blank line.
  bildschirm_fd.store(-1);
}

void Terminalbildschirm::loeschen() {
  ereignisse_pruefen();
  abbild_.loeschen();
  bild_ = {};
  spalte_ = 1;
  zeile_ = 1;
  if (sichtbar_) {
    Ausfuehren(aus_, terminfo_.loeschen, fenster_.zeilen);
    cursor_stimmt_ = true;
    aus_.senden();
  }
}

void Terminalbildschirm::bewegen(int spalte, int zeile) {
  if (spalte < 1 || spalte > bildschirm_.spalten || zeile < 1 || zeile > bildschirm_.zeilen) {
    return;
  }
  spalte_ = spalte;
  zeile_ = zeile;
  // Held back until the text it belongs to, so both leave in one write.
  cursor_stimmt_ = false;
}

void Terminalbildschirm::schreiben(std::string_view text) {
  ereignisse_pruefen();
  const int spalte = spalte_;
  const int zeile = zeile_;
  if (spalte <= Layout_spalten && zeile <= Layout_zeilen) {
    abbild_.bewegen(spalte, zeile);
    abbild_.schreiben(text);
  }
  // The cursor stops at the right edge, as on the screen in memory.
  spalte_ = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(spalte) + text.size(),
                                                   static_cast<std::size_t>(bildschirm_.spalten)));
  if (!sichtbar_) {
    return;
  }
  if (spalte > fenster_.spalten || zeile > fenster_.zeilen) {
    cursor_stimmt_ = false;
    return;
  }
  if (!cursor_stimmt_) {
    cursor_senden(spalte, zeile);
  }
  // A window narrower than the screen it started with shows what fits.
  const std::size_t platz = static_cast<std::size_t>(fenster_.spalten) - static_cast<std::size_t>(spalte) + 1;
  aus_.anhaengen(text.substr(0, platz));
  cursor_stimmt_ = text.size() < platz;
  aus_.senden();
}

void Terminalbildschirm::taste_abwarten() {
  ereignisse_pruefen();
  aus_.senden();
  tasten_.abwarten(this);
}

void Terminalbildschirm::pausieren(int millisekunden) {
  ereignisse_pruefen();
  aus_.senden();
  if (millisekunden <= 0) {
    return;
  }
  const itimerspec ablauf{.it_interval = {},
                          .it_value = {.tv_sec = millisekunden / 1000, .tv_nsec = (millisekunden % 1000) * 1'000'000L}};
  // The kernel keeps the time: a pause interrupted by signals ends when it was due.
  const Deskriptor wecker(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC));
  if (wecker.offen() && ::timerfd_settime(wecker.fd(), 0, &ablauf, nullptr) == 0) {
    pollfd abgelaufen{.fd = wecker.fd(), .events = POLLIN, .revents = 0};
    while (const unsigned ereignisse = Warten_auf({&abgelaufen, 1})) {
      ereignisse_behandeln(ereignisse);
    }
  } else {
    // No timer to be had (no descriptor left): a plain sleep, and the screen
    // is shown anew at the next operation.
    Konsole::pausieren(millisekunden);
  }
}

Tastendruck Terminalbildschirm::taste_lesen() {
  ereignisse_pruefen();
  aus_.senden();
  return tasten_.lesen(this);
}

void Terminalbildschirm::bild_zeigen() {
  ereignisse_pruefen();
  if (quelle() == nullptr) {
    return;
  }
  folgt_ = true;
  // While the window is too small the notice stays; the picture comes with
  // the window that holds it.
  if (sichtbar_) {
    bild_senden(quelle()->bild(fenster_));
  }
}

void Terminalbildschirm::bild_senden(Bild bild) {
  const std::size_t zeilen = std::max(bild.zeilen.size(), bild_.zeilen.size());
  bool geschrieben = false;
  for (std::size_t n = 0; n < zeilen; ++n) {
    const std::string_view neu = n < bild.zeilen.size() ? std::string_view(bild.zeilen[n]) : std::string_view();
    const std::string_view alt = n < bild_.zeilen.size() ? std::string_view(bild_.zeilen[n]) : std::string_view();
    if (neu == alt) {
      continue;
    }
    cursor_senden(1, static_cast<int>(n) + 1);
    aus_.anhaengen(neu);
    // Blanks over what is left of a longer row.
    const std::size_t breite = Spaltenbreite(neu);
    const std::size_t vorher = Spaltenbreite(alt);
    if (vorher > breite) {
      aus_.anhaengen(std::string(vorher - breite, ' '));
    }
    geschrieben = true;
  }
  if (geschrieben || bild.cursor_spalte != bild_.cursor_spalte || bild.cursor_zeile != bild_.cursor_zeile) {
    cursor_senden(bild.cursor_spalte, bild.cursor_zeile);
  }
  cursor_stimmt_ = false;
  if (bild.zeilen.size() != bild_.zeilen.size()) {
    Unter_layout_setzen(terminfo_, std::max(static_cast<int>(bild.zeilen.size()), 1));
  }
  bild_ = std::move(bild);
  aus_.senden();
}

void Terminalbildschirm::neu_zeigen(Fenstergroesse fenster) {
  fenster_ = fenster;
  sichtbar_ = Passt(fenster_, grenze_.mindestens);
  zu_klein.store(!sichtbar_);
  Ausfuehren(aus_, terminfo_.loeschen, fenster_.zeilen);
  if (!sichtbar_) {
    aus_.anhaengen(Auf_spalten(grenze_.hinweis, static_cast<std::size_t>(std::max(fenster_.spalten, 0))));
    cursor_stimmt_ = false;
    aus_.senden();
    return;
  }
  if (folgt_) {
    Bild bild = quelle() != nullptr ? quelle()->bild(fenster_) : Zugeschnitten(bild_, fenster_);
    // The screen is blank now: every row goes out.
    bild_ = {.zeilen = {}, .cursor_spalte = 0, .cursor_zeile = 0};
    bild_senden(std::move(bild));
    return;
  }
  const int zeilen = std::min(Layout_zeilen, fenster_.zeilen);
  const auto breite = static_cast<std::size_t>(std::min(Layout_spalten, fenster_.spalten));
  for (int zeile = 1; zeile <= zeilen; ++zeile) {
    const std::string_view inhalt = std::string_view(abbild_.zeile(zeile)).substr(0, breite);
    const std::size_t anfang = inhalt.find_first_not_of(' ');
    if (anfang == std::string_view::npos) {
      continue;
    }
    cursor_senden(static_cast<int>(anfang) + 1, zeile);
    aus_.anhaengen(inhalt.substr(anfang, inhalt.find_last_not_of(' ') + 1 - anfang));
  }
  cursor_stimmt_ = spalte_ <= fenster_.spalten && zeile_ <= fenster_.zeilen;
  if (cursor_stimmt_) {
    cursor_senden(spalte_, zeile_);
  }
  aus_.senden();
}

void Terminalbildschirm::ereignisse_behandeln(unsigned /*ereignisse*/) {
  if (!Im_vordergrund(aus_.fd())) {
    // Sent on in the background (bg) while another job has the terminal:
    // stop, as a program that needs the terminal does. The resume in the
    // foreground comes back here.
    ::kill(0, SIGTTOU);
    return;
  }
  neu_zeigen(Fenstergroesse_lesen(aus_.fd()));
}

void Terminalbildschirm::ereignisse_pruefen() {
  while (const unsigned ereignisse = Ereignisse_abholen()) {
    ereignisse_behandeln(ereignisse);
  }
}

void Terminalbildschirm::cursor_senden(int spalte, int zeile) {
  Ausfuehren(aus_, Cursorbefehl(terminfo_, spalte, zeile), 1);
}

void Unter_das_layout() {
  const int fd = bildschirm_fd.load();
  if (fd < 0 || !Im_vordergrund(fd)) {
    return;
  }
  const std::string_view zeile = zu_klein.load() ? Neue_zeile : Unter_layout();
  // Held up (Ctrl-S) or busy, the terminal gets nothing: the program ends
  // all the same.
  Ohne_warten_schreiben(fd, zeile);
}
