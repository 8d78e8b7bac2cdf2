#!/bin/sh
# Builds ZOR-World, installs it into ./out and starts it there.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOR_BUILD_TESTS=OFF -DZOR_BUILD_BENCH=OFF
cmake --build build
cmake --install build --prefix out
cd out && exec ./zor-world
