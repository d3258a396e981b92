#!/usr/bin/env bash
# Walks the boot headless on the built content (splash, title, loading, the real map) and leaves one
# picture per scene in build/boot-walk/ for a person to look at. Each picture is taken once its
# scene stands; the walk fails when a picture does not show its scene, when a case fails or skips,
# or when no picture was written.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/walk-lib.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j2 --target content test_game_app
rm -rf build/boot-walk
mkdir -p build/boot-walk
cd build
walk_run boot-walk/walk.log env ZQ2_RESOURCES="$PWD/resources" ZQ2_BOOT_WALK_DIR="$PWD/boot-walk" \
    ./bin/test_game_app --gtest_filter='BootWalkTest.*'
walk_pictures "$PWD/boot-walk" boot-walk
