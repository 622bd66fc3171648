#!/usr/bin/env bash
# The translations: every text the code marks for the catalogue (Uebersetzt,
# Uebersetzbar) is translated in each po file, and none is translated that
# the code no longer has; the program finds its catalogue in the build tree
# and where `cmake --install` puts it, and speaks English without one. The
# classic screen is German whatever the locale.
#
# To bring a po file up to date with the code:
#   xgettext OPTIONS -o gensuche.pot FILES (as below), then
#   msgmerge --update po/de.po gensuche.pot, and translate what is new.
set -uo pipefail

gensuche=$(realpath "$1")
quelle=$(realpath "$2")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig xgettext msgcmp msgmerge msgfmt cmake locale
cd "$arbeit" || exit 1
locale -a | grep -qix 'de_DE\.utf-\?8' || { echo "FAIL: no German locale (scripts/debian-pakete tests makes it)" >&2; exit 1; }

(cd "$quelle" && xgettext --language=C++ --from-code=UTF-8 --keyword=Uebersetzt --keyword=Uebersetzbar \
  -o "$arbeit/gensuche.pot" ./*/*.cpp ./*/*.hpp) || scheitern "xgettext failed"
for po in "$quelle"/po/*.po; do
  msgcmp "$po" gensuche.pot 2> fehlt || { scheitern "$(basename "$po") lacks translations:"; cat fehlt >&2; }
  msgmerge --quiet --no-fuzzy-matching "$po" gensuche.pot -o gemischt.po
  if grep -q '^#~' gemischt.po; then
    scheitern "$(basename "$po") translates texts the code no longer has: $(grep '^#~ msgid' gemischt.po | paste -sd ' ')"
  fi
  msgfmt --check --statistics -o /dev/null "$po" 2> statistik || scheitern "$(basename "$po"): $(cat statistik)"
  grep -q 'fuzzy\|untranslated' statistik && scheitern "$(basename "$po"): $(cat statistik)"
done

# The view's first line in German, English where no catalogue or no German
# locale is asked for.
erste_zeile() { env "$@" --view=population --seed=1 -g 0 < /dev/null 2> /dev/null | head -n 1; }
deutsch=" Generation 0 / 0  jetzt: Anfangspopulation erstellen"
englisch=" Generation 0 / 0  now: making the first generation"
cmake --install "$(dirname "$gensuche")" --prefix "$arbeit/prefix" > /dev/null || scheitern "cmake --install failed"
[ -f "$arbeit/prefix/share/locale/de/LC_MESSAGES/gensuche.mo" ] || scheitern "no catalogue installed"
mkdir allein && cp "$gensuche" allein/gensuche
# environment | program | the first line
while IFS='|' read -r umgebung programm erwartet; do
  read -ra woerter <<< "$umgebung"
  ist=$(erste_zeile "${woerter[@]}" "$programm")
  [ "$ist" = "${!erwartet}" ] || scheitern "$umgebung $programm: '$ist'"
done << FAELLE
LC_ALL=de_DE.UTF-8|$gensuche|deutsch
LANG=de_DE.UTF-8 LC_ALL=|$gensuche|deutsch
LC_ALL= LANG=C.UTF-8 LC_MESSAGES=de_DE.UTF-8|$gensuche|deutsch
LC_ALL=C.UTF-8 LANGUAGE=de|$gensuche|deutsch
LC_ALL=de_DE.UTF-8|$arbeit/prefix/bin/gensuche|deutsch
LC_ALL=C|$gensuche|englisch
LC_ALL=C LANGUAGE=de|$gensuche|englisch
LC_ALL=de_DE.UTF-8 LANGUAGE=en|$gensuche|englisch
LC_ALL=fr_FR.UTF-8|$gensuche|englisch
LC_ALL=de_DE.UTF-8|$arbeit/allein/gensuche|englisch
FAELLE

# A message of the console in German: the output that cannot be written.
LC_ALL=de_DE.UTF-8 "$gensuche" --seed=1 > /dev/full 2> fehler
grep -q 'Standardausgabe' fehler || scheitern "the console's message in German: $(cat fehler)"

# The program's messages in German, each one line on standard error with its
# status; the help within 80 columns, umlauts counted as one.
printf '1,2' > abgeschnitten.csv
# status | arguments | the message
while IFS='|' read -r status argumente erwartet; do
  read -ra woerter <<< "$argumente"
  LC_ALL=de_DE.UTF-8 "$gensuche" "${woerter[@]}" < /dev/null > /dev/null 2> fehler
  ist=$?
  [ "$ist" -eq "$status" ] && [ "$(wc -l < fehler)" -eq 1 ] && grep -qF -- "$erwartet" fehler ||
    scheitern "$argumente: status $ist, '$(cat fehler)'"
done << FAELLE
2|--seed=x|gensuche: --seed braucht eine ganze Zahl von 0 bis 65535, nicht 'x'; siehe 'gensuche --help'
2|--bogus|unbekannte Option '--bogus'
2|--all-seeds --delay=5|--delay bestimmt das Tempo der Anzeige eines Laufs
1|--summarize abgeschnitten.csv|abgeschnitten.csv:1: die letzte Zeile ist abgeschnitten
FAELLE
LC_ALL=de_DE.UTF-8 "$gensuche" --help > hilfe
head -n 1 hilfe | grep -q '^Aufruf: gensuche' || scheitern "the help in German: $(head -n 1 hilfe)"
breite=$(LC_ALL=de_DE.UTF-8 wc -L < hilfe)
[ "$breite" -le 80 ] || scheitern "the German help has lines of $breite columns"

# A census's summary is data: the same in every locale.
"$gensuche" --all-seeds --seeds=0-15 -g 5 -j 1 < /dev/null > zusammenfassung-c 2> /dev/null
LC_ALL=de_DE.UTF-8 "$gensuche" --all-seeds --seeds=0-15 -g 5 -j 1 < /dev/null > zusammenfassung-de 2> /dev/null
cmp -s zusammenfassung-c zusammenfassung-de || scheitern "the census's summary differs under a German locale"

# The classic screen and the numbers of the CSV are the same in every locale.
for umgebung in "LC_ALL=C" "LC_ALL=de_DE.UTF-8" "LC_ALL=C.UTF-8 LANGUAGE=de"; do
  read -ra woerter <<< "$umgebung"
  env "${woerter[@]}" "$gensuche" --seed=4711 --csv=lauf.csv < /dev/null > klassisch 2> /dev/null
  python3 "$hier/modell.py" 4711 | cmp -s - klassisch || scheitern "the classic transcript under $umgebung differs"
  cp lauf.csv "lauf-$umgebung.csv"
done
cmp -s "lauf-LC_ALL=C.csv" "lauf-LC_ALL=de_DE.UTF-8.csv" || scheitern "the CSV differs under a German locale"

[ "$fehler" -eq 0 ] && echo "translations: all checks passed"
exit "$fehler"
