#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those that are missing; with arguments, those packages instead (the
# Windows step and the packaging name theirs); without, also the locales the
# tests run under. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  # the fuzz targets: clang and its runtime libraries, which hold libFuzzer
  # and are only recommended by clang
  clang libclang-rt-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libcurl4-openssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 locales
  fonts-liberation fonts-wine
  xvfb xauth x11-apps x11-utils xdotool python3-pyatspi at-spi2-core dbus-x11
)
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run the window and the program under other machines'
# conventions too: those locales are generated once.
if [ $# -eq 0 ]; then
  for l in de_DE en_US fr_FR; do
    if ! locale -a 2>/dev/null | grep -qix "$l\.utf-\?8"; then
      echo "Generating the locale $l.UTF-8"
      $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
    fi
  done
fi
