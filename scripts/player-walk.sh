#!/usr/bin/env bash
# Plays the game headless as a player would, from touches alone on the built content: boot from an
# empty home, stages 1 to 3 cleared, stage 4 run out of moves, a restart on the same home (road/);
# the mission cut-in, the pause sliders and the skill gauge (controls/); the footer's locked buttons,
# then past stage 7 the gacha by the lit draw button, the map dragged and wheeled, and the team
# (footer/). The pictures of every screen go to build/player-walk/ for a person to look at. Fails when a case fails or skips, or
# when no picture was written.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/walk-lib.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j2 --target content test_game_app
rm -rf build/player-walk
mkdir -p build/player-walk
cd build
walk_run player-walk/walk.log env ZQ2_RESOURCES="$PWD/resources" ZQ2_PLAYER_WALK_DIR="$PWD/player-walk" \
    ./bin/test_game_app --gtest_filter='PlayerWalkTest.*'
walk_pictures "$PWD/player-walk" player-walk
