#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Does nothing when all are present;
# uses sudo when not run as root. Both README commands call it.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev fonts-dejavu-core
  libsqlite3-dev libopenmpt-dev libvorbis-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool imagemagick sqlite3
  desktop-file-utils appstream lintian
  gettext
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
