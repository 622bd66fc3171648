// libFuzzer over the census file reader: whatever the bytes, it reads them
// or refuses them with a line number, never crashes, and whatever it reads it
// reads exactly: the rows written back give the very bytes it was given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zensusdatei.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view text(reinterpret_cast<const char*>(daten), laenge);  // NOLINT: bytes as text
  Zensusdatei datei;
  try {
    datei = Zensusdatei_lesen(text);
  } catch (const Lesefehler& fehler) {
    if (fehler.zeile() < 1 || std::string_view(fehler.what()).empty()) {
      __builtin_trap();
    }
    return 0;
  }
  std::string parameterspalten;
  Csv_parameter(parameterspalten, datei.parameter);
  std::string zurueck = Zensus_kopf();
  for (const Zensuszeile& zeile : datei.zeilen) {
    Zensus_zeile(zurueck, zeile.saat, zeile.ende, parameterspalten);
  }
  if (zurueck != text) {
    __builtin_trap();
  }
  return 0;
}
