#include "console/Terminal.hpp"

#include <sys/ioctl.h>
// term.h defines lower-case macros (lines, columns, ...); it stays in this file.
#include <term.h>
#include <unistd.h>

namespace {

// tputs hands the bytes over one by one, padding included, to a callback
// that takes nothing else.
Ausgabekanal* tputs_ziel = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

int Byte_anhaengen(int byte) {
  tputs_ziel->anhaengen(static_cast<char>(byte));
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

}  // namespace

std::optional<Terminfo> Terminfo_laden(int fd) {
  int fehler = 0;
  // 0 is OK; curses.h, which names it, is more than this file needs.
  if (setupterm(nullptr, fd, &fehler) != 0) {
    return std::nullopt;
  }
  const Terminfo terminfo{tigetstr("clear"), tigetstr("cup")};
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

Terminalbildschirm::Terminalbildschirm(Ausgabekanal& aus, Terminfo terminfo, Fenstergroesse groesse, Tastatur& tasten)
    : aus_(aus), terminfo_(terminfo), groesse_(groesse), tasten_(tasten) {}

Terminalbildschirm::~Terminalbildschirm() { del_curterm(cur_term); }

void Terminalbildschirm::loeschen() {
  Ausfuehren(aus_, terminfo_.loeschen, groesse_.zeilen);
  aus_.senden();
}

void Terminalbildschirm::bewegen(int spalte, int zeile) {
  if (spalte < 1 || spalte > groesse_.spalten || zeile < 1 || zeile > groesse_.zeilen) {
    return;
  }
  // Held back until the text it belongs to, so both leave in one write.
  // tiparm is the terminfo interface's own, variadic by design.
  Ausfuehren(aus_, tiparm(terminfo_.cursor, zeile - 1, spalte - 1), 1);  // NOLINT(cppcoreguidelines-pro-type-vararg)
}

void Terminalbildschirm::schreiben(std::string_view text) {
  aus_.anhaengen(text);
  aus_.senden();
}

void Terminalbildschirm::taste_abwarten() {
  aus_.senden();
  tasten_.abwarten();
}
