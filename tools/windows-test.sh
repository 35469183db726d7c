#!/usr/bin/env bash
# Cross-builds chartlog_core and its tests for Windows (MinGW-w64, linked
# statically, GoogleTest built from Debian's sources) and runs them with
# ctest under Wine, in a fresh Wine prefix of its own. Installs what is
# missing with apt-get (through sudo when not root). Arguments go to ctest.
#
#   tools/windows-test.sh                 # build into build-windows, run all
#   tools/windows-test.sh -R Transfer     # only some tests
#
# The Qt parts (window, command line, widget tests) are not built: there is
# no Qt for Windows here. See the README for building those on Windows.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh cmake ninja-build python3 locales g++-mingw-w64-x86-64-posix wine64 googletest

build=${CHARTLOG_WINDOWS_BUILD:-build-windows}
configured=$(cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCHARTLOG_WITH_QT=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
# Which tests need Qt or the Linux program and stay out, said every run.
grep -- "Tests left out" <<<"$configured" | sed 's/^-- /windows-test: /'
cmake --build "$build" -j "$(nproc)"

# A fresh prefix each run, so nothing of an earlier run or of the user's own
# Wine set-up leaks in. No display: Wine must never open a window or a
# dialog here (no crash dialog, no offer to install Mono or Gecko).
wine_dir=$(mktemp -d)
export WINEPREFIX="$wine_dir/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver=/usr/lib/wine/wineserver
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$wine_dir"
}
trap cleanup EXIT
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
"$wineserver" -w

# The tests run on a Russian system: its ANSI code page (1251) has no
# umlauts, so a file name that went through the ANSI code page instead of
# UTF-16 comes out wrong and the path tests see it. Wine takes the code page
# from the Linux locale, compiled here into the temporary folder.
locale=ru_RU.UTF-8
mkdir -p "$wine_dir/locale"
if localedef -i ru_RU -f UTF-8 "$wine_dir/locale/$locale" >/dev/null 2>&1; then
  export LOCPATH="$wine_dir/locale"
else
  echo "windows-test: cannot compile the locale $locale; the tests run with ANSI code page 1252," \
    "where a name that went through the ANSI code page goes unnoticed" >&2
  locale=C.UTF-8
fi
LC_ALL=$locale ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
