#!/usr/bin/env bash
# Checks the game's catalogues as a release needs them: the template made from
# today's sources, and every shipped language complete (no fuzzy, no
# untranslated, no missing entry) and valid for msgfmt, blanks included. The
# same for the menu entries' and the metainfo's catalogues in po/desktop/,
# their template made from today's dist/*.in.
#   po/check-catalogues.sh        prints msgfmt's statistics, fails on a fault
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/po"
status=0
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT

# check TEMPLATE REMAKE HOW LANGUAGE...: TEMPLATE (a path below po/) fresh
# (REMAKE writes it anew; HOW says how to remake it), and each LANGUAGE.po
# beside it complete and valid.
check() {
  local pot=$1 remake=$2 how=$3 language po statistics
  shift 3
  "$remake" "$fresh"
  if ! cmp -s "$fresh" "$pot"; then
    echo "po/$pot is stale: remake it with $how" >&2
    diff -u "$pot" "$fresh" | head -n 40 >&2 || true
    status=1
  fi
  for language in "$@"; do
    po=${pot%/*}
    [ "$po" = "$pot" ] && po=$language.po || po=$po/$language.po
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
    if ! msgcmp --use-untranslated "$po" "$pot" >/dev/null 2>&1; then
      msgcmp --use-untranslated "$po" "$pot" 2>&1 | head -n 20 >&2 || true
      echo "$po: entries of ${pot##*/} are missing: msgmerge --update po/$po po/$pot" >&2
      status=1
    fi
  done
}

check yulehop.pot ./remake-pot.sh "po/remake-pot.sh (cmake --build build --target pot)" de en fr
# The languages the build merges into the menu entries and the metainfo, one
# or more a line.
mapfile -t desktop_languages < <(grep -v '^#' desktop/LINGUAS | tr -s ' \t' '\n\n' | grep .)
check desktop/desktop.pot desktop/remake-pot.sh po/desktop/remake-pot.sh "${desktop_languages[@]}"
exit "$status"
