/*
 * After each panel, pauses for verzoegerung_ms_, waits for a step key, or gives up stepping; q
 * also requests a stop on halt_, which the run and beendet() observe.
 */
#include "console/Takt.hpp"

void Takt::nach_panel(Konsole& konsole, bool letzte) {
  // After the last panel no key is read here; stepping simply ends.
  if (schrittweise_ && letzte) {
    schrittweise_ = false;
    return;
  }
  if (!schrittweise_) {
    if (verzoegerung_ms_ > 0) {
      konsole.pausieren(verzoegerung_ms_);
    }
    return;
  }
  for (;;) {
    const Tastendruck taste = konsole.taste_lesen();
    if (taste.art == Tastendruck::Art::Ende) {
      schrittweise_ = false;
      return;
    }
    // Keys that are not a single ASCII character are read past, and the wait goes on.
    if (taste.art != Tastendruck::Art::Zeichen) {
      continue;
    }
    switch (taste.zeichen) {
      case ' ':
      case '\r':
      case '\n':
        return;
      case 'c':
      case 'C':
        schrittweise_ = false;
        return;
      case 'q':
      case 'Q':
        schrittweise_ = false;
        halt_.request_stop();
        return;
      default:
        break;
    }
  }
}
