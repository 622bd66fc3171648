#pragma once

// The screen of a real terminal, driven by its own capabilities from the
// terminfo database: one write for the clear, one for each text together
// with the cursor move before it. It keeps what it shows of the layout in
// memory, the layout's cells and no more whatever the window's size, and
// shows it anew in full whenever the screen may have been disturbed: after
// every resume and every change of the window's size. While the window is
// too small for the layout it shows a one-line notice instead.
//
// A layout that follows the window's size (Bild.hpp) goes out in one write
// for each picture, only the rows that changed; after a resume or a change
// of size the screen is cleared and its source draws it anew for the new
// size.

#include <memory>
#include <optional>
#include <string>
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

// That of the classic layout: 48 by 23, and the German notice.
Layoutgrenze Klassisches_layout();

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
  Terminalbildschirm(Ausgabekanal& aus, Terminfo terminfo, Fenstergroesse groesse, Tastatur& tasten,
                     Layoutgrenze grenze = Klassisches_layout());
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
  Tastendruck taste_lesen() override;
  [[nodiscard]] Fenstergroesse groesse() const override { return fenster_; }
  void bild_zeigen() override;

  // Shows the screen anew for a window of this size: cleared, every text at
  // its place, the cursor where it was, or a layout that follows the window
  // drawn anew by its source (what it showed last where it has none any
  // more); or the notice while the window is too small for the layout.
  void neu_zeigen(Fenstergroesse fenster);

  // The end of the screen: the cursor to the start of the line below the
  // layout, the given line there, and the cursor to the start of the next,
  // so that what follows (the shell's prompt) starts on a line of its own.
  void abschliessen(std::string_view zeile);

 private:
  void ereignisse_behandeln(unsigned ereignisse) override;
  void ereignisse_pruefen();
  void cursor_senden(int spalte, int zeile);
  // Sends the rows of the picture that differ from those shown, and the
  // cursor's place, in one write.
  void bild_senden(Bild bild);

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
  Layoutgrenze grenze_;
  bool sichtbar_;
  // A layout that follows the window: whether one is shown, and its picture
  // as the terminal shows it.
  bool folgt_ = false;
  Bild bild_;
  // Whether the terminal's cursor stands where the screen's does.
  bool cursor_stimmt_ = false;
  bool abgeschlossen_ = false;
  Tastatur& tasten_;
};

// For a signal handler: the cursor to the start of the line below the layout,
// where a screen is shown and the program has the terminal, as far as the
// terminal takes it without waiting. Async-signal-safe.
void Unter_das_layout();
