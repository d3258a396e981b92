#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then the window walk (the built game played
# by clicks on a virtual display), then a short run of every fuzz target (skipped when clang is
# missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
cd ..
# The walk plays a board dealt at random: a stage it cannot finish by its simple choice of groups
# is walked once more; a fault the game shows fails both tries.
if ! WINDOW_WALK_BUILD=0 bash scripts/window-walk.sh; then
  echo "window-walk: walking once more on a new deal"
  WINDOW_WALK_BUILD=0 bash scripts/window-walk.sh
fi
bash scripts/fuzz.sh
