#!/bin/sh
# Builds ZOR-World, installs it as a portable folder into ./out (the program,
# data/, the data tool, a desktop entry and the icon) and starts it there.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zor-world zor-data
cmake --install build --prefix out --component portable
cd out && exec ./zor-world
