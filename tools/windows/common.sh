# Sourced by tools/windows-test.sh and tools/package-windows.sh (from the
# repository's root): where the static Qt for Windows is, the build of the
# whole program against it, and a fresh Wine prefix.

# The prefix tools/build-qt-windows.sh builds: CHARTLOG_WINDOWS_QT_PREFIX
# when set (another checkout's), else this checkout's, named by the Qt
# version and the script's hash. Prints it; fails when there is none.
windows_qt_prefix() {
  local prefix
  if [ -n "${CHARTLOG_WINDOWS_QT_PREFIX:-}" ]; then
    prefix=$CHARTLOG_WINDOWS_QT_PREFIX
  else
    local version hash
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || return 1
    version=${version%%+*}
    version=${version%%-*}
    hash=$(sha256sum tools/build-qt-windows.sh | cut -c1-10)
    prefix=$PWD/build-windows-qt/qt-$version-$hash
  fi
  [ -f "$prefix/.complete" ] && [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] || return 1
  echo "$prefix"
}

# Configures and builds the whole program (and, unless "notests", its tests)
# for Windows against the Qt in $1, into $2: Release, statically linked.
windows_app_build() {
  local prefix=$1 build=$2 targets=()
  if [ "${3:-}" = notests ]; then targets=(--target chartlog chartlog-demogen); fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCHARTLOG_WITH_QT=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" "${targets[@]}"
}

# A fresh Wine prefix in a new temporary folder ($wine_dir), so nothing of
# an earlier run or of the user's own Wine set-up leaks in. Wine must never
# offer to install Mono or Gecko; its own messages stay quiet.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
wine_fresh_prefix() {
  wine_dir=$(mktemp -d)
  export WINEPREFIX="$wine_dir/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  (unset DISPLAY WAYLAND_DISPLAY && "$wine" wineboot --init >/dev/null 2>&1)
  "$wineserver" -w
}
