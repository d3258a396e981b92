#!/usr/bin/env bash
# Walks the boot headless on the built content (splash, title, loading, map) and leaves one
# picture per scene in build/boot-walk/ for a person to look at.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j2 --target content test_game_app
rm -rf build/boot-walk
mkdir -p build/boot-walk
cd build
ZQ2_BOOT_WALK_DIR="$PWD/boot-walk" ctest --output-on-failure -R '^BootWalkTest\.'
echo "pictures: $PWD/boot-walk"
ls boot-walk
