#!/usr/bin/env bash
# scripts/install-missing.sh PACKAGE...: installs those of the Debian packages
# that are missing, from the machine's own apt sources, through sudo when not
# run as root. Every script of the project installs what it needs this way.
set -euo pipefail
missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
# apt takes one run at a time: CI installs tools while the library builds
# fetch their sources (scripts/debian-libs.sh), so both take turns on one lock.
exec {apt_lock}>"${TMPDIR:-/tmp}/yulehop-apt-sources.lock"
flock "$apt_lock"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
