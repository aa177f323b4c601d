#!/usr/bin/env bash
# Remakes every picture, sample and module in assets/ with the makers in
# assetgen/ (a CMake project of its own: the game's build never needs cairo).
#   scripts/remake-assets.sh [FOLDER]   writes into FOLDER instead of assets/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-assetgen"
out=${1:-$root/assets}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake -S "$root/assetgen" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
"$build/make-tileset" "$out"
"$build/make-sprites" "$out"
"$build/make-samples" "$out"
"$build/make-music" "$out"
echo "assets remade in $out"
