#include "console/Systemkonsole.hpp"

#include <unistd.h>

#include <csignal>

#include "console/Terminalmodus.hpp"

Systemkonsole::Systemkonsole() : aus_(STDOUT_FILENO) {
  // A reader that goes away must show up as a failed write, not kill us
  // silently with the terminal still in raw mode.
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  // Before anything is drawn, so that keys typed during the run never echo.
  const bool eingabe_terminal = Eingabe_vorbereiten(STDIN_FILENO);
  const bool ausgabe_terminal = ::isatty(STDOUT_FILENO) == 1;
  // Someone at the keyboard who cannot see the screen still learns what to do.
  const bool hinweis = eingabe_terminal && !ausgabe_terminal && ::isatty(STDERR_FILENO) == 1;
  tasten_.emplace(STDIN_FILENO, eingabe_terminal, hinweis ? STDERR_FILENO : -1);

  if (const std::optional<Terminfo> terminfo = ausgabe_terminal ? Terminfo_laden(STDOUT_FILENO) : std::nullopt) {
    const Fenstergroesse groesse = Fenstergroesse_lesen(STDOUT_FILENO);
    // A window too small for the layout gets the transcript, not a garbled screen.
    if (groesse.spalten >= Layout_spalten && groesse.zeilen >= Layout_zeilen) {
      bildschirm_.emplace(aus_, *terminfo, groesse, *tasten_);
      return;
    }
  }
  mitschrift_.emplace(aus_, ausgabe_terminal, *tasten_);
}

Systemkonsole::~Systemkonsole() {
  aus_.senden();
  Terminal_wiederherstellen();
}

Konsole& Systemkonsole::konsole() {
  if (bildschirm_) {
    return *bildschirm_;
  }
  return *mitschrift_;
}
