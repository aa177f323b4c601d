#!/usr/bin/env bash
# Remakes the game's catalogue template from the sources: every text the game
# and the editor show, as the German of Tr, TrLater and TrCount, with the
# "Room:" comments that say how wide each may be drawn.
#   po/remake-pot.sh [OUT]   (default po/yulehop.pot)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/po/yulehop.pot}
cd "$root"
# The sources in a fixed order, and each text named by its file alone (no
# line numbers), so the template only changes with the texts.
mapfile -t sources < <(find shell editor drawing platform -name '*.cpp' | LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ -k -kTr -kTrLater -kTrCount:1,2 --add-comments=Room: \
  --package-name=yulehop --copyright-holder="the Yulehop authors" --sort-by-file --add-location=file --force-po \
  -o - "${sources[@]}" |
  # No creation date: the same sources make the same template.
  sed '/^"POT-Creation-Date: /d' >"$out"
