#!/bin/sh
# Builds ZOR-World with its tests and runs every test: the core and widget
# tests, and the end-to-end tests on a private X desktop (label e2e).
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOR_BUILD_FUZZ=ON
cmake --build build
ctest --test-dir build --output-on-failure --timeout 300 -j2
