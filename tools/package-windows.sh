#!/usr/bin/env bash
# Builds the Windows installer dist/chartlog-<version>-setup.exe (NSIS,
# packaging/windows/chartlog.nsi) and the portable
# dist/chartlog-<version>-windows-x64.zip from the Release build of the whole
# program against the static Qt for Windows (tools/build-qt-windows.sh; or
# CHARTLOG_WINDOWS_QT_PREFIX). tests/windows/installer.py tries them under
# Wine (tools/windows-test.sh runs both).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/windows/common.sh
./tools/install-deps.sh nsis zip cmake ninja-build g++-mingw-w64-x86-64-posix \
  libz-mingw-w64-dev googletest
if ! prefix=$(windows_qt_prefix); then
  echo "package-windows: there is no Qt for Windows: run tools/build-qt-windows.sh first" \
    "(or set CHARTLOG_WINDOWS_QT_PREFIX)" >&2
  exit 1
fi
build=${CHARTLOG_WINDOWS_APP_BUILD:-build-windows-app}
windows_app_build "$prefix" "$build" notests

version=$(sed -n 's/^project(Chartlog VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
portable=$stage/chartlog-$version
mkdir -p "$portable" dist
# Without the symbols: a third of the size.
x86_64-w64-mingw32-strip -o "$portable/chartlog.exe" "$build/chartlog.exe"
x86_64-w64-mingw32-strip -o "$portable/chartlog-demogen.exe" "$build/chartlog-demogen.exe"
# The program's own help, where "Hilfe" looks for it: help\ beside the program.
mkdir -p "$portable/help"
cp packaging/help/hilfe.html "$portable/help/"
cat >"$portable/LIESMICH.txt" <<TEXT
Dudaziz AR $version - ohne Installation

chartlog.exe ist das ganze Programm (keine DLLs). Eine Ansicht (.HSV)
oeffnet es, wenn sie auf chartlog.exe gezogen wird oder als Argument:
  chartlog.exe C:\\Pfad\\Ansicht.HSV
Die Einstellungen stehen in der Registry unter
HKEY_CURRENT_USER\\Software\\merovantix\\Chartlog.

Zum Ausprobieren schreibt
  chartlog-demogen.exe --demo C:\\Temp\\demo
eine Demo-Anlage; dann: chartlog.exe C:\\Temp\\demo\\Demo.HSV
TEXT
sed -i 's/$/\r/' "$portable/LIESMICH.txt"

setup=dist/chartlog-$version-setup.exe
zipfile=dist/chartlog-$version-windows-x64.zip
rm -f "$setup" "$zipfile"
makensis -V2 -DVERSION="$version" -DEXE="$portable/chartlog.exe" \
  -DHELP="$PWD/packaging/help/hilfe.html" \
  -DICON="$PWD/packaging/chartlog.ico" -DOUTFILE="$PWD/$setup" packaging/windows/chartlog.nsi
(cd "$stage" && zip -q -X -r "$OLDPWD/$zipfile" "chartlog-$version")
ls -l "$setup" "$zipfile"
