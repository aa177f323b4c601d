#!/usr/bin/env bash
# Installs what building and testing Yulehop needs on Debian or Ubuntu,
# only the packages that are missing, through sudo when not run as root.
# With --play only what building the game needs: no test frameworks, no
# package checkers, no clang for the fuzz targets.
set -euo pipefail
play=(
  build-essential cmake pkg-config
  libx11-dev libxext-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libopenmpt-dev
  libpng-dev libjpeg-dev libfontconfig-dev libzip-dev fonts-liberation2
  gettext
)
testing=(
  libgtest-dev libbenchmark-dev
  file desktop-file-utils appstream groff-base lintian
  clang-14 libclang-rt-14-dev
)
case "${1-}" in
  --play) packages=("${play[@]}") ;;
  "") packages=("${play[@]}" "${testing[@]}") ;;
  *) echo "usage: scripts/setup.sh [--play]" >&2; exit 2 ;;
esac
"$(dirname "$0")/install-missing.sh" "${packages[@]}"
