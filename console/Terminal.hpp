#pragma once

// The screen of a real terminal, driven by its own capabilities from the
// terminfo database: one write for the clear, one for each text together
// with the cursor move before it.

#include <optional>
#include <string_view>

#include "console/Ausgabekanal.hpp"
#include "console/Konsole.hpp"
#include "console/Tastatur.hpp"

// The size the layout needs: 48 columns, 23 rows.
inline constexpr int Layout_spalten = 48;
inline constexpr int Layout_zeilen = 23;

struct Fenstergroesse {
  int spalten = 0;
  int zeilen = 0;
};

// The two capabilities the layout needs, from the terminal's terminfo entry.
struct Terminfo {
  const char* loeschen = nullptr;
  const char* cursor = nullptr;
};

// Loads the terminfo entry for TERM. Nothing when there is none, or when it
// cannot clear the screen or address the cursor.
std::optional<Terminfo> Terminfo_laden(int fd);

// The window's size as the terminal reports it, else as terminfo has it.
Fenstergroesse Fenstergroesse_lesen(int fd);

class Terminalbildschirm final : public Konsole {
 public:
  Terminalbildschirm(Ausgabekanal& aus, Terminfo terminfo, Fenstergroesse groesse, Tastatur& tasten);
  // Gives back the loaded terminfo entry.
  ~Terminalbildschirm() override;
  Terminalbildschirm(const Terminalbildschirm&) = delete;
  Terminalbildschirm& operator=(const Terminalbildschirm&) = delete;
  Terminalbildschirm(Terminalbildschirm&&) = delete;
  Terminalbildschirm& operator=(Terminalbildschirm&&) = delete;

  void loeschen() override;
  void bewegen(int spalte, int zeile) override;
  void schreiben(std::string_view text) override;
  void taste_abwarten() override;

 private:
  Ausgabekanal& aus_;
  Terminfo terminfo_;
  Fenstergroesse groesse_;
  Tastatur& tasten_;
};
