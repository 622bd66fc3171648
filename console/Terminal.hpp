#pragma once

// The screen of a real terminal, driven by its own capabilities from the
// terminfo database: one write for the clear, one for each text together
// with the cursor move before it. It keeps what it shows of the layout in
// memory, the layout's cells and no more whatever the window's size, and
// shows it anew in full whenever the screen may have been disturbed: after
// every resume and every change of the window's size. While the window is
// too small for the layout it shows a one-line notice instead.

#include <memory>
#include <optional>
#include <string_view>

#include "console/Ausgabekanal.hpp"
#include "console/Konsole.hpp"
#include "console/Nichtblockierend.hpp"
#include "console/Speicherbildschirm.hpp"
#include "console/Tastatur.hpp"

// The size the layout needs: 48 columns, 23 rows.
inline constexpr int Layout_spalten = 48;
inline constexpr int Layout_zeilen = 23;

// In place of the layout while the window is smaller than that.
inline constexpr std::string_view Zu_klein_hinweis = "Fenster zu klein: mindestens 48x23";

struct Fenstergroesse {
  int spalten = 0;
  int zeilen = 0;
};

bool Layout_passt(Fenstergroesse fenster);

// The two capabilities the layout needs, from the terminal's terminfo entry.
struct Terminfo {
  const char* loeschen = nullptr;
  const char* cursor = nullptr;
  // The loaded entry they point into, given back when the last copy goes.
  std::shared_ptr<void> eintrag;
};

// Loads the terminfo entry for TERM. Nothing, and nothing kept loaded, when
// there is none, or when it cannot clear the screen or address the cursor.
std::optional<Terminfo> Terminfo_laden(int fd);

// The window's size as the terminal reports it, else as terminfo has it.
Fenstergroesse Fenstergroesse_lesen(int fd);

class Terminalbildschirm final : public Konsole, private Ereignisempfaenger {
 public:
  // groesse: the window at the start, the screen that the operations address.
  Terminalbildschirm(Ausgabekanal& aus, Terminfo terminfo, Fenstergroesse groesse, Tastatur& tasten);
  // Where the screen was not ended by abschliessen (an error on the way out),
  // the cursor still goes below it.
  ~Terminalbildschirm() override;
  Terminalbildschirm(const Terminalbildschirm&) = delete;
  Terminalbildschirm& operator=(const Terminalbildschirm&) = delete;
  Terminalbildschirm(Terminalbildschirm&&) = delete;
  Terminalbildschirm& operator=(Terminalbildschirm&&) = delete;

  void loeschen() override;
  void bewegen(int spalte, int zeile) override;
  void schreiben(std::string_view text) override;
  void taste_abwarten() override;
  // Sleeps the whole time, resumes and size changes included, showing the
  // screen anew after them; reads no key, so keys typed meanwhile stay queued.
  void pausieren(int millisekunden) override;

  // Shows the screen anew for a window of this size: cleared, every text at
  // its place, the cursor where it was; or the notice while the window is too
  // small for the layout.
  void neu_zeigen(Fenstergroesse fenster);

  // The end of the screen: the cursor to the start of the line below the
  // layout, the given line there, and the cursor to the start of the next,
  // so that what follows (the shell's prompt) starts on a line of its own.
  void abschliessen(std::string_view zeile);

 private:
  void ereignisse_behandeln(unsigned ereignisse) override;
  void ereignisse_pruefen();
  void cursor_senden(int spalte, int zeile);

  Ausgabekanal& aus_;
  // For the signal handlers' writes, which must never wait.
  Nichtblockierender_kanal ohne_warten_;
  Terminfo terminfo_;
  // The screen the operations address, and its cursor.
  Fenstergroesse bildschirm_;
  int spalte_ = 1;
  int zeile_ = 1;
  // What the layout's cells show.
  Speicherbildschirm abbild_;
  Fenstergroesse fenster_;
  bool sichtbar_;
  // Whether the terminal's cursor stands where the screen's does.
  bool cursor_stimmt_ = false;
  bool abgeschlossen_ = false;
  Tastatur& tasten_;
};

// For a signal handler: the cursor to the start of the line below the layout,
// where a screen is shown and the program has the terminal, as far as the
// terminal takes it without waiting. Async-signal-safe.
void Unter_das_layout();
