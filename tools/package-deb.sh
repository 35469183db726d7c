#!/usr/bin/env bash
# Builds the Debian package dist/chartlog_<version>_amd64.deb with CPack from
# a release build in build-deb, then checks what it holds: the program, the
# desktop entry (valid for desktop-file-validate), the icon and the MIME type
# of the view files, and that the packaged program prints its version.
# Installs what is missing with apt-get (through sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh

./tools/install-deps.sh dpkg-dev desktop-file-utils

build=${CHARTLOG_DEB_BUILD:-build-deb}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHARTLOG_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -rf "$build/cpack"
cpack --config "$build/CPackConfig.cmake" -B "$PWD/$build/cpack" >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
name="chartlog_${version}_amd64.deb"
mkdir -p dist
mv "$build/cpack/$name" "dist/$name"
deb="dist/$name"

echo "== dpkg-deb --info $deb"
dpkg-deb --info "$deb"
echo "== dpkg-deb --contents $deb"
contents=$(dpkg-deb --contents "$deb")
echo "$contents"
for f in usr/bin/chartlog usr/share/applications/chartlog.desktop \
  usr/share/icons/hicolor/scalable/apps/chartlog.svg usr/share/mime/packages/chartlog.xml; do
  if ! grep -q " \./$f\$" <<<"$contents"; then
    echo "package-deb: $f is missing from $deb" >&2
    exit 1
  fi
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/chartlog.desktop"
printed=$("$root/usr/bin/chartlog" --version)
if [ "$printed" != "$version" ]; then
  echo "package-deb: the packaged program says '$printed', not '$version'" >&2
  exit 1
fi
echo "== $deb: chartlog $printed, desktop entry valid"
