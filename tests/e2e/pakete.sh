#!/usr/bin/env bash
# scripts/debian-pakete, the first step of both README commands: as root it
# calls apt-get itself (a container has no sudo), as anyone else through
# sudo; with every package there it asks apt nothing; an unknown set is a
# usage error; the sets for the tests make the German locale where it is
# missing. apt-get, sudo, dpkg-query, locale and localedef are stand-ins
# that write down how they were called, so nothing is installed or made.
set -uo pipefail

quelle=$(realpath "$2")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig setpriv
pakete="$quelle/scripts/debian-pakete"

mkdir -p "$arbeit/bin"
chmod 755 "$arbeit" "$arbeit/bin"
for werkzeug in apt-get sudo localedef; do
  cat > "$arbeit/bin/$werkzeug" << SKRIPT
#!/bin/sh
echo "$werkzeug \$*" >> "$arbeit/aufrufe"
[ "$werkzeug" = sudo ] && exec "\$@"
exit 0
SKRIPT
done
# Everything is missing but what FEHLT does not name.
cat > "$arbeit/bin/dpkg-query" << SKRIPT
#!/bin/sh
for paket in \$FEHLT; do [ "\$4" = "\$paket" ] && exit 1; done
printf 'install ok installed'
SKRIPT
# The locales there are: the German one unless FEHLT names it.
cat > "$arbeit/bin/locale" << 'SKRIPT'
#!/bin/sh
printf 'C\nC.utf8\nPOSIX\n'
case " $FEHLT " in *" de_DE.UTF-8 "*) ;; *) echo de_DE.utf8 ;; esac
SKRIPT
chmod 755 "$arbeit"/bin/*

# who | FEHLT | set | the calls expected, ';' between them
while IFS='|' read -r wer fehlt satz erwartet; do
  : > "$arbeit/aufrufe"
  chmod 666 "$arbeit/aufrufe"
  als=()
  [ "$wer" = root ] || als=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${als[@]}" env PATH="$arbeit/bin:$PATH" FEHLT="$fehlt" sh "$pakete" $satz > /dev/null 2>&1 ||
    scheitern "$wer, $satz: status $?"
  ist=$(sed 's/ -qq//g' "$arbeit/aufrufe" | paste -sd ';')
  [ "$ist" = "$erwartet" ] || scheitern "$wer, $satz: '$ist' instead of '$erwartet'"
done << 'FAELLE'
root|cmake|programm|apt-get update;apt-get install -y --no-install-recommends cmake
user|cmake tmux|tests|sudo apt-get update;apt-get update;sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends cmake tmux;apt-get install -y --no-install-recommends cmake tmux
root||tests|
user||programm|
root|de_DE.UTF-8|tests|localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8
user|de_DE.UTF-8 tmux|ci|sudo apt-get update;apt-get update;sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends tmux;apt-get install -y --no-install-recommends tmux;sudo localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8;localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8
root|de_DE.UTF-8|programm|
FAELLE

status=0
sh "$pakete" alles > /dev/null 2> "$arbeit/fehler" || status=$?
[ "$status" -eq 2 ] && grep -q '^usage: debian-pakete' "$arbeit/fehler" || scheitern "an unknown set: status $status"

[ "$fehler" -eq 0 ] && echo "debian-pakete: all checks passed"
exit "$fehler"
