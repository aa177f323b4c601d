#!/usr/bin/env bash
# Installs what building and testing Yulehop needs on Debian or Ubuntu,
# only the packages that are missing, through sudo when not run as root.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libx11-dev libxext-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libopenmpt-dev
  libpng-dev libjpeg-dev libfontconfig-dev libzip-dev fonts-liberation2
  libgtest-dev libbenchmark-dev
  file desktop-file-utils appstream groff-base lintian
  clang-14 libclang-rt-14-dev
)
"$(dirname "$0")/install-missing.sh" "${packages[@]}"
