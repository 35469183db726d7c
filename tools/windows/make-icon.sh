#!/usr/bin/env bash
# Makes packaging/chartlog.ico (the Windows program's and installer's icon)
# from packaging/chartlog.svg with the Linux Qt; run after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -o "$tmp/make-icon" tools/windows/make-icon.cpp \
  $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/make-icon" packaging/chartlog.svg packaging/chartlog.ico
echo "packaging/chartlog.ico written"
