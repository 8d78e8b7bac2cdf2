#!/bin/sh
# Installs what ZOR-World needs on Debian 12: to build and run it, and with
# "test" also what its tests and benchmarks use (a private X desktop,
# accessibility, screenshots, the desktop entry's and metainfo's checks, the
# Debian package and Debian's check of it). Packages already present are left alone.
set -eu
build="cmake ninja-build g++ pkg-config qt6-base-dev libturbojpeg0-dev libgl-dev libxcb1-dev libbenchmark-dev
       fonts-dejavu-core"
tests="xvfb openbox trayer xdotool x11-utils x11-apps imagemagick python3 python3-pyatspi python3-gi
       gir1.2-atspi-2.0 at-spi2-core dbus dbus-x11 clang libclang-rt-dev desktop-file-utils appstream
       dpkg-dev lintian"
want="$build"
[ "${1:-}" = "test" ] && want="$build $tests"
missing=""
for p in $want; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
