// gensuche: the program's entry. Reads the command line and runs what it
// asks for: one run on the screen, a census of every seed, a sweep of
// censuses, the summary of census files, or the comparison of two settings.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Signale.hpp"
#include "plattform/Uebersetzung.hpp"
#include "programm/Durchlauf.hpp"
#include "programm/Einzellauf.hpp"
#include "programm/Kommandozeile.hpp"
#include "programm/Vergleich.hpp"
#include "programm/Zensuslauf.hpp"
#include "programm/Zusammenfassen.hpp"

namespace {

constexpr int Status_aufruf = 2;

// One line on standard error. Nothing more can be done if standard error is
// gone; the status still tells.
void Melden(std::string_view text) {
  const std::string zeile = "gensuche: " + std::string(text) + "\n";
  [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, zeile.data(), zeile.size());
}

void Ausgeben(std::string_view text) {
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(text);
  aus.senden();
}

void Ausgeben(const Zusammenfassung& zusammen) {
  if (!zusammen.hinweis.empty()) {
    Melden(zusammen.hinweis);
  }
  Ausgeben(zusammen.text);
}

// A standard descriptor that was closed at the start stands for nothing: it
// gets /dev/null, so that no file the program opens later takes its number
// and is taken for the keyboard or the screen.
void Standardkanaele_belegen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0) {  // NOLINT(cppcoreguidelines-pro-type-vararg)
      // open(2) takes the lowest free number: this one.
      static_cast<void>(::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY));  // NOLINT(*-vararg)
    }
  }
}

void Ausfuehren(const Befehl& befehl, std::string_view programm) {
  switch (befehl.aufgabe) {
    case Aufgabe::Hilfe:
      Ausgeben(Hilfetext());
      break;
    case Aufgabe::Version:
      Ausgeben(Versionstext());
      break;
    case Aufgabe::Suchen:
      Einzellauf(programm, befehl.optionen);
      break;
    case Aufgabe::Zensus:
      Alle_saaten(befehl.optionen);
      break;
    case Aufgabe::Durchlauf:
      Durchlaufen(befehl.optionen);
      break;
    case Aufgabe::Zusammenfassen:
      Ausgeben(Zusammenfassen(befehl.optionen.dateien, befehl.optionen.saaten));
      break;
    case Aufgabe::Vergleichen:
      Ausgeben(Vergleichen(befehl.optionen.dateien, befehl.optionen.saaten));
      break;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  Standardkanaele_belegen();
  Uebersetzung_einrichten();
  const std::string_view programm = argc > 0 && argv[0] != nullptr ? argv[0] : "gensuche";
  try {
    const Befehl befehl = Kommandozeile_lesen({argv, static_cast<std::size_t>(argc)});
    Signale_einrichten();
    // In every mode, before any file exists: a signal that ends the program
    // removes it again.
    Beim_abbruch(Zieldatei_aufraeumen);
    Ausfuehren(befehl, programm);
    return EXIT_SUCCESS;
  } catch (const Aufruffehler& fehler) {
    Melden(Einsetzen(Uebersetzt("%s; try 'gensuche --help'"), {fehler.what()}));
    return Status_aufruf;
  } catch (const Fehler& fehler) {
    Melden(fehler.what());
  } catch (const std::bad_alloc&) {
    Melden(Uebersetzt("out of memory"));
  }
  return EXIT_FAILURE;
}
