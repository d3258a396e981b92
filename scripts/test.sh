#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then a short run of every fuzz target
# (skipped when clang is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
cd ..
bash scripts/fuzz.sh
