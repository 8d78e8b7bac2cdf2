#!/bin/sh
# Installs what ZOR-World needs to build (and, with "test", to run its tests)
# on Debian 12. Run as root; packages already present are left alone.
set -eu
build="cmake ninja-build g++ pkg-config qt6-base-dev libturbojpeg0-dev libgl-dev"
tests="xvfb openbox trayer xdotool x11-utils imagemagick python3-pyatspi at-spi2-core dbus dbus-x11 libbenchmark-dev clang libclang-rt-dev"
want="$build"
[ "${1:-}" = "test" ] && want="$build $tests"
missing=""
for p in $want; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
fi
