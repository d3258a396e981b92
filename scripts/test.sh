#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then the window walk (the built game played
# by clicks on a virtual display) with a short run of every fuzz target beside it (skipped when
# clang is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The benchmarks are not run here, so not built either (scripts/bench.sh builds its own).
bash scripts/build.sh -DZQ2_BENCH_IN_ALL=OFF
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
cd ..
# The fuzz targets compile, then run, at the lowest priority beside the window walk, on the cycles
# it leaves idle (it mostly waits on the game it plays; beside the tests a compile would slow them
# as much as it gained). In a session of its own, so that a failure below stops the whole of it
# with the script.
fuzz_log=build/fuzz.log
setsid -w nice -n 19 bash scripts/fuzz.sh >"$fuzz_log" 2>&1 &
fuzz=$!
trap 'kill -- -"$fuzz" 2>/dev/null || true' EXIT
# The walk deals its boards from a seed of its own, so it plays the same road every time: once.
WINDOW_WALK_BUILD=0 bash scripts/window-walk.sh
if ! wait "$fuzz"; then
  cat "$fuzz_log"
  echo "fuzz: a fuzz target did not build or found a fault"
  exit 1
fi
grep -v '^\[' "$fuzz_log" | tail -n 60
