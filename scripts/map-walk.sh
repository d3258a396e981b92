#!/usr/bin/env bash
# Walks the map road headless on the built content (the map after boot with its stage buttons,
# stage 1's dialog, the map after the first clear, then the map's 12 clears) and leaves its
# pictures in build/map-walk/ for a person. Fails when a case fails or skips, or when no picture
# was written.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/walk-lib.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j2 --target content test_game_app
rm -rf build/map-walk
mkdir -p build/map-walk
cd build
walk_run map-walk/walk.log env ZQ2_RESOURCES="$PWD/resources" ZQ2_MAP_WALK_DIR="$PWD/map-walk" \
    ./bin/test_game_app --gtest_filter='MapWalkTest.*'
walk_pictures "$PWD/map-walk" map-walk
