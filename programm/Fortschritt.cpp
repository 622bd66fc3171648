#include "programm/Fortschritt.hpp"

#include <cmath>

#include "aufzeichnung/Text.hpp"

namespace {

constexpr int Balken = 24;

}  // namespace

std::string Fortschrittszeile(int fertig, int gesamt, double sekunden) {
  const int voll = static_cast<int>(static_cast<long long>(fertig) * Balken / gesamt);
  std::string zeile = "[" + std::string(static_cast<std::size_t>(voll), '#') +
                      std::string(static_cast<std::size_t>(Balken - voll), '.') + "] ";
  zeile +=
      Rechtsbuendig(std::to_string(fertig), std::to_string(gesamt).size()) + "/" + std::to_string(gesamt) + " runs ";
  zeile += Rechtsbuendig(std::to_string(static_cast<long long>(fertig) * 100 / gesamt), 3) + "% ";
  // The rate so far tells the time left once a few runs are done.
  std::string rest = "--";
  if (fertig > 0 && sekunden > 0.0) {
    const auto uebrig = static_cast<long long>(
        std::ceil(sekunden * static_cast<double>(gesamt - fertig) / static_cast<double>(fertig)));
    rest = std::to_string(uebrig / 60) + ":" + (uebrig % 60 < 10 ? "0" : "") + std::to_string(uebrig % 60);
  }
  return zeile + Rechtsbuendig(rest, 5) + " left";
}
