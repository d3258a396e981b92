#!/usr/bin/env bash
# Builds every test executable with the address and undefined-behaviour sanitizers into
# build-sanitize/ and runs each one whole, so that a fault one case leaves behind (a freed object,
# an overrun buffer) is caught by whichever later case touches it.
#
#   scripts/sanitize.sh                  build everything, then run every test executable
#   scripts/sanitize.sh test_anim ...    build and run only these executables
#   SANITIZE_BUILD=0 scripts/sanitize.sh run what is built, without building
#
# SANITIZE_JOBS compile at once and SANITIZE_RUNS executables run side by side (both default 2:
# instrumented code needs two to three times the memory). Each executable's output is kept in
# build-sanitize/reports/NAME.log; the script fails when any of them reports a finding or fails,
# or skips a case because the built content is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${SANITIZE_JOBS:-2}"
runs="${SANITIZE_RUNS:-2}"
tree=build-sanitize
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# -O1 keeps instrumented tests fast enough to run whole; the vptr check is left out as in the
# fuzzing tree (it doubles the compile time of the template-heavy tables).
sanitizers="-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer"
if [[ "${SANITIZE_BUILD:-1}" != 0 ]]; then
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQ2_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${launcher[@]}" >/dev/null
  # The content tools run during the build; what they keep at exit is no test's finding. Named
  # executables get the built content too: their walks and content checks read it.
  targets=()
  [[ $# -gt 0 ]] && targets=(--target content "$@")
  ASAN_OPTIONS=detect_leaks=0 cmake --build "$tree" -j "$jobs" "${targets[@]}"
fi

if [[ $# -gt 0 ]]; then
  binaries=("$@")
else
  mapfile -t binaries < <(cd "$tree/bin" && ls test_* 2>/dev/null | sort)
fi
if [[ ${#binaries[@]} -eq 0 ]]; then
  echo "sanitize: no test executables in $tree/bin"
  exit 1
fi

reports="$tree/reports"
mkdir -p "$reports"
export ZQ2_RESOURCES="$PWD/$tree/resources"
# Reports go to the log with a stack; undefined behaviour is reported and the run goes on, so one
# run lists every finding of an executable (an address fault still ends it). Leak checking is off:
# the GL driver and fontconfig keep allocations of their own until exit (ASAN_OPTIONS=detect_leaks=1
# turns it on for a look).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:strict_string_checks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

run_one() {
  local name="$1" log="$reports/$1.log"
  local start=$SECONDS status=0
  if [[ $name == test_engine_audio ]]; then
    # As CTest runs it: on openal-soft's null output, and the no-device cases with no driver at all.
    (cd "$tree" && ALSOFT_DRIVERS=null timeout "${SANITIZE_TIMEOUT:-1800}" "bin/$name" \
      --gtest_filter=-AudioNoDevice.* && ALSOFT_DRIVERS=nosuchdriver timeout "${SANITIZE_TIMEOUT:-1800}" \
      "bin/$name" --gtest_filter=AudioNoDevice.*) >"$log" 2>&1 || status=$?
  else
    (cd "$tree" && timeout "${SANITIZE_TIMEOUT:-1800}" "bin/$name") >"$log" 2>&1 || status=$?
  fi
  local findings missing
  findings=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" || true)
  # A case skipped for want of the built content or its fonts ran nothing under the sanitizers.
  missing=$(grep -A1 ': Skipped$' "$log" | grep -cE "built content|in the resources folder" || true)
  if [[ $status -eq 0 && $findings -eq 0 && $missing -eq 0 ]]; then
    echo "sanitize: $name clean ($((SECONDS - start)) s)"
  else
    echo "sanitize: $name FAILED (exit $status, $findings finding(s), $missing case(s) skipped for missing content); see $log"
    grep -m 5 -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|^\[  FAILED  \]" "$log" | sed 's/^/    /'
    grep -A1 ': Skipped$' "$log" | grep -m 3 -E "built content|in the resources folder" | sed 's/^/    /'
    return 1
  fi
}
export -f run_one
export tree reports

failed=0
printf '%s\n' "${binaries[@]}" | xargs -P "$runs" -I{} bash -c 'run_one "$@"' _ {} || failed=1
if [[ $failed -ne 0 ]]; then
  echo "sanitize: findings; the logs are in $reports/"
  exit 1
fi
echo "sanitize: every executable ran clean"
