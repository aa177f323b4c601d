#!/usr/bin/env bash
# Checks the game's catalogues as a release needs them: the template made from
# today's sources, and every shipped language complete (no fuzzy, no
# untranslated, no missing entry) and valid for msgfmt, blanks included.
#   po/check-catalogues.sh        prints msgfmt's statistics, fails on a fault
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/po"
status=0
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
./remake-pot.sh "$fresh"
if ! cmp -s "$fresh" yulehop.pot; then
  echo "po/yulehop.pot is stale: remake it with po/remake-pot.sh (cmake --build build --target pot)" >&2
  diff -u yulehop.pot "$fresh" | head -n 40 >&2 || true
  status=1
fi
for po in de.po en.po fr.po; do
  if ! statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "$po: $statistics" >&2
    status=1
    continue
  fi
  echo "$po: $statistics"
  case "$statistics" in
    *fuzzy*|*untranslated*) echo "$po: every entry must be translated and none fuzzy" >&2; status=1 ;;
  esac
  # An entry of the template that the catalogue lacks.
  if ! msgcmp --use-untranslated "$po" yulehop.pot >/dev/null 2>&1; then
    msgcmp --use-untranslated "$po" yulehop.pot 2>&1 | head -n 20 >&2 || true
    echo "$po: entries of yulehop.pot are missing: msgmerge --update $po yulehop.pot" >&2
    status=1
  fi
done
exit "$status"
