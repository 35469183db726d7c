#!/usr/bin/env bash
# The Windows build under Wine. Installs what is missing with apt-get
# (through sudo when not root). Arguments go to ctest.
#
#   tools/windows-test.sh                 # all of it
#   tools/windows-test.sh -R Transfer     # only some tests
#
# With the static Qt for Windows of tools/build-qt-windows.sh (in this
# checkout's build-windows-qt/, or wherever CHARTLOG_WINDOWS_QT_PREFIX
# says), the whole program and every test are built into build-windows-app/
# (Release, statically linked) and run under Wine: the GoogleTest programs
# and the Qt widget tests on the offscreen platform, then the window on
# Qt's real windows platform in an Xvfb (tests/windows/wine_window.py), then
# the installer (tools/package-windows.sh, tests/windows/installer.py).
# Without that Qt, only chartlog_core and its tests are built, into
# build-windows/ (Debug), and it says so.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/windows/common.sh

./tools/install-deps.sh cmake ninja-build python3 locales g++-mingw-w64-x86-64-posix wine64 googletest

if prefix=$(windows_qt_prefix); then
  with_qt=1
  ./tools/install-deps.sh libz-mingw-w64-dev xvfb xauth x11-apps xdotool fonts-wine \
    fonts-liberation nsis zip
  build=${CHARTLOG_WINDOWS_APP_BUILD:-build-windows-app}
  echo "windows-test: the whole program against the Qt for Windows in $prefix"
  start=$(date +%s)
  windows_app_build "$prefix" "$build"
  echo "windows-test: building the program and its tests took $(($(date +%s) - start)) s"
else
  with_qt=0
  echo "windows-test: SKIPPED the Windows program, its Qt tests, the window under Wine and the" \
    "installer: there is no Qt for Windows here (tools/build-qt-windows.sh builds it," \
    "25-45 minutes; or set CHARTLOG_WINDOWS_QT_PREFIX). Only the core's tests run."
  build=${CHARTLOG_WINDOWS_BUILD:-build-windows}
  configured=$(cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCHARTLOG_WITH_QT=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
  # Which tests need Qt or the Linux program and stay out, said every run.
  grep -- "Tests left out" <<<"$configured" | sed 's/^-- /windows-test: /'
  cmake --build "$build" -j "$(nproc)"
fi

# A fresh prefix each run, with no display for the tests: Wine must never
# open a window or a dialog there (no crash dialog).
unset DISPLAY WAYLAND_DISPLAY
wine_fresh_prefix
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$wine_dir"
}
trap cleanup EXIT

# The fonts a Windows PC has and the program asks for: Tahoma (Wine's own)
# and Arial (Liberation Sans, drawn to Arial's measures) in the fonts
# folder, where Qt's offscreen platform reads them, and Arial named as
# Liberation Sans for Wine's own font mapping (the windows platform).
if [ "$with_qt" = 1 ]; then
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
  for f in /usr/share/fonts/truetype/liberation/LiberationSans-{Regular,Bold,Italic,BoldItalic}.ttf; do
    [ -f "$f" ] && cp "$f" "$fonts/"
  done
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f >/dev/null
  "$wineserver" -w
fi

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
# Qt's offscreen platform, on Windows with its fonts from the fonts folder.
# Wine does not hand the QT_ variables of the Linux environment to Windows
# programs: they go into the prefix's environment in the registry.
if [ "$with_qt" = 1 ]; then
  "$wine" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
  "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f >/dev/null
  "$wineserver" -w
fi
start=$(date +%s)
LC_ALL=$locale ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
echo "windows-test: the tests under Wine took $(($(date +%s) - start)) s"
if [ "$with_qt" = 0 ] || [ $# -gt 0 ]; then exit 0; fi

# The window on the windows platform in an Xvfb, compared with the Linux
# program's --render when the Linux test build is there.
linux_build=${CHARTLOG_TEST_BUILD:-build-test}
linux=()
if [ -x "$linux_build/chartlog" ] && [ -x "$linux_build/chartlog-demogen" ]; then
  linux=("$linux_build/chartlog" "$linux_build/chartlog-demogen")
else
  echo "windows-test: no Linux program in $linux_build: the window is not compared with" \
    "the Linux --render"
fi
start=$(date +%s)
"$wine" reg delete 'HKCU\Environment' /v QT_QPA_PLATFORM /f >/dev/null
"$wine" reg delete 'HKCU\Environment' /v QT_QPA_FONTDIR /f >/dev/null
"$wineserver" -w
python3 tests/windows/wine_window.py "$build/chartlog.exe" "$build/chartlog-demogen.exe" "${linux[@]}"
echo "windows-test: the window under Wine took $(($(date +%s) - start)) s"

# The installer and the portable zip, then the installation under Wine.
start=$(date +%s)
CHARTLOG_WINDOWS_APP_BUILD=$build ./tools/package-windows.sh
version=$(sed -n 's/^project(Chartlog VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
python3 tests/windows/installer.py "dist/chartlog-$version-setup.exe" "$build/chartlog-demogen.exe"
echo "windows-test: packaging and the installer test took $(($(date +%s) - start)) s"
