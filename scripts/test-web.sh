#!/usr/bin/env bash
# Builds the browser version (reusing the library prefix when it is cached)
# and plays it in headless Chromium with real key presses.
#   scripts/test-web.sh [extra play_test.mjs options, e.g. --shots DIR --fps 10]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-web.sh"
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  echo "Installing: chromium"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
node --experimental-websocket "$root/tests/web/play_test.mjs" "$root/build-web" "$@"
