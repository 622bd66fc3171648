#include "console/Systemkonsole.hpp"

#include <unistd.h>

#include <csignal>

#include "console/Terminalmodus.hpp"
#include "plattform/Signale.hpp"

namespace {

// Whenever the program lets go of the terminal for a while (a stop): the
// cursor below the layout, the terminal's settings back.
void Terminal_freigeben() {
  Unter_das_layout();
  Terminal_wiederherstellen();
}

// A signal that ends it: the same, and the keys typed ahead go with it.
void Terminal_abgeben() {
  Unter_das_layout();
  Terminal_aufgeben();
}

}  // namespace

Systemkonsole::Systemkonsole(const Layoutgrenze& grenze) : aus_(STDOUT_FILENO) {
  if (::isatty(STDOUT_FILENO) != 1) {
    // A pipe or a file: the transcript, and the terminal is never touched.
    mitschrift_.emplace(aus_, nullptr);
    return;
  }
  const bool eingabe_terminal = ::isatty(STDIN_FILENO) == 1;
  tasten_.emplace(STDIN_FILENO, eingabe_terminal);
  if (const std::optional<Terminfo> terminfo = Terminfo_laden(STDOUT_FILENO)) {
    // Caught before the size is read: a change right after it is not lost.
    Groesse_abfangen();
    const Fenstergroesse groesse = Fenstergroesse_lesen(STDOUT_FILENO);
    // A window too small for the layout at the start gets the transcript.
    if (Passt(groesse, grenze.mindestens)) {
      bildschirm_.emplace(aus_, *terminfo, groesse, *tasten_, grenze);
    }
  }
  if (!bildschirm_) {
    mitschrift_.emplace(aus_, &*tasten_);
  }
  Beim_abbruch(Terminal_abgeben);
  Anhalten_abfangen(Terminal_freigeben, Tastenmodus_erneuern);
  if (!Im_vordergrund(STDOUT_FILENO)) {
    // Started in the background: wait for the foreground, as a program that
    // needs the terminal does, before anything is drawn or switched.
    ::kill(0, SIGTTOU);
  }
  if (eingabe_terminal) {
    Tastenmodus_einschalten(STDIN_FILENO);
  }
}

Systemkonsole::~Systemkonsole() {
  bildschirm_.reset();
  Tastenmodus_ausschalten();
}

void Systemkonsole::senden() { aus_.senden(); }

bool Systemkonsole::abschliessen(std::string_view zeile) {
  if (bildschirm_) {
    bildschirm_->abschliessen(zeile);
    return true;
  }
  aus_.senden();
  return false;
}

Konsole& Systemkonsole::konsole() {
  if (bildschirm_) {
    return *bildschirm_;
  }
  return *mitschrift_;
}
