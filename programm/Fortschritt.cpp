#include "programm/Fortschritt.hpp"

#include <cmath>

#include "aufzeichnung/Text.hpp"

namespace {

constexpr int Balken = 24;

}  // namespace

std::string Fortschrittszeile(int fertig, int gesamt, double sekunden, std::size_t breite) {
  const int voll = static_cast<int>(static_cast<long long>(fertig) * Balken / gesamt);
  const std::string balken = "[" + std::string(static_cast<std::size_t>(voll), '#') +
                             std::string(static_cast<std::size_t>(Balken - voll), '.') + "] ";
  const std::string zaehler =
      Rechtsbuendig(std::to_string(fertig), std::to_string(gesamt).size()) + "/" + std::to_string(gesamt) + " runs";
  const std::string anteil =
      " " + Rechtsbuendig(std::to_string(static_cast<long long>(fertig) * 100 / gesamt), 3) + "%";
  // The rate so far tells the time left once a few runs are done.
  std::string rest = "--";
  if (fertig > 0 && sekunden > 0.0) {
    const auto uebrig = static_cast<long long>(
        std::ceil(sekunden * static_cast<double>(gesamt - fertig) / static_cast<double>(fertig)));
    rest = std::to_string(uebrig / 60) + ":" + (uebrig % 60 < 10 ? "0" : "") + std::to_string(uebrig % 60);
  }
  rest = " " + Rechtsbuendig(rest, 5) + " left";
  // The parts that fit, given up from the bar on.
  std::string zeile = zaehler + anteil;
  if (zeile.size() > breite) {
    return zaehler.substr(0, breite);
  }
  if (zeile.size() + rest.size() > breite) {
    return zeile;
  }
  zeile += rest;
  return balken.size() + zeile.size() > breite ? zeile : balken + zeile;
}
