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
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
