#pragma once

#include "console/Konsole.hpp"
#include "console/Takt.hpp"
#include "evolution/Anzeige.hpp"

// A run shown on a console: each phase on the status line, the leading
// individual of each generation on the result panel, and after the panel
// what the Takt asks for: a pause for a person who watches, or a wait for a
// step, while a hint above the prompt's row names the keys.
class Bildschirmanzeige final : public Anzeige {
 public:
  // generationen: the panels the run shows, the last of which needs no step.
  explicit Bildschirmanzeige(Konsole& konsole, Takt* takt = nullptr, int generationen = 0)
      : konsole_(konsole), takt_(takt), generationen_(generationen) {}

  void phase_beginnt(Phase phase) override;
  void bester_zeigen(const Individuum& bester, float ergebnis) override;

 private:
  Konsole& konsole_;
  Takt* takt_;
  int generationen_;
  int panels_ = 0;
  bool hinweis_ = false;
};

// The hint while the run steps, German as the rest of the screen, where the
// layout has room for it.
inline constexpr std::string_view Schritthinweis = "Leertaste/Enter: weiter  c: ohne Halt  q: Ende";
inline constexpr int Schritthinweis_spalte = 2;
inline constexpr int Schritthinweis_zeile = 20;
