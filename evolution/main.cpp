#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "console/Ausgabekanal.hpp"
#include "console/Systemkonsole.hpp"
#include "evolution/Kommandozeile.hpp"
#include "evolution/Programmlauf.hpp"

namespace {

constexpr int Status_aufruf = 2;

int Ausgeben(std::string_view text) {
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(text);
  aus.senden();
  return EXIT_SUCCESS;
}

int Aufruf_falsch(const std::string& fehler) {
  const std::string meldung = "gensuche: " + fehler + "\nTry 'gensuche --help'.\n";
  // Nothing more can be done if standard error is gone; the status still tells.
  [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, meldung.data(), meldung.size());
  return Status_aufruf;
}

// Lets a person watch the run: a pause after every generation's panel.
class Verzoegerung final : public Beobachter {
 public:
  Verzoegerung(Konsole& konsole, int millisekunden) : konsole_(konsole), millisekunden_(millisekunden) {}
  void generation(int n, const Variablenfeld& /*Variablen*/, const Ergebnisfeld& /*Ergebnisse*/) override {
    if (n > 0 && millisekunden_ > 0) {
      konsole_.pausieren(millisekunden_);
    }
  }

 private:
  Konsole& konsole_;
  int millisekunden_;
};

int Einzellauf(const Optionen& optionen) {
  Systemkonsole system;
  Verzoegerung verzoegerung(system.konsole(), optionen.verzoegerung_ms.value_or(0));
  Programmlauf(system.konsole(), Saat{.uhr = std::time, .gewaehlt = optionen.saat}, &verzoegerung);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char* argv[]) {
  const Befehl befehl = Kommandozeile_lesen({argv, static_cast<std::size_t>(argc)});
  switch (befehl.aufgabe) {
    case Aufgabe::Hilfe:
      return Ausgeben(Hilfetext());
    case Aufgabe::Version:
      return Ausgeben(Versionstext());
    case Aufgabe::Fehler:
      return Aufruf_falsch(befehl.fehler);
    case Aufgabe::Suchen:
      break;
  }
  return Einzellauf(befehl.optionen);
}
