#!/usr/bin/env bash
# Walks the stage road headless on the built content (map stand-in, stage dialog, play request,
# puzzle stand-in, failed result) and leaves its pictures in build/stage-walk/ for a person. Fails
# when a case fails or skips, or when no picture was written.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/walk-lib.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j2 --target content test_game_app
rm -rf build/stage-walk
mkdir -p build/stage-walk
cd build
walk_run stage-walk/walk.log env ZQ2_RESOURCES="$PWD/resources" ZQ2_STAGE_WALK_DIR="$PWD/stage-walk" \
    ./bin/test_game_app --gtest_filter='StageWalkTest.*'
walk_pictures "$PWD/stage-walk" stage-walk
