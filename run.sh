#!/usr/bin/env bash
# Installs what is missing, builds the program, writes the demo installation
# (its history ends now) and starts the program on it; without a display it
# paints the demo chart into a picture instead.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
build=${CHARTLOG_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHARTLOG_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
"$build/chartlog-demogen" --demo examples/demo
demo="$PWD/examples/demo"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "== Starting the window on the demo view"
  exec "$build/chartlog" --view "$demo/Demo.HSV"
fi
echo "== No display: what the window would show, on the command line"
echo "== Objects of the demo project"
"$build/chartlog" --objects "$demo/Demo.SPG"
echo
echo "== Entries of one row of the demo view"
"$build/chartlog" --list "THERMOSTAT WOHNZIMMER.ISTWERT" --view "$demo/Demo.HSV" | tail -n 20
echo
"$build/chartlog" --render "$demo/chart.png" --view "$demo/Demo.HSV"
echo "== The chart of the demo view (yesterday and today) is in $demo/chart.png"
