// Prints a transcript of the same shape as gensuche's (1104 lines) with one
// write: the least a process can do for that output.

#include <unistd.h>

#include <string>

int main() {
  std::string text = "Anfangspopulation erstellen\nFitness berechnen\nSortieren\n";
  for (int n = 0; n < 100; ++n) {
    text +=
        "Kreuzen\nMutation\nFitness berechnen\nSortieren\nAusgabe\nVariablen\n Variable 0: 6\n"
        " Variable 1: -293\n Variable 2: -1\n Variable 3: 1771\nbestes Ergebnis: 0.044043\n";
  }
  text += "!TASTE!\n";
  return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
}
