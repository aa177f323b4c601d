#!/usr/bin/env bash
# Builds the browser version (reusing the library prefix when it is cached)
# and plays it in headless Chromium with real key presses.
#   scripts/test-web.sh [extra play_test.mjs options, e.g. --shots DIR --fps 10]
#   scripts/test-web.sh --tools    only install the tools it and the build need
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--tools" ]; then "$root/scripts/build-web.sh" --tools; else "$root/scripts/build-web.sh"; fi
"$root/scripts/install-missing.sh" chromium
[ "${1:-}" = "--tools" ] && exit 0
# The desktop build's pictures of level 1's story panel in German and in
# English, when it is built: the browser's text is checked against them.
reference=()
if [ -x "$root/build/yulehop-replay" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  printf 'N\n\n\n\n' >"$scratch/panel.keys"
  (cd "$root" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent \
    build/yulehop-replay "$scratch/panel.keys" --seed 1 --shot "3:$scratch/panel.png" >/dev/null)
  reference=(--panel-reference "$scratch/panel.png")
  (cd "$root" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent \
    build/yulehop-replay "$scratch/panel.keys" --seed 1 --language=en --shot "3:$scratch/panel-en.png" >/dev/null)
  reference+=(--panel-reference-en "$scratch/panel-en.png")
fi
node --experimental-websocket "$root/tests/web/play_test.mjs" "$root/build-web" "${reference[@]}" "$@"
