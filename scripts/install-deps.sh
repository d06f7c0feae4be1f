#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; packages already
# present cost nothing, so this is safe to run before every build.
set -euo pipefail
PKGS=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libbox2d-dev nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev
      libbenchmark-dev fonts-dejavu-core cmake g++ pkg-config make
      xvfb xauth xdotool imagemagick
      clang libclang-rt-dev)
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
