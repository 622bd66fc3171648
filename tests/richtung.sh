#!/usr/bin/env bash
# The arrows between the folders hold in the build: compiled with the
# include roots of the engine alone, a file that includes the console's
# header fails for that header, and one that includes an engine header builds.
set -uo pipefail
bau=$1
ausgabe=$(cmake --build "$bau" --target richtung_mit_dem_pfeil 2>&1) || { echo "FAIL: the allowed include does not build: $ausgabe" >&2; exit 1; }
if ausgabe=$(cmake --build "$bau" --target richtung_gegen_den_pfeil 2>&1); then
  echo "FAIL: the engine can include the console" >&2
  exit 1
fi
grep -q 'console/Konsole.hpp: No such file or directory' <<< "$ausgabe" ||
  { echo "FAIL: the build failed, but not for the include: $ausgabe" >&2; exit 1; }
echo "the arrows hold"
