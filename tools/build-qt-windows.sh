#!/usr/bin/env bash
# Builds a static Qt 6 for 64-bit Windows (MinGW-w64, posix threads) from
# Debian's source package qt6-base, the same version as the Linux Qt whose
# host tools (moc, rcc, uic) the cross-build uses. Only what the program
# needs: Core, Gui, Widgets, PrintSupport, Test, the windows and offscreen
# platform plugins and the styles.
#
#   tools/build-qt-windows.sh        # prints the prefix on its last line
#
# The prefix is build-windows-qt/qt-<version>-<hash of this script>; when it
# is complete already, nothing is built again. The source comes through a
# private apt configuration in build-windows-qt/, so the system's sources
# stay as they are. Takes 25-45 minutes on two busy cores.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

start_all=$(date +%s)
step_start=$start_all
step() { # prints how long the step before took
  local now
  now=$(date +%s)
  echo "build-qt-windows: $1 took $((now - step_start)) s"
  step_start=$now
}

./tools/install-deps.sh qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils \
  g++-mingw-w64-x86-64-posix debian-archive-keyring

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${version%%+*}
qt_version=${qt_version%%-*}
hash=$(sha256sum "$root/tools/build-qt-windows.sh" | cut -c1-10)
base=$root/build-windows-qt
prefix=$base/qt-$qt_version-$hash
if [ -f "$prefix/.complete" ]; then
  echo "build-qt-windows: Qt $qt_version for Windows is there already"
  echo "$prefix"
  exit 0
fi

# 1. The source package, through apt's own checks (signed index, hashes).
work=$base/work-$qt_version
mkdir -p "$work/apt/lists/partial" "$work/src"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
uri=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | grep -v security | head -n1)
uri=${uri:-http://deb.debian.org/debian}
cat >"$work/apt/sources.sources" <<EOF
Types: deb-src
URIs: $uri
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o "Dir::Etc::sourcelist=$work/apt/sources.sources" -o Dir::Etc::sourceparts=-
  -o "Dir::State::Lists=$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
src=$work/src/qtbase-everywhere-src-$qt_version
if [ ! -d "$src" ]; then
  if ! ls "$work"/src/qt6-base_"$qt_version"*.dsc >/dev/null 2>&1; then
    apt-get "${apt_opts[@]}" update -qq
    (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "qt6-base=$version")
  fi
  step "fetching the source"
  # Debian's patches are applied as for the Linux Qt; unpacked beside, then moved.
  rm -rf "$work/src/unpacked"
  (cd "$work/src" && dpkg-source --no-check -x qt6-base_"$qt_version"*.dsc unpacked >/dev/null)
  mv "$work/src/unpacked" "$src"
  step "unpacking the source"
fi

# 2. Configure: MinGW-w64 with posix threads, static, host tools from /usr.
mkdir -p "$prefix"
toolchain=$prefix/mingw-w64-toolchain.cmake
cat >"$toolchain" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
build=$work/build-$hash
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Features: no OpenGL, D-Bus, SQL, network, XML, concurrent; no tablet
# events (Debian's source leaves out wintab.h); no JPEG. Direct2D stays on:
# without it Qt 6.4 leaves out the DirectWrite font engine that the windows
# platform and the printing still call (undefined at the program's link).
# PNG, zlib, FreeType and HarfBuzz are Qt's own copies, so the prefix needs
# nothing from the system beyond the compiler's libraries.
cmake -S "$src" -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
  -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_tabletevent=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_sql_sqlite=OFF -DFEATURE_vulkan=OFF >"$work/configure-$hash.log"
step "configuring Qt"

# 3. Build and install; the build tree is removed afterwards (about 2 GB).
cmake --build "$build" -j "$(nproc)"
step "building Qt"
cmake --install "$build" >/dev/null
rm -rf "$build"
touch "$prefix/.complete"
step "installing Qt"
echo "build-qt-windows: all took $(($(date +%s) - start_all)) s"
echo "$prefix"
