#!/usr/bin/env bash
# Remakes every picture, sample and module in assets/ from the tools here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-tools"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
"$build/make-tileset" "$root/assets"
"$build/make-sprites" "$root/assets"
"$build/make-samples" "$root/assets"
"$build/make-music" "$root/assets"
echo "assets remade in $root/assets"
