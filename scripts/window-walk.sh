#!/usr/bin/env bash
# Plays the built game in a real window on a virtual X display (Xvfb) from an empty home, with
# real pointer clicks only (xdotool), and leaves one picture per step in build/window-walk/. Fails
# when a step's picture does not change where it must, on any stand-in, neutral-answer or
# missing-resource log line, or when no picture was written.
#
#   WINDOW_WALK_BUILD=0 scripts/window-walk.sh    walk what is built, without building
#   WINDOW_WALK_SEED=N scripts/window-walk.sh     deal the boards from seed N, not the walk's own
#   WINDOW_WALK_OUT=DIR scripts/window-walk.sh    leave the pictures in DIR; walks with folders of their
#                                                 own run side by side (each its own display and home)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/walk-lib.sh
for tool in xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "window-walk: $tool is missing (bash scripts/setup.sh installs it)" >&2
        exit 1
    fi
done
if [[ "${WINDOW_WALK_BUILD:-1}" != 0 ]]; then
    if [ ! -f build/build.ninja ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build build -j2 --target content zq2
fi

out="${WINDOW_WALK_OUT:-$PWD/build/window-walk}"
rm -rf "$out"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/home"
XVFB_SCREEN=800x1400x24 bash scripts/with-xvfb.sh \
    python3 scripts/window-walk.py --zq2 "${WINDOW_WALK_ZQ2:-build/bin/zq2}" --out "$out" --home "$scratch/home" \
    ${WINDOW_WALK_SEED:+--seed "$WINDOW_WALK_SEED"}
walk_pictures "$out" window-walk
