#!/usr/bin/env bash
# Walks the features' road headless on the built content and leaves a picture per screen in
# build/feature-walk/<feature>/ for a person: every feature's walks, or those of the features
# named (folders of tests/game/features/). Fails when a case fails or skips, or when a feature's
# walks wrote no picture.
#
#   scripts/feature-walk.sh            every feature
#   scripts/feature-walk.sh standin    one
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/walk-lib.sh
features=("$@")
if [ ${#features[@]} -eq 0 ]; then
    for dir in tests/game/features/*/; do
        features+=("$(basename "$dir")")
    done
fi
for feature in "${features[@]}"; do
    if [ ! -d "tests/game/features/$feature" ]; then
        echo "feature-walk: no walks for \"$feature\" (no tests/game/features/$feature/)" >&2
        exit 2
    fi
done
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=(content)
for feature in "${features[@]}"; do
    targets+=("test_feature_$feature")
done
cmake --build build -j2 --target "${targets[@]}"
out="$PWD/build/feature-walk"
for feature in "${features[@]}"; do
    rm -rf "${out:?}/$feature"
    mkdir -p "$out"
    # A walk's fixture or test name says Walk.
    walk_run "$out/$feature.log" env ZQ2_RESOURCES="$PWD/build/resources" ZQ2_FEATURE_WALK_DIR="$out" \
        "build/bin/test_feature_$feature" --gtest_filter='*Walk*'
    walk_pictures "$out/$feature" "feature-walk $feature"
done
