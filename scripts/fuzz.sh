#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each one for a short, fixed time from a corpus our own code writes.
#
#   scripts/fuzz.sh                 build, then run every target
#   scripts/fuzz.sh fuzz_image ...  only these targets
#
# FUZZ_BUDGET (default 480) is the fuzzing time, in CPU-seconds, shared by the targets run: each
# gets an equal part of it, at least FUZZ_MIN_SECONDS (default 5). FUZZ_SECONDS sets one time for
# every target instead.
# FUZZ_JOBS targets run side by side (default: the core count); FUZZ_BUILD_JOBS compile at once.
# FUZZ_STEP=build only builds the targets, FUZZ_STEP=run only runs what is built (default: both).
# A finding fails the script with the target's report; the input that caused it is kept under
# build-fuzz/findings/<target>/ (replay: build-fuzz/bin/<target> FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; skipping the fuzz targets"
  exit 0
fi
# The sanitizer and libFuzzer runtimes come in a package of their own (libclang-rt-*-dev).
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzz: clang++ cannot link libFuzzer with the sanitizers (no clang runtime); skipping the fuzz targets"
  exit 0
fi

jobs="${FUZZ_JOBS:-$(nproc)}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

step="${FUZZ_STEP:-all}"
if [ "$step" != run ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DZQ2_FUZZ=ON \
    -DZQ2_BUILD_TESTS=OFF -DZQ2_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build build-fuzz --target fuzz_targets -j "${FUZZ_BUILD_JOBS:-$(nproc)}"
fi
[ "$step" = build ] && exit 0

out=build-fuzz/fuzz
rm -rf "$out" build-fuzz/findings
mkdir -p "$out/tmp"
# The targets' scratch folders go below the run's folder, which the next run wipes.
export TMPDIR="$PWD/$out/tmp"
build-fuzz/bin/fuzz_seeds "$out/seeds"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for t in build-fuzz/bin/fuzz_*; do
    name=$(basename "$t")
    [ "$name" = fuzz_seeds ] || targets+=("$name")
  done
fi
# One budget shared by the targets, so adding a target does not lengthen the run.
seconds="${FUZZ_SECONDS:-$(( ${FUZZ_BUDGET:-480} / ${#targets[@]} ))}"
[ "$seconds" -ge "${FUZZ_MIN_SECONDS:-5}" ] || seconds="${FUZZ_MIN_SECONDS:-5}"
echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at a time"

# One run: fixed seed, fixed time, the target's own log; stdout (the engine's log lines) dropped.
# A single block up to the image reader's 2 GB decode limit is allowed; anything larger is a finding.
run_one() {
  local name=$1
  local corpus="$out/corpus/$name" findings="build-fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  [ -d "$out/seeds/$name" ] && cp "$out/seeds/$name"/* "$corpus"/
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "build-fuzz/bin/$name" -seed=1 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -malloc_limit_mb=2048 \
      -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" \
      >"$out/$name.log" 2>&1; then
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || true)
    echo "fuzz: $name: ${runs:-?} runs in ${seconds}s, nothing found"
  else
    echo "fuzz: $name: FAILED (log $out/$name.log, input in $findings/)"
    tail -n 60 "$out/$name.log"
    return 1
  fi
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  ( run_one "$name" > "$out/$name.summary" 2>&1; echo $? > "$out/$name.status" ) &
done
wait

failed=0
for name in "${targets[@]}"; do
  cat "$out/$name.summary"
  [ "$(cat "$out/$name.status")" = 0 ] || failed=1
done
exit $failed
